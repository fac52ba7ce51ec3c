#pragma once
#include <windows.h>

#include <string>

namespace fw {

class Window;

// The application object: start-up, the message loop with idle
// processing, the quit request and the per-user profile location.
class App {
public:
    App();
    virtual ~App();

    static App* Instance();

    // Runs InitInstance, the loop, ExitInstance; gives the exit code.
    int Run(HINSTANCE instance, const char* commandLine);
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return exitCode_; }
    // Called while the queue is empty; true asks for more idle calls.
    virtual bool OnIdle(long /*count*/) { return false; }
    // A message before it is dispatched; true when it was taken.
    virtual bool PreTranslateMessage(MSG* msg);

    // Ends the loop with the exit code.
    void RequestQuit(int exitCode = 0);

    HINSTANCE InstanceHandle() const { return instance_; }
    const std::string& CommandLine() const { return commandLine_; }
    Window* MainWindow() const { return mainWindow_; }
    void SetMainWindow(Window* window) { mainWindow_ = window; }

    // The profile lies under HKEY_CURRENT_USER\Software\<key>\<title>.
    void SetRegistryKey(const std::string& company) { registryKey_ = company; }
    void SetTitle(const std::string& title) { title_ = title; }
    const std::string& RegistryKey() const { return registryKey_; }
    const std::string& Title() const { return title_; }
    std::string ProfileKeyPath() const;

protected:
    int exitCode_ = 0;

private:
    bool Dispatch(MSG& msg);

    HINSTANCE instance_ = nullptr;
    std::string commandLine_;
    Window* mainWindow_ = nullptr;
    std::string registryKey_;
    std::string title_;
    bool quitSeen_ = false;
};

}  // namespace fw
