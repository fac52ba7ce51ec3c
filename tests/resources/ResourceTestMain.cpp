/*
 * Runs the tests and hands them the command-line arguments that GoogleTest leaves over.
 */
#include "TestArguments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {
std::vector<std::string>& Arguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}
}  // namespace

std::string TestArgument(int n)
{
    if (n < 0 || n >= static_cast<int>(Arguments().size()))
        return "";
    std::string path = Arguments()[n];
#ifdef _WIN32
    // An absolute Unix path is rewritten for the Z: drive: /out/a.exe becomes Z:\out\a.exe. Other
    // paths stay as given.
    if (!path.empty() && path[0] == '/') {
        for (char& c : path)
            if (c == '/')
                c = '\\';
        path = "Z:" + path;
    }
#endif
    return path;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Starts at 1, so TestArgument(0) is the first argument, not the program's name.
    for (int i = 1; i < argc; ++i)
        Arguments().push_back(argv[i]);
    return RUN_ALL_TESTS();
}
