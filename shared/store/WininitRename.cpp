#include "WininitRename.h"

#include <cstddef>

namespace {
constexpr const char* kSection = "[rename]";
constexpr const char* kLineEnd = "\r\n";

struct Line {
    std::size_t begin;   // first character
    std::size_t end;     // after the text, before its line end
    std::size_t next;    // after the line end: where the next line begins
};

Line LineAt(const std::string& text, std::size_t at)
{
    std::size_t lf = text.find('\n', at);
    std::size_t next = lf == std::string::npos ? text.size() : lf + 1;
    std::size_t end = lf == std::string::npos ? text.size() : lf;
    if (end > at && text[end - 1] == '\r')
        --end;
    return Line{at, end, next};
}

bool EndsWithLineEnd(const std::string& text, std::size_t upTo)
{
    return upTo == 0 || text[upTo - 1] == '\n';
}
}  // namespace

std::string AddDeleteAtRestart(const std::string& content, const std::string& shortPath)
{
    const std::string entry = "NUL=" + shortPath + kLineEnd;
    std::size_t at = 0;
    bool found = false;
    while (at < content.size()) {
        const Line line = LineAt(content, at);
        at = line.next;
        if (content.compare(line.begin, line.end - line.begin, kSection) == 0) {
            found = true;
            break;
        }
    }
    if (!found) {
        std::string out = content;
        if (!EndsWithLineEnd(out, out.size()))
            out += kLineEnd;
        return out + kSection + kLineEnd + entry;
    }
    // After the section's last entry: the first empty line or the next
    // section header ends it.
    std::size_t insert = at;
    while (at < content.size()) {
        const Line line = LineAt(content, at);
        if (line.end == line.begin || content[line.begin] == '[')
            break;
        insert = at = line.next;
    }
    std::string out = content.substr(0, insert);
    if (!EndsWithLineEnd(out, out.size()))
        out += kLineEnd;
    return out + entry + content.substr(insert);
}
