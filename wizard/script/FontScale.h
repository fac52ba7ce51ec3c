#pragma once

// Script font sizes are pixel sizes in disguise: a size gives the same
// pixel height at every display resolution, because pages are laid out
// in pixels.
namespace FontScale {

constexpr int kDefaultResolution = 96;

// Tenths of a point for a script size at a resolution in pixels per
// logical inch (a resolution the screen does not report counts as 96).
int PointTenths(int size, int resolution);
// The character height in whole pixels for a point size in tenths, as a
// font's (negative) height.
int HeightForTenths(int tenths, int resolution);

}  // namespace FontScale
