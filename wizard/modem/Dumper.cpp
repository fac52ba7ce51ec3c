#include "Dumper.h"

#include <cstdio>
#include <string>

void Dumper::SetTarget(ModemSink* target)
{
    // Handing back the target it owns leaves it to the caller.
    if (owned_.get() == target)
        owned_.release();
    else
        owned_.reset();
    target_ = target;
}

void Dumper::AdoptTarget(std::unique_ptr<ModemSink> target)
{
    // The raw pointer must be taken first, because the move empties the parameter.
    target_ = target.get();
    owned_ = std::move(target);
}

void Dumper::Dump(const char* label, const void* data, long length, long seconds, bool secret)
{
    if (!target_)
        return;
    char buffer[64];
    std::string header = "\r\n";
    header += label;
    std::snprintf(buffer, sizeof buffer, " %ld  @ %ld", length, seconds);
    header += buffer;
    target_->Write(header, false);
    if (length <= 0 || secret || !data)
        return;
    // The header was left open; this ends its line before the rows.
    target_->Write("", 0, true);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (long row = 0; row < length; row += 10) {
        // The last row may be short: 23 bytes give rows at 0, 10 and 20, the last holding three.
        const long end = row + 10 < length ? row + 10 : length;
        std::snprintf(buffer, sizeof buffer, "%4d   ", static_cast<int>(row));
        std::string line = buffer;
        for (long i = row; i < end; ++i) {
            if (i - row == 5)
                line += "   ";
            std::snprintf(buffer, sizeof buffer, "%3hx", static_cast<unsigned short>(bytes[i]));
            line += buffer;
        }
        line += "     ||  ";
        for (long i = row; i < end; ++i) {
            if (i - row == 5)
                line += "   ";
            // As a signed value, bytes from 0x80 up are negative, so the test below turns them
            // into dots too.
            const signed char c = static_cast<signed char>(bytes[i]);
            line += (c < 32 || c == 127) ? '.' : static_cast<char>(c);
        }
        target_->Write(line, true);
    }
}
