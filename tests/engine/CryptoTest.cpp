// Known answers for the ciphers, the key derivation and MD5, checked against the openssl command line.
#include "engine/crypto/Aes.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

using engine::Aes;
using engine::Bytes;
using engine::BytesOf;
using engine::CryptoError;
using engine::Digest;
using engine::Pbkdf2;
using engine::ToHex;

namespace {

// Takes two digits at a time, so "0aff" gives the bytes 10 and 255. An empty string gives no
// bytes, a lone last digit is dropped, and std::stoi throws on a pair that does not start as a
// number.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A scratch folder and the openssl command line, which computes the expected answers.
class CryptoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws in the name keep test processes running at the same time out of each
        // other's folder.
        m_dir = std::filesystem::temp_directory_path() / ("zb-crypto-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_dir);
    }
    // Also runs after a failed or skipped test body, so the folder does not pile up in the
    // temporary directory.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path Write(const std::string& name, const Bytes& data) {
        auto path = m_dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is handed to openssl. Binary mode keeps line endings as they are.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return path;
    }

    static Bytes Read(const std::filesystem::path& path) {
        // A file that cannot be opened yields empty Bytes rather than an error, so callers must
        // check for that. The stream buffer iterators keep whitespace bytes, which formatted
        // reading would skip.
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Runs a shell command and returns its standard output; skips the test without openssl.
    static std::string Run(const std::string& command) {
        // Errors are discarded and the exit status from pclose is not looked at, so a failed
        // command shows itself only through missing output. HaveOpenssl relies on this: no version
        // text means no usable openssl.
        FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
        std::string out;
        if (!pipe) return out;
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        pclose(pipe);
        return out;
    }

    static bool HaveOpenssl() { return !Run("openssl version").empty(); }

    static std::string Trim(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
        return s;
    }

    std::filesystem::path m_dir;
};

// The characters themselves are the key bytes, not hex digits to decode: 32 characters make a
// 256-bit key, and the 16 of kIv make one AES block.
const Bytes kKey = BytesOf("0123456789abcdef0123456789abcdef");
const Bytes kIv = BytesOf("fedcba9876543210");

}  // namespace

// Works in both directions: our encryption must equal openssl's output byte for byte, and our
// decryption must recover the text from the file openssl wrote. An input of 15 bytes gives a
// 16-byte ciphertext, while 16 bytes give 32 because a whole block of padding follows.
TEST_F(CryptoFixture, CbcMatchesOpensslForEveryPaddingLength) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl command line not installed";
    // Lengths around the block size cover a full padding block, one byte of padding and CJK text.
    std::vector<Bytes> plains = {BytesOf(""), BytesOf("a"), BytesOf("0123456789abcde"), BytesOf("0123456789abcdef"),
                                 BytesOf("{\"CharID\":\"3f2a\",\"Score\":12096}"), BytesOf("深潜者后裔 and more text")};
    for (std::size_t i = 0; i < plains.size(); ++i) {
        auto in = Write("plain" + std::to_string(i), plains[i]);
        auto out = m_dir / ("cipher" + std::to_string(i));
        // The -K and -iv options take hex and use the key directly, with no password derivation,
        // so both sides start from the same bytes.
        Run("openssl enc -aes-256-cbc -K " + ToHex(kKey) + " -iv " + ToHex(kIv) + " -in " + in.string() + " -out " +
            out.string());
        Bytes expected = Read(out);
        // Even an empty plaintext encrypts to one block of padding, so an empty file can only mean
        // that the command failed.
        ASSERT_FALSE(expected.empty()) << "openssl produced nothing for case " << i;
        EXPECT_EQ(ToHex(Aes::EncryptCbc(kKey, kIv, plains[i])), ToHex(expected)) << "case " << i;
        EXPECT_EQ(Aes::DecryptCbc(kKey, kIv, expected), plains[i]) << "case " << i;
    }
}

