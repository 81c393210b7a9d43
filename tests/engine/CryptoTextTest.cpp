// Base64 (standard and URL-safe), percent-encoding of query values, UTF-8 lengths and random ids.
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

using engine::Base64;
using engine::Bytes;
using engine::BytesOf;
using engine::SecureRandom;
using engine::Utf8;

TEST(CryptoText, Base64StandardVectors) {
    // RFC 4648 section 10.
    const std::pair<const char*, const char*> cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
    for (auto [plain, text] : cases) {
        EXPECT_EQ(Base64::Encode(BytesOf(plain)), text);
        EXPECT_EQ(Base64::Decode(text), BytesOf(plain)) << text;
    }
}

// Bytes whose standard text holds "+", "/" and both paddings, to see the URL-safe mapping.
TEST(CryptoText, Base64UrlReplacesSymbolsAndDropsPadding) {
    struct Case {
        Bytes bytes;
        const char *standard, *url;
    };
    const Case cases[] = {
        {{0xfb, 0xff}, "+/8=", "-_8"},               // one "=" of padding
        {{0xfb}, "+w==", "-w"},                      // two
        {{0xfb, 0xff, 0xbf}, "+/+/", "-_-_"},        // none needed: unchanged length
        {BytesOf("abc"), "YWJj", "YWJj"},            // nothing to replace: same text
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.standard);
        EXPECT_EQ(Base64::EncodeUrl(c.bytes), c.url);
        EXPECT_EQ(Base64::DecodeUrl(c.url), c.bytes) << c.url;
        // The URL-safe decoder also takes the text with its padding put back.
        std::string padded = c.url;
        while (padded.size() % 4 != 0) padded.push_back('=');
        EXPECT_EQ(Base64::DecodeUrl(padded), c.bytes) << padded;
        // The standard decoder takes its own text with or without padding.
        std::string bare = c.standard;
        while (!bare.empty() && bare.back() == '=') bare.pop_back();
        EXPECT_EQ(Base64::Decode(bare), c.bytes) << bare;
    }
}

TEST(CryptoText, Base64RefusesMalformedText) {
    for (const char* text : {"Zg=", "Z", "Zm9vY", "Zm9v\n", "Zm 9v", "Zh==", "=Zg=", "Zg===", "Z=g="})
        EXPECT_FALSE(Base64::Decode(text)) << text;
    // Each alphabet refuses the other's symbols.
    EXPECT_FALSE(Base64::Decode("-_8"));
    EXPECT_FALSE(Base64::DecodeUrl("+/8="));
    EXPECT_FALSE(Base64::DecodeUrl("-_8=="));  // padding that does not complete a group
}

TEST(CryptoText, Base64RoundTripsEveryLength) {
    Bytes bytes;
    for (int n = 0; n < 70; ++n) {
        EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
        EXPECT_EQ(Base64::DecodeUrl(Base64::EncodeUrl(bytes)), bytes);
        EXPECT_EQ(Base64::EncodeUrl(bytes).find('='), std::string::npos);
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 250));
    }
}

TEST(CryptoText, Base64MatchesOpensslCommandLine) {
    FILE* pipe = popen("printf '\\373\\377\\276zorbits' | openssl base64 -A 2>/dev/null", "r");
    ASSERT_TRUE(pipe);
    char buf[256] = {};
    std::size_t n = fread(buf, 1, sizeof buf - 1, pipe);
    pclose(pipe);
    if (n == 0) GTEST_SKIP() << "openssl command line not installed";
    Bytes bytes = {0xfb, 0xff, 0xbe};
    for (char c : std::string("zorbits")) bytes.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(Base64::Encode(bytes), std::string(buf, n));
}

TEST(CryptoText, PercentEncodesQueryValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"深潜者后裔", "%E6%B7%B1%E6%BD%9C%E8%80%85%E5%90%8E%E8%A3%94"},
        {"a b+c/d", "a%20b%2Bc%2Fd"},
        {"&=?", "%26%3D%3F"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"'; DROP TABLE x;--", "%27%3B%20DROP%20TABLE%20x%3B--"},
        {"", ""},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Utf8::PercentEncode(plain), encoded);
        EXPECT_EQ(Utf8::PercentDecode(encoded), std::string(plain));
    }
    EXPECT_EQ(Utf8::PercentDecode("a+b%2b"), "a+b+");
    EXPECT_FALSE(Utf8::PercentDecode("%E"));
    EXPECT_FALSE(Utf8::PercentDecode("%G0"));
    EXPECT_FALSE(Utf8::PercentDecode("abc%"));
}

