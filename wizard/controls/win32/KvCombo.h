#pragma once
#include "ComboBox.h"
#include "KvControl.h"
#include "KvStringList.h"

// A drop-down list filled from a script LIST (COMBO).
class KvCombo : public fw::ComboBox, public KvControl {
public:
    // defaultFlags: the script's default edit flags, added to the line's own.
    KvCombo(KvInStream& in, KvWind* parent, unsigned defaultFlags);
    // The line read on its own, and the element made from what it said.
    static ElementLine ReadLine(KvInStream& in);
    KvCombo(const ElementLine& line, KvWind* parent, unsigned defaultFlags);
    // A drop-down list placed by the element that makes it: flags 0, no
    // prompt, filled by its maker.
    KvCombo(KvWind* parent, const KRect& rect, int id);

    void Fill(const KvStringList& list);

    void SetValue(const char* text) override;
    char* GetValue(char* buffer, int size) override;
    char* GetValueAndAlt(char* buffer, int size, char** altBuffer, int altSize) override;
    // Reads the selection and stores it.
    long GetState(char* buffer = nullptr) override;
    // Selects the entry, kept within the list.
    long SetState(long index) override;
    bool Validate() override;
    bool OnReflectedCommand(int code) override;

    const std::string& Prompt() const { return prompt_; }
    const std::string& InitialText() const { return initialText_; }
    int EntryCount() const;

private:
    // The selection as the window has it, without telling anyone.
    long CurrentSelection() const;

    std::string prompt_;
    std::string initialText_;
    KvStringList altValues_;
};