TEST_F(CryptoFixture, CbcKnownAnswerWithoutTheCommandLine) {
    // Computed once with:
    //   printf 'hello zorbits' | openssl enc -aes-256-cbc -K $(printf 0123456789abcdef0123456789abcdef | xxd -p -c 64)
    //       -iv $(printf fedcba9876543210 | xxd -p) | xxd -p
    EXPECT_EQ(ToHex(Aes::EncryptCbc(kKey, kIv, BytesOf("hello zorbits"))), "f6730a5b3b0a5c81fd76b8ecdd42d763");
}

TEST(Crypto, CbcRefusesTamperedForeignAndMisshapenCiphertext) {
    // The 24 bytes of text become two blocks, 32 bytes, the last 8 of them padding.
    Bytes cipher = Aes::EncryptCbc(kKey, kIv, BytesOf("{\"CharID\":\"x\",\"Score\":1}"));
    Bytes tampered = cipher;
    tampered.back() ^= 0x01;  // the padding of the last block no longer checks
    EXPECT_FALSE(Aes::DecryptCbc(kKey, kIv, tampered));
    // 31 bytes is not a whole number of blocks.
    Bytes truncated(cipher.begin(), cipher.end() - 1);
    EXPECT_FALSE(Aes::DecryptCbc(kKey, kIv, truncated));
    EXPECT_FALSE(Aes::DecryptCbc(kKey, kIv, {}));
    Bytes otherKey = BytesOf("ffffffffffffffffffffffffffffffff");
    auto foreign = Aes::DecryptCbc(otherKey, kIv, cipher);
    // CBC carries no authentication tag. A wrong key gives noise whose ending can happen to look
    // like valid padding, roughly once in 256 keys, so either a refusal or different text is
    // accepted.
    EXPECT_TRUE(!foreign || *foreign != BytesOf("{\"CharID\":\"x\",\"Score\":1}"));
}

// The deciphered text comes back whether or not its padding checks, and the check itself is
// exact: one block deciphering to each of these endings.
TEST(Crypto, CbcTextTellsAPaddingRightOrWrong) {
    // Each case pairs a 16-byte block with the number of bytes left after removing the padding, or
    // nullopt if the padding is wrong. The last byte n must be 1 to 16 and the last n bytes must
    // all equal n. So "\x01\x02" fails because the byte before the final 2 is not 2, and "\x11"
    // fails because 17 exceeds the block.
    const std::pair<std::string, std::optional<std::size_t>> cases[] = {
        {std::string(15, 'a') + "\x01", 15},
        {std::string(14, 'a') + "\x02\x02", 14},
        {std::string(16, '\x10'), 0},
        {std::string(14, 'a') + "\x01\x02", std::nullopt},
        {std::string(13, 'a') + "\x03\x02\x03", std::nullopt},
        {std::string(15, 'a') + std::string(1, '\0'), std::nullopt},
        {std::string(15, 'a') + "\x11", std::nullopt},
        {std::string(15, '\x10') + "\x10", 0},
        {"a" + std::string(15, '\x10'), std::nullopt},
    };
    for (const auto& [block, kept] : cases) {
        // A whole block's first cipher block is its encryption without padding (CBC).
        Bytes cipher = Aes::EncryptCbc(kKey, kIv, BytesOf(block));
        // Encrypting 16 bytes gives 32, the second block being pure padding. Cutting it off makes
        // the test block the final one, so its own ending is read as the padding.
        cipher.resize(Aes::kBlockSize);
        Aes::CbcText text = Aes::DecryptCbcText(kKey, kIv, cipher);
        EXPECT_EQ(text.padded, kept.has_value()) << ToHex(BytesOf(block));
        Bytes expected = BytesOf(block);
        // With wrong padding the expected text stays at its full 16 bytes; a block ending in
        // "\x01" is cut to 15.
        if (kept) expected.resize(*kept);
        EXPECT_EQ(text.text, expected) << ToHex(BytesOf(block));
        EXPECT_EQ(Aes::DecryptCbc(kKey, kIv, cipher).has_value(), kept.has_value());
    }
}

