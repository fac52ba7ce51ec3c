// Feeds arbitrary bytes to the data-file and reminder codecs: both read
// what other programs (and other products' wizards) left behind.
#include "RegFile.h"
#include "ReminderKeeper.h"
#include "StoreTestSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exactly sized copy, so any read past the bytes shows.
    std::vector<std::uint8_t> bytes(data, data + size);
    {
        MemoryDisk disk;
        RegFile file(std::make_unique<MemoryDataFile>(disk));
        file.Parse(bytes.data(), bytes.size());
        const std::string written = file.Bytes();
        RegFile again(std::make_unique<MemoryDataFile>(disk));
        again.Parse(written);
    }
    {
        MemoryProfileStore store;
        FixedClock clock(1000000000);
        ReminderKeeper keeper(store, clock);
        keeper.LoadRecords(bytes.data(), bytes.size());
        keeper.PurgeVoid();
        while (keeper.Next()) {
        }
        keeper.LoadRecords(reinterpret_cast<const std::uint8_t*>(keeper.Block().data()), keeper.Block().size());
    }
    return 0;
}
