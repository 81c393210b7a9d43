#include "server/GameServer.h"

#include "server/GameStore.h"
#include "server/ScoreReport.h"
#include "server/SeasonCalendar.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Utf8.h"

#include <nlohmann/json.hpp>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

namespace gameserver {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::size_t kMaxNameCodePoints = 64;
// Refused requests logged each second; the rest of that second are counted in one line.
constexpr int kRefusalLinesPerSecond = 5;

// Every score report refused for its code gets this one reply: a reply that told a bad padding
// from a bad report would let a client decrypt reports (and find the iv) one byte at a time.
constexpr const char* kReportRefused = "the score report is not valid";

// A request refused with a protocol error; Dispatch turns it into the reply. `detail` goes to
// the log only.
struct Refusal {
    ErrCode code;
    std::string message;
    Json data = nullptr;
    std::string detail = {};
};

HttpReply MakeReply(ErrCode code, std::string_view message, const Json& data) {
    Json body;
    body["ErrCode"] = static_cast<int>(code);
    body["ErrMsg"] = message;
    body["Data"] = data;
    HttpReply reply;
    reply.status = code == ErrCode::UnknownPath ? 404 : code == ErrCode::Internal ? 500 : 200;
    // Stored texts are checked UTF-8 on the way in; replacing is only the last guard.
    reply.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
    return reply;
}

HttpReply Ok(const Json& data = Json::object()) {
    return MakeReply(ErrCode::Ok, "", data);
}

int ClampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsCharId(std::string_view id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A leaderboard's rows written straight as JSON text: built as JSON values first (a hundred
// rows, each an object with its own list), they cost more to build and dump than the queries
// that read them.
class RowsText {
public:
    RowsText& Row() {
        m_text += m_text.size() > 1 ? ",{" : "{";
        m_fields = 0;
        return *this;
    }
    RowsText& EndRow() {
        m_text += '}';
        return *this;
    }
    RowsText& Text(const char* key, std::string_view value) {
        Key(key);
        if (engine::Utf8::IsValid(value)) AppendString(value);
        else m_text += Json(std::string(value)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return *this;
    }
    RowsText& Int(const char* key, std::int64_t value) {
        Key(key);
        m_text += std::to_string(value);
        return *this;
    }
    // A list inside the row: `write` adds its rows to `inner`.
    template <typename Write>
    RowsText& List(const char* key, Write write) {
        Key(key);
        RowsText inner;
        write(inner);
        m_text += inner.Done();
        return *this;
    }
    std::string Done() { return std::move(m_text) + ']'; }

private:
    void Key(const char* key) {
        if (m_fields++ > 0) m_text += ',';
        m_text += '"';
        m_text += key;
        m_text += "\":";
    }
    void AppendString(std::string_view value) {
        m_text += '"';
        for (char ch : value) {
            const auto c = static_cast<unsigned char>(ch);
            if (c == '"' || c == '\\') {
                m_text += '\\';
                m_text += ch;
            } else if (c < 0x20) {
                static const char kHex[] = "0123456789abcdef";
                m_text += "\\u00";
                m_text += kHex[c >> 4];
                m_text += kHex[c & 15];
            } else {
                m_text += ch;
            }
        }
        m_text += '"';
    }

    std::string m_text = "[";
    int m_fields = 0;
};

// The fields every leaderboard row begins with.
RowsText& StandingFields(RowsText& row, const Standing& st, const std::string& publicId) {
    return row.Text("CharId", publicId)
        .Text("Name", st.account.name)
        .Text("PlayerPhoto", std::to_string(st.account.photo))
        .Int("Ranking", st.place)
        .Int("Score", ClampInt(st.member.total));
}

// A reply whose Data ends with "RankingList" (left null when built): the rows go there.
HttpReply WithRankingList(HttpReply reply, const std::string& rows) {
    static constexpr std::string_view kTail = "\"RankingList\":null}}";
    if (reply.body.ends_with(kTail)) reply.body.replace(reply.body.size() - 6, 4, rows);
    return reply;
}

}  // namespace

// HMAC-SHA256 under one key, keyed once: OpenSSL's one-call HMAC looks up the digest and keys
// it anew every time, which costs more than the digest of a 32-character id. Each use copies
// the keyed state, so threads share it without a lock.
class GameServer::KeyedHmac {
public:
    explicit KeyedHmac(const std::vector<std::uint8_t>& key) {
        m_mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        m_keyed = m_mac ? EVP_MAC_CTX_new(m_mac) : nullptr;
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                     OSSL_PARAM_construct_end()};
        if (!m_keyed || !EVP_MAC_init(m_keyed, key.data(), key.size(), params))
            throw std::runtime_error("HMAC-SHA256 cannot be keyed");
    }
    ~KeyedHmac() {
        EVP_MAC_CTX_free(m_keyed);
        EVP_MAC_free(m_mac);
    }
    KeyedHmac(const KeyedHmac&) = delete;
    KeyedHmac& operator=(const KeyedHmac&) = delete;

    engine::Bytes Of(std::string_view data) const {
        EVP_MAC_CTX* ctx = EVP_MAC_CTX_dup(m_keyed);
        unsigned char mac[EVP_MAX_MD_SIZE];
        std::size_t size = 0;
        const bool done = ctx && EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(data.data()), data.size()) &&
                          EVP_MAC_final(ctx, mac, &size, sizeof mac);
        EVP_MAC_CTX_free(ctx);
        if (!done) throw std::runtime_error("HMAC-SHA256 failed");
        return engine::Bytes(mac, mac + size);
    }

private:
    EVP_MAC* m_mac = nullptr;
    EVP_MAC_CTX* m_keyed = nullptr;
};

