#pragma once
#include <cstddef>
#include <string>

class KvInStream;

// Told what the reader does with a script while it reads it, for a checker
// that reports on a script without running it for real. Positions are byte
// offsets in the source being read; the reader itself never needs one.
class ScriptObserver {
public:
    virtual ~ScriptObserver() = default;
    // Text the command loop dropped while looking for the next '>'.
    virtual void PassedOver(KvInStream& in, std::size_t begin, std::size_t end) = 0;
    // A word read after '>' at begin; known says whether a command has it.
    virtual void Keyword(KvInStream& in, std::size_t begin, const std::string& word, bool known, bool skipping) = 0;
    // A command has read its arguments, up to end.
    virtual void CommandDone(KvInStream& in, const std::string& keyword, std::size_t end) = 0;
    // An INCLUDE: opened says whether the file could be read; a file that
    // is read is reported as begun, then as ended.
    virtual void IncludeBegin(const std::string& path, bool opened) = 0;
    virtual void IncludeEnd(const std::string& path) = 0;
    // A command named something (a list, font, constraint) that does not
    // exist at that point.
    virtual void MissingName(const std::string& kind, const std::string& name) = 0;
};
