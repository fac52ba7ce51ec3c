// The [rename] line that deletes a file at the 95 family's next restart.
#include "WininitRename.h"

#include <gtest/gtest.h>

TEST(WininitRename, AddsTheLineAtTheSectionsEnd)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // No file yet, and a file without the section: appended at the end.
        {"", "[rename]\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
        {"[other]\r\nA=1\r\n", "[other]\r\nA=1\r\n[rename]\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
        // Entries followed by another section: after the last entry, the
        // following section unchanged.
        {"[rename]\r\nNUL=C:\\OLD.EXE\r\nC:\\A.DLL=C:\\B.DLL\r\n[other]\r\nA=1\r\n",
         "[rename]\r\nNUL=C:\\OLD.EXE\r\nC:\\A.DLL=C:\\B.DLL\r\nNUL=C:\\DISC\\BRV2.EXE\r\n[other]\r\nA=1\r\n"},
        // An empty line ends the section too.
        {"[rename]\nNUL=C:\\OLD.EXE\n\nNUL=C:\\LATE.EXE\n",
         "[rename]\nNUL=C:\\OLD.EXE\nNUL=C:\\DISC\\BRV2.EXE\r\n\nNUL=C:\\LATE.EXE\n"},
        // A last line without its end is not joined to the new one.
        {"[other]\r\nA=1", "[other]\r\nA=1\r\n[rename]\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
        {"[rename]", "[rename]\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
        {"[rename]\r\nNUL=C:\\OLD.EXE", "[rename]\r\nNUL=C:\\OLD.EXE\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
        // Only the exact header counts.
        {"[Rename]\r\n", "[Rename]\r\n[rename]\r\nNUL=C:\\DISC\\BRV2.EXE\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.after, AddDeleteAtRestart(c.before, "C:\\DISC\\BRV2.EXE")) << c.before;
}
