/*
 * Encrypts and decrypts byte buffers with AES-256 through OpenSSL's EVP interface, in CBC and GCM
 * modes. The public functions set up a fresh context for each operation and hand it to RunCipher,
 * which does the update and final steps for both modes and directions. GCM adds its tag handling
 * around that pass, while CBC decryption checks the padding itself afterwards. Wrong key or iv
 * sizes and failed library calls throw CryptoError, whereas a text that doesn't open comes back as
 * an empty optional or with padded left false.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

CipherCtx NewCtx() {
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw CryptoError("EVP_CIPHER_CTX_new failed");
    return ctx;
}

void RequireSize(const Bytes& value, std::size_t size, const char* what) {
    if (value.size() != size)
        throw CryptoError(std::string("AES-256: ") + what + " must be " + std::to_string(size) + " bytes, got " +
                          std::to_string(value.size()));
}

// EVP takes lengths as int. Keeping one block below INT_MAX lets the output, which may be a block
// longer than the input, be counted in an int too.
void RequireFitsInt(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX) - Aes::kBlockSize) throw CryptoError("AES-256: input too large");
}

// Runs one EVP update+final pass over `input`; false when the final step refuses (bad padding,
// bad tag). Init has been done by the caller.
bool RunCipher(EVP_CIPHER_CTX* ctx, bool encrypt, const Bytes& aad, const Bytes& input, Bytes& output) {
    RequireFitsInt(input.size());
    RequireFitsInt(aad.size());
    int len = 0;
    // Additional data must go in before the text, and the null output pointer marks it as
    // authenticated only. The CBC callers pass an empty aad and so skip this.
    if (!aad.empty()) {
        auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
        if (update(ctx, nullptr, &len, aad.data(), static_cast<int>(aad.size())) != 1)
            throw CryptoError("AES-256: aad update failed");
    }
    // Padding can add up to a whole block, so the buffer starts with that much spare room and is
    // cut to the bytes really written at the end.
    output.resize(input.size() + Aes::kBlockSize);
    int total = 0;
    if (!input.empty()) {
        auto update = encrypt ? EVP_EncryptUpdate : EVP_DecryptUpdate;
        if (update(ctx, output.data(), &len, input.data(), static_cast<int>(input.size())) != 1)
            throw CryptoError("AES-256: update failed");
        total = len;
    }
    // When opening GCM, the tag is compared here. On failure, output still holds unverified bytes
    // at its full working size, so a caller must not use it after false.
    int ok = encrypt ? EVP_EncryptFinal_ex(ctx, output.data() + total, &len)
                     : EVP_DecryptFinal_ex(ctx, output.data() + total, &len);
    if (ok != 1) {
        if (encrypt) throw CryptoError("AES-256: final step failed");
        return false;
    }
    output.resize(static_cast<std::size_t>(total + len));
    return true;
}

CipherCtx InitGcm(bool encrypt, const Bytes& key, const Bytes& nonce) {
    RequireSize(key, Aes::kKeySize, "key");
    if (nonce.empty() || nonce.size() > 128) throw CryptoError("AES-256-GCM: nonce must be 1..128 bytes");
    auto ctx = NewCtx();
    auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    // The order matters: the cipher is chosen first, then the nonce length is set, and only then
    // are key and nonce loaded, because the nonce is read at the length in force.
    if (init(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) != 1 ||
        init(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) != 1)
        throw CryptoError("AES-256-GCM: init failed");
    return ctx;
}

}  // namespace

Bytes Aes::EncryptCbc(const Bytes& key, const Bytes& iv, const Bytes& plaintext) {
    RequireSize(key, kKeySize, "key");
    RequireSize(iv, kBlockSize, "iv");
    auto ctx = NewCtx();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1)
        throw CryptoError("AES-256-CBC: init failed");
    Bytes out;
    RunCipher(ctx.get(), true, {}, plaintext, out);
    return out;
}

Aes::CbcText Aes::DecryptCbcText(const Bytes& key, const Bytes& iv, const Bytes& ciphertext) {
    RequireSize(key, kKeySize, "key");
    RequireSize(iv, kBlockSize, "iv");
    CbcText result;
    if (ciphertext.empty() || ciphertext.size() % kBlockSize != 0) return result;
    auto ctx = NewCtx();
    // With the library's padding check off, the final step leaves the padding bytes in the text
    // for the check below.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw CryptoError("AES-256-CBC: init failed");
    if (!RunCipher(ctx.get(), false, {}, ciphertext, result.text)) return result;
    // The padding is checked over the whole last block without an early exit, so the time taken
    // does not tell how much of it was right.
    const std::size_t size = result.text.size();
    // The last byte gives the padding length. The text has at least 16 bytes here, as an empty
    // ciphertext has already returned. For 32 deciphered bytes ending in 12, the last twelve must
    // all be 12, and 20 bytes of text remain; a value of 0 or above 16 is refused.
    const unsigned pad = result.text[size - 1];
    unsigned bad = static_cast<unsigned>(pad == 0) | static_cast<unsigned>(pad > kBlockSize);
    for (std::size_t k = 1; k <= kBlockSize; ++k) {
        const unsigned inPad = static_cast<unsigned>(k <= pad);
        bad |= inPad & static_cast<unsigned>(result.text[size - k] != pad);
    }
    result.padded = bad == 0;
    if (result.padded) result.text.resize(size - pad);
    return result;
}

std::optional<Bytes> Aes::DecryptCbc(const Bytes& key, const Bytes& iv, const Bytes& ciphertext) {
    CbcText plain = DecryptCbcText(key, iv, ciphertext);
    if (!plain.padded) return std::nullopt;
    return std::move(plain.text);
}

Bytes Aes::SealGcm(const Bytes& key, const Bytes& nonce, const Bytes& plaintext, const Bytes& aad) {
    auto ctx = InitGcm(true, key, nonce);
    Bytes out;
    RunCipher(ctx.get(), true, aad, plaintext, out);
    // GCM doesn't pad, so the ciphertext is as long as the plaintext: 20 bytes in give 36 out, the
    // tag being the last 16. The tag can be read only after the final step in RunCipher.
    std::size_t size = out.size();
    out.resize(size + kGcmTagSize);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kGcmTagSize), out.data() + size) != 1)
        throw CryptoError("AES-256-GCM: reading the tag failed");
    return out;
}

std::optional<Bytes> Aes::OpenGcm(const Bytes& key, const Bytes& nonce, const Bytes& sealed, const Bytes& aad) {
    // Too short to hold a tag, so it can't be split below. The key size is still checked first, so
    // a wrong key size throws here as well.
    if (sealed.size() < kGcmTagSize) {
        RequireSize(key, kKeySize, "key");
        return std::nullopt;
    }
    auto ctx = InitGcm(false, key, nonce);
    Bytes tag(sealed.end() - kGcmTagSize, sealed.end());
    Bytes body(sealed.begin(), sealed.end() - kGcmTagSize);
    // The expected tag has to be in the context before RunCipher reaches the final step, which
    // compares against it.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagSize), tag.data()) != 1)
        throw CryptoError("AES-256-GCM: setting the tag failed");
    Bytes out;
    if (!RunCipher(ctx.get(), false, aad, body, out)) return std::nullopt;
    return out;
}

}  // namespace engine
