#include "tables/Table_normalChapter2.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "tables/ChapterLevelRules.h"

namespace {

using namespace ChapterLevelRules;
using u128 = unsigned __int128;

constexpr int kFirstChapter = 101;
constexpr int kLastChapter = 200;

// The backgrounds cycle on from chapter 100's "G12"; the last three chapters were placed by hand.
int ChapterBackground(int chapter) {
    switch (chapter) {
        case 198: return 4;
        case 199: return 11;
        case 200: return 12;
        default: return (chapter - kFirstChapter) % 12 + 1;
    }
}

// Growth of the hit-point chain into a level of each kind, as doubles.
double HpFactor(char kind) { return kind == 'A' ? 1.005 : kind == 'B' ? 1.05 : 1.15; }

const char* KjCoin(char kind) { return kind == 'A' ? "0" : kind == 'B' ? "20" : "23"; }

u128 Pow10(int n) {
    u128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

int DecimalDigits(u128 n) {
    int digits = 0;
    for (; n != 0; n /= 10) ++digits;
    return digits;
}

std::string ToDecimal(u128 n) {
    std::string text;
    do {
        text.insert(text.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

}  // namespace

std::string Table_normalChapter2::HpText(double value) {
    if (!(value >= 1.0 && value < 9223372036854775808.0)) throw std::domain_error("HpText: value out of range");

    // value = mantissa × 2^exponent exactly.
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int e = binaryExponent - 53;

    const u128 scaled = e >= 0 ? u128{mantissa} << e : u128{mantissa};
    const u128 twoPower = e >= 0 ? u128{1} : u128{1} << -e;
    const int shift = 15 - DecimalDigits(scaled / twoPower);  // decimal places kept by 15 significant digits

    // Step one: the 15-digit figure value × 10^shift, to nearest, an exact half towards zero.
    const u128 numerator = shift > 0 ? scaled * Pow10(shift) : scaled;
    const u128 denominator = shift < 0 ? twoPower * Pow10(-shift) : twoPower;
    u128 figure = numerator / denominator;
    if (2 * (numerator % denominator) > denominator) ++figure;

    // Step two: a figure with decimal places becomes a whole number, a half going up.
    if (shift > 0) {
        const u128 unit = Pow10(shift);
        return ToDecimal((figure + unit / 2) / unit);
    }
    return ToDecimal(figure * Pow10(-shift));
}

Table_normalChapter2::RowMap Table_normalChapter2::Build() {
    RowMap rows("Table_normalChapter2");
    rows.Reserve((kLastChapter - kFirstChapter + 1) * kChapterLevels);

    // The chain continues chapter 100: level 1 of each chapter is level 8 of the one before,
    // carried as the unrounded double; only the stored text is rounded.
    double chapterStart = 80425839735.0;
    for (int chapter = kFirstChapter; chapter <= kLastChapter; ++chapter) {
        const int background = ChapterBackground(chapter);
        const int group = ImageGroup(background);
        double hp = chapterStart;
        for (int level = 1; level <= kChapterLevels; ++level) {
            const char kind = LevelKind(chapter, level);
            if (level > 1) hp *= HpFactor(kind);
            if (level == 8) chapterStart = hp;

            std::string monster = level == kChapterLevels ? BossMonster(background) : SlotMonster(kind, group, level);
            rows.Add(chapter * 1000 + level,
                     MakeRecord(chapter, level, BackgroundName(background), std::move(monster), HpText(hp),
                                LevelCoin(chapter, level), KjCoin(kind)));
        }
    }
    return rows;
}

const Table_normalChapter2::RowMap& Table_normalChapter2::Rows() {
    static const RowMap rows = Build();
    return rows;
}
