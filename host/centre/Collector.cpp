/*
 * Collects arrival files from the source folders into the store. Collect lists and sorts each
 * folder and passes the regular files to CollectFile, which reads one, skips it if its path and
 * digest are known, parses it by method and records the result in one transaction per file.
 * Content that cannot be parsed goes through SetAside, which keeps a copy with a note of the
 * reason. The arrivals themselves are only read, so the sources table is what keeps a later run
 * from taking them again.
 */
#include "Collector.h"

#include "CallRecordReader.h"
#include "RegistrationTextReader.h"
#include "Sha256.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {
bool ReadWhole(const std::string& path, std::string& bytes, std::string* why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *why = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream s;
    // An empty file sets the fail bit of s, which is not looked at, so it gives empty bytes and
    // true.
    s << in.rdbuf();
    if (in.bad()) {
        *why = "a read error";
        return false;
    }
    bytes = s.str();
    return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing before the test brings out errors that show only when the buffered bytes are
    // flushed.
    out.close();
    return static_cast<bool>(out);
}

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link also counts as a name in use.
    return lstat(path.c_str(), &st) == 0;
}

// The store knows files by path, so resolving links and relative parts gives one file the same key
// however its folder was written. If that fails the path is used as given.
std::string Absolute(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}
}  // namespace

