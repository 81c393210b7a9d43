/*
 * Encrypts a score report text with AES-CBC. Key and initialisation vector are read from the
 * settings on each call and checked for length before they reach the cipher.
 */
#include "services/AesSecret.h"

#include <stdexcept>
#include <string>

#include "engine/crypto/Aes.h"
#include "engine/runtime/Settings.h"
#include "server/ServerProtocol.h"

namespace {

engine::Bytes SettingBytes(const char* key, std::string_view fallback, std::size_t size) {
    const std::string value = engine::Settings::GetString(key, fallback);
    // The size counts bytes, not characters: a setting with a two-byte UTF-8 letter reaches 32
    // with only 31 characters.
    if (value.size() != size)
        throw engine::CryptoError(std::string("setting ") + key + " must be " + std::to_string(size) + " bytes");
    return engine::BytesOf(value);
}

}  // namespace

engine::Bytes AesSecret::Encrypt(std::string_view plainText) {
    if (plainText.empty()) throw std::invalid_argument("plainText");
    const engine::Bytes key = SettingBytes(engine::Settings::kScoreAesKey, gameserver::kDefaultScoreKey, engine::Aes::kKeySize);
    const engine::Bytes iv = SettingBytes(engine::Settings::kScoreAesIv, gameserver::kDefaultScoreIv, engine::Aes::kBlockSize);
    return engine::Aes::EncryptCbc(key, iv, engine::BytesOf(plainText));
}
