#pragma once
#include "RegWind.h"

#include <memory>

// The client's wizard: on the page "-SAF" the element "SAFI" is shown only
// while "SAOT" is set.
class MossgateRegWind : public RegWind {
public:
    using RegWind::RegWind;
    void OnPageShown(int index) override;
    long OnEvent(KvWind* source, int code, long argument) override;

private:
    KvWind* listeningTo_ = nullptr;
    int listeningGeneration_ = -1;
};

// The wizard factory installed into the interpreter.
std::unique_ptr<RegWind> CreateMossgateRegWind(KvInStream& in, ScriptInterpreter& interpreter,
                                               WizardServices& services);
