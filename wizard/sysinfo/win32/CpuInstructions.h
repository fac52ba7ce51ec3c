#pragma once
#include <cstdint>

// The processor instructions the system information needs, for i686.

// Whether the processor has CPUID: bit 21 of EFLAGS (the ID flag) can be
// toggled.
bool CpuHasCpuid();
// CPUID of a leaf; regs receives EAX, EBX, ECX, EDX.
void CpuId(std::uint32_t leaf, std::uint32_t regs[4]);
// Whether FLAGS bits 12 to 15 can be cleared: an 8086-class processor keeps
// them set.
bool FlagsHighBitsClearable();
// Whether FLAGS bits 12 to 15 can be set: a 286 keeps them clear.
bool FlagsHighBitsSettable();
// Whether EFLAGS bit 18 (alignment check) can be toggled: a 386 has no
// such bit.
bool AlignmentCheckToggles();
// The time-stamp counter.
std::uint64_t ReadTimeStampCounter();
// Runs passes (at least 1) of one bit-scan-forward on a value with only
// bit 31 set and one decrement: a loop of known clocks per pass.
void RunBitScanLoop(std::uint32_t passes);