// A key, IV or nonce of the wrong size throws, unlike bad ciphertext, which comes back as an empty
// result.
TEST(Crypto, WrongKeyOrIvSizeThrows) {
    EXPECT_THROW(Aes::EncryptCbc(BytesOf("short"), kIv, BytesOf("x")), CryptoError);
    EXPECT_THROW(Aes::EncryptCbc(kKey, BytesOf("short"), BytesOf("x")), CryptoError);
    // The IV is 17 bytes, one too many, while the ciphertext has a valid length, so only the IV
    // can cause the exception.
    EXPECT_THROW(Aes::DecryptCbc(kKey, BytesOf("0123456789abcdef0"), Bytes(16)), CryptoError);
    EXPECT_THROW(Aes::SealGcm(BytesOf("short"), Bytes(12), BytesOf("x")), CryptoError);
    EXPECT_THROW(Aes::SealGcm(kKey, {}, BytesOf("x")), CryptoError);
}

// The command line has no AEAD mode ("enc: AEAD ciphers not supported"), so GCM is checked
// against the published test vectors of McGrew and Viega's GCM paper (test cases 13 and 16).
TEST(Crypto, GcmKnownAnswers) {
    // All fields are hex. The sealed value is the ciphertext followed by the 16-byte tag, without
    // the nonce. An empty plaintext therefore seals to the tag alone, and 60 bytes seal to 76, as
    // GCM adds no padding.
    struct Case {
        const char *key, *nonce, *plain, *aad, *sealed;
    };
    const Case cases[] = {
        {"0000000000000000000000000000000000000000000000000000000000000000", "000000000000000000000000", "", "",
         "530f8afbc74536b9a963b4f1c4cb738b"},
        {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
         "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0d"
         "e657ba637b39",
         "feedfacedeadbeeffeedfacedeadbeefabaddad2",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba"
         "7a0abcc9f66276fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const Case& c : cases) {
        Bytes key = FromHex(c.key), nonce = FromHex(c.nonce), plain = FromHex(c.plain), aad = FromHex(c.aad);
        Bytes sealed = Aes::SealGcm(key, nonce, plain, aad);
        EXPECT_EQ(ToHex(sealed), c.sealed);
        EXPECT_EQ(Aes::OpenGcm(key, nonce, sealed, aad), plain);
    }
}

TEST(Crypto, GcmRefusesAnyChange) {
    Bytes nonce(Aes::kGcmNonceSize, 7);
    Bytes sealed = Aes::SealGcm(kKey, nonce, BytesOf("{\"coin\":\"100\"}"), BytesOf("save"));
    ASSERT_EQ(sealed.size(), 14 + Aes::kGcmTagSize);
    // The first byte belongs to the ciphertext and the last to the tag, so a change in either part
    // is tried.
    for (std::size_t i : {std::size_t{0}, sealed.size() - 1}) {
        Bytes changed = sealed;
        changed[i] ^= 0x80;
        EXPECT_FALSE(Aes::OpenGcm(kKey, nonce, changed, BytesOf("save"))) << "byte " << i;
    }
    // The additional data is not stored in the sealed bytes, yet the tag covers it, so opening
    // needs the same value again.
    EXPECT_FALSE(Aes::OpenGcm(kKey, nonce, sealed, BytesOf("other")));
    EXPECT_FALSE(Aes::OpenGcm(kKey, Bytes(Aes::kGcmNonceSize, 8), sealed, BytesOf("save")));
    // Five bytes are too few to hold even the tag.
    EXPECT_FALSE(Aes::OpenGcm(kKey, nonce, Bytes(5), BytesOf("save")));
    // Opening the unchanged input succeeds, which shows that the refusals above came from the
    // changes and not from a broken setup.
    EXPECT_EQ(Aes::OpenGcm(kKey, nonce, sealed, BytesOf("save")), BytesOf("{\"coin\":\"100\"}"));
}

TEST_F(CryptoFixture, Pbkdf2MatchesOpenssl) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl command line not installed";
    struct Case {
        std::string pass, salt;
        int iterations;
        std::size_t length;
    };
    // A SHA-256 output is 32 bytes, so the 48-byte case needs a second block cut in half. One and
    // two iterations cover the first step and the first chaining.
    const Case cases[] = {{"password", "salt", 1, 32}, {"ZorbitsPassPhrase22chr", "zorbits-save", 10000, 32},
                          {"pass phrase", "s", 2, 48}};
    for (const Case& c : cases) {
        std::string expected = Trim(Run("openssl kdf -keylen " + std::to_string(c.length) +
                                        " -kdfopt digest:SHA256 -kdfopt 'pass:" + c.pass + "' -kdfopt 'salt:" +
                                        c.salt + "' -kdfopt iter:" + std::to_string(c.iterations) + " PBKDF2"));
        // openssl prints the key as upper-case hex pairs joined by colons, while ToHex gives plain
        // lower case. The cast to unsigned char is there because std::tolower is undefined for
        // negative values.
        std::erase(expected, ':');
        for (char& ch : expected) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Two digits per byte; stops here and shows the output if openssl gave no key of that
        // length.
        ASSERT_EQ(expected.size(), c.length * 2) << "openssl kdf gave: " << expected;
        EXPECT_EQ(ToHex(Pbkdf2::HmacSha256(c.pass, BytesOf(c.salt), c.iterations, c.length)), expected);
    }
}

