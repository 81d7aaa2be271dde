/*
 * Checks that memory taken by threads that have ended stays intact and can be freed from another
 * thread.
 */
#include "data-model/EntityMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace kelm::fc {
namespace {

TEST(EntityMemory, BlocksOutliveTheThreadsThatMadeThemAndDoNotOverlap) {
    std::vector<EntityVector<int>> blocks;
    for (int round = 0; round < 3; ++round) {
        std::thread([&blocks] {
            for (std::size_t size = 1; size < 1500; ++size) blocks.emplace_back(size, static_cast<int>(blocks.size()));
            blocks.emplace_back(1'000'000, static_cast<int>(blocks.size()));
        }).join();
        // Whole chunks become free, and others keep a single survivor.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Each block is filled with its own index, so overlapping blocks would show a foreign
            // mark. Emptied blocks pass trivially.
            ASSERT_TRUE(std::ranges::all_of(blocks[i], [i](int mark) { return mark == static_cast<int>(i); }));
            // A round adds 1500 blocks; indices 0, 1499, 2998 and 4497 survive.
            if (i % 1499 != 0) blocks[i] = EntityVector<int>();
        }
    }
}

}  // namespace
}  // namespace kelm::fc
