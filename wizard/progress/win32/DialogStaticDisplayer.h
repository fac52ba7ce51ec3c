#pragma once
#include "Displayer.h"

#include <windows.h>

// Shows each message as the text of one static control of a dialog.
class DialogStaticDisplayer : public Displayer {
public:
    DialogStaticDisplayer(HWND dialog, int controlId) : dialog_(dialog), controlId_(controlId) {}

    void Clear() override;
    void Output(const char* data, std::int16_t length) override;

private:
    HWND Target() const;

    HWND dialog_;
    int controlId_;
};
