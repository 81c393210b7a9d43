// Avatars and the text table.
#include "tables/Table_icon.h"
#include "tables/Table_language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TextDigest.h"

namespace {

// The player data's picture path of an avatar: first row with that avatar, else the first portrait.
std::string PhotoPath(int photoId) {
    // FirstMatch hands back a row even when nothing fits; id 0 marks that case, since the table's
    // own ids start at 1. Avatar 21 has no row, so the path falls back to TX-Z01.
    const auto row = Table_icon::Rows().FirstMatch([&](const Table_icon::Data& r) { return r.photoId == photoId; });
    return "image/tx/" + (row.id == 0 ? std::string("TX-Z01") : row.name);
}

// An unknown name yields photoId 0 from the empty row, which PhotoPath in turn maps to the first
// portrait.
int PhotoOfName(const std::string& name) {
    return Table_icon::Rows().FirstMatch([&](const Table_icon::Data& r) { return r.name == name; }).photoId;
}

}  // namespace

TEST(Table_icon, AvatarPicturePaths) {
    const struct {
        int photoId;
        const char* path;
    } cases[] = {{147, "image/tx/TX-Z00"}, {101, "image/tx/TX-A01"}, {146, "image/tx/TX-C26"},
                 {1, "image/tx/TX-Z01"},   {20, "image/tx/TX-Z20"},  {122, "image/tx/TX-B11"},
                 {0, "image/tx/TX-Z01"},   {21, "image/tx/TX-Z01"},  {100, "image/tx/TX-Z01"}};
    for (const auto& c : cases) EXPECT_EQ(PhotoPath(c.photoId), c.path) << c.photoId;
    EXPECT_EQ(PhotoOfName("TX-B11"), 122);
    EXPECT_EQ(PhotoOfName("TX-X99"), 0);
}

TEST(Table_icon, RowsAsDesigned) {
    const auto& rows = Table_icon::Rows();
    EXPECT_EQ(rows.At(7).photoId, 7);
    EXPECT_EQ(rows.At(7).name, "TX-Z07");
    EXPECT_EQ(rows.At(27).photoId, 107);
    EXPECT_EQ(rows.At(27).name, "TX-A11");
    EXPECT_EQ(rows.At(54).name, "TX-C07");
    EXPECT_EQ(rows.At(67).photoId, 147);
    // Avatar ids and pictures are one-to-one; ids are 1..20 and 101..147.
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& [id, r] : rows) {
        ids.insert(r.photoId);
        names.insert(r.name);
        // Ids up to 20 keep their number and later ones move up by 80, so row 21 is avatar 101 and
        // row 27 is avatar 107.
        EXPECT_EQ(r.photoId, id <= 20 ? id : id == 67 ? 147 : id + 80);
    }
    // A set drops repeats, so 67 entries in both show that no avatar id and no picture name is
    // shared.
    EXPECT_EQ(ids.size(), 67u);
    EXPECT_EQ(names.size(), 67u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 147);
}

TEST(Table_language, TextsAsDesigned) {
    const auto& rows = Table_language::Rows();
    ASSERT_EQ(rows.Count(), 47u);
    EXPECT_EQ(rows.At("tower_1").text, "1.石头");
    EXPECT_EQ(rows.At("tower_10").text, "10.步枪");
    EXPECT_EQ(rows.At("tower_16").text, "16.星际迷航");
    EXPECT_EQ(rows.At("tech_atk_3").text, "攻击3");
    EXPECT_EQ(rows.At("tech_reborn_desc").text, "转生，合出id{0}的武器解锁");
    // Lookup takes the key exactly as written: a different case or a padded number is a miss, and
    // a miss throws.
    for (const char* absent : {"tower_17", "tech_atk_6", "tech_reborn_5", "Tower_1", "tower_01", ""})
        EXPECT_THROW(rows.Get(absent), TableKeyNotFound) << absent;
    // Digest of key=text in row order, taken from the design rows with the ranges spelled out.
    std::string all;
    for (const auto& [key, r] : rows) {
        EXPECT_EQ(r.key, key);
        // The digest covers the key and first text alone, so the other two text columns are held
        // empty here.
        EXPECT_TRUE(r.text2.empty() && r.text3.empty());
        all += key + "=" + r.text + "\n";
    }
    EXPECT_EQ(TextDigest(all), 0xdc3b55b8e5caf48bULL);
}
