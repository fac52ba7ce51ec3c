#pragma once
#include <string>
#include <vector>

// The few file operations a save is made of, one step each, so that the
// order of the steps, and what a save cut short leaves behind, is one piece
// of code. The Windows side works on real files.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Creates or empties the file, writes every byte, flushes it to the
    // disk and closes it; the file takes the attributes of likeFile that a
    // copy keeps (hidden, system, archive), when that file exists.
    virtual bool WriteWhole(const std::string& path, const std::string& bytes, const std::string& likeFile) = 0;
    // Fails when the target exists.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // The existing files whose full paths begin with prefix and end with
    // suffix, in one folder.
    virtual std::vector<std::string> Matching(const std::string& prefix, const std::string& suffix) = 0;
};
