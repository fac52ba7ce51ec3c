#pragma once
#include "DataFile.h"

#include <string>

// A DataFile on a real path. Replace writes the new content completely into
// a file beside the target first and only then puts it in the target's
// place, so a program that dies or a disk that fills during a save leaves
// the old file.
class Win32DataFile : public DataFile {
public:
    enum class ReplaceMethod {
        ForThisSystem,     // MoveReplace on NT, DeleteThenRename on the 95 family
        MoveReplace,       // one MoveFileEx with MOVEFILE_REPLACE_EXISTING
        DeleteThenRename,  // the 95 family lacks that: delete the old file, rename the new one
    };

    explicit Win32DataFile(std::string path, ReplaceMethod method = ReplaceMethod::ForThisSystem);
    // The path of a file of that name in the Windows directory.
    static std::string InWindowsDirectory(const std::string& name);

    Status Check() override;
    bool CreateEmpty() override;
    bool Read(std::size_t limit, std::string* bytes) override;
    bool Replace(const std::string& bytes) override;

    const std::string& Path() const { return path_; }
    // Where Replace writes the new content first: beside the target, named
    // after this process so that two programs saving at once do not meet.
    std::string TemporaryPath() const;

private:
    bool WriteTemporary(const std::string& temp, const std::string& bytes);

    std::string path_;
    ReplaceMethod method_;
};
