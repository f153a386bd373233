// The mailbox against the development server: loading, reading, receiving one mail or all of them
// and deleting, on each road a call can take (accepted, refused or already taken, lost, unreadable).
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "social/mail/MailManagerScript.h"

namespace {

MailData Mail(int uid, int type, int opened, const std::string& end) {
    MailData m;
    m.mail_uid = uid;
    m.mail_type = type;
    m.is_opened = opened;
    m.end_time = end;
    return m;
}

class MailboxTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        Use(nullptr);
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            sent.push_back(call.path);
        };
        MailHooks& mail = MailManagerScript::Hooks();
        mail.playerUid = [] { return 55; };
        mail.serverTime = [this] { return now; };
        mail.touchPopup = [this](const std::string& text) { popups.push_back(text); };
        mail.question = [this](const std::string& text, std::function<void()>) { questions.push_back(text); };
        mail.equipRoom = [this](int pieces) { return pieces < room; };
        mail.showRewards = [this](const std::vector<RewardItemInfo>& items,
                                  const std::vector<p_equip>& pieces, std::function<void()>) {
            shownItems = items;
            shownPieces.clear();
            for (const p_equip& p : pieces)
                shownPieces.push_back(p.equip_uid);
            ++rewardShowings;
        };
        box = MailManagerScript::Attach(engine::GameObject::Create("MailManager"));
        box->UISetting();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        MailManagerScript::Hooks() = {};
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    // The mailbox opened and loaded from `server`.
    void Open(const boot_test::DevServerProcess& server) {
        Use(&server);
        sent.clear();
        box->OnMailManager();
        ASSERT_TRUE(Ended("api/Mail/GetMailEX"));
        Step(2);
        sent.clear();
    }
    std::vector<int> Uids() const {
        std::vector<int> uids;
        for (const MailData& m : box->mailList)
            uids.push_back(m.mail_uid);
        return uids;
    }
    const MailData* Find(int uid) const {
        for (const MailData& m : box->mailList) {
            if (m.mail_uid == uid)
                return &m;
        }
        return nullptr;
    }
    void Press(int uid) {
        box->selectedUID = uid;
        box->OnMail(uid);
    }
    bool Ended(const std::string& path, std::size_t times = 1) {
        return StepUntil(
            [&] { return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), path)) >= times; });
    }

    ServerCallHooks hooks_;
    MailManagerScript* box = nullptr;
    engine::DateTime now = engine::DateTime::Now();
    int room = 100;
    std::vector<std::string> sent, popups, questions;
    std::vector<RewardItemInfo> shownItems;
    std::vector<int> shownPieces;
    int rewardShowings = 0;
};

TEST_F(MailboxTest, OpeningLoadsTheMailsTheirGiftsAndTheBadge) {
    boot_test::DevServerProcess server;
    Open(server);
    EXPECT_EQ(Uids(), (std::vector<int>{5001, 5002, 5003, 5004}));
    EXPECT_EQ(box->mailGiftList.size(), 3u);
    ASSERT_EQ(box->mail_equip_reward_List.size(), 1u);
    EXPECT_EQ(box->countText, "4/100");
    EXPECT_TRUE(box->badge);
    EXPECT_TRUE(box->getAllShown);
    EXPECT_EQ(box->mailList[0].mail_txt, "A gift for your first day.\nEnjoy!");
    ASSERT_NE(box->mailList[0].list_item.get(), nullptr);
    EXPECT_EQ(box->mailList[0].list_item->name(), "Mail00");
    EXPECT_GT(box->mailList[0].EndTime().Subtract(now).TotalDays(), 29.0) << "the fixture's end lies ahead";
}

TEST_F(MailboxTest, AnEmptyMailboxShowsItsTextAndNoReceiveAll) {
    boot_test::DevServerProcess server({"--scenario", "mail_empty"});
    Use(&server);
    box->mailList.push_back(Mail(1, 1, 0, "2027-01-01 00:00:00"));
    box->OnMailManager();
    ASSERT_TRUE(StepUntil([this] { return box->mailList.empty(); }));
    Step(2);
    EXPECT_EQ(box->countText, "0/100");
    EXPECT_TRUE(box->noMailShown);
    EXPECT_FALSE(box->getAllShown);
    EXPECT_FALSE(box->badge);
}

