#include "RegistrationStore.h"

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

RegistrationStore::RegistrationStore(std::string folder) : folder_(std::move(folder))
{
    mkdir(folder_.c_str(), 0755);
    if (DIR* dir = opendir(folder_.c_str())) {
        while (dirent* entry = readdir(dir)) {
            int n = 0;
            if (std::sscanf(entry->d_name, "call-%d.txt", &n) == 1 && n >= next_)
                next_ = n + 1;
        }
        closedir(dir);
    }
}

std::string RegistrationStore::Keep(const HostCall& call, const std::string& how)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string name;
    if (!call.packets.empty()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "call-%04d.txt", next_++);
        name = buffer;
        const std::string path = folder_ + "/" + name;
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
