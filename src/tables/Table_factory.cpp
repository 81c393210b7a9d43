#include "tables/Table_factory.h"

namespace {

constexpr int kFactoryCount = 6;
constexpr int kLevels = Table_factory::kLevelsPerFactory;

// Base output in coins per second, by level (rows) and factory (columns).
constexpr int kOutput[kLevels][kFactoryCount] = {
    {    4,     6,     8,    12,    16,    22},  // level 1
    {    8,    12,    16,    22,    30,    40},  // level 2
    {   24,    32,    42,    56,    74,    98},  // level 3
    {   60,    80,   106,   138,   180,   236},  // level 4
    {  124,   162,   212,   276,   360,   470},  // level 5
    {  224,   292,   380,   496,   646,   840},  // level 6
    {  368,   480,   626,   814,  1060,  1380},  // level 7
    {  564,   734,   956,  1244,  1618,  2104},  // level 8
    {  820,  1068,  1390,  1808,  2352,  3058},  // level 9
    { 1144,  1488,  1936,  2518,  3274,  4258},  // level 10
    { 1544,  2008,  2612,  3396,  4416,  5742},  // level 11
    { 2028,  2638,  3430,  4460,  5800,  7542},  // level 12
    { 2604,  3386,  4402,  5724,  7442,  9676},  // level 13
    { 3280,  4266,  5546,  7210,  9374, 12188},  // level 14
    { 4064,  5284,  6870,  8932, 11612, 15096},  // level 15
    { 4964,  6454,  8392, 10910, 14184, 18440},  // level 16
    { 5988,  7786, 10122, 13160, 17110, 22244},  // level 17
    { 7144,  9288, 12076, 15700, 20412, 26536},  // level 18
    { 8440, 10974, 14268, 18550, 24116, 31352},  // level 19
    { 9884, 12850, 16706, 21718, 28234, 36706},  // level 20
};

// Upgrade price from each level to the next, by level (rows) and factory (columns).
// Factory 1 pays 8064 × level⁴ × (level + 1)²; the others were balanced by hand.
constexpr const char* kUpgradeCost[kLevels - 1][kFactoryCount] = {
    {        "32256",         "72576",        "129024",        "201600",        "395136",        "653184"},  // level 1
    {      "1161216",       "1814400",       "3066336",       "5243616",       "8781696",      "15259104"},  // level 2
    {     "10450944",      "18579456",      "33030144",      "54222336",      "90607104",     "153570816"},  // level 3
    {     "51609600",      "84722400",     "141573600",     "239954400",     "408240000",     "689925600"},  // level 4
    {    "181440000",     "306633600",     "512096256",     "878169600",    "1484106624",    "2483913600"},  // level 5
    {    "512096256",     "872855424",    "1494503136",    "2497358304",    "4232795616",    "7201353600"},  // level 6
    {   "1239146496",    "2081028096",    "3512678400",    "5964134400",   "10043357184",   "16907821056"},  // level 7
    {   "2675441664",    "4554162144",    "7689445344",   "12985951104",   "21994174944",   "37154575584"},  // level 8
    {   "5290790400",    "8890560000",   "15025046400",   "25406640000",   "42844233600",   "72576000000"},  // level 9
    {   "9757440000",   "16490073600",   "27868224384",   "47011589856",   "79533137376",  "134302379904"},  // level 10
    {  "17001363456",   "28805414400",   "48562343424",   "82162999296",  "139016134656",  "235146240000"},  // level 11
    {  "28259352576",   "47656312704",   "80472921984",  "136085354496",  "229648464864",  "387887756256"},  // level 12
    {  "45141917184",   "76498329600",  "129282177024",  "218134433664",  "368723529216",  "623341264896"},  // level 13
    {  "69701990400",  "117519141600",  "198787478400",  "336263205600",  "567980229600",  "958963017600"},  // level 14
    { "104509440000",  "176620953600",  "298882031616",  "504804335616",  "853517500416", "1442789720064"},  // level 15
    { "152731385856",  "258426370944",  "435933842400",  "737383500000", "1247030348256", "2107702912896"},  // level 16
    { "218218323456",  "368396429184",  "623483070336", "1053520473600", "1780449600384", "3008118726144"},  // level 17
    { "305596053504",  "517193286624",  "874216175616", "1477840140000", "2496201813504", "4219982936064"},  // level 18
    { "420363417600",  "709506201600", "1198278950400", "2023302758400", "3418717478400", "5778927705600"},  // level 19
};

int BandValue(int level) { return 10 + 5 * ((level - 1) / 5); }

// The first four upgrades double from ten minutes; later ones take an hour more each.
int UpgradeSeconds(int level) {
    if (level >= kLevels) return -1;
    if (level <= 4) return 600 << (level - 1);
    return 3600 * (level - 3);
}

Table_factory::RowMap Build() {
    Table_factory::RowMap rows("factory");
    rows.Reserve(kFactoryCount * kLevels);
    for (int factory = 1; factory <= kFactoryCount; ++factory) {
        for (int level = 1; level <= kLevels; ++level) {
            const int id = Table_factory::KeyOf(factory, level);
            const char* cost = level < kLevels ? kUpgradeCost[level - 1][factory - 1] : "-1";
            rows.Add(id, {id, factory, level, kOutput[level - 1][factory - 1], cost, BandValue(level),
                          UpgradeSeconds(level)});
        }
    }
    return rows;
}

}  // namespace

const Table_factory::RowMap& Table_factory::Rows() {
    static const RowMap rows = Build();
    return rows;
}
