#include "panels/progression/playerPanel.h"

#include <algorithm>
#include <string>

#include "data/PlayerData.h"
#include "data/SaveDataManager.h"
#include "engine/crypto/Utf8.h"

namespace {

// Decodes the code point at `i` of valid UTF-8 and moves `i` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return cp;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool playerPanel::HasInvalidNameChar(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = NextCodePoint(text, i);
        if (std::find(std::begin(invalidNameChars), std::end(invalidNameChars), c) != std::end(invalidNameChars))
            return true;
    }
    return false;
}

std::string_view playerPanel::TrimWhiteSpace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!IsWhiteSpace(NextCodePoint(text, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) end = i;
    }
    return text.substr(begin, end - begin);
}

void playerPanel::CheckName() {
    if (SaveDataManager::HasKey("NameCheck")) return;
    const std::string stored = SaveDataManager::LoadString("playerName", kDefaultName);
    if (stored != kDefaultName) {
        // Stored bytes that are not UTF-8 read as replacement characters, as the name shows.
        const std::string text = PlayerData::ToUtf8(stored);
        const std::string_view trimmed = TrimWhiteSpace(text);
        const std::size_t length = engine::Utf8::Utf16Length(trimmed);
        const bool valid = length >= 2 && length <= 7 && !HasInvalidNameChar(trimmed);
        SaveDataManager::SaveString("playerName", valid ? std::string(trimmed) : std::string(kDefaultName));
    }
    SaveDataManager::SaveInt("NameCheck", 1);
}