TEST_F(MailboxTest, AMailIsReadOnlyWhenTheServerSaysSo) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "mail_unreadable"});
    struct Case {
        const char* road;
        const boot_test::DevServerProcess* server;
        int opened;
    };
    for (const Case& c : {Case{"accepted", &accepted, 1}, Case{"refused", &refused, 0},
                          Case{"lost", nullptr, 0}, Case{"unreadable", &unreadable, 0}}) {
        SCOPED_TRACE(c.road);
        Open(accepted);
        Use(c.server);
        Press(5003);
        ASSERT_TRUE(Ended("api/Mail/ReadMailEX"));
        Step(2);
        EXPECT_EQ(Find(5003)->is_opened, c.opened);
        EXPECT_EQ(Find(5003)->list_item->GetComponent<MailItemScript>()->newShown, c.opened == 0);
        EXPECT_TRUE(box->detailOpen) << "the mail is shown whatever the read's answer";
        box->OffMail();
        // A read mail sends no second read.
        sent.clear();
        if (c.opened == 1) {
            Press(5003);
            Step(5);
            EXPECT_TRUE(sent.empty());
            box->OffMail();
        }
        box->mailList.clear();
    }
}

TEST_F(MailboxTest, ReceivingOneMailGrantsItsGiftsOnceAndOnlyWhenAccepted) {
    boot_test::DevServerProcess accepted;
    boot_test::DevServerProcess unreadable({"--scenario", "mail_unreadable"});
    Open(accepted);
    // Lost: nothing changes and the button works again.
    Use(nullptr);
    Press(5001);
    box->OnMailButton();
    EXPECT_TRUE(box->Busy());
    box->OnMailButton();  // pressed again while the first is on its way: nothing more is sent
    ASSERT_TRUE(StepUntil([this] { return !box->Busy(); }));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/Mail/GetMailGiftEX"), 1);
    EXPECT_EQ(Uids(), (std::vector<int>{5001, 5002, 5003, 5004}));
    EXPECT_EQ(rewardShowings, 0);

    // Unreadable: the lists stay, nothing is shown.
    Use(&unreadable);
    box->OnMailButton();
    ASSERT_TRUE(Ended("api/Mail/GetMailGiftEX", 2));
    Step(2);
    EXPECT_EQ(Uids(), (std::vector<int>{5001, 5002, 5003, 5004}));
    EXPECT_EQ(box->mail_equip_reward_List.size(), 1u);
    EXPECT_EQ(rewardShowings, 0);

    // Accepted: one entry per item id with the counts summed, the piece from the attachments known
    // before the receipt, the mail gone from the list.
    Use(&accepted);
    box->OnMailButton();
    ASSERT_TRUE(StepUntil([this] { return rewardShowings == 1; }));
    EXPECT_EQ(shownItems, (std::vector<RewardItemInfo>{{10001, 150, false}}));
    EXPECT_EQ(shownPieces, std::vector<int>{7101});
    EXPECT_EQ(Uids(), (std::vector<int>{5002, 5003, 5004}));
    EXPECT_FALSE(box->detailOpen);
    EXPECT_EQ(box->countText, "3/100");

    // Taken before: the server grants nothing more and no popup shows.
    box->mailList.insert(box->mailList.begin(), Mail(5001, 1, 1, "2099-01-01 00:00:00"));
    Press(5001);
    box->OnMailButton();
    ASSERT_TRUE(Ended("api/Mail/GetMailGiftEX", 4));
    Step(2);
    EXPECT_EQ(rewardShowings, 1);
    EXPECT_TRUE(popups.empty());
}

