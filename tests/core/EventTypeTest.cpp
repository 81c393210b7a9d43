// The event catalogue: every value keeps its number, name and argument list.
#include "core/EventType.h"

#include <string_view>

#include <gtest/gtest.h>

using Core::Events::EventType;

namespace {

// One expected catalogue entry. The number is written out beside the enumerator, so inserting or
// moving an event shows up as a mismatch instead of shifting both sides together.
struct Row {
    EventType type;
    int number;
    std::string_view name;
    std::string_view arguments;
};

// The catalogue is made from the one declaration of the events; these rows pin what stored
// data, logs and the other subsystems rely on: numbers that never move, and how argument lists
// read in logs.
constexpr Row kRows[] = {
    {EventType::None, 0, "None", "not used"},
    {EventType::OnSomeKeyDown, 1, "OnSomeKeyDown", "key code"},
    {EventType::OnGameStart, 2, "OnGameStart", "int, bool"},
    {EventType::OnGameOver, 3, "OnGameOver", "none"},
    {EventType::MiningFightingStart, 10, "MiningFightingStart", "2-D integer vector"},
    {EventType::Battle_OnMonsterBeKilled, 12, "Battle_OnMonsterBeKilled", "big integer, big integer, big integer"},
    {EventType::UI_OnSyncHp, 30, "UI_OnSyncHp", "big integer, big integer, float"},
    {EventType::UI_ShowGameOverPanel, 46, "UI_ShowGameOverPanel", "bool, int, big integer, big integer"},
    {EventType::UI_kejiTimeUp, 69, "UI_kejiTimeUp", "TechniqueType, int"},
    {EventType::UI_kejiTimeUpOver, 70, "UI_kejiTimeUpOver", "TechniqueType or RankEndlessTechniqueType"},
    {EventType::UI_redPotShow, 72, "UI_redPotShow", "text, int"},
    {EventType::Max, 80, "Max", "not used"},
    {EventType::Battle_UseSkill, 81, "Battle_UseSkill", "text, returns bool"},
    {EventType::Battle_SkillAquired, 82, "Battle_SkillAquired", "int array, bool"},
    {EventType::UI_TapMine, 90, "UI_TapMine", "2-D vector"},
    {EventType::UI_RefreshUnlockSlot, 93, "UI_RefreshUnlockSlot", "RuntimeFactoryData"},
    {EventType::UpGradeZorbit, 119, "UpGradeZorbit", "none"},
    {EventType::EndlessRequeseCallback, 122, "EndlessRequeseCallback", "RankEndlessGroupRankingList"},
    {EventType::RefreshAchievementItem, 123, "RefreshAchievementItem", "Achieve"},
    {EventType::CloseExistDialog, 137, "CloseExistDialog", "none"},
    {EventType::AchievementProgress, 138, "AchievementProgress", "Achieve, text"},
    {EventType::OfflineIncomeReady, 139, "OfflineIncomeReady", "64-bit integer, double"},
    {EventType::TrackAnalytics, 144, "TrackAnalytics", "text, JSON"},
    {EventType::FeatureUnlocked, 145, "FeatureUnlocked", "FunctionType"},
};

TEST(EventType, RowsKeepTheirNumberNameAndArguments) {
    const auto catalogue = Core::Events::EventTypeCatalogue();
    for (const Row& row : kRows) {
        // The rows share one loop, so the trace puts the event's name into a failure message.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(static_cast<int>(row.type), row.number);
        // The number serves directly as an index, which works only while entry i describes value i
        // and the unused numbers keep their entries. Battle_UseSkill, for instance, is read from
        // position 81; dropping one lower entry would make it read its neighbour. The next test
        // checks that layout for the whole catalogue.
        const auto& entry = catalogue[row.number];
        EXPECT_EQ(entry.type, row.type);
        EXPECT_EQ(entry.name, row.name);
        EXPECT_EQ(entry.arguments, row.arguments);
        // The name lookup by value must agree with the catalogue's own name field.
        EXPECT_EQ(Core::Events::EventTypeName(row.type), row.name);
    }
}

// Every value from 0 to 145 once, in order, with a name; the values nobody uses say so and
// cannot be raised.
TEST(EventType, TheCatalogueListsEveryNumberOnceInOrder) {
    const auto catalogue = Core::Events::EventTypeCatalogue();
    // Numbers 0 to 145 make 146 entries. A new event at the end has to raise this count, and also
    // the first invalid number used in the last test.
    ASSERT_EQ(catalogue.size(), 146u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<std::size_t>(catalogue[i].type), i);
        EXPECT_FALSE(catalogue[i].name.empty());
        EXPECT_FALSE(catalogue[i].arguments.empty());
        // A null raise is required in exactly two cases: the entry is "not used", or its argument
        // text says that it returns something. Battle_UseSkill with "text, returns bool" therefore
        // has none, while OnGameOver with "none" must have one, because taking no arguments is not
        // the same as being unused.
        EXPECT_EQ(catalogue[i].raise == nullptr,
                  catalogue[i].arguments == "not used" || catalogue[i].arguments.find("returns") != std::string_view::npos);
    }
}

TEST(EventType, MaxIsAnOrdinaryValueInTheMiddle) {
    // Max is neither a count nor an upper bound: a loop that stops at it would miss 81 to 145,
    // CloseExistDialog at 137 among them.
    EXPECT_EQ(static_cast<int>(EventType::Max), 80);
    EXPECT_GT(static_cast<int>(EventType::CloseExistDialog), static_cast<int>(EventType::Max));
    // 146 is the first number past the end and -1 lies below the start; both give an empty name,
    // so the lookup has to check both ends before it indexes.
    EXPECT_EQ(Core::Events::EventTypeName(static_cast<EventType>(146)), "");
    EXPECT_EQ(Core::Events::EventTypeName(static_cast<EventType>(-1)), "");
}

}  // namespace
