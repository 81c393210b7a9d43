/*
 * Feeds bytes to OpenSSL and returns digests as hex text or raw bytes. The MD5 functions share one
 * small wrapper that owns an EVP context and is used in a fixed order: construct, update as often
 * as needed, finish once. OpenSSL failures surface as CryptoError, so no partial digest is
 * returned.
 */
#include "engine/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

class Md5 {
public:
    Md5() : m_ctx(EVP_MD_CTX_new()) {
        if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1) throw CryptoError("MD5: init failed");
    }
    void Update(const void* data, std::size_t size) {
        // An empty view may carry a null pointer, so a zero-size update never reaches OpenSSL.
        if (size != 0 && EVP_DigestUpdate(m_ctx.get(), data, size) != 1) throw CryptoError("MD5: update failed");
    }
    // Finishes the context, so it comes once, after the last Update.
    std::string FinalHex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(m_ctx.get(), digest, &size) != 1) throw CryptoError("MD5: final failed");
        return ToHex(digest, size);
    }

private:
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> m_ctx;
};

}  // namespace

std::string Digest::Md5Hex(std::string_view data) {
    Md5 md5;
    md5.Update(data.data(), data.size());
    return md5.FinalHex();
}

std::string Digest::Md5Hex(const Bytes& data) {
    return Md5Hex(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

std::string Digest::Md5HexOfFile(const std::filesystem::path& path, std::uint64_t* length) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    Md5 md5;
    std::uint64_t total = 0;
    char buffer[64 * 1024];
    while (file) {
        // A short last read sets eof and fail, yet gcount still tells what arrived: 150000 bytes
        // come as 65536, 65536 and 18928.
        file.read(buffer, sizeof buffer);
        std::streamsize got = file.gcount();
        if (got > 0) {
            md5.Update(buffer, static_cast<std::size_t>(got));
            total += static_cast<std::uint64_t>(got);
        }
    }
    // Reaching the end sets failbit too, so bad() is what separates a read error from a normal
    // finish.
    if (file.bad()) throw std::runtime_error("cannot read " + path.string() + ": " + std::strerror(errno));
    if (length) *length = total;
    return md5.FinalHex();
}

Bytes Digest::HmacSha256(const Bytes& key, std::string_view data) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // HMAC takes the key length as int; testing first keeps the cast from wrapping.
    if (key.size() > INT_MAX ||
        !HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &size))
        throw CryptoError("HMAC-SHA256 failed");
    return Bytes(mac, mac + size);
}

}  // namespace engine
