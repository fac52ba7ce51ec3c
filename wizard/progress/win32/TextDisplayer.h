#pragma once
#include "Displayer.h"

#include <windows.h>

// Appends messages to a multi-line edit control; with no window attached
// it is a silent sink. The program keeps one as its trace.
class TextDisplayer : public Displayer {
public:
    TextDisplayer() = default;

    void Clear() override;
    void Output(const char* data, std::int16_t length) override;
    virtual void AttachWindow(HWND parent, int controlId);
    virtual void AttachControl(HWND control);
    virtual HWND GetControl() const;
    // Called with 1000 before each append; room for a size limit.
    virtual void BeforeAppend(long) {}

private:
    HWND control_ = nullptr;
    HWND parent_ = nullptr;
    int controlId_ = 0;
};
