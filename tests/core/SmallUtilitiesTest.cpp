/*
 * Checks three independent utilities: packing flags into an int and back, the helpers for screen
 * match, rounding and MD5, and the trie behind the word filter. The flag and helper tests are
 * plain static calls, of which only the MD5 test touches the disk, in a directory of its own that
 * it removes at the end. The word filter is one shared object, so its tests run in a fixture that
 * drops it after each of them. They check it by walking the trie from the root, one UTF-16 unit
 * per step.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BitSavedBool.h"
#include "core/Utils.h"
#include "core/WordFilter.h"

namespace {

TEST(BitSavedBool, PacksAndUnpacks) {
    using Flags = std::vector<bool>;
    EXPECT_EQ(BitSavedBool::FromInt(5, 3), (Flags{true, false, true}));
    EXPECT_EQ(BitSavedBool::ToInt({true, false, true}), 5);
    EXPECT_EQ(BitSavedBool::FromInt(0, 3), (Flags{false, false, false}));
    EXPECT_EQ(BitSavedBool::FromInt(8, 3), (Flags{false, false, false})) << "bit 3 lies beyond the count";
    Flags flags = BitSavedBool::FromInt(5, 3);
    flags[1] = true;
    EXPECT_EQ(BitSavedBool::ToInt(flags), 7);
    for (int v = 0; v < 64; ++v) EXPECT_EQ(BitSavedBool::ToInt(BitSavedBool::FromInt(v, 6)), v);
    // A count above the 32 bits of an int is allowed: flags 31 to 39 come out false and add
    // nothing on the way back.
    EXPECT_EQ(BitSavedBool::ToInt(BitSavedBool::FromInt(0x7fffffff, 40)), 0x7fffffff);
    Flags wide(32, false);
    // Flag i stands for bit i, so this one is worth 2147483648, one more than an int can hold.
    wide[31] = true;
    EXPECT_THROW(BitSavedBool::ToInt(wide), std::out_of_range);
}

TEST(Utils, ScreenMatchAndRounding) {
    EXPECT_EQ(Utils::ScreenMatchFor(1080, 1920), 0.0f);
    // 1536/2048 is 0.75 and gives 1; the narrower 1080/1920 (0.5625) and 750/1334 (about 0.562)
    // give 0.
    EXPECT_EQ(Utils::ScreenMatchFor(1536, 2048), 1.0f);
    EXPECT_EQ(Utils::ScreenMatchFor(750, 1334), 0.0f);
    EXPECT_EQ(Utils::RoundToInt(2.5f), 3);
    // Halves go away from zero. Adding 0.5 and flooring would give -2 here.
    EXPECT_EQ(Utils::RoundToInt(-2.5f), -3);
    EXPECT_EQ(Utils::RoundToInt(2.49f), 2);
}

TEST(Utils, Md5OfFiles) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("zb_core2_md5_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto empty = dir / "empty.bin";
    const auto abc = dir / "abc.txt";
    { std::ofstream(empty, std::ios::binary); }
    { std::ofstream(abc, std::ios::binary) << "abc"; }
    // No file has length -1, so the 0 expected below shows that Md5File wrote the length itself.
    std::int64_t length = -1;
    EXPECT_EQ(Utils::Md5File(empty.string(), length), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(length, 0);
    EXPECT_EQ(Utils::Md5File(abc.string(), length), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(length, 3);
    try {
        Utils::Md5File((dir / "missing").string());
        ADD_FAILURE() << "a missing file must throw";
    } catch (const std::runtime_error& e) {
        // rfind with start position 0 can match only at the very beginning, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
    }
    std::filesystem::remove_all(dir);
}

class WordFilterTest : public ::testing::Test {
protected:
    // Words added by one test would otherwise still be in the trie of the next.
    void TearDown() override { WordFilter::ResetInstanceForTests(); }
};

TEST_F(WordFilterTest, InitSetsTheFlagOnce) {
    auto& filter = WordFilter::Instance();
    EXPECT_FALSE(filter.IsInitialised());
    filter.Init();
    filter.Init();
    EXPECT_TRUE(filter.IsInitialised());
    EXPECT_EQ(filter.Root().ChildCount(), 0u);
}

TEST_F(WordFilterTest, WordsShareTheirPrefixNodes) {
    auto& filter = WordFilter::Instance();
    filter.AddWord("ab");
    filter.AddWord("abc");
    filter.AddWord("ab");
    // The repeated "ab" and the empty word add no node: the root still has one child, and so has
    // b.
    filter.AddWord("");
    const TrieNode* a = filter.Root().GetChild(u'a');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(filter.Root().ChildCount(), 1u);
    EXPECT_FALSE(a->IsEndOfWord());
    const TrieNode* b = a->GetChild(u'b');
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsEndOfWord());
    EXPECT_EQ(b->ChildCount(), 1u);
    ASSERT_NE(b->GetChild(u'c'), nullptr);
    EXPECT_TRUE(b->GetChild(u'c')->IsEndOfWord());
}

TEST_F(WordFilterTest, StepsAreUtf16Units) {
    auto& filter = WordFilter::Instance();
    filter.AddWord("深潜");
    filter.AddWord("\xF0\x9F\x98\x80");  // U+1F600: two units, a surrogate pair
    const TrieNode* deep = filter.Root().GetChild(u'深');
    ASSERT_NE(deep, nullptr);
    ASSERT_NE(deep->GetChild(u'潜'), nullptr);
    EXPECT_TRUE(deep->GetChild(u'潜')->IsEndOfWord());
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
    // 0x200, give 0xDE00.
    const TrieNode* high = filter.Root().GetChild(char16_t(0xD83D));
    ASSERT_NE(high, nullptr);
    ASSERT_NE(high->GetChild(char16_t(0xDE00)), nullptr);
    TrieNode node;
    node.AddChild(u'x', std::make_unique<TrieNode>());
    // A second child for the same unit is refused rather than replacing the first, which would
    // drop the whole branch below it.
    EXPECT_THROW(node.AddChild(u'x', std::make_unique<TrieNode>()), std::logic_error);
}

}  // namespace
