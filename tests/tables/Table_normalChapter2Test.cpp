// The chapter table of chapters 101 to 200: printed rows, line-up, the hit-point chain and its
// rounding, rewards, base towers and skill tiers.
#include "tables/Table_normalChapter2.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/Table_normalChapter1.h"

namespace {

using Row = ChapterLevelRecord;
const auto& Rows() { return Table_normalChapter2::Rows(); }
const Row& At(int chapter, int level) { return Rows().At(chapter * 1000 + level); }
std::int64_t Num(const std::string& text) { return std::stoll(text); }
// Level 15 has to be tested first: it is divisible by 3 as well and would come out as B.
const char* Kind(int level) { return level == 15 ? "C" : level % 3 == 0 ? "B" : "A"; }

// The text rule worked in exact rationals, apart from the table's own integer arithmetic.
struct HpRounding {
    std::string text;
    bool tieDecides = false;        // an exact half at 15 digits, where rounding it up would change the text
    bool doubleRoundsUp = false;    // the 15-digit figure ends in .5 and lifts a value that lay below the half
};

// Integer division drops the fraction, which equals the floor just for values that are not
// negative.
mpz_class Floor(const mpq_class& q) { return q.get_num() / q.get_den(); }  // q >= 0

// Rounded to 15 significant digits (an exact half going down unless halfUp), then to a whole number.
mpz_class RoundTwice(const mpq_class& x, const mpq_class& unit, bool halfUp, bool* figureEndsInHalf = nullptr) {
    // Dividing by unit moves the fifteenth significant digit to the ones place, so the first
    // rounding becomes a rounding to a whole number.
    const mpq_class scaled = x / unit;
    mpz_class figure = Floor(scaled);
    const mpq_class rest = scaled - mpq_class(figure);
    if (rest > mpq_class(1, 2) || (halfUp && rest == mpq_class(1, 2))) ++figure;
    const mpq_class rounded = mpq_class(figure) * unit;
    mpz_class whole = Floor(rounded);
    const mpq_class fraction = rounded - mpq_class(whole);
    if (figureEndsInHalf) *figureEndsInHalf = fraction == mpq_class(1, 2);
    // The second rounding sends a half up, unlike the first by default. 10700886495120.49609375
    // becomes 10700886495120.5 at 15 digits and then 10700886495121, although the plain value lies
    // below the half.
    if (fraction >= mpq_class(1, 2)) ++whole;
    return whole;
}

HpRounding RoundExactly(double v) {
    // A double converts to a rational without loss, so ties seen below are ties of the stored
    // value, not of its decimal print.
    const mpq_class x(v);  // exact
    const long digits = static_cast<long>(Floor(x).get_str().size());
    mpq_class unit = 1;  // 10^(digits − 15)
    // At most one of these two loops runs. Eleven whole digits give a unit of 1/10000, fifteen
    // give 1 and seventeen give 100.
    for (long i = 15; i < digits; ++i) unit *= 10;
    for (long i = digits; i < 15; ++i) unit /= 10;

    HpRounding out;
    bool endsInHalf = false;
    const mpz_class text = RoundTwice(x, unit, false, &endsInHalf);
    out.text = text.get_str();
    // Rounds again with halves going up: a different text means the value sat exactly on a tie and
    // the direction chose the result.
    out.tieDecides = RoundTwice(x, unit, true) != text;
    // Rounding x in one step would give another number, so the detour over 15 digits made the
    // difference.
    out.doubleRoundsUp = endsInHalf && Floor(x + mpq_class(1, 2)) != text;
    return out;
}

}  // namespace

