// Accounts: register, login and update of name and avatar; names are stored as text, whatever they hold.
#include "ServerFixture.h"

using gameserver::ErrCode;

using ServerAccounts = ServerFixture;

TEST_F(ServerAccounts, RegisterKeepsTheGameIdAndRefusesItTwice) {
    std::string id = engine::SecureRandom::NewId();
    ServerReply first = Get("/api/char/register?char_id=" + id + "&name=" + Q("深潜者后裔") + "&photo=3");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.Err(), 0);
    EXPECT_EQ(first.body["ErrMsg"], "");
    EXPECT_EQ(first.Data()["CharId"], id);
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), 0);

    ServerReply again = Get("/api/char/register?char_id=" + id + "&name=other&photo=4");
    EXPECT_EQ(again.Err(), Code(ErrCode::AccountExists));
    EXPECT_TRUE(again.Data().is_null());
    EXPECT_EQ(SelfRow(id)["Name"], "深潜者后裔");  // the first account is untouched
    EXPECT_EQ(SelfRow(id)["PlayerPhoto"], "3");
}

TEST_F(ServerAccounts, RegisterWithoutIdHandsOutAFreshOne) {
    ServerReply a = Get("/api/char/register?name=a&photo=1");
    ServerReply b = Get("/api/char/register?name=b&photo=1");
    ASSERT_EQ(a.Err(), 0);
    ASSERT_EQ(b.Err(), 0);
    std::string idA = a.Data()["CharId"], idB = b.Data()["CharId"];
    EXPECT_EQ(idA.size(), 32u);
    EXPECT_EQ(idA.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(idA, idB);
    EXPECT_EQ(Get("/api/char/login?char_id=" + idB).Err(), 0);
}

TEST_F(ServerAccounts, MalformedRegistrationIsRefusedAndStoresNothing) {
    const std::string id = engine::SecureRandom::NewId(), other = engine::SecureRandom::NewId();
    const std::string good = "&name=ok&photo=1";
    const std::vector<std::string> queries = {
        "char_id=" + std::string(32, 'A') + good,      // upper case
        "char_id=" + id.substr(0, 31) + good,          // too short
        "char_id=" + id + "0" + good,                  // too long
        "char_id=" + std::string(31, 'a') + "g" + good,
        "char_id=" + Q("'; DROP TABLE accounts;--") + good,
        "char_id=" + id + "&photo=1",                  // no name
        "char_id=" + id + "&name=&photo=1",            // empty name
        "char_id=" + id + "&name=" + std::string(65, 'x') + "&photo=1",
        "char_id=" + id + "&name=%FF%FE&photo=1",      // not UTF-8
        "char_id=" + id + "&name=ok",                  // no photo
        "char_id=" + id + "&name=ok&photo=-1",
        "char_id=" + id + "&name=ok&photo=1.5",
        "char_id=" + id + "&name=ok&photo=%201",
        "char_id=" + id + "&name=ok&photo=2147483648",
        "char_id=" + id + "&char_id=" + other + good,  // given twice
        "char_id=" + id + "&char_id=" + id + good,     // given twice, the same both times
        "char_id=" + id + "&name=ok&name=ok&photo=1",
        "char_id=" + id + "&char%5Fid=" + id + good,   // the same name once decoded
        "char_id=" + id + "&name=%ZZ&photo=1",         // not percent-encoding
    };
    for (const std::string& q : queries) {
        ServerReply r = Get("/api/char/register?" + q);
        EXPECT_EQ(r.status, 200) << q;
        EXPECT_EQ(r.Err(), Code(ErrCode::BadParameter)) << q;
        EXPECT_FALSE(r.body["ErrMsg"].get<std::string>().empty()) << q;
    }
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Get("/api/char/login?char_id=" + other).Err(), Code(ErrCode::UnknownAccount));
    // 64 characters of CJK text are still a name.
    std::string longName;
    for (int i = 0; i < 64; ++i) longName += "佐";
    EXPECT_EQ(Get("/api/char/register?char_id=" + id + "&name=" + Q(longName) + "&photo=2147483647").Err(), 0);
}

