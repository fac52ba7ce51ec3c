#include "IdleHook.h"

#include "App.h"
#include "Displayer.h"
#include "SystemErrorText.h"
#include "Window.h"

#include <windows.h>

namespace {
IdleFunction gHook = nullptr;
fw::Window* gHookWindow = nullptr;

void PumpWaiting()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            break;
        if (msg.message == WM_QUIT) {
            // The main loop must still see it.
            PostQuitMessage(0);
            break;
        }
        fw::App* app = fw::App::Instance();
        if (app && app->PreTranslateMessage(&msg))
            continue;
        if (gHookWindow && gHookWindow->Handle() && IsDialogMessageA(gHookWindow->Handle(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::uint32_t ProcessTicks()
{
    static const DWORD start = GetTickCount();
    // Counting starts at 1 because displayers take 0 as nothing written yet.
    return static_cast<std::uint32_t>(GetTickCount() - start) + 1;
}

void PumpUntil(std::uint32_t until)
{
    while (static_cast<std::int32_t>(until - Displayer::Now()) > 0) {
        // A cancel ends the pause early.
        if (YieldToUI(nullptr))
            return;
        const std::int32_t left = static_cast<std::int32_t>(until - Displayer::Now());
        // Input ends this sleep at once; otherwise it lasts at most 20 ms, so the hook and the
        // cancel flag get regular turns.
        if (left > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left < 20 ? left : 20), QS_ALLINPUT);
    }
}

unsigned long LastErrorText(std::string* text)
{
    const DWORD code = GetLastError();
    *text = fw::SystemErrorText(code);
    return code;
}
}  // namespace

void SetIdleHook(IdleFunction hook, fw::Window* window)
{
    gHook = hook;
    gHookWindow = window;
}

bool YieldToUI(unsigned char* cancelled)
{
    if (gHook)
        gHook(gHookWindow);
    // The flag is tested before pumping, so a Cancel handled by the pump below is reported by the
    // next call. cancelled is written only on a cancel.
    if (gCancelFlag) {
        if (cancelled)
            *cancelled = 1;
        return true;
    }
    PumpWaiting();
    if (fw::App* app = fw::App::Instance()) {
        // Idle work stops after 100 rounds at the latest; an exception leaves more false and ends
        // it too.
        for (long count = 0; count < 100; ++count) {
            bool more = false;
            try {
                more = app->OnIdle(count);
            } catch (...) {
            }
            if (!more)
                break;
        }
    }
    return false;
}

void InstallPumpingPacer()
{
    Displayer::SetPacing(ProcessTicks, PumpUntil);
    Displayer::SetLastErrorSource(LastErrorText);
}