namespace {

// The reply to a request the HTTP layer refuses before it reaches a handler.
HttpReply LayerRefusal(int status) {
    if (status == 500) return MakeReply(ErrCode::Internal, "internal error", nullptr);
    HttpReply reply = MakeReply(ErrCode::BadParameter,
                                status == 414   ? "request line too long"
                                : status == 431 ? "request headers too large"
                                                : "malformed request",
                                nullptr);
    reply.status = status;
    return reply;
}

}  // namespace

// The parameters of one request, read one by one with their checks.
struct GameServer::Request {
    std::string_view path;
    const Params& params;
    GameStore& store;

    std::optional<std::string> Optional(const char* name) const {
        auto [first, last] = params.equal_range(name);
        if (first == last) return std::nullopt;
        if (std::next(first) != last) throw Refusal{ErrCode::BadParameter, std::string(name) + " given more than once"};
        return first->second;
    }
    std::string Required(const char* name) const {
        auto value = Optional(name);
        if (!value) throw Refusal{ErrCode::BadParameter, std::string(name) + " is missing"};
        return *value;
    }
    std::string CharId() const {
        std::string id = Required("char_id");
        if (!IsCharId(id)) throw Refusal{ErrCode::BadParameter, "char_id must be 32 lower-case hexadecimal digits"};
        return id;
    }
    std::string Name() const {
        std::string name = Required("name");
        if (!engine::Utf8::IsValid(name)) throw Refusal{ErrCode::BadParameter, "name is not UTF-8 text"};
        std::size_t length = engine::Utf8::CodePointCount(name);
        if (length == 0 || length > kMaxNameCodePoints)
            throw Refusal{ErrCode::BadParameter, "name must have 1 to 64 characters"};
        if (engine::Utf8::HasControlCharacter(name)) throw Refusal{ErrCode::BadParameter, "name holds a control character"};
        return name;
    }
    // A decimal whole number 0 .. 2^31 − 1, digits only.
    std::int64_t Number(const char* name) const {
        std::string text = Required(name);
        std::int32_t value = 0;
        bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!digits || ec != std::errc() || end != text.data() + text.size())
            throw Refusal{ErrCode::BadParameter, std::string(name) + " must be a whole number from 0 to 2147483647"};
        return value;
    }
};

GameServer::GameServer(ServerSettings settings) : m_settings(std::move(settings)) {
    if (auto problem = m_settings.Validate(); !problem.empty()) throw std::invalid_argument(problem);
    auto first = std::make_unique<GameStore>(m_settings.dbPath);
    m_publicIds = std::make_unique<KeyedHmac>(first->PublicIdSecret());
    m_storesShareable = first->Shareable();
    m_firstStore = first.get();
    m_idleStores.push_back(std::move(first));
    m_calendar = std::make_unique<SeasonCalendar>(m_settings.seasonStart, m_settings.seasonDays,
                                                  m_settings.seasonRestHours);
}

