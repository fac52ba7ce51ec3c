// Entry point of the registration wizard.
#include "BuildSettings.h"
#include "FieldList.h"
#include "KvCommandLineInfo.h"
#include "ScriptInterpreter.h"
#include "Win32ScriptEnvironment.h"

#include <windows.h>

#include <memory>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    try {
        FieldList commandLineHeaders;
        KvCommandLineInfo info(&commandLineHeaders);
        ParseCommandLine(commandLine ? commandLine : "", info);
        std::string flags, language;
        info.GetLaunchFlags(&flags);
        info.GetLanguage(&language);
        if (language.size() != 2)
            language = "EN";

        Win32ScriptEnvironment env(FW_APP_TITLE);
        auto interpreter = std::make_unique<ScriptInterpreter>(env, flags, language);
        interpreter->SetCommandLineHeaders(&commandLineHeaders);

        // A development script in the current directory wins over the built-in one.
        std::string bytes;
        if (env.ReadFile("test" + language + ".dat", &bytes)) {
            KvTextStream script(KvTextStream::FromFileBytes(bytes));
            interpreter->RunScript(&script);
        } else {
            interpreter->RunBuiltInScript(language);
        }
        return 0;
    } catch (...) {
        return 1;
    }
}
