/*
 * Sends messages to a C file stream and drops them while none is open.
 */
#include "FileDisplayer.h"

FileDisplayer::~FileDisplayer()
{
    if (file_)
        std::fclose(file_);
}

std::FILE* FileDisplayer::Open(const char* path)
{
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(path, "wb");
    return file_;
}

void FileDisplayer::Output(const char* data, std::int16_t length)
{
    if (file_ && data && length > 0) {
        std::fwrite(data, 1, static_cast<std::size_t>(length), file_);
        // Flushing each message keeps it out of the stream's buffer if the program dies.
        std::fflush(file_);
    }
}
