// The access-number table as a resource of any bytes: it is parsed, and
// every column is listed with the filters its first entry gives.
#include "CountryDialer.h"
#include "TestSupport.h"

#include <cstddef>
#include <cstdint>

namespace {
class CountingCombo : public ComboList {
public:
    std::size_t bytes = 0;
    void ResetContent() override { bytes = 0; }
    void AddString(const std::string& text) override { bytes += text.size(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryEnvironment* env = new MemoryEnvironment;
    std::string& table = env->resources["X25NUMS"];
    table.assign(reinterpret_cast<const char*>(data), size);
    CountryDialer dialer(env);
    CountingCombo combo;
    dialer.FillCombo(0, 0, "", "", &combo);
    if (dialer.Count() > 0) {
        const CountryDialer::Entry& first = dialer.At(0);
        dialer.FillCombo(1, 0, first.country, "", &combo);
        dialer.FillCombo(2, 0, first.country, first.city, &combo);
        dialer.FillCombo(2, 0, "", first.city, &combo);
    }
    return 0;
}
