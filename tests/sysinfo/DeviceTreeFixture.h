#pragma once
#include <string>
#include <utility>
#include <vector>

// A 95-family device tree written into the test prefix's registry: a sound
// device behind two joysticks under Enum\PCI, a display only under Enum\BIOS,
// their drivers' descriptions, and processor values of the fixture's own.
// Everything written is removed, and the processor values put back, when
// the fixture goes.
class DeviceTreeFixture {
public:
    static constexpr const char* kSound = "Formwell Test Sound";
    static constexpr const char* kVideo = "Formwell Test Video";
    static constexpr const char* kVendor = "FormwellVendor";
    static constexpr const char* kIdentifier = "x86 Family 6 Model 99 Stepping 1";
    static constexpr unsigned kMHz = 1234;

    DeviceTreeFixture();
    ~DeviceTreeFixture();
    DeviceTreeFixture(const DeviceTreeFixture&) = delete;
    DeviceTreeFixture& operator=(const DeviceTreeFixture&) = delete;

    // Removes the processor's speed figure, so the speed must be measured.
    void RemoveSpeedFigure();

private:
    struct Saved {
        std::string name;
        bool present;
        unsigned long type;
        std::string bytes;
    };
    std::vector<Saved> processor_;
};
