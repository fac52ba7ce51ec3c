#pragma once
#include <optional>
#include <string>

// Writes one resource of this program into one file through the system's
// version-checking file installer, so that an installed copy that is newer
// stays. Lives on the caller's stack for one installation.
class Installer {
public:
    Installer(std::string resourceType, std::string resourceName);
    virtual ~Installer();
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    // The folder is the text before the last backslash, the file name the
    // text after it.
    void SetTargetPath(const std::string& fullPath);
    // A shell folder (CSIDL_STARTUP, ...); 1 when the system has no such
    // folder, which leaves the target unset; 0 otherwise.
    int SetTargetSpecialFolder(int folderId, const std::string& fileName);
    // 0 when the target file holds the resource afterwards; 1 on any
    // failure, including a target that is newer by its version.
    int Install();

    const std::optional<std::string>& TargetFolder() const { return targetFolder_; }
    const std::optional<std::string>& TargetFileName() const { return targetFile_; }

private:
    std::string resourceType_;
    std::string resourceName_;
    std::optional<std::string> targetFolder_;
    std::optional<std::string> targetFile_;
};
