#pragma once
#include "CpuSpeed.h"

#include <cstdint>

// The processor family: CPUID's family (bits 8 to 11 of leaf 1), 0xFFFF
// when CPUID has no leaf 1; without CPUID 0 (8086 class), 2 (286), 3 (386)
// or 4 (486) from what the flags register allows.
std::uint32_t GetCpuFamily();
constexpr std::uint32_t kUnknownCpuFamily = 0xFFFF;
// CPUID leaf 1's feature flags (EDX); 0 without CPUID or leaf 1.
std::uint32_t GetCpuFeatures();
constexpr std::uint32_t kCpuFeatureTimeStamp = 0x10;
// The processor speed in MHz: the system's own figure when the registry has
// one, else measured with the time-stamp counter, else with the timing
// loop; 0 when it cannot be measured.
std::uint32_t GetCpuSpeedMHz();

// The two measurements on their own.
CpuSpeedResult MeasureCpuSpeedWithTimeStamp(int* passes = nullptr);
CpuSpeedResult MeasureCpuSpeedWithTimingLoop(std::uint32_t family);
