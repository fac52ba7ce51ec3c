// The script reader's Windows side against Wine's real registry, files and
// resources.
#include "KvList.h"
#include "KvStringList.h"
#include "RegistrationRecord.h"
#include "ScriptInterpreter.h"
#include "ScriptWizard.h"
#include "Win32ScriptEnvironment.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace {
// Runs short scripts through the interpreter on the real Windows environment and checks what they
// leave behind. The struct takes the wizard's place: header values land in its record and a
// request for the alternate start sets a flag, while page changes do nothing and there is no
// window. The registry and file tests pass it to SetWizard before running their script, and each
// makes its own key or file and deletes it at the end.
struct Wizard : ScriptWizard {
    RegistrationRecord record;
    bool alternate = false;
    RegistrationRecord& Record() override { return record; }
    KvWind* WizardWind() override { return nullptr; }
    void SetAlternateStart(bool on) override { alternate = on; }
    void GoToPage(int) override {}
};

const char kKey[] = "Software\\FormwellTest\\Probe";

// Presses OK on the first message box of this process, from a thread of
// its own, and keeps what the box showed.
struct FirstBox {
    std::string title, text;
    std::atomic<bool> stop{false};
    std::thread watcher{[this] { Watch(); }};

    ~FirstBox() { Join(); }
    void Join()
    {
        stop = true;
        if (watcher.joinable())
            watcher.join();
    }
    static BOOL CALLBACK Find(HWND w, LPARAM found)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(w)) {
            *reinterpret_cast<HWND*>(found) = w;
            return FALSE;
        }
        return TRUE;
    }
    void Watch()
    {
        for (int i = 0; i < 500 && !stop; ++i, Sleep(10)) {
            HWND box = nullptr;
            EnumWindows(Find, reinterpret_cast<LPARAM>(&box));
            if (!box)
                continue;
            Sleep(50);   // until the box has finished setting itself up
            char buffer[256] = "";
            GetWindowTextA(box, buffer, sizeof buffer);
            title = buffer;
            GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
            text = buffer;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            return;
        }
    }
};
}  // namespace

TEST(Win32ScriptEnvironment, AListThatCannotGrowSaysSoInAMessageBox)
{
    Win32ScriptEnvironment env("Formwell test");
    FirstBox box;
    // 4097 blocks of a megabyte: one more than the address space holds;
    // wrapped round, the size would be a single megabyte that fits.
    KvList huge(1 << 20);
    EXPECT_THROW(huge.Reserve(4097), KvOutOfMemory);
    EXPECT_EQ(0, huge.GetCount());
    box.Join();
    EXPECT_EQ("You are out of memory", box.text);
    EXPECT_EQ("Formwell test", box.title);
}

TEST(Win32ScriptEnvironment, GetRegistryReadsRealKeys)
{
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, nullptr));
    const char serial[] = "SN-0042";
    RegSetValueExA(key, "Serial", 0, REG_SZ, reinterpret_cast<const BYTE*>(serial), sizeof serial);
    const std::string longText(300, 'r');
    RegSetValueExA(key, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(longText.c_str()),
                   static_cast<DWORD>(longText.size() + 1));
    RegCloseKey(key);

    Win32ScriptEnvironment env;
    Wizard wizard;
    ScriptInterpreter interpreter(env, "", "EN");
    interpreter.SetWizard(&wizard);
    KvTextStream script(">GETREGISTRY SERI USER HEADER 0 Software\\FormwellTest\\Probe\\Serial\n"
                        ">GETREGISTRY MISS USER HEADER 0 Software\\FormwellTest\\Nothing\\Serial\n"
                        ">GETREGISTRY LONG USER FIELD 0 Software\\FormwellTest\\Probe\\Long\n"
                        ">END\n");
    interpreter.RunScript(&script);
    EXPECT_EQ("SN-0042", wizard.record.Headers().GetValue("SERI"));
    EXPECT_EQ(std::string(255, 'r'), wizard.record.Fields().GetValue("LONG"));   // cut, not lost
    EXPECT_EQ(nullptr, wizard.record.Headers().Find("MISS"));
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
}

TEST(Win32ScriptEnvironment, ExternalFieldsComeFromTheTemporaryDirectory)
{
    Win32ScriptEnvironment env;
    const std::string path = env.TempDirectory() + "fwtest.reg";
    {
        // Binary mode keeps each \r\n as written, and the block closes the file before the script
        // reads it.
        std::ofstream out(path, std::ios::binary);
        out << "PROD:BRV2\r\n=SRM:1\r\nREGI:42\r\n";
    }
    Wizard wizard;
    ScriptInterpreter interpreter(env, "", "EN");
    interpreter.SetWizard(&wizard);
    KvTextStream script(">GETEXTERNALFIELDS x fwtest.reg y 0\n>END\n");
    interpreter.RunScript(&script);
    EXPECT_EQ("42", wizard.record.Headers().GetValue("REGI"));
    EXPECT_TRUE(wizard.alternate);
    DeleteFileA(path.c_str());
}

TEST(Win32ScriptEnvironment, BuiltInScriptFromTheProgramsResources)
{
    Win32ScriptEnvironment env;
    ScriptInterpreter interpreter(env, "", "TS");
    EXPECT_TRUE(interpreter.RunBuiltInScript("TS"));
    KvStringList* list = interpreter.FindList("Probe");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("from the resource", list->GetItemText(0));
    EXPECT_FALSE(interpreter.RunBuiltInScript("QQ"));
    EXPECT_NE(std::string::npos, env.ProgramDirectory().find('\\'));
    EXPECT_EQ('\\', env.ProgramDirectory().back());
}
