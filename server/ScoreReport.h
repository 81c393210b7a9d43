// The ranked-endless score report: {"CharID":"…","Score":n} as compact JSON, encrypted with
// AES-256-CBC (PKCS#7) under the shared key and iv, sent as URL-safe Base64 without padding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

struct ScoreReport {
    std::string charId;
    std::int64_t score = 0;
};

// The `code` value exactly as the game builds it.
std::string EncodeScoreReport(const ScoreReport& report, std::string_view key, std::string_view iv);

// Nothing when the code is not URL-safe Base64 (with or without padding), does not decrypt
// under the key and iv, or is not an object of exactly a text "CharID" and a whole-number
// "Score" between 0 and 2^31 − 1 (a NUL anywhere in the text refuses it). `why` gets a short
// reason for the log (no secret in it); a reply must not tell reasons apart.
std::optional<ScoreReport> DecodeScoreReport(std::string_view code, std::string_view key, std::string_view iv,
                                             std::string* why = nullptr);

}  // namespace gameserver