TEST_F(MailboxTest, TheEquipmentRoomCheckCountsEveryKindAMailGrants) {
    struct Case {
        std::vector<int> kinds;  // reward_type of each gift
        int room;                // pieces that still fit, plus one
        bool sent;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1}, 3, false},                     // strict: three pieces need more than three places
        {{1, 1, 1}, 4, true},  {{0, 0}, 0, true},  // items only: no check
        {{2, 2}, 2, false},    {{1, 2}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.kinds) + " room " + std::to_string(c.room));
        std::vector<MailGiftData> gifts;
        for (int kind : c.kinds) {
            MailGiftData gift;
            gift.mail_uid = 9;
            gift.reward_type = kind;
            gifts.push_back(gift);
        }
        room = c.room;
        EXPECT_EQ(box->EquipRoomFor(gifts), c.sent);
    }
    // Receive-all asks the same of every gift held: a mailbox whose pieces are all of the second
    // kind is refused when they do not fit.
    box->mailList = {Mail(9, 1, 0, "2099-01-01 00:00:00")};
    box->mailGiftList.clear();
    for (int i = 0; i < 3; ++i) {
        MailGiftData gift;
        gift.mail_uid = 9;
        gift.reward_type = 2;
        box->mailGiftList.push_back(gift);
    }
    room = 3;
    box->OpenGetAllPopup();
    box->OnGetAllOk();
    Step(3);
    EXPECT_EQ(questions, std::vector<std::string>{"POPUP_NOT_EMPTY_INVENTORY"});
    EXPECT_FALSE(box->confirmOpen);
    EXPECT_TRUE(sent.empty());
}

TEST_F(MailboxTest, ReceiveAllSendsOnlyWhenSomethingCanComeAndSaysWhenNothingCame) {
    boot_test::DevServerProcess accepted;
    Use(&accepted);
    // Only notices: nothing to receive, nothing sent.
    box->mailList = {Mail(1, 0, 1, "2099-01-01 00:00:00")};
    box->OnGetAllOk();
    Step(3);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUP_NONE_GET_REWARD"});
    EXPECT_TRUE(sent.empty());
    popups.clear();

    Open(accepted);
    box->OpenGetAllPopup();
    box->OnGetAllOk();
    box->OnGetAllOk();  // a second touch while the first is on its way
    ASSERT_TRUE(StepUntil([this] { return rewardShowings == 1; }));
    ASSERT_TRUE(StepUntil([this] { return !box->Busy(); }));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "api/Mail/GetMailGiftALLEX"), 1);
    EXPECT_EQ(Uids(), std::vector<int>{5002});
    // Again: granted before, so nothing comes, and the player is told.
    box->mailList.push_back(Mail(5003, 2, 0, "2099-01-01 00:00:00"));
    box->OnGetAllOk();
    ASSERT_TRUE(Ended("api/Mail/GetMailGiftALLEX", 2));
    Step(2);
    EXPECT_EQ(rewardShowings, 1);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUP_NONE_GET_REWARD"});
}

TEST_F(MailboxTest, EveryMailButButAGiftMailsSaysDeleteAndDeletes) {
    boot_test::DevServerProcess server;
    Open(server);
    struct Case {
        int uid;
        const char* text;
    };
    for (const Case& c :
         {Case{5001, "COMMON_GET_1"}, Case{5002, "COMMON_DELETE"}, Case{5004, "COMMON_DELETE"}}) {
        Press(c.uid);
        EXPECT_EQ(box->buttonText, c.text) << c.uid;
        box->OffMail();
    }
    Press(5004);
    box->OnMailButton();
    ASSERT_TRUE(Ended("api/Mail/GetMailGiftEX"));
    Step(2);
    EXPECT_EQ(Uids(), (std::vector<int>{5001, 5002, 5003}));
    EXPECT_FALSE(box->detailOpen);
    EXPECT_EQ(rewardShowings, 0);
}

