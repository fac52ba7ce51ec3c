#pragma once
#include "ModemCall.h"
#include "ModemPorts.h"

#include <windows.h>

#include <string>

// The modem call's status window: the status dialog template with its
// line of text, its icon and Cancel. It is also the call's status sink
// (each message replaces the last and stays at least `delay` tenths of a
// second) and its idle routine (messages pumped, icon cycled, cancel seen).
class ModemStatusWindow : public ModemCallUi, public ModemSink, public ModemIdle {
public:
    ModemStatusWindow(HWND parent, int templateId, int delayTenths);
    ~ModemStatusWindow() override;
    ModemStatusWindow(const ModemStatusWindow&) = delete;
    ModemStatusWindow& operator=(const ModemStatusWindow&) = delete;

    HWND Hwnd() const { return window_; }
    // The text the status line shows now.
    const std::string& Shown() const { return shown_; }
    const volatile long* CancelFlag() const { return &cancel_; }

    // ModemCallUi
    void ShowIcon(int icon) override;
    void StartIconCycle(int first, int last) override;
    void StopIconCycle(int icon) override;
    void Hide() override;
    bool Cancelled() override { return cancel_ != 0; }
    // ModemSink: the status line.
    void Write(const char* text, std::size_t length, bool newline) override;
    // ModemIdle
    bool KeepAlive() override;

    static constexpr int kTextControl = 2012;
    static constexpr int kIconControl = 2013;

private:
    static INT_PTR CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Animate();

    HWND parent_;
    HWND window_ = nullptr;
    volatile long cancel_ = 0;
    int delay_;
    DWORD lastWrite_ = 0;
    int firstIcon_ = 0, lastIcon_ = 0, currentIcon_ = 0;
    DWORD lastChange_ = 0;
    bool parentWasEnabled_ = false;
    bool pacing_ = false;
    std::string pending_;
    std::string shown_;
};