// Serves as the received time of a delivery, in UTC; empty if the file can no longer be examined.
std::string ModificationTime(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return std::string();
    std::tm tm{};
    gmtime_r(&st.st_mtime, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

bool Collector::IsArrival(const std::string& method, const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    // "call-" and ".rec" take 9 characters, so at least one must stand between them: "call-1.rec"
    // passes, "call-.rec" does not. The size test comes first because size() - 4 would wrap around
    // for a very short name.
    if (method == "modem")
        return name.size() > 9 && name.compare(0, 5, "call-") == 0 && name.compare(name.size() - 4, 4, ".rec") == 0;
    // A file still being written under its temporary name waits for the next run.
    return !(name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0);
}

Collector::Counts Collector::Collect(const std::vector<Source>& sources)
{
    Counts counts;
    for (const Source& source : sources) {
        DIR* dir = opendir(source.folder.c_str());
        // An unreadable folder counts as one failure and the other sources are still collected.
        if (!dir) {
            log_ << "cannot read the folder " << source.folder << ": " << std::strerror(errno) << "\n";
            ++counts.failures;
            continue;
        }
        std::vector<std::string> names;
        while (dirent* entry = readdir(dir))
            if (IsArrival(source.method, entry->d_name))
                names.push_back(entry->d_name);
        closedir(dir);
        // readdir promises no order; sorting makes files be taken, and new ids be given, in name
        // order within a folder.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = Absolute(source.folder + "/" + name);
            struct stat st;
            if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;   // folders and the like are not arrivals
            CollectFile(source.method, path, name, counts);
        }
    }
    return counts;
}

// Writes the copy, then the reason file, then the store row, so that a row is added only once its
// files are written. A null bytes means that the file could not be read and only the note is made.
// The row becomes lasting with the caller's Commit.
bool Collector::SetAside(const std::string& method, const std::string& path, const std::string& name,
                         const std::string* bytes, const std::string& reason, Counts& counts)
{
    const std::string folder = setAside_ + "/" + method;
    // The results are not checked because the folders usually exist already; a real failure shows
    // when the first file is written.
    mkdir(setAside_.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    // A name of its own: what was set aside before stays as it was.
    std::string kept = folder + "/" + name;
    // A second "x" becomes "x-2", the next "x-3". The reason file is tested as well, because an
    // unreadable arrival leaves that file alone, without a copy.
    for (int n = 2; Exists(kept) || Exists(kept + ".reason"); ++n)
        kept = folder + "/" + name + "-" + std::to_string(n);
    if (bytes && !WriteWhole(kept, *bytes)) {
        log_ << "cannot copy " << path << " into " << folder << "\n";
        ++counts.failures;
        return false;
    }
    const std::string note = "source: " + path + "\nmethod: " + method + "\nreason: " + reason + "\nnoted: " + Now() +
                             "\n" + (bytes ? "" : "not copied: the file could not be read; it is where it was\n");
    if (!WriteWhole(kept + ".reason", note)) {
        log_ << "cannot write " << kept << ".reason\n";
        ++counts.failures;
        return false;
    }
    if (!store_.Reject(method, path, reason, bytes ? kept : std::string()))
        return false;
    log_ << "set aside " << path << ": " << reason << "\n";
    ++counts.setAside;
    return true;
}

void Collector::CollectFile(const std::string& method, const std::string& path, const std::string& name,
                            Counts& counts)
{
    std::string bytes, why;
    if (!ReadWhole(path, bytes, &why)) {
        // Nothing to copy; noted once, and the file stays for another try.
        bool noted = false;
        // Without content there is no digest, so the path and the reason decide whether this was
        // noted before. If it was, the file is counted again but gets no new row.
        if (store_.RejectNoted(path, why, &noted) && !noted) {
            if (store_.Begin()) {
                if (SetAside(method, path, name, nullptr, why, counts) && store_.Commit())
                    return;
                store_.Rollback();
            }
        } else if (noted) {
            ++counts.setAside;
            return;
        }
        log_ << store_.Error() << "\n";
        ++counts.failures;
        return;
    }
    const std::string digest = Sha256(bytes);
    bool seen = false;
    if (!store_.SourceSeen(path, digest, &seen)) {
        log_ << store_.Error() << "\n";
        ++counts.failures;
        return;
    }
    if (seen) {
        ++counts.seen;
        return;
    }

    std::vector<CentreFields> registrations;
    std::string request;
    bool good;
    // A call record gives one registration and its request text; the other methods may give
    // several from one file, with the request left empty.
    if (method == "modem") {
        CallArrival call;
        good = ReadCallRecord(bytes, call, &why);
        if (good) {
            registrations.push_back(call.fields);
            request = call.request;
        }
    } else {
        good = ReadRegistrationTexts(bytes, registrations, &why);
    }

    // A text file that ends early may still be on its way. While it is younger than
    // kArrivingSeconds nothing is noted, so the next run reads it afresh; after that it is set
    // aside like any other bad file.
    if (!good && method != "modem" && why.compare(0, 10, "cut short:") == 0) {
        struct stat st;
        if (stat(path.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime < kArrivingSeconds) {
            log_ << "still arriving " << path << "\n";
            ++counts.arriving;
            return;
        }
    }
    if (!store_.Begin()) {
        log_ << store_.Error() << "\n";
        ++counts.failures;
        return;
    }
    // Counts for this file alone, added to the totals only after the commit, so work that was
    // rolled back is not reported as stored.
    Counts here;
    bool ok = true;
    if (!good) {
        // Noting the source as well keeps the next run from setting the same content aside again.
        ok = SetAside(method, path, name, &bytes, why, here) &&
             store_.NoteSource(path, digest, method, "set aside");
    } else {
        const CentreStore::Delivery delivery{method, ModificationTime(path), path, request};
        // All registrations of a file share one delivery record. If one fails the loop ends and
        // the rollback takes back those before it, so a file is stored whole or not at all.
        for (const CentreFields& fields : registrations) {
            long long id = 0;
            bool duplicate = false;
            if (!store_.Deliver(delivery, fields, &id, &duplicate)) {
                ok = false;
                break;
            }
            ++(duplicate ? here.duplicates : here.stored);
            log_ << (duplicate ? "again " : "stored ") << path << " as registration " << id << "\n";
        }
        ok = ok && store_.NoteSource(path, digest, method, "collected");
    }
    if (ok && store_.Commit()) {
        counts.stored += here.stored;
        counts.duplicates += here.duplicates;
        counts.setAside += here.setAside;
        counts.failures += here.failures;
        return;
    }
    // This also removes the sources row, so the file is tried again at the next run.
    store_.Rollback();
    log_ << "not collected " << path << ": " << store_.Error() << "\n";
    ++counts.failures;
}