TEST_F(MailboxTest, AMailMoreThanADayPastItsEndIsRemovedWhenOpened) {
    now = engine::DateTime(2027, 1, 10, 12, 0, 0);
    box->mailList = {Mail(1, 0, 1, "2027-01-09 12:00:00"), Mail(2, 0, 1, "2027-01-09 11:59:59")};
    Press(1);
    EXPECT_TRUE(box->detailOpen) << "exactly one day past still opens";
    box->OffMail();
    Press(2);
    EXPECT_FALSE(box->detailOpen);
    EXPECT_EQ(popups, std::vector<std::string>{"POPUP_DELETE_MAIL"});
    EXPECT_EQ(box->mailList.size(), 1u);
    EXPECT_EQ(box->countText, "1/100");
}

TEST_F(MailboxTest, AnInvitationMailIsAnsweredThroughTheGuildAndReloadsTheMailbox) {
    boot_test::DevServerProcess server;
    Open(server);
    MailHooks& hooks = MailManagerScript::Hooks();
    std::map<int, int> invitations = {{5003, 12}};
    hooks.invitationGuild = [&invitations](int mailUid) -> std::optional<int> {
        const auto it = invitations.find(mailUid);
        return it == invitations.end() ? std::nullopt : std::optional<int>(it->second);
    };
    std::optional<int> answer;  // the guild manager's code; none: the call was lost
    std::vector<int> asked;
    const auto guild = [&answer, &asked](int guildUid, std::function<void(int)> onResult) -> engine::Routine {
        asked.push_back(guildUid);
        co_await engine::NextFrame{};
        if (answer)
            onResult(*answer);
    };
    hooks.acceptInvitation = guild;
    hooks.refuseInvitation = guild;
    int joined = 0;
    hooks.guildJoined = [&joined] { ++joined; };
    hooks.guildName = [] { return std::string("Moonlight"); };
    struct Case {
        const char* road;
        bool accept;
        std::optional<int> code;
        int joins;
        std::vector<std::string> popups;
        bool reloads;
    };
    const std::vector<Case> cases = {
        {"accepted", true, 1, 1, {"[2c3242][Moonlight] GUILD_JOIN_SUCCESS"}, true},
        {"refused", true, -1, 0, {}, true},
        {"lost", true, std::nullopt, 0, {}, false},
        {"declined", false, 1, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        answer = c.code;
        joined = 0;
        popups.clear();
        sent.clear();
        Press(5003);
        EXPECT_TRUE(box->guildButtons);
        c.accept ? box->OnGuildAccept() : box->OnGuildRefuse();
        Step(3);
        if (c.reloads) {
            ASSERT_TRUE(Ended("api/Mail/GetMailEX"));
        }
        EXPECT_EQ(joined, c.joins);
        EXPECT_EQ(popups, c.popups);
        EXPECT_EQ(box->detailOpen, !c.reloads) << "answered: the detail closes";
        box->OffMail();
    }
    // A mail whose invitation is not held does nothing.
    invitations.clear();
    asked.clear();
    Press(5003);
    box->OnGuildAccept();
    Step(3);
    EXPECT_TRUE(asked.empty());
}

TEST(MailRecords, TheEndDateHasTwoDigitMonthsAndDaysAndTheTextItsLineBreaks) {
    EXPECT_EQ(MailManagerScript::EndDateText(engine::DateTime(2024, 3, 5, 18, 30, 0)),
              "2024COMMON_YEAR 03COMMON_MONTH 05COMMON_DAYCOMMON_UNTIL");
    const nlohmann::json row = {{"mail_uid", "1"},
                                {"sender", "GM"},
                                {"is_opened", "2"},
                                {"mail_type", "2"},
                                {"mail_title", "t"},
                                {"mail_txt", "a\\nb\nc"},
                                {"end_time", "2027-01-31 00:00:00"}};
    const MailData mail{rows::Row(row, "mail")};
    EXPECT_EQ(mail.mail_txt, "a\nb\nc");
    nlohmann::json bad = row;
    bad["end_time"] = "soon";
    EXPECT_THROW(MailData(rows::Row(bad, "mail")), rows::RowError);
}

}  // namespace
