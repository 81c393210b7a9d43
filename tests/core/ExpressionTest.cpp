/*
 * Checks integer arithmetic on text, from bracket matching through postfix conversion to a 32-bit
 * result, together with the growing stack that carries the postfix terms. ToPostfix fills a stack
 * owned by the caller, and the terms are read from Items by index, so storage order has to be push
 * order. Bad input ends in two ways: an empty or unclosed text evaluates to 0, while an
 * uncomputable one throws ExpressionError.
 */
#include "core/Expression.h"

#include <climits>

#include <gtest/gtest.h>

#include "core/StackSimple.h"

namespace {

TEST(StackSimple, GrowsByDoublingAndKeepsPushOrderInItsStorage) {
    StackSimple<int> stack;
    EXPECT_EQ(stack.Capacity(), 10);
    for (int i = 0; i < 11; ++i) stack.Push(i * 10);
    EXPECT_EQ(stack.Capacity(), 20);
    EXPECT_EQ(stack.Count(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(stack.Items[i], i * 10);
    EXPECT_EQ(stack.Pop(), 100);
    EXPECT_EQ(stack.Items[10], 100) << "a vacated position keeps its content";
    EXPECT_EQ(stack.Peek(), 90);
}

TEST(StackSimple, EmptyStackGivesDefaultsAndAcceptsPushesAgain) {
    StackSimple<int> ints(1);
    EXPECT_EQ(ints.Pop(), 0);
    EXPECT_EQ(ints.Count(), 0);
    ints.Push(7);
    EXPECT_EQ(ints.Items[0], 7);
    ints.Push(8);
    ints.Clear();
    EXPECT_TRUE(ints.IsEmpty());
    EXPECT_EQ(ints.Peek(), 0);
    // The second push doubled the capacity from 1 to 2, and Clear keeps that storage. Unlike Pop
    // it resets the slots, so position 1 reads 0 and no longer 8.
    EXPECT_EQ(ints.Capacity(), 2);
    EXPECT_EQ(ints.Items[1], 0);

    StackSimple<const char*> texts;
    EXPECT_EQ(texts.Pop(), nullptr);
    texts.Push(nullptr);
    EXPECT_TRUE(texts.IsEmpty()) << "an absent item is ignored";
    texts.Push("a");
    EXPECT_STREQ(texts.Items[0], "a");
}

TEST(Expression, BracketsAndPostfix) {
    EXPECT_TRUE(Expression::BracketsBalanced("{[()]}()"));
    EXPECT_FALSE(Expression::BracketsBalanced("(]"));
    EXPECT_FALSE(Expression::BracketsBalanced(")("));
    EXPECT_FALSE(Expression::BracketsBalanced("(1+2"));
    StackSimple<std::string> out;
    Expression::ToPostfix("12*(3+4)-5", out);
    std::string joined;
    for (int i = 0; i < out.Count(); ++i) joined += out.Items[i] + " ";
    EXPECT_EQ(joined, "12 3 4 + * 5 - ");
    // The stack still holds the seven terms from above; a failed conversion must leave it empty,
    // not with old or partial output.
    Expression::ToPostfix("(1", out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(Expression, Evaluates) {
    struct Case { const char* text; int value; };
    // Equal precedence runs left to right: 1-2*3-4 is 1-6-4 = -9. Division truncates towards zero,
    // so -7/2 is -3, not -4.
    for (Case c : {Case{"12*(3+4)-5", 79}, Case{"1-2*3+4", -1}, Case{"1-2*3-4", -9}, Case{"8/2/2", 2},
                   Case{"7/2", 3}, Case{"2-7", -5}, Case{"(1+2", 0}, Case{"(2+3)*4", 20}, Case{"", 0},
                   Case{"-7/2", -3}, Case{" 2 * ( 3 + 4 ) ", 14}, Case{"2147483647", INT_MAX},
                   // 32-bit wrap-around, never undefined behaviour:
                   Case{"2147483647+1", INT_MIN}, Case{"65536*65536", 0}, Case{"0-2147483647-1", INT_MIN},
                   Case{"(0-2147483647-1)/(0-1)", INT_MIN}}) {
        EXPECT_EQ(Expression(c.text).Evaluate(), c.value) << c.text;
    }
}

TEST(Expression, UncomputableTextsAreErrorsNotCrashes) {
    // A literal beyond INT_MAX is an error, although a sum that passes it wraps.
    for (const char* text : {"1/0", "5/(3-3)", "2147483648", "99999999999", "1.5+1", "a+1", "[1+2]"}) {
        EXPECT_THROW(Expression(text).Evaluate(), ExpressionError) << text;
    }
}

}  // namespace