TEST(Table_normalChapter2, HoldsFifteenLevelsOfChapters101To200) {
    ASSERT_EQ(Rows().Count(), 1500u);
    std::size_t i = 0;
    for (int c = 101; c <= 200; ++c)
        for (int l = 1; l <= 15; ++l, ++i) {
            const auto& [key, row] = Rows()[i];
            ASSERT_EQ(key, c * 1000 + l);
            EXPECT_EQ(row.id, key);
            EXPECT_EQ(row.chapter, std::to_string(c));
            EXPECT_EQ(row.level, std::to_string(l));
        }
    // 100015 is the last row of the preceding chapter table and must not show up in this one.
    for (int absent : {100015, 101000, 101016, 120016, 201001}) EXPECT_FALSE(Rows().Contains(absent)) << absent;
    EXPECT_EQ(At(150, 7).chapter, "150");
    EXPECT_EQ(At(150, 7).level, "7");
}

TEST(Table_normalChapter2, FirstAndLastRows) {
    // The hp is that of row 100008 and the coin is 100 × 101² × 1 = 1020100.
    EXPECT_EQ(At(101, 1), (Row{101001, "101", "1", "G1", "A01", "A", 15, "80425839735", "20", 1, "1020100", "0"}));
    EXPECT_EQ(At(200, 15),
              (Row{200015, "200", "15", "G12", "C26", "C", 25, "21778450734457600", "30", 3, "60000000", "23"}));
}

TEST(Table_normalChapter2, BackgroundsAndLineUp) {
    // The cycle of twelve runs eight times over chapters 101 to 196; the last four, 197 to 200,
    // take G1, G4, G11 and G12.
    const std::map<std::string, std::vector<int>> chaptersOf = {
        {"G1", {101, 113, 125, 137, 149, 161, 173, 185, 197}}, {"G2", {102, 114, 126, 138, 150, 162, 174, 186}},
        {"G3", {103, 115, 127, 139, 151, 163, 175, 187}},      {"G4", {104, 116, 128, 140, 152, 164, 176, 188, 198}},
        {"G5", {105, 117, 129, 141, 153, 165, 177, 189}},      {"G6", {106, 118, 130, 142, 154, 166, 178, 190}},
        {"G7", {107, 119, 131, 143, 155, 167, 179, 191}},      {"G8", {108, 120, 132, 144, 156, 168, 180, 192}},
        {"G9", {109, 121, 133, 145, 157, 169, 181, 193}},      {"G10", {110, 122, 134, 146, 158, 170, 182, 194}},
        {"G11", {111, 123, 135, 147, 159, 171, 183, 195, 199}}, {"G12", {112, 124, 136, 148, 160, 172, 184, 196, 200}},
    };
    const std::map<std::string, std::string> bossOf = {{"G1", "C03"}, {"G2", "C04"}, {"G3", "C05"},  {"G4", "C06"},
                                                       {"G5", "C13"}, {"G6", "C14"}, {"G7", "C15"},  {"G8", "C16"},
                                                       {"G9", "C23"}, {"G10", "C24"}, {"G11", "C25"}, {"G12", "C26"}};
    const char* lineUp[3][14] = {
        {"A01", "A02", "B01", "A03", "A04", "B02", "A05", "A06", "B03", "A01", "A02", "B01", "A03", "A04"},
        {"A11", "A12", "B11", "A13", "A14", "B12", "A15", "A16", "B13", "A11", "A12", "B11", "A13", "A14"},
        {"A21", "A22", "B21", "A23", "A24", "B22", "A25", "A26", "B23", "A21", "A22", "B21", "A23", "A24"},
    };
    int chapters = 0;
    for (const auto& [bg, list] : chaptersOf) {
        // Four backgrounds share one monster group: G1 to G4 give 0, G5 to G8 give 1, G9 to G12
        // give 2, the row of lineUp to read.
        const int group = (std::stoi(bg.substr(1)) - 1) / 4;
        for (int c : list) {
            ++chapters;
            for (int l = 1; l <= 15; ++l) {
                SCOPED_TRACE(c * 1000 + l);
                EXPECT_EQ(At(c, l).bg, bg);
                EXPECT_EQ(At(c, l).monsterType, Kind(l));
                // lineUp has 14 columns, so the boss case must be split off before it is indexed
                // with l - 1.
                EXPECT_EQ(At(c, l).monster, l == 15 ? bossOf.at(bg) : lineUp[group][l - 1]);
            }
        }
    }
    EXPECT_EQ(chapters, 100);

    std::map<std::string, int> kinds;
    std::set<std::string> monsters;
    for (const auto& [key, row] : Rows()) {
        ++kinds[row.monsterType];
        monsters.insert(row.monster);
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"A", 1000}, {"B", 400}, {"C", 100}}));
    // Nine normal images in each of three groups plus twelve bosses.
    EXPECT_EQ(monsters.size(), 39u);
    // The cycle carries on from chapter 100's background without a break.
    EXPECT_EQ(Table_normalChapter1::Rows().At(100001).bg, "G12");
}

