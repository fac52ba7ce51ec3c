/*
 * Keeps the one registered application object and drives its life from start-up through the
 * message loop to shut-down. Run calls InitInstance, pumps messages with OnIdle filling the gaps,
 * and calls ExitInstance even after a failed start. Exceptions thrown by those hooks or by a
 * message's handling are traced and stopped in Run.
 */
#include "App.h"

#include "Trace.h"
#include "Window.h"

namespace fw {
namespace {
App* gApp = nullptr;
}

App::App()
{
    gApp = this;
}

App::~App()
{
    // A later App may have taken the slot, and its registration must survive this object's end.
    if (gApp == this)
        gApp = nullptr;
}

App* App::Instance()
{
    return gApp;
}

std::string App::ProfileKeyPath() const
{
    return "Software\\" + registryKey_ + "\\" + title_;
}

bool App::PreTranslateMessage(MSG* /*msg*/)
{
    return false;
}

void App::RequestQuit(int exitCode)
{
    exitCode_ = exitCode;
    PostQuitMessage(exitCode);
}

bool App::Dispatch(MSG& msg)
{
    if (msg.message == WM_QUIT) {
        quitSeen_ = true;
        exitCode_ = static_cast<int>(msg.wParam);
        return false;
    }
    if (!PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

int App::Run(HINSTANCE instance, const char* commandLine)
{
    instance_ = instance;
    commandLine_ = commandLine ? commandLine : "";
    bool ok = false;
    try {
        ok = InitInstance();
    } catch (...) {
        TraceCaughtException("fw::App start", 0);
        ok = false;
    }
    if (ok) {
        MSG msg;
        long idleCount = 0;
        while (!quitSeen_) {
            // PM_NOREMOVE leaves the message queued for GetMessageA. OnIdle gets 0, 1, 2 and so on
            // while it returns true; false or an exception lets GetMessageA block.
            while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                bool more = false;
                try {
                    more = OnIdle(idleCount++);
                } catch (...) {
                    TraceCaughtException("fw::App idle", 0);
                }
                if (!more)
                    break;
            }
            BOOL got = GetMessageA(&msg, nullptr, 0, 0);
            if (got == -1)
                break;
            if (got == 0) {
                exitCode_ = static_cast<int>(msg.wParam);
                break;
            }
            try {
                Dispatch(msg);
            } catch (...) {
                TraceCaughtException("fw::App loop", msg.message);
            }
            idleCount = 0;
        }
    }
    // A failed start gives 1 whatever ExitInstance returns.
    int code = ok ? exitCode_ : 1;
    try {
        int r = ExitInstance();
        if (ok)
            code = r;
    } catch (...) {
        TraceCaughtException("fw::App end", 0);
    }
    return code;
}

}  // namespace fw
