#pragma once
// The element tag convention shared by the programs and the UI driver.
// Every element window carries the window property "FwTag" (SetPropA) whose
// value, stored as the HANDLE, is the element's four tag bytes packed
// little-endian: tag[0] in the low byte. A tag of four zero bytes packs to 0,
// which reads the same as no property: such a window has no tag.
//
//   SetPropA(hwnd, kFwTagProperty,
//            reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(FwTagPack(tag))));
//   FwTagUnpack(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(
//                   GetPropA(hwnd, kFwTagProperty))), tag);
#include <cstdint>

constexpr char kFwTagProperty[] = "FwTag";

// tag points at four bytes; no terminator is needed (record tags have none).
constexpr std::uint32_t FwTagPack(const char* tag)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(tag[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(tag[3])) << 24;
}

// Writes exactly four bytes to tag, no terminator.
inline void FwTagUnpack(std::uint32_t value, char* tag)
{
    for (int i = 0; i < 4; ++i)
        tag[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
