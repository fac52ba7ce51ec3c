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
    // Whole pixels, the fraction dropped: a size of 8 is 10 pixels high at
    // 96 and at 120 pixels per inch, as the pages were laid out for.
    std::int64_t pixels = static_cast<std::int64_t>(tenths) * Resolution(resolution) / 720;
    return -static_cast<int>(pixels < 0 ? -pixels : pixels);
}

}  // namespace FontScale