TEST(Table_normalChapter2, TowersTimesAndTiersFollowTheLevel) {
    const int towers[15] = {15, 15, 20, 15, 15, 20, 15, 15, 20, 15, 15, 20, 15, 15, 25};
    const int tiers[15] = {1, 1, 2, 1, 1, 2, 1, 1, 3, 1, 2, 3, 2, 2, 3};
    const int allowance[15] = {15, 30, 50, 65, 80, 100, 115, 130, 150, 165, 180, 200, 215, 230, 255};
    for (int c = 101; c <= 200; ++c) {
        // The running total within a chapter, starting again at zero for the next: after level 3
        // it is 15 + 15 + 20 = 50.
        int granted = 0;
        for (int l = 1; l <= 15; ++l) {
            const Row& row = At(c, l);
            EXPECT_EQ(row.baseTowerCount, towers[l - 1]);
            EXPECT_EQ(row.skillLevel, tiers[l - 1]);
            EXPECT_EQ(row.bossTime, l == 15 ? "30" : l % 3 == 0 ? "25" : "20");
            granted += row.baseTowerCount;
            EXPECT_EQ(granted, allowance[l - 1]);
        }
    }
}

TEST(Table_normalChapter2, HpRowsToCompareAgainst) {
    // Level 8 ties neighbouring chapters together: the fourth figure of chapter 101 is also the
    // first of chapter 102, 90908504002.
    const int levels[6] = {1, 2, 3, 8, 14, 15};
    const std::map<int, std::vector<const char*>> rows = {
        {101, {"80425839735", "80827968934", "84869367380", "90908504002", "102246242345", "117583178697"}},
        {102, {"90908504002", "91363046522", "95931198848", "102757473557", "115572967121", "132908912190"}},
        {121, {"932338766649", "937000460482", "983850483506", "1053859341453", "1185292386086", "1363086243999"}},
        {122, {"1053859341453", "1059128638161", "1112085070069", "1191218848017", "1339782810834", "1540750232459"}},
        {150, {"32556075225643", "32718855601771", "34354798381860", "36799418006531", "41388891534034",
               "47597225264139"}},
        {199, {"13178575910305000", "13244468789856500", "13906692229349300", "14896264991798900",
               "16754066488181000", "19267176461408200"}},
        {200, {"14896264991798900", "14970746316757900", "15719283632595800", "16837836820621900",
               "18937783247354500", "21778450734457600"}},
    };
    for (const auto& [c, texts] : rows)
        for (int i = 0; i < 6; ++i) EXPECT_EQ(At(c, levels[i]).hp, texts[i]) << c << "/" << levels[i];

    const std::pair<int, const char*> singles[] = {
        {101012, "101231397584"},      {119015, "1066855305121"},     {138015, "10941446790817"},
        {157015, "112213209515563"},   {175015, "1018132518639850"},  {194015, "10441755995617000"},
        {140006, "10700886495121"},    {158008, "98064587446210"},    {159012, "123433156227108"},
        {168010, "352335688542023"},   {180009, "1525096965570990"},  {198014, "14822154220695400"},
        {122009, "1250779790417"},     {101010, "95931198848"},
    };
    for (const auto& [key, text] : singles) EXPECT_EQ(Rows().At(key).hp, text) << key;
}

