#pragma once
#include "Displayer.h"

#include <cstdio>

// Writes every message to a file, as bytes.
class FileDisplayer : public Displayer {
public:
    FileDisplayer() = default;
    ~FileDisplayer() override;
    FileDisplayer(const FileDisplayer&) = delete;
    FileDisplayer& operator=(const FileDisplayer&) = delete;

    void Clear() override {}
    void Output(const char* data, std::int16_t length) override;
    // Closes any file held and creates or truncates the path; null when it
    // cannot be opened (every write is then dropped).
    virtual std::FILE* Open(const char* path);

private:
    std::FILE* file_ = nullptr;
};
