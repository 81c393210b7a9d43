// Evaluates a text of integer arithmetic such as "12*(3+4)-5": the four basic operators and
// round brackets, through postfix order with an operator stack and a stack of integers.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/StackSimple.h"

// A text the evaluator cannot compute: a number outside 32 bits, a division by zero, a
// character that is neither a digit nor an operator.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Expression {
public:
    explicit Expression(std::string text) : m_text(std::move(text)) {}

    // True when the brackets ( ), [ ] and { } pair up.
    static bool BracketsBalanced(std::string_view text);
    // The tokens in postfix order, bottom first; empty when the brackets do not pair up.
    // Blanks only separate tokens.
    static void ToPostfix(std::string_view text, StackSimple<std::string>& output);

    // The value of the text; 0 for an empty text or unpaired brackets. Arithmetic is 32-bit
    // with wrap-around, division truncates toward zero. Throws ExpressionError (see above).
    std::int32_t Evaluate() const;

private:
    std::string m_text;
};
