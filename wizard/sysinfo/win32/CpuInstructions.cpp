/*
 * Probes the processor with inline assembly: which flag bits can be changed, what CPUID reports,
 * the time-stamp counter, and a loop for timing. The flag tests write altered flags, read them
 * back and restore the originals, so a bit the processor fixes shows itself by not following the
 * write.
 */
#include "CpuInstructions.h"

#if !defined(__i386__)
#error "the processor probes are written for i686"
#endif

namespace {

// Flips the given EFLAGS bits and reports which of them stayed flipped;
// the flags are put back afterwards.
std::uint32_t ToggleableFlags(std::uint32_t mask)
{
    // The early-clobber outputs keep mask out of their registers, since it is read after the first
    // output is written.
    std::uint32_t original, changed;
    asm volatile(
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl %2, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "pushl %0\n\t"
        "popfl\n\t"
        : "=&r"(original), "=&r"(changed)
        : "ri"(mask)
        : "cc");
    return (original ^ changed) & mask;
}

// Loads the 16-bit FLAGS with bits 12 to 15 cleared or set, reads them back
// and puts the original FLAGS back.
std::uint32_t HighFlagBitsAfter(bool set)
{
    std::uint32_t result;
    if (set)
        asm volatile(
            "pushfw\n\t"
            "pushfw\n\t"
            "popw %w0\n\t"
            "orw $0xf000, %w0\n\t"
            "pushw %w0\n\t"
            "popfw\n\t"
            "pushfw\n\t"
            "popw %w0\n\t"
            "popfw\n\t"
            : "=&r"(result)
            :
            : "cc");
    else
        asm volatile(
            "pushfw\n\t"
            "pushfw\n\t"
            "popw %w0\n\t"
            "andw $0x0fff, %w0\n\t"
            "pushw %w0\n\t"
            "popfw\n\t"
            "pushfw\n\t"
            "popw %w0\n\t"
            "popfw\n\t"
            : "=&r"(result)
            :
            : "cc");
    return result & 0xf000;
}

}  // namespace

bool CpuHasCpuid()
{
    return ToggleableFlags(0x200000) != 0;
}

void CpuId(std::uint32_t leaf, std::uint32_t regs[4])
{
    std::uint32_t a, b, c, d;
    asm volatile("cpuid" : "=a"(a), "=b"(b), "=c"(c), "=d"(d) : "a"(leaf), "c"(0));
    regs[0] = a;
    regs[1] = b;
    regs[2] = c;
    regs[3] = d;
}

bool FlagsHighBitsClearable()
{
    // One cleared bit is enough; only a processor that leaves all four set reads back 0xf000.
    return HighFlagBitsAfter(false) != 0xf000;
}

bool FlagsHighBitsSettable()
{
    // One set bit is enough: a 386 or later keeps bit 15 clear, so waiting for the full 0xf000
    // would fail there.
    return HighFlagBitsAfter(true) != 0;
}

bool AlignmentCheckToggles()
{
    return ToggleableFlags(0x40000) != 0;
}

std::uint64_t ReadTimeStampCounter()
{
    std::uint32_t low, high;
    asm volatile("rdtsc" : "=a"(low), "=d"(high));
    // Widened before the shift, which would be undefined on 32 bits: high 1 and low 5 give
    // 0x100000005.
    return (std::uint64_t(high) << 32) | low;
}

void RunBitScanLoop(std::uint32_t passes)
{
    // A count of 0 would wrap on the first decrement and run 2^32 passes.
    std::uint32_t count = passes ? passes : 1;
    std::uint32_t scratch;
    const std::uint32_t value = 0x80000000u;
    asm volatile(
        "1:\n\t"
        "bsfl %2, %1\n\t"
        "decl %0\n\t"
        "jnz 1b\n\t"
        : "+r"(count), "=&r"(scratch)
        : "r"(value)
        : "cc");
}
