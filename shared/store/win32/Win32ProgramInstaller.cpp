#include "Win32ProgramInstaller.h"

#include "Installer.h"
#include "SelfDelete.h"

#include <windows.h>
#include <shlobj.h>

bool Win32ProgramInstaller::InstallScheduler(const std::string& fileName)
{
    Installer installer(kResourceType, kResourceName);
    if (installer.SetTargetSpecialFolder(CSIDL_STARTUP, fileName) != 0)
        return false;
    return installer.Install() == 0;
}

void Win32ProgramInstaller::ScheduleSelfDelete()
{
    ::ScheduleSelfDelete();
}