TEST(Table_normalChapter2, HpTextRoundsTheExactDouble) {
    // The tied values are exact in a double. 1525096965570995 has 16 digits, so a lone 5 follows
    // the fifteenth and the result goes down to 1525096965570990.
    const std::pair<double, const char*> cases[] = {
        {80827968933.67498779296875, "80827968934"},
        {117583178696.83380126953125, "117583178697"},
        {10700886495120.49609375, "10700886495121"},  // 15 digits give .5, which then goes up
        {98064587446209.484375, "98064587446210"},
        {123433156227108.5, "123433156227108"},       // exact half goes down
        {352335688542023.5, "352335688542023"},
        {1525096965570995.0, "1525096965570990"},     // exact half at the 15th digit
        {14822154220695450.0, "14822154220695400"},
        {80425839735.0, "80425839735"},
        {99999999999999.96875, "100000000000000"},    // the figure carries into a 15th digit
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Table_normalChapter2::HpText(value), text) << text;
    // 0.5 is refused with an exception rather than given a text.
    EXPECT_THROW(Table_normalChapter2::HpText(0.5), std::domain_error);
}

TEST(Table_normalChapter2, HpColumnIsTheDoubleChainRoundedTwice) {
    // The chain, replayed here in doubles, then rounded in exact rationals.
    int ties = 0, halves = 0, firstTie = 0, firstHalf = 0, lastHalf = 0;
    // The chain begins at the figure of row 100008, a whole number that a double holds exactly.
    double start = 80425839735.0;
    for (int c = 101; c <= 200; ++c) {
        double v = start;
        for (int l = 1; l <= 15; ++l) {
            // Level 1 takes start as it is. Level 2 of chapter 101 is 80425839735 × 1.005, about
            // 80827968933.675, printed as 80827968934.
            if (l > 1) v *= l == 15 ? 1.15 : l % 3 == 0 ? 1.05 : 1.005;
            // The start for the next chapter is taken from the unrounded double, after this
            // level's factor is applied. Taking it from the rounded text would let the text's
            // rounding errors enter the chain and could change later rows.
            if (l == 8) start = v;
            const HpRounding r = RoundExactly(v);
            ASSERT_EQ(At(c, l).hp, r.text) << c << "/" << l;
            if (r.tieDecides && !ties++) firstTie = c * 1000 + l;
            if (r.doubleRoundsUp) {
                if (!halves++) firstHalf = c * 1000 + l;
                lastHalf = c * 1000 + l;
            }
        }
    }
    EXPECT_EQ(ties, 32);
    EXPECT_EQ(firstTie, 159012);
    EXPECT_EQ(halves, 16);
    EXPECT_EQ(firstHalf, 140006);
    // A half left by the first rounding needs a digit behind the point, so the value has at most
    // 14 whole digits, and the effect ends as the chain grows.
    EXPECT_LT(lastHalf, 160000);
}

