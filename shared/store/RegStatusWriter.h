#pragma once
#include "ProfileStore.h"
#include "WallClock.h"

#include <cstdint>
#include <optional>
#include <string>

// The registration status of one product, in the profile's "RegStatus"
// section under the product code: a status letter, a blank and the local
// time as yymmddhhmm.
class RegStatusWriter {
public:
    static constexpr const char* kSection = "RegStatus";

    RegStatusWriter(ProfileStore& store, WallClock& clock, const std::string& productCode);

    // Writes the letter with the given time, or the current time; false
    // when the profile could not be written.
    bool WriteStatus(char letter, std::optional<std::int32_t> time = std::nullopt);

private:
    std::string StatusText(char letter, std::int32_t time);

    ProfileStore& store_;
    WallClock& clock_;
    std::string productCode_;
};
