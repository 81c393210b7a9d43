// The star-level and achievement records as the save store keeps them.
#include "tables/NewAchievementData.h"
#include "tables/StarData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using nlohmann::json;

// Pins down the JSON in which three record types are saved, since existing saves must stay
// readable. StoredIntList wraps its numbers in an object under "data"; StarData holds two such
// lists, and its Count comes from LevelData alone. Each type is written to JSON, compared with
// literal text and read back. Broken star data must raise an error, whereas a null Progress in an
// achievement is accepted as empty text.
TEST(StoredIntList, CountsZerosAndStoresUnderData) {
    EXPECT_EQ(json(StoredIntList(3)), json::parse(R"({"data":[0,0,0]})"));
    EXPECT_EQ(StoredIntList(0).Count(), 0);
    EXPECT_EQ(StoredIntList(-2).Count(), 0);
    StoredIntList list = json::parse(R"({"data":[4,0,2]})").get<StoredIntList>();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], 4);
    list[2] = 7;
    EXPECT_EQ(json(list)["data"], json::parse("[4,0,7]"));
}

TEST(StoredIntList, IndexOutsideTheListIsAnError) {
    StoredIntList list(2);
    EXPECT_THROW(list[2] = 1, std::out_of_range);
    EXPECT_THROW((void)list[-1], std::out_of_range);
    // The rejected write must neither grow the list nor change its values.
    EXPECT_EQ(list.Values(), (std::vector<int>{0, 0}));
}

TEST(StarData, NewRecordForTwentyKinds) {
    const StarData d(20);
    EXPECT_EQ(d.Count(), 20);
    EXPECT_EQ(d.SuccessRateData.Count(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(d.LevelData[i], 0);
        EXPECT_EQ(d.SuccessRateData[i], 0);
    }
}

TEST(StarData, StoredFormRoundTripsAndCountFollowsLevelData) {
    StarData d(2);
    d.LevelData[1] = 3;
    d.SuccessRateData[0] = 55;
    const json j = d;
    EXPECT_EQ(j, json::parse(R"({"LevelData":{"data":[0,3]},"SuccessRateData":{"data":[55,0]}})"));
    EXPECT_EQ(j.get<StarData>(), d);
    // A stored record is used as it stands, even with lists of different lengths.
    const auto odd = json::parse(R"({"LevelData":{"data":[1,2,3]},"SuccessRateData":{"data":[9]}})").get<StarData>();
    EXPECT_EQ(odd.Count(), 3);
    EXPECT_EQ(odd.SuccessRateData.Count(), 1);
}

// The four texts cover a missing list, a list of the wrong type, an array in place of the record,
// and null. Each must raise an error derived from json::exception, so a caller can tell damage
// from a new record.
TEST(StarData, DamagedStoredFormIsAnErrorNotAnEmptyRecord) {
    for (const char* text : {R"({"LevelData":{"data":[1]}})", R"({"LevelData":{"data":"x"},"SuccessRateData":{"data":[]}})",
                             R"([1,2])", "null"})
        EXPECT_THROW(json::parse(text).get<StarData>(), json::exception) << text;
}

TEST(NewAchievementData, DefaultsAndStoredForm) {
    const NewAchievementData fresh;
    EXPECT_EQ(static_cast<int>(fresh.AchieveType), 0);
    EXPECT_EQ(fresh.Level, 0);
    EXPECT_TRUE(fresh.Progress.empty());
    EXPECT_EQ(fresh.Percentage, 0.0f);
    EXPECT_FALSE(fresh.IsFinished);

    NewAchievementData d;
    d.AchieveType = Achieve::COIN_EARN;
    d.Level = 12;
    // Progress is kept as text; this amount is already beyond the 32-bit limit of 2147483647.
    d.Progress = "24576000000";
    // One half is exact in binary, so the float equals the parsed 0.5 without a tolerance.
    d.Percentage = 0.5f;
    d.IsFinished = true;
    const json j = d;
    EXPECT_EQ(j, json::parse(R"({"AchieveType":7,"Level":12,"Progress":"24576000000","Percentage":0.5,"IsFinished":true})"));
    EXPECT_EQ(j.get<NewAchievementData>(), d);
    const auto noProgress =
        json::parse(R"({"AchieveType":1,"Level":1,"Progress":null,"Percentage":0,"IsFinished":false})")
            .get<NewAchievementData>();
    EXPECT_TRUE(noProgress.Progress.empty());
    EXPECT_EQ(noProgress.AchieveType, Achieve::UNLOCK_ZORBIT);
}
