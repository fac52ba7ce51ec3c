#pragma once
#include "CentreStore.h"

#include <ostream>
#include <string>
#include <vector>

// Takes everything that arrived in the given folders into the store. Inputs
// are left where they are: collecting again passes over a file it has met
// (same path, same content). A file that cannot be read as a registration
// is copied into the set-aside folder (a folder per method) with a
// ".reason" file beside it and a row in the rejects table. A file that is
// cut short but was written in the last kArrivingSeconds is left for the
// next collect: an FTP upload is written under its own name as it arrives.
class Collector {
public:
    struct Source {
        std::string method;   // "ftp", "modem" or "mail"
        std::string folder;
    };
    struct Counts {
        int stored = 0;       // new registrations
        int duplicates = 0;   // further deliveries of a registration kept before
        int seen = 0;         // files collected before, passed over
        int setAside = 0;     // files kept aside with their reason
        int arriving = 0;     // files cut short but so new they may still be arriving
        int failures = 0;     // folders or files the centre could not handle (the store, the disc)
    };

    static constexpr long kArrivingSeconds = 30;

    Collector(CentreStore& store, std::string setAsideFolder, std::ostream& log)
        : store_(store), setAside_(std::move(setAsideFolder)), log_(log)
    {
    }
    Counts Collect(const std::vector<Source>& sources);

    // Which files of a folder are arrivals of the method: the host's record
    // files for the modem, every file but hidden and partial ones otherwise.
    static bool IsArrival(const std::string& method, const std::string& name);

private:
    void CollectFile(const std::string& method, const std::string& path, const std::string& name, Counts& counts);
    bool SetAside(const std::string& method, const std::string& path, const std::string& name,
                  const std::string* bytes, const std::string& reason, Counts& counts);

    CentreStore& store_;
    std::string setAside_;
    std::ostream& log_;
};

// A file's modification time as "YYYY-MM-DDTHH:MM:SSZ" (UTC), or empty.
std::string ModificationTime(const std::string& path);