TEST(CryptoText, Utf16LengthAndValidity) {
    struct Case {
        std::string text;
        std::size_t utf16, codePoints;
        bool valid;
    };
    const Case cases[] = {
        {"", 0, 0, true},
        {"abc", 3, 3, true},
        {"深潜者后裔", 5, 5, true},
        {"\xF0\x9F\x98\x80", 2, 1, true},          // U+1F600 needs a surrogate pair
        {"a\xC3\xA9\xF0\x9F\x98\x80", 4, 3, true},  // a, é, emoji
        {"\xFF", 1, 1, false},                      // never a UTF-8 byte
        {"\xE6\xB7", 2, 2, false},                  // cut short: two stray bytes
        {"\xC0\xAF", 2, 2, false},                  // overlong "/"
        {"\xED\xA0\x80", 3, 3, false},              // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", 4, 4, false},          // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Utf16Length(c.text), c.utf16) << c.text;
        EXPECT_EQ(Utf8::CodePointCount(c.text), c.codePoints) << c.text;
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.text;
        // Every reader of the one decoder agrees on the same text.
        const std::u32string decoded = Utf8::Decode(c.text);
        EXPECT_EQ(decoded.size(), c.codePoints) << c.text;
        EXPECT_EQ(Utf8::ToUtf16(c.text).size(), c.utf16) << c.text;
        EXPECT_EQ(Utf8::Encode(decoded), Utf8::Sanitize(c.text)) << c.text;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(c.text))) << c.text;
        if (c.valid) EXPECT_EQ(Utf8::Sanitize(c.text), c.text);
        else EXPECT_NE(decoded.find(Utf8::kReplacement), std::u32string::npos) << c.text;
    }
}

// An overlong form or a surrogate never reads as the character it imitates: a "/" or a NUL
// spelled in two bytes stays two replacement characters wherever text is decoded.
TEST(CryptoText, IllFormedBytesReadAsOneReplacementEach) {
    EXPECT_EQ(Utf8::Decode("a\xC0\xAF" "b"), (std::u32string{U'a', 0xFFFD, 0xFFFD, U'b'}));
    EXPECT_EQ(Utf8::Decode("\xC0\x80"), (std::u32string{0xFFFD, 0xFFFD}));
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), (std::u32string(3, 0xFFFD)));
    EXPECT_EQ(Utf8::Decode("\xE6\xB7\xB1\xE6"), (std::u32string{U'深', 0xFFFD}));
    EXPECT_EQ(Utf8::Encode(std::u32string{0xD800, 0x110000, U'é'}), "\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9");
}

TEST(CryptoText, EscapeForLogLeavesNoControlByte) {
    const std::pair<std::string, std::string> cases[] = {
        {"/api/time/sync2", "/api/time/sync2"},
        {"/x\nzorbits-server: stopped", "/x\\x0Azorbits-server: stopped"},
        {"a\r\tb", "a\\x0D\\x09b"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1B[31mred\x1B[0m", "\\x1B[31mred\\x1B[0m"},
        {"del\x7F", "del\\x7F"},
        {"\\x0A", "\\x5Cx0A"},            // a written escape cannot pass for a real one
        {"C1 \xC2\x9B csi", "C1 \\xC2\\x9B csi"},  // U+009B, a terminal's one-byte escape
        {"stray \xFF \xC0\xAF", "stray \\xFF \\xC0\\xAF"},
        {"深潜者 café", "深潜者 café"},
    };
    for (const auto& [raw, logged] : cases) EXPECT_EQ(Utf8::EscapeForLog(raw), logged) << raw;
}

TEST(CryptoText, RandomIdsAre32LowerHexAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = SecureRandom::NewId();
        ASSERT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(SecureRandom::Draw(12).size(), 12u);
}
