/*
 * Sends sink output to a file that the object owns from opening until it is closed, reopened or
 * destroyed.
 */
#pragma once
#include "ModemPorts.h"

#include <cstdio>
#include <string>

// A sink that writes into a file, created or truncated, bytes as given.
class FileSink : public ModemSink {
public:
    FileSink() = default;
    ~FileSink() override { Close(); }
    // A copy would hold the same handle, and both destructors would close it.
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    bool Open(const std::string& path)
    {
        // Reopening releases the earlier file first, so its handle does not leak.
        Close();
        file_ = std::fopen(path.c_str(), "wb");
        return file_ != nullptr;
    }
    void Close()
    {
        if (file_)
            std::fclose(file_);
        file_ = nullptr;
    }
    void Write(const char* text, std::size_t length, bool newline) override
    {
        // Text written while no file is open is dropped silently.
        if (!file_)
            return;
        std::fwrite(text, 1, length, file_);
        if (newline)
            std::fwrite("\r\n", 1, 2, file_);
    }

private:
    std::FILE* file_ = nullptr;
};