// Names are shown on other players' boards: nothing in one may act on the screen or the text
// around it. The game's rename box refuses the C0 controls it knows; the server refuses them all.
TEST_F(ServerAccounts, NamesWithControlCharactersAreRefused) {
    const std::vector<std::string> refused = {
        std::string("a\0b", 3), "\x1b[31mred\x1b[0m", "line\r\nX-Injected: 1", "tab\tname", "bell\a", "del\x7f",
        "next\u0085line",         // C1 control
        "\u202Eevil.exe",          // right-to-left override
        "\u2066isolate\u2069",     // bidirectional isolate
        "mark\u200F",              // right-to-left mark
        "para\u2029graph",
    };
    const std::string id = Register("原名", 1);
    for (const std::string& name : refused) {
        std::string fresh = engine::SecureRandom::NewId();
        ServerReply reg = Get("/api/char/register?char_id=" + fresh + "&name=" + Q(name) + "&photo=1");
        EXPECT_EQ(reg.Err(), Code(ErrCode::BadParameter)) << Q(name);
        EXPECT_EQ(Get("/api/char/login?char_id=" + fresh).Err(), Code(ErrCode::UnknownAccount)) << Q(name);
        ServerReply upd = Get("/api/char/update?char_id=" + id + "&name=" + Q(name) + "&photo=2");
        EXPECT_EQ(upd.Err(), Code(ErrCode::BadParameter)) << Q(name);
    }
    EXPECT_EQ(SelfRow(id)["Name"], "原名");
    EXPECT_EQ(SelfRow(id)["PlayerPhoto"], "1");
    // Printable text stays a name, joiners and marks that build one character included.
    for (const char* name : {"名字 with spaces", "👨‍👩‍👧 family", "e\u0301", "Zorbit-_@#", "ﷺ عربي"}) {
        std::string fresh = Register(name, 1);
        EXPECT_EQ(SelfRow(fresh)["Name"], name);
    }
}

TEST_F(ServerAccounts, LoginNeedsAnExistingAccount) {
    std::string id = Register();
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), 0);
    EXPECT_EQ(Get("/api/char/login?char_id=" + engine::SecureRandom::NewId()).Err(), Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Get("/api/char/login").Err(), Code(ErrCode::BadParameter));
    EXPECT_EQ(Get("/api/char/login?char_id=xyz").Err(), Code(ErrCode::BadParameter));
    EXPECT_EQ(Get("/api/char/login?char_id=" + id + "&char_id=" + id).Err(), Code(ErrCode::BadParameter));
}

TEST_F(ServerAccounts, UpdateChangesNameAndAvatar) {
    std::string id = Register("旧名字", 2);
    ServerReply r = Get("/api/char/update?char_id=" + id + "&name=" + Q("新名字") + "&photo=105");
    EXPECT_EQ(r.Err(), 0);
    EXPECT_TRUE(r.Data().is_object());
    nlohmann::json row = SelfRow(id);
    EXPECT_EQ(row["Name"], "新名字");
    EXPECT_EQ(row["PlayerPhoto"], "105");

    EXPECT_EQ(Get("/api/char/update?char_id=" + engine::SecureRandom::NewId() + "&name=x&photo=1").Err(),
              Code(ErrCode::UnknownAccount));
    EXPECT_EQ(Get("/api/char/update?char_id=" + id + "&name=x").Err(), Code(ErrCode::BadParameter));
    EXPECT_EQ(SelfRow(id)["Name"], "新名字");
}

// Names reach SQL only as bound values: quotes and SQL text come back exactly as sent.
TEST_F(ServerAccounts, QuotesAndSqlMetacharactersAreStoredAsText) {
    const std::vector<std::string> names = {
        "Robert'); DROP TABLE accounts;--",
        "x' OR '1'='1",
        "\"double\" `back` \\slash",
        "100% _under_ *star* ?",
        "a;b&c=d+e/f#g",
        "<b>名字</b>",
    };
    std::vector<std::string> ids;
    for (const std::string& name : names) ids.push_back(Register(name, 7));
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(SelfRow(ids[i])["Name"], names[i]);
        EXPECT_EQ(Get("/api/char/login?char_id=" + ids[i]).Err(), 0);
    }
    // Renaming to SQL text changes that one account only.
    ASSERT_EQ(Get("/api/char/update?char_id=" + ids[0] + "&name=" + Q("'; UPDATE accounts SET name='pwned';--") +
                  "&photo=1").Err(),
              0);
    EXPECT_EQ(SelfRow(ids[0])["Name"], "'; UPDATE accounts SET name='pwned';--");
    EXPECT_EQ(SelfRow(ids[1])["Name"], names[1]);
}

TEST_F(ServerAccounts, PercentEncodedCjkNamesRoundTrip) {
    const std::vector<std::string> names = {"深潜者后裔", "佐比特 & 朋友+1", "名字=值?", "🐙章鱼", "ＡＢＣ全角"};
    for (const std::string& name : names) {
        std::string id = Register(name, 11);
        EXPECT_EQ(SelfRow(id)["Name"], name);
    }
    // A "+" in a query means a space, as in any form-encoded query; the game writes "%2B".
    std::string id = engine::SecureRandom::NewId();
    ASSERT_EQ(Get("/api/char/register?char_id=" + id + "&name=a+b&photo=1").Err(), 0);
    EXPECT_EQ(SelfRow(id)["Name"], "a b");
}

TEST_F(ServerAccounts, AccountsSurviveARestart) {
    std::string id = Register("留下", 9);
    Server().Stop();
    EXPECT_FALSE(Server().IsRunning());
    ASSERT_TRUE(Server().Start());
    EXPECT_EQ(Get("/api/char/login?char_id=" + id).Err(), 0);
    EXPECT_EQ(SelfRow(id)["Name"], "留下");
}
