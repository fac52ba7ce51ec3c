// Linked into a test build of the wizard: before the wizard starts, its
// process already has the 96-dpi "MS Sans Serif" (and only that size), as a
// system with just that screen font would.
#include <windows.h>

namespace {
[[maybe_unused]] const int gAdded = AddFontResourceA(FW_SCREEN_FONT_96_PATH);
}  // namespace
