#include "server/ScoreReport.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace gameserver {
namespace {

// A report is about 50 bytes; anything far longer is not one.
constexpr std::size_t kMaxCodeLength = 1024;

std::optional<ScoreReport> Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

std::string EncodeScoreReport(const ScoreReport& report, std::string_view key, std::string_view iv) {
    nlohmann::ordered_json json;
    json["CharID"] = report.charId;
    json["Score"] = report.score;
    std::string text = json.dump();
    return engine::Base64::EncodeUrl(
        engine::Aes::EncryptCbc(engine::BytesOf(key), engine::BytesOf(iv), engine::BytesOf(text)));
}

std::optional<ScoreReport> DecodeScoreReport(std::string_view code, std::string_view key, std::string_view iv,
                                             std::string* why) {
    if (code.empty() || code.size() > kMaxCodeLength) return Refuse(why, "code is empty or too long");
    auto cipher = engine::Base64::DecodeUrl(code);
    if (!cipher) return Refuse(why, "code is not URL-safe Base64");
    // Every code that deciphers goes through the same NUL scan and JSON parse, its padding right
    // or not, so the time a refusal takes does not tell a right padding from a wrong one.
    engine::Aes::CbcText plain = engine::Aes::DecryptCbcText(engine::BytesOf(key), engine::BytesOf(iv), *cipher);
    // The JSON reader ends its input at a NUL, so whatever follows one would pass unread.
    const bool hasNul = std::find(plain.text.begin(), plain.text.end(), 0) != plain.text.end();
    auto json = nlohmann::json::parse(plain.text.begin(), plain.text.end(), nullptr, false);
    if (!plain.padded) return Refuse(why, "code does not decrypt under the score key");
    if (hasNul) return Refuse(why, "report holds a NUL byte");
    if (json.is_discarded() || !json.is_object() || json.size() != 2) return Refuse(why, "report is not the expected JSON");
    auto id = json.find("CharID");
    auto score = json.find("Score");
    if (id == json.end() || !id->is_string() || score == json.end() || !score->is_number_integer())
        return Refuse(why, "report lacks a text CharID or a whole-number Score");
    ScoreReport report;
    report.charId = id->get<std::string>();
    if (score->is_number_unsigned()) {
        auto v = score->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return Refuse(why, "Score is out of range");
        report.score = static_cast<std::int64_t>(v);
    } else {
        report.score = score->get<std::int64_t>();
        if (report.score < 0 || report.score > std::numeric_limits<std::int32_t>::max())
            return Refuse(why, "Score is out of range");
    }
    return report;
}

}  // namespace gameserver
