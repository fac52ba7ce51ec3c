// Feeds arbitrary bytes to the script reader, with every token read that
// commands and elements use registered under short keywords.
#include "KvCommandLineInfo.h"
#include "FieldList.h"
#include "ScriptInterpreter.h"
#include "../tests/core/TestSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptFixture f;
    f.env.files["C:\\prog\\inc"] = std::string(reinterpret_cast<const char*>(data), size);
    f.env.files["C:\\temp\\ext"] = std::string(reinterpret_cast<const char*>(data), size);
    f.env.registry["L\\a\\b"] = "value";
    f.interpreter.RegisterCommand("R", [](ScriptInterpreter& s) { s.Source().ReadRect(); });
    f.interpreter.RegisterCommand("W", [](ScriptInterpreter& s) { s.Source().ReadWord(51); });
    f.interpreter.RegisterCommand("T", [](ScriptInterpreter& s) { s.Source().ReadTag(); });
    f.interpreter.RegisterCommand("N", [](ScriptInterpreter& s) { s.Source().ReadNumber16(); });
    f.interpreter.RegisterCommand("L", [](ScriptInterpreter& s) { s.Source().ReadRestOfLine(99); });
    // The bytes are read from a buffer of exactly their size, so any read
    // past them shows up under the address sanitizer.
    KvStrStream in(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == 'I')
        f.interpreter.IncludeFile("C:\\prog\\inc");
    else
        f.interpreter.RunScript(&in);

    FieldList headers;
    KvCommandLineInfo info(&headers);
    ParseCommandLine(std::string(reinterpret_cast<const char*>(data), size), info);
    return 0;
}