TEST(Crypto, Pbkdf2KnownAnswerAndBadArguments) {
    // RFC 7914 section 11: PBKDF2-HMAC-SHA256 (P="passwd", S="salt", c=1, dkLen=64).
    EXPECT_EQ(ToHex(Pbkdf2::HmacSha256("passwd", BytesOf("salt"), 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    // Zero iterations and a zero output length are refused rather than returning an empty or
    // underived key.
    EXPECT_THROW(Pbkdf2::HmacSha256("p", BytesOf("s"), 0, 32), CryptoError);
    EXPECT_THROW(Pbkdf2::HmacSha256("p", BytesOf("s"), 1, 0), CryptoError);
}

TEST_F(CryptoFixture, Md5OfFileMatchesOpensslAndReportsLength) {
    if (!HaveOpenssl()) GTEST_SKIP() << "openssl command line not installed";
    Bytes big(200 * 1024);  // spans several read chunks
    // The pattern starts 7, 38, 69 and goes through all 256 byte values before repeating, so the
    // data also holds zero bytes and line endings.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 31 + 7);
    for (const auto& [name, data] : std::vector<std::pair<std::string, Bytes>>{
             {"empty", {}}, {"text", BytesOf("深潜者后裔\n")}, {"big", big}}) {
        auto path = Write(name, data);
        std::string out = Run("openssl dgst -md5 -r " + path.string());
        // With -r the digest comes first on the line, before the file name, and an MD5 in hex has
        // 32 digits. If there is no output, substr gives an empty string and the comparison fails.
        std::string expected = out.substr(0, 32);
        // Starts at a value none of the files has as its length, so the empty file proves that 0
        // is really written.
        std::uint64_t length = 99;
        EXPECT_EQ(Digest::Md5HexOfFile(path, &length), expected) << name;
        EXPECT_EQ(length, data.size()) << name;
        EXPECT_EQ(Digest::Md5Hex(data), expected) << name;
    }
}

TEST_F(CryptoFixture, Md5KnownAnswersAndMissingFile) {
    // The explicit string_view selects the text overload; the file test passes Bytes.
    EXPECT_EQ(Digest::Md5Hex(std::string_view("")), "d41d8cd98f00b204e9800998ecf8427e");  // RFC 1321 appendix A.5
    EXPECT_EQ(Digest::Md5Hex(std::string_view("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // The folder is new for each test, so this name cannot exist in it.
    EXPECT_THROW(Digest::Md5HexOfFile(m_dir / "no-such-file"), std::runtime_error);
}

// The key is passed as bytes and the message as text, and the 4-byte key is shorter than the
// SHA-256 block, which HMAC fills up with zeros.
TEST(Crypto, HmacSha256KnownAnswer) {
    // RFC 4231 test case 2.
    EXPECT_EQ(ToHex(Digest::HmacSha256(BytesOf("Jefe"), "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}