TEST(Table_normalChapter2, HpColumnShape) {
    std::map<std::size_t, int> digits;
    std::map<std::string, int> occurrences;
    for (const auto& [key, row] : Rows()) {
        ++digits[row.hp.size()];
        ++occurrences[row.hp];
        // With 16 or 17 digits the text keeps 15 significant ones and fills up with zeros.
        if (row.hp.size() == 16) { EXPECT_EQ(row.hp.substr(15), "0") << key; }
        if (row.hp.size() == 17) { EXPECT_EQ(row.hp.substr(15), "00") << key; }
    }
    EXPECT_EQ(digits, (std::map<std::size_t, int>{{11, 16}, {12, 284}, {13, 279}, {14, 285}, {15, 279}, {16, 282}, {17, 75}}));
    EXPECT_EQ(occurrences.size(), 1012u);
    int twice = 0;
    for (const auto& [text, n] : occurrences) {
        EXPECT_LE(n, 2) << text;
        // A true comparison adds 1. 1012 texts with 488 of them used twice make 1500 rows, and 488
        // is 99 chapter starts plus 389 equal pairs.
        twice += n == 2;
    }
    EXPECT_EQ(twice, 488);

    // Each chapter starts at level 8 of the one before; levels 3, 4, 6, 7 repeat levels 10, 11, 13, 14
    // of the chapter before, but for seven pairs one unit of the 15th digit apart.
    EXPECT_EQ(At(101, 1).hp, Table_normalChapter1::Rows().At(100008).hp);
    const std::set<std::pair<int, int>> differing = {{174, 3}, {190, 4}, {196, 4}, {192, 6}, {193, 6}, {173, 7}, {184, 7}};
    int equalPairs = 0;
    for (int c = 102; c <= 200; ++c) {
        EXPECT_EQ(At(c, 1).hp, At(c - 1, 8).hp) << c;
        for (int l : {3, 4, 6, 7}) {
            // Both sides apply the same factors to the same start but in a different order: ×
            // 1.005 × 1.05 for level 3, × 1.05 × 1.005 for level 10. Floating-point products can
            // then differ in the last bits, which in seven cases reaches the text.
            const bool same = At(c, l).hp == At(c - 1, l + 7).hp;
            EXPECT_EQ(same, !differing.count({c, l})) << c << "/" << l;
            equalPairs += same;
        }
    }
    EXPECT_EQ(equalPairs, 389);
    EXPECT_EQ(At(174, 3).hp, "650131442224892");
    EXPECT_EQ(At(173, 10).hp, "650131442224893");
}

TEST(Table_normalChapter2, RewardsFollowTheirRules) {
    const std::pair<int, std::pair<const char*, const char*>> checks[] = {
        {101001, {"1020100", "0"}},  {101003, {"3060300", "20"}}, {101015, {"15301500", "23"}},
        {155001, {"2402500", "0"}},  {150015, {"33750000", "23"}}, {200001, {"4000000", "0"}},
        {200015, {"60000000", "23"}}, {101010, {"10201000", "0"}},
    };
    for (const auto& [key, expected] : checks) {
        EXPECT_EQ(Rows().At(key).coin, expected.first) << key;
        EXPECT_EQ(Rows().At(key).kjCoin, expected.second) << key;
    }
    __int128 coins = 0, kj = 0;
    for (const auto& [key, row] : Rows()) {
        const std::int64_t c = key / 1000, l = key % 1000;
        EXPECT_EQ(Num(row.coin), c * c * 100 * l) << key;
        EXPECT_EQ(row.kjCoin, row.monsterType == "A" ? "0" : row.monsterType == "B" ? "20" : "23") << key;
        coins += Num(row.coin);
        kj += Num(row.kjCoin);
    }
    // Σ 12000 c² over c = 101..200, and 103 per chapter.
    const __int128 squares = std::int64_t{200} * 201 * 401 / 6 - std::int64_t{100} * 101 * 201 / 6;
    // squares is the sum up to 200 less the sum up to 100: 2686700 − 338350 = 2348350.
    EXPECT_TRUE(coins == 12000 * squares);
    // Four B levels at 20 and a boss at 23 make 103 per chapter.
    EXPECT_TRUE(kj == 103 * 100);
    // Lost in level 7 of chapter 101 after winning 1 to 6; resumed in chapter 150 after level 4.
    std::int64_t lost = 0, lostKj = 0, resumed = 0;
    // Levels 1 to 6 weigh 1 + 2 + ... + 6 = 21, so 21 × 1020100 = 21422100 coins; the B levels 3
    // and 6 give 2 × 20.
    for (int l = 1; l <= 6; ++l) {
        lost += Num(At(101, l).coin);
        lostKj += Num(At(101, l).kjCoin);
    }
    for (int l = 1; l <= 4; ++l) resumed += Num(At(150, l).coin);
    EXPECT_EQ(lost, 21422100);
    EXPECT_EQ(lostKj, 40);
    EXPECT_EQ(resumed, 22500000);
}
