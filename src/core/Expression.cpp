/*
 * Turns infix text into postfix tokens with a stack of waiting operators, then folds those tokens
 * from left to right over a stack of integers. Evaluate runs both passes on every call and stores
 * no result. The conversion does not reject unknown characters; it leaves them as tokens for
 * Evaluate to deal with.
 */
#include "core/Expression.h"

#include <charconv>

namespace {

bool IsOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
int Precedence(char op) { return op == '*' || op == '/' ? 2 : 1; }

// Arithmetic in unsigned 32 bits gives the wrap-around a signed int would be undefined for.
std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }

// The operands go through unsigned form, so 2147483647 + 1 gives -2147483648. Division stays
// signed to truncate toward zero, which is why 0 and -1 are handled before it.
std::int32_t Apply(char op, std::int32_t a, std::int32_t b) {
    const auto ua = static_cast<std::uint32_t>(a), ub = static_cast<std::uint32_t>(b);
    switch (op) {
    case '+': return Wrap(ua + ub);
    case '-': return Wrap(ua - ub);
    case '*': return Wrap(ua * ub);
    case '/':
        if (b == 0) throw ExpressionError("division by zero");
        if (b == -1) return Wrap(0u - ua);  // INT32_MIN / -1 wraps to itself
        return a / b;
    default: throw ExpressionError(std::string("not an operator: ") + op);
    }
}

}  // namespace

// Each closer must match the latest open bracket, so "([)]" fails although its counts agree; an
// opener left at the end fails too.
bool Expression::BracketsBalanced(std::string_view text) {
    StackSimple<char> open;
    for (char c : text) {
        if (c == '(' || c == '[' || c == '{') {
            open.Push(c);
        } else if (c == ')' || c == ']' || c == '}') {
            if (open.IsEmpty()) return false;
            const char o = open.Pop();
            if ((c == ')' && o != '(') || (c == ']' && o != '[') || (c == '}' && o != '{')) return false;
        }
    }
    return open.IsEmpty();
}

void Expression::ToPostfix(std::string_view text, StackSimple<std::string>& output) {
    // Cleared before the bracket check, so a caller's old tokens never survive an early return.
    output = StackSimple<std::string>();
    if (!BracketsBalanced(text)) return;
    StackSimple<char> operators;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsOperator(c)) {
            while (!operators.IsEmpty()) {
                const char top = operators.Peek();
                // Equal precedence does not stop the loop, which makes operators group from the
                // left: 8-3-2 becomes 8 3 - 2 - and gives 3, not 7.
                if (top == '(' || Precedence(top) < Precedence(c)) break;
                output.Push(std::string(1, operators.Pop()));
            }
            operators.Push(c);
        } else if (c == '(') {
            operators.Push(c);
        } else if (c == ')') {
            while (!operators.IsEmpty()) {
                const char top = operators.Pop();
                if (top == '(') break;
                output.Push(std::string(1, top));
            }
        } else if (!IsBlank(c)) {
            // The first character is taken unchecked and only digits extend it, so "x12" becomes
            // one token that the number parse refuses.
            std::size_t end = i + 1;
            while (end < text.size() && IsDigit(text[end])) ++end;
            output.Push(std::string(text.substr(i, end - i)));
            i = end - 1;
        }
    }
    while (!operators.IsEmpty()) output.Push(std::string(1, operators.Pop()));
}

std::int32_t Expression::Evaluate() const {
    StackSimple<std::string> tokens;
    ToPostfix(m_text, tokens);
    StackSimple<std::int32_t> values;
    // Read by index from the bottom, because popping would reverse the order. "12*(3+4)-5" arrives
    // as 12 3 4 + * 5 - and folds through 7 and 84 to 79.
    for (int i = 0; i < tokens.Count(); ++i) {
        const std::string& token = tokens.Items[static_cast<std::size_t>(i)];
        if (token.size() == 1 && !IsDigit(token[0])) {
            // The right operand was pushed last, so it comes off first; swapping the two pops
            // would break - and /.
            const std::int32_t b = values.Pop();
            const std::int32_t a = values.Pop();
            values.Push(Apply(token[0], a, b));
            continue;
        }
        std::int32_t v = 0;
        const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
        if (ec == std::errc::result_out_of_range) throw ExpressionError("number outside 32 bits: " + token);
        if (ec != std::errc() || end != token.data() + token.size()) throw ExpressionError("not a number: " + token);
        values.Push(v);
    }
    return values.Peek();
}
