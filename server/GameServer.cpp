#include "server/GameServer.h"

#include "server/GameStore.h"
#include "server/ScoreReport.h"
#include "server/SeasonCalendar.h"
#include "server/ServerProtocol.h"

#include "engine/crypto/Digest.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/crypto/Utf8.h"

#include <nlohmann/json.hpp>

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
    m_publicIdSecret = first->PublicIdSecret();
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
    return engine::ToHex(engine::Digest::HmacSha256(m_publicIdSecret, charId)).substr(0, 32);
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
    Json list = Json::array();
    for (const Standing& st : request.store.GlobalStandings(season.number, m_settings.globalListSize)) {
        list.push_back({{"CharId", PublicId(st.member.charId, asker)},
                        {"Name", st.account.name},
                        {"PlayerPhoto", std::to_string(st.account.photo)},
                        {"Ranking", st.place},
                        {"Score", ClampInt(st.member.total)}});
    }
    return Ok({{"RankingList", list}});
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
    Json list = Json::array();
    if (member) {
        for (const Standing& st : request.store.GroupStandings(member->groupId)) {
            Json days = Json::array();
            for (const DayScore& d : st.days) days.push_back({{"Day", d.day}, {"Score", ClampInt(d.score)}});
            list.push_back({{"CharId", PublicId(st.member.charId, asker)},
                            {"Name", st.account.name},
                            {"PlayerPhoto", std::to_string(st.account.photo)},
                            {"Ranking", st.place},
                            {"Score", ClampInt(st.member.total)},
                            {"ScoreRecordList", days}});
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
    data["RankingList"] = list;
    return Ok(data);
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