GameServer::~GameServer() {
    Stop();
    std::lock_guard lock(m_refusalLogMutex);
    if (m_refusalsLeftOut > 0) Log(std::to_string(m_refusalsLeftOut) + " more refused requests not logged");
}

std::unique_ptr<GameStore> GameServer::TakeStore() {
    std::unique_lock lock(m_storesMutex);
    if (!m_storesShareable) m_storeReturned.wait(lock, [this] { return !m_idleStores.empty(); });
    if (m_idleStores.empty()) {
        // Opened outside the lock: other requests take and return connections meanwhile.
        lock.unlock();
        return m_firstStore->OpenAnother();
    }
    auto store = std::move(m_idleStores.back());
    m_idleStores.pop_back();
    return store;
}

void GameServer::ReturnStore(std::unique_ptr<GameStore> store) {
    {
        std::lock_guard lock(m_storesMutex);
        m_idleStores.push_back(std::move(store));
    }
    m_storeReturned.notify_one();
}

std::int64_t GameServer::NowMs() const {
    if (m_settings.clockMs) return m_settings.clockMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Lines hold what clients sent (a path, a reason quoting a parameter): escaped, so a client can
// neither end a line nor forge one, nor reach a terminal with escape sequences.
void GameServer::Log(std::string_view line) const {
    if (!m_settings.log) return;
    std::string escaped = engine::Utf8::EscapeForLog(line);
    std::lock_guard lock(m_logMutex);  // whole lines, from any handler thread
    m_settings.log(escaped);
}

// Other players' ids are never handed out: a row names them by a keyed digest, so an id stays a
// secret of its owner's device, and nobody can claim, rename or report for an account seen in a
// leaderboard. The asker's own row keeps the real id, which is how the game finds it.
std::string GameServer::PublicId(const std::string& charId, const std::string& asker) const {
    if (charId == asker) return charId;
    return engine::ToHex(m_publicIds->Of(charId)).substr(0, 32);
}

HttpReply GameServer::Handle(std::string_view path, const Params& params) {
    std::unique_ptr<GameStore> store = TakeStore();
    struct Giveback {
        GameServer& server;
        std::unique_ptr<GameStore>& store;
        ~Giveback() { server.ReturnStore(std::move(store)); }
    } giveback{*this, store};
    Request request{path, params, *store};
    try {
        return Dispatch(request);
    } catch (const Refusal& refusal) {
        LogRefusal(std::string(path) + " refused " + std::to_string(static_cast<int>(refusal.code)) + ": " +
                   refusal.message + (refusal.detail.empty() ? "" : " (" + refusal.detail + ")"));
        return MakeReply(refusal.code, refusal.message, refusal.data);
    } catch (const std::exception& e) {
        Log(std::string(path) + " failed: " + e.what());
        return MakeReply(ErrCode::Internal, "internal error", nullptr);
    }
}

// Anyone can send bad requests as fast as the server reads them: the log takes a few lines of
// them a second, and a count of the rest when the next second's first refusal comes.
void GameServer::LogRefusal(std::string_view line) {
    const std::int64_t second = NowMs() / 1000;
    std::lock_guard lock(m_refusalLogMutex);
    if (second != m_refusalWindowMs) {
        if (m_refusalsLeftOut > 0) Log(std::to_string(m_refusalsLeftOut) + " more refused requests not logged");
        m_refusalWindowMs = second;
        m_refusalLines = 0;
        m_refusalsLeftOut = 0;
    }
    if (m_refusalLines < kRefusalLinesPerSecond) {
        ++m_refusalLines;
        Log(line);
    } else {
        ++m_refusalsLeftOut;
    }
}

GameServer::Handler GameServer::FindRoute(std::string_view path) {
    static const std::pair<std::string_view, Handler> kRoutes[] = {
        {paths::kVersionCheck, &GameServer::VersionCheck}, {paths::kRegister, &GameServer::Register},
        {paths::kLogin, &GameServer::Login},               {paths::kUpdate, &GameServer::Update},
        {paths::kTimeSync, &GameServer::TimeSync},         {paths::kGlobalRanking, &GameServer::GlobalRanking},
        {paths::kGroupRanking, &GameServer::GroupRanking}, {paths::kScoreReport, &GameServer::ScoreReport},
        {paths::kRewardClaim, &GameServer::RewardClaim},
    };
    for (const auto& [route, handler] : kRoutes)
        if (route == path) return handler;
    return nullptr;
}

HttpReply GameServer::Dispatch(Request& request) {
    if (Handler handler = FindRoute(request.path)) return (this->*handler)(request);
    throw Refusal{ErrCode::UnknownPath, "no such request"};
}

HttpReply GameServer::Serve(const HttpRequest& request) {
    // HEAD too: the protocol is GET only, and a HEAD register must not make an account.
    if (request.method != "GET") return MakeReply(ErrCode::UnknownPath, "no such request", nullptr);
    auto params = DecodeQuery(request.query);
    if (params) return Handle(request.path, *params);
    if (!FindRoute(request.path)) return MakeReply(ErrCode::UnknownPath, "no such request", nullptr);
    LogRefusal(request.path + " refused " + std::to_string(static_cast<int>(ErrCode::BadParameter)) + ": bad percent-encoding");
    return MakeReply(ErrCode::BadParameter, "the query is not valid percent-encoding", nullptr);
}

// ---------------------------------------------------------------------------------------------
// Version, accounts and time

HttpReply GameServer::VersionCheck(Request& request) {
    request.Number("channel_id");
    std::int64_t version = request.Number("version");
    if (version < m_settings.minVersion) {
        Json data = {{"Notice", m_settings.refusedNotice}, {"AppURL", m_settings.appUrl}};
        throw Refusal{ErrCode::VersionRefused,
                      "version " + std::to_string(version) + " is below " + std::to_string(m_settings.minVersion),
                      data};
    }
    return Ok({{"Notice", m_settings.notice}, {"AppURL", m_settings.appUrl}});
}

HttpReply GameServer::Register(Request& request) {
    // The game makes its own id; a caller without one is given a fresh one.
    auto given = request.Optional("char_id");
    std::string id = given ? request.CharId() : engine::SecureRandom::NewId();
    Account account{id, request.Name(), request.Number("photo")};
    std::lock_guard writing(m_writer);
    if (!request.store.CreateAccount(account, NowMs())) throw Refusal{ErrCode::AccountExists, "char_id is registered already"};
    return Ok({{"CharId", id}});
}

HttpReply GameServer::Login(Request& request) {
    std::string id = request.CharId();
    std::lock_guard writing(m_writer);
    if (!request.store.TouchLogin(id, NowMs())) throw Refusal{ErrCode::UnknownAccount, "no such account"};
    return Ok();
}

HttpReply GameServer::Update(Request& request) {
    Account account{request.CharId(), request.Name(), request.Number("photo")};
    std::lock_guard writing(m_writer);
    if (!request.store.UpdateAccount(account)) throw Refusal{ErrCode::UnknownAccount, "no such account"};
    return Ok();
}

HttpReply GameServer::TimeSync(Request&) {
    return Ok({{"ServerTime", NowMs()}});
}

// ---------------------------------------------------------------------------------------------
// Ranked endless leaderboards

HttpReply GameServer::GlobalRanking(Request& request) {
    std::string asker = request.CharId();
    if (!request.store.FindAccount(asker)) throw Refusal{ErrCode::UnknownAccount, "no such account"};
    Season season = m_calendar->At(NowMs());
    RowsText rows;
    for (const Standing& st : request.store.GlobalStandings(season.number, m_settings.globalListSize)) {
        StandingFields(rows.Row(), st, PublicId(st.member.charId, asker)).EndRow();
    }
    return WithRankingList(Ok({{"RankingList", nullptr}}), rows.Done());
}

HttpReply GameServer::GroupRanking(Request& request) {
    std::string asker = request.CharId();
    if (!request.store.FindAccount(asker)) throw Refusal{ErrCode::UnknownAccount, "no such account"};
    std::int64_t now = NowMs();
    Season season = m_calendar->At(now);

    // Opening the leaderboard while a season runs places the player in a group, as a first
    // score would; in the pause the finished standings are shown as they are.
    std::optional<Member> member = request.store.FindMember(season.number, asker);
    if (!member && season.running) {
        std::lock_guard writing(m_writer);
        member = request.store.Join(season.number, asker, m_settings.groupSize, now);
    }
    RowsText rows;
    if (member) {
        for (const Standing& st : request.store.GroupStandings(member->groupId)) {
            StandingFields(rows.Row(), st, PublicId(st.member.charId, asker))
                .List("ScoreRecordList", [&](RowsText& days) {
                    for (const DayScore& d : st.days) days.Row().Int("Day", d.day).Int("Score", ClampInt(d.score)).EndRow();
                })
                .EndRow();
        }
    }

    // The ended season: its group total and the rank rewards still due from it.
    std::int64_t lastTotal = 0;
    int groupReward = 0, globalReward = 0;
    if (std::int64_t ended = m_calendar->LastEndedNumber(now); ended >= 1) {
        if (auto past = request.store.FindMember(ended, asker)) {
            lastTotal = request.store.GroupTotal(past->groupId);
            if (!past->rewardClaimed) {
                groupReward = request.store.GroupRank(*past);
                globalReward = request.store.GlobalRank(*past);
            }
        }
    }

    Json data;
    data["IsStarting"] = season.running;
    data["GroupMatchID"] = season.number;
    data["LastTotalScore"] = ClampInt(lastTotal);
    data["GroupRewardRanking"] = groupReward;
    data["RewardRanking"] = globalReward;
    data["CurrentDay"] = season.currentDay;
    data["BeginTime"] = season.beginSec;
    data["EndTime"] = season.endSec;
    data["RankingList"] = nullptr;
    return WithRankingList(Ok(data), rows.Done());
}

HttpReply GameServer::ScoreReport(Request& request) {
    std::string why;
    auto report = DecodeScoreReport(request.Required("code"), m_settings.key, m_settings.iv, &why);
    if (!report) throw Refusal{ErrCode::BadScoreReport, kReportRefused, nullptr, why};
    if (!IsCharId(report->charId) || !request.store.FindAccount(report->charId))
        throw Refusal{ErrCode::UnknownAccount, "the report names no account"};
    std::int64_t now = NowMs();
    Season season = m_calendar->At(now);
    if (!season.running) throw Refusal{ErrCode::SeasonClosed, "no season is running"};
    std::lock_guard writing(m_writer);
    Member member = request.store.Join(season.number, report->charId, m_settings.groupSize, now);
    request.store.RecordScore(member, season.currentDay, report->score, now);
    return Ok();
}

HttpReply GameServer::RewardClaim(Request& request) {
    std::string asker = request.CharId();
    if (!request.store.FindAccount(asker)) throw Refusal{ErrCode::UnknownAccount, "no such account"};
    std::int64_t ended = m_calendar->LastEndedNumber(NowMs());
    auto past = ended >= 1 ? request.store.FindMember(ended, asker) : std::nullopt;
    if (!past || past->total <= 0) throw Refusal{ErrCode::NoRewardDue, "no ranked place in the ended season"};
    std::lock_guard writing(m_writer);
    if (!request.store.ClaimReward(*past)) throw Refusal{ErrCode::NoRewardDue, "the reward was claimed already"};
    return Ok();
}

// ---------------------------------------------------------------------------------------------
// HTTP

int GameServer::Bind() {
    if (IsRunning()) return -1;
    m_http = std::make_unique<HttpServer>(
        m_settings.http, [this](const HttpRequest& request) { return Serve(request); }, LayerRefusal);
    return m_http->Bind(m_settings.host, m_settings.port);
}

bool GameServer::Run() {
    return m_http && m_http->Run();
}

void GameServer::Stop() {
    if (m_http) m_http->Stop();
}

bool GameServer::IsRunning() const {
    return m_http && m_http->IsRunning();
}

}  // namespace gameserver
