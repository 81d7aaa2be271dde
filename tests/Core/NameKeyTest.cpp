/*
 * Pins name hashes to fixed values, at compile time and at run time.
 */
#include "Core/NameKey.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

TEST(NameKey, HashIsFnv1aOverSignedCharacters) {
    static_assert(makeNameKey("IFCTYPEPRODUCT").hash == 0x27403776 && makeNameKey("IFCTYPEPRODUCT").length == 14);
    EXPECT_EQ(nameHash(""), 0x811c9dc5);
    EXPECT_EQ(nameHash("abc"), 0x1a47e90bu);
    EXPECT_EQ(nameHash("IfcSIUnit"), 0xc1274a35);
    EXPECT_EQ(nameHash("IFCPRODUCT"), 0xc908796e);
    // As a signed character 0xC4 widens to 0xFFFFFFC4 before the XOR, which changes the upper bits
    // of the hash too.
    EXPECT_EQ(nameHash("\xC4"), 0xc0f34793);
}

}  // namespace
}  // namespace kelm
