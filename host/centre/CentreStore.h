#pragma once
#include "Arrival.h"

#include <sqlite3.h>

#include <string>
#include <vector>

// The centre's one store of every registration received, in SQLite:
//   registrations  one row per registration: method, time received,
//                  product, source file of its first delivery, how many
//                  more deliveries of it came (duplicates)
//   fields         registration, position, tag, value (bytes as received)
//   deliveries     every delivery of a registration, the first included
//   sources        every file collected, by path and content digest, so a
//                  file met again is not read twice
//   rejects        what was set aside, with the reason and where it went
// Every statement takes its values as bound parameters.
class CentreStore {
public:
    CentreStore() = default;
    ~CentreStore();
    CentreStore(const CentreStore&) = delete;
    CentreStore& operator=(const CentreStore&) = delete;

    // Opens (creating the tables if needed) or, with readOnly, only opens an
    // existing store. False with the reason in Error().
    bool Open(const std::string& path, bool readOnly);
    const std::string& Error() const { return error_; }

    bool Begin();
    bool Commit();
    void Rollback();

    // A delivery: a new registration gets its row and fields; one already
    // kept counts one more duplicate. *registration is its id, *duplicate
    // whether it was kept before.
    struct Delivery {
        std::string method, received, source, request;
    };
    bool Deliver(const Delivery& delivery, const CentreFields& fields, long long* registration, bool* duplicate);
    // Whether this file (path and content) was collected already.
    bool SourceSeen(const std::string& path, const std::string& digest, bool* seen);
    bool NoteSource(const std::string& path, const std::string& digest, const std::string& method,
                    const std::string& outcome);
    bool Reject(const std::string& method, const std::string& source, const std::string& reason,
                const std::string& keptAt);
    // Whether a reject of this source with this reason is noted already.
    bool RejectNoted(const std::string& source, const std::string& reason, bool* noted);

    struct Row {
        long long id = 0;
        std::string method, received, product, source;
        long long duplicates = 0;
        CentreFields fields;
    };
    // Every registration in id order (with its fields when withFields).
    bool Registrations(std::vector<Row>& rows, bool withFields);
    // One registration; false with an empty Error() when there is none.
    bool Registration(long long id, Row& row);
    struct DeliveryRow {
        std::string method, received, source, request;
    };
    bool Deliveries(long long registration, std::vector<DeliveryRow>& rows);
    struct RejectRow {
        std::string method, source, reason, keptAt, noted;
    };
    bool Rejects(std::vector<RejectRow>& rows);

private:
    bool Exec(const char* sql);
    bool Fail(const char* what);
    bool FieldsOf(long long id, CentreFields& fields);

    sqlite3* db_ = nullptr;
    std::string error_;
};
