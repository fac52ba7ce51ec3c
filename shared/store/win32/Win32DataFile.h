#pragma once
#include "DataFile.h"
#include "Win32FileSteps.h"

#include <string>

// A DataFile on a real path. Replace writes the new content completely into
// a file beside the target first and only then puts it in the target's
// place, so a program that dies or a disk that fills during a save leaves
// the old file or the whole new one.
class Win32DataFile : public DataFile {
public:
    enum class ReplaceMethod {
        ForThisSystem,  // InPlace on NT, SetOldAside on the 95 family
        InPlace,        // one MoveFileEx over the old file; the new file first takes the old
                        // one's attributes and access rights
        SetOldAside,    // the 95 family has neither: the old file is set aside until the new one is in
    };

    // steps: the file operations of a save; null means the real ones.
    explicit Win32DataFile(std::string path, ReplaceMethod method = ReplaceMethod::ForThisSystem,
                           FileSteps* steps = nullptr);
    Win32DataFile(const Win32DataFile&) = delete;
    Win32DataFile& operator=(const Win32DataFile&) = delete;
    // The path of a file of that name in the Windows directory.
    static std::string InWindowsDirectory(const std::string& name);

    // A file missing because a save was cut short is first put back from
    // what that save left (see SetAsideReplace.h).
    Status Check() override;
    bool CreateEmpty() override;
    bool Read(std::size_t limit, std::string* bytes) override;
    bool Replace(const std::string& bytes) override;

    const std::string& Path() const { return path_; }
    ReplaceMethod Method() const { return method_; }
    // Where Replace writes the new content first: beside the target, named
    // after this process so that two programs saving at once do not meet.
    std::string TemporaryPath() const;

private:
    std::string SaverTag() const;
    bool ReplaceInPlace(const std::string& bytes);

    std::string path_;
    ReplaceMethod method_;
    Win32FileSteps realSteps_;
    FileSteps* steps_;
};
