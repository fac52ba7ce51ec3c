#pragma once
#include "FileSteps.h"

// The save steps on real files.
class Win32FileSteps : public FileSteps {
public:
    bool Exists(const std::string& path) override;
    bool WriteWhole(const std::string& path, const std::string& bytes, const std::string& likeFile) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> Matching(const std::string& prefix, const std::string& suffix) override;
};
