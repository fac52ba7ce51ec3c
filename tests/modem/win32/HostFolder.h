#pragma once
// The registration host's folder (its store, behaviour and reply files) as
// a test under Wine sees it: with-host.sh names it in FW_HOST_DIR.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline std::string HostFile(const std::string& name)
{
    const char* dir = std::getenv("FW_HOST_DIR");
    std::string path = dir ? dir : "";
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return "Z:" + path + "\\" + name;
}

inline std::string ReadHostFile(const std::string& name)
{
    std::ifstream in(HostFile(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteHostFile(const std::string& name, const std::string& text)
{
    std::ofstream(HostFile(name), std::ios::binary) << text;
}

// The calls the host has noted so far.
inline int CallsLogged()
{
    int n = 0;
    for (char c : ReadHostFile("store\\calls.log"))
        n += c == '\n';
    return n;
}

// Waits up to 30 seconds for the host to note the given number of calls;
// the host's call log.
inline std::string WaitForCalls(int count)
{
    for (int i = 0; i < 300 && CallsLogged() < count; ++i)
        Sleep(100);
    return ReadHostFile("store\\calls.log");
}
