#pragma once
#include <cstddef>
#include <string>

// The one file behind a RegFile, as the data file's rules need it. The
// Windows side works on a real path; tests give an in-memory file.
class DataFile {
public:
    enum class Status { Missing, Writable, ReadOnly };

    virtual ~DataFile() = default;
    // The file's status as the file system reports it now.
    virtual Status Check() = 0;
    // Creates the file empty when it does not exist; an existing file is
    // left as it is.
    virtual bool CreateEmpty() = 0;
    // At most limit bytes from the start; false when the file cannot be
    // opened or read.
    virtual bool Read(std::size_t limit, std::string* bytes) = 0;
    // Replaces the whole content so that, whatever happens meanwhile, the
    // file holds either the old content or all of the new; false when the
    // new content could not be put in place (the old one then stays).
    virtual bool Replace(const std::string& bytes) = 0;
};
