#include "TextEntryTestSupport.h"

#include "KvInStream.h"

#include <gtest/gtest.h>

const char kHead[] = ">WIND TEST 0 0 580 480 0x200 Test\n>PAGE -P00 0 0 580 480 1 First\n";

RecordingNotifier& SharedNotices()
{
    static RecordingNotifier notifier;
    return notifier;
}

namespace {
// Before any wizard registers its commands, so the message-box notifier
// is never the default here.
class SharedNotifier : public ::testing::Environment {
public:
    void SetUp() override { ConstraintNotifier::Install(&SharedNotices()); }
};
const auto* const kSharedNotifier = ::testing::AddGlobalTestEnvironment(new SharedNotifier);
}  // namespace
