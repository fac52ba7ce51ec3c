/*
 * Splits each argument at its slashes and sorts the tokens into language, launch flags, header
 * fields or, for the rest, the base class's standard treatment. One argument can therefore cause
 * several base calls or none.
 */
#include "KvCommandLineInfo.h"

#include "FieldList.h"

#include <cstring>

void KvCommandLineInfo::ParseParam(const char* param, bool flag, bool last)
{
    // Text past 255 characters is dropped before splitting.
    std::string copy(param, strnlen(param, 255));

    bool first = true;
    std::size_t pos = 0;
    while (pos < copy.size()) {
        std::size_t end = copy.find('/', pos);
        if (end == std::string::npos)
            end = copy.size();
        if (end == pos) {   // empty tokens between slashes do not count
            ++pos;
            continue;
        }
        const std::string token = copy.substr(pos, end - pos);
        // Leaves pos on the slash, which the next pass skips as an empty token.
        pos = end;

        static const char kLanguage[] = "language=";
        static const char kFlags[] = "FLAGS=";
        if (token.compare(0, sizeof kLanguage - 1, kLanguage) == 0) {
            // Two characters are kept, so "language=english" stores "en".
            language_ = token.substr(sizeof kLanguage - 1, 2);
        } else if (first && token.compare(0, sizeof kFlags - 1, kFlags) == 0) {
            launchFlags_ = token.substr(sizeof kFlags - 1);
        } else if (headers_ && token.size() > 4 && token[4] == '=') {
            // The product code is the build's own and never comes from outside.
            if (token.find("PROD") == std::string::npos)
                headers_->Set(token.c_str(), token.c_str() + 5, token.size() - 5);
        } else {
            // The base hears last only for the final token of the final argument.
            CommandLineInfo::ParseParam(token.c_str(), flag, last && pos >= copy.size());
        }
        first = false;
    }
}

void KvCommandLineInfo::GetLaunchFlags(std::string* out) const
{
    if (out)
        *out = launchFlags_;
}

void KvCommandLineInfo::GetLanguage(std::string* out) const
{
    if (out)
        *out = language_;
}
