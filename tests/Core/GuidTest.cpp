/*
 * Tests the 22-character IFC text form of a 16-byte id and the generation of new ids. Conversion
 * is checked in both directions, along with texts that must be rejected. Generation must give
 * distinct version 4 ids, even across forked processes.
 */
#include "Core/Guid.h"

#include <gtest/gtest.h>

#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kelm {
namespace {

TEST(Guid, ConvertsToAndFromIfcText) {
    Guid highest;
    highest.bytes.fill(0xFF);
    // The 128 bits split into 2 for the first character and 6 for each of the other 21. In the
    // last case 0x41 is 01 000001, giving "11", and the final 0x0F8A ends in 111110 001010, which
    // are 62 and 10, written "_A".
    const std::pair<Guid, std::string> cases[] = {
        {Guid{}, "0000000000000000000000"},
        {highest, "3$$$$$$$$$$$$$$$$$$$$$"},
        {Guid{{0x41, 0x00, 0x10, 0x83, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x8A}}, "11012300000000000000_A"},
    };
    for (const auto& [guid, text] : cases) {
        EXPECT_EQ(guid.toIfcString(), text);
        EXPECT_EQ(Guid::fromIfcString(text), guid);
    }
    // A first character of 4 or above would need more than its 2 bits, so such texts fail although
    // their length is right.
    for (const char* text :
         {"", "000000000000000000000", "4000000000000000000000", "$000000000000000000000", "000000000000000000000-"}) {
        EXPECT_FALSE(Guid::fromIfcString(text)) << text;
    }
}

TEST(Guid, GeneratesDistinctVersion4Ids) {
    std::set<Guid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Guid guid = Guid::generate();
        // The version is the high half of byte 6, and the variant is the top two bits of byte 8,
        // binary 10.
        ASSERT_EQ(guid.bytes[6] >> 4, 4);
        ASSERT_EQ(guid.bytes[8] >> 6, 2);
        ASSERT_TRUE(seen.insert(guid).second);
    }
}

#ifndef _WIN32
TEST(Guid, ForkedChildrenRepeatNeitherTheirParentNorEachOther) {
    // Generating before the fork means that any generator state already exists and is copied into
    // both children.
    std::set<Guid> seen{Guid::generate()};
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    for (int i = 0; i < 2; ++i) {
        Guid guid;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            guid = Guid::generate();
            // `_exit` skips the exit handlers and stream flushing inherited from the test process.
            // The status is 0 only if the write did not fail.
            _exit(write(channel[1], &guid, sizeof guid) < 0);
        }
        int status = -1;
        waitpid(child, &status, 0);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(read(channel[0], &guid, sizeof guid), ssize_t{sizeof guid});
        seen.insert(guid);
    }
    seen.insert(Guid::generate());
    // One id from the parent before the forks, one from each of two children and one from the
    // parent afterwards.
    EXPECT_EQ(seen.size(), 4u);
    for (const int end : channel) close(end);
}
#endif

}  // namespace
}  // namespace kelm
