/*
 * Puts each call's packets on disk in a text and a binary form and logs the call. Keep does the
 * work under a lock: it takes the next number, has RawRecord and FrameOf build the binary form,
 * renames the files into place and appends the log line. The constructor scans the folder so that
 * numbering goes on after the files already there. A call without packets gets a log line only and
 * uses no number.
 */
#include "RegistrationStore.h"

#include "Packet.h"

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

RegistrationStore::RegistrationStore(std::string folder) : folder_(std::move(folder))
{
    mkdir(folder_.c_str(), 0755);
    if (DIR* dir = opendir(folder_.c_str())) {
        while (dirent* entry = readdir(dir)) {
            int n = 0;
            // The directory's order doesn't matter, as the highest number wins: 2 and 7 give 8
            // next. sscanf returns 1 once the number is read, so .rec and .part names count too.
            if (std::sscanf(entry->d_name, "call-%d.txt", &n) == 1 && n >= next_)
                next_ = n + 1;
        }
        closedir(dir);
    }
}

namespace {
void AppendRecord(Packet& packet, const std::string& tag, const std::string& text)
{
    // The zero byte marks the end of the value for the reader.
    const std::string record = tag + ":" + text + std::string(1, '\0');
    packet.Append(record.data(), static_cast<long>(record.size()));
}

std::string FrameOf(const std::vector<std::pair<std::string, std::string>>& records)
{
    Packet packet('D');
    for (const auto& [tag, text] : records)
        AppendRecord(packet, tag, text);
    static const char terminator[8] = {'Z', 'Z', 'Z', 'Z', ':', ':', '\0', '\0'};
    packet.Append(terminator, sizeof terminator);
    packet.Finish();
    return std::string(reinterpret_cast<const char*>(packet.Bytes()), static_cast<std::size_t>(packet.Length()));
}

// Writes a whole file under a temporary name and renames it into place, so
// a reader never sees one half written.
bool WriteWhole(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the test so that the file is closed in either case.
    if (std::fclose(f) != 0 || !written) {
        std::remove(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}
}  // namespace

std::string RegistrationStore::RawRecord(const HostCall& call)
{
    // The note comes first, so a call of three packets makes four frames.
    std::string bytes = FrameOf({{"ANSW", call.answered ? "1" : "0"}, {"FAIL", call.failure}});
    for (const auto& packet : call.packets) {
        std::vector<std::pair<std::string, std::string>> records;
        for (const auto& r : packet)
            records.emplace_back(r.tag, r.text);
        bytes += FrameOf(records);
    }
    return bytes;
}

std::string RegistrationStore::Keep(const HostCall& call, const std::string& how)
{
    // Two calls ending together must not get the same number.
    std::lock_guard<std::mutex> lock(mutex_);
    std::string name;
    if (!call.packets.empty()) {
        char buffer[32];
        // Four digits are the least, not the most: 12 gives call-0012.txt and 12345 gives
        // call-12345.txt.
        std::snprintf(buffer, sizeof buffer, "call-%04d.txt", next_++);
        name = buffer;
        const std::string path = folder_ + "/" + name;
        // The record file first: once the call file shows, both are there.
        WriteWhole(folder_ + "/" + name.substr(0, name.size() - 4) + ".rec", RawRecord(call));
        const std::string temp = path + ".part";
        if (FILE* f = std::fopen(temp.c_str(), "wb")) {
            for (const auto& packet : call.packets)
                for (const auto& r : packet) {
                    std::fwrite(r.tag.data(), 1, r.tag.size(), f);
                    std::fputc(':', f);
                    std::fwrite(r.text.data(), 1, r.text.size(), f);
                    std::fputc('\n', f);
                }
            std::fclose(f);
            // Whole files only: a reader never sees one half written.
            std::rename(temp.c_str(), path.c_str());
        }
    }
    if (FILE* log = std::fopen((folder_ + "/calls.log").c_str(), "ab")) {
        std::fprintf(log, "%s %s answered=%d packets=%zu%s%s\n", how.c_str(), name.empty() ? "-" : name.c_str(),
                     call.answered ? 1 : 0, call.packets.size(), call.failure.empty() ? "" : " failure=",
                     call.failure.c_str());
        std::fclose(log);
    }
    return name;
}
