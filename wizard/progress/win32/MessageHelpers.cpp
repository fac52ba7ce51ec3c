#include "MessageHelpers.h"

#include "SystemErrorText.h"

#include <windows.h>

#include <cstring>
#include <string>

void GetCStringInd(char* buffer, std::size_t size, unsigned stringId, int index)
{
    if (!buffer || size == 0)
        return;
    static char loaded[4096];
    const int length = LoadStringA(GetModuleHandleA(nullptr), stringId, loaded, sizeof loaded);
    std::string text(loaded, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (length <= 0)
        MessageBoxA(nullptr, "GetCStringInd is missing resources", "uh-oh", MB_OK | MB_TOPMOST);
    // Drops one leading line a pass: index 3 on "a\nb\nc" erases twice and leaves "c", while 1 or
    // less erases nothing.
    for (int i = 1; i < index; ++i) {
        const std::size_t lf = text.find('\n');
        if (lf == std::string::npos)
            break;
        text.erase(0, lf + 1);
    }
    const std::size_t lf = text.find('\n');
    if (lf != std::string::npos)
        text.erase(lf);
    // Size 0 has returned above, so size - 1 cannot wrap.
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

unsigned long ShowErrorBox(unsigned long code)
{
    if (code == 0)
        code = GetLastError();
    const std::string text = fw::SystemErrorText(code);
    MessageBoxA(nullptr, text.c_str(), "An Error Occurred", MB_OK | MB_ICONINFORMATION | MB_TOPMOST);
    return code;
}
