#include "Win32WallClock.h"

#include <windows.h>

namespace {
// 100-nanosecond intervals between 1 January 1601 and 1 January 1970.
constexpr ULONGLONG kEpochOffset = 116444736000000000ULL;
constexpr ULONGLONG kTicksPerSecond = 10000000ULL;
}  // namespace

std::int32_t Win32WallClock::Now()
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
    return static_cast<std::int32_t>(static_cast<LONGLONG>(ticks - kEpochOffset) / static_cast<LONGLONG>(kTicksPerSecond));
}

LocalTime Win32WallClock::ToLocal(std::int32_t seconds)
{
    const ULONGLONG ticks = static_cast<ULONGLONG>(static_cast<LONGLONG>(seconds) * static_cast<LONGLONG>(kTicksPerSecond)) + kEpochOffset;
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(ticks);
    utc.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    // The offset of that date: the file-time conversion applies today's,
    // an hour off across a change to or from summer time. The 95 family
    // has only the file-time conversion.
    using ByDate = BOOL(WINAPI*)(void* zone, const SYSTEMTIME* utc, SYSTEMTIME* local);
    static const ByDate byDate = reinterpret_cast<ByDate>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "SystemTimeToTzSpecificLocalTime")));
    SYSTEMTIME universal;
    SYSTEMTIME st;
    LocalTime t;
    if (!byDate || !FileTimeToSystemTime(&utc, &universal) || !byDate(nullptr, &universal, &st)) {
        FILETIME local;
        if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st))
            return t;
    }
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    return t;
}
