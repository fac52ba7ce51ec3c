#include "FontScale.h"

#include <cstdint>

namespace FontScale {
namespace {

int Resolution(int resolution)
{
    return resolution > 0 ? resolution : kDefaultResolution;
}

}  // namespace

int PointTenths(int size, int resolution)
{
    return static_cast<int>(static_cast<std::int64_t>(size) * 960 / Resolution(resolution));
}

int HeightForTenths(int tenths, int resolution)
{
    // Rounded to the nearest pixel, as the system's scaling does.
    std::int64_t scaled = static_cast<std::int64_t>(tenths) * Resolution(resolution);
    std::int64_t pixels = (scaled >= 0 ? scaled + 360 : scaled - 360) / 720;
    return -static_cast<int>(pixels < 0 ? -pixels : pixels);
}

}  // namespace FontScale
