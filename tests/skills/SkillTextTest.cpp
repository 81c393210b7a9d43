// Descriptions with their numbers filled in.
#include <gtest/gtest.h>

#include "skills/SkillText.h"

namespace {

// An argument is picked by index, so it may repeat or come out of order: {1}-{0}-{1} with a and b
// gives b-a-b. An index without an argument, an unclosed brace and a name in braces stay as
// written, while doubled braces become single ones.
TEST(SkillTextTest, PlaceholdersTakeTheirArgumentsByIndex) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"随机使一个单位暴击率+{0}%", {"10"}, "随机使一个单位暴击率+10%"},
        {"随机使一个单位获取板砖（攻击+{0}%,暴伤+{1}%）", {"10", "20"}, "随机使一个单位获取板砖（攻击+10%,暴伤+20%）"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{0:N0} left", {"7"}, "7 left"},
        {"no args {0}", {}, "no args {0}"},
        {"{{0}} is literal", {"x"}, "{0} is literal"},
        {"unclosed {0", {"x"}, "unclosed {0"},
        {"{x} stays", {"x"}, "{x} stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(SkillText::Format(c.format, c.args), c.expected) << c.format;
    EXPECT_EQ(SkillText::FormatInts("增加{0}个佐比特", {15}), "增加15个佐比特");
}

}  // namespace
