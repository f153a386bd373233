// The mailbox against the development server: loading, reading, receiving one mail or all of them
// and deleting, on each road a call can take (accepted, refused or already taken, lost, unreadable).
#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/RewardItemCtr.h"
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
        SceneManager::Ins();  // the back-key list; its own call hooks give way to the test's
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            sent.push_back(call.path);
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& text) { popups.push_back(text.text); };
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
        mail.updateUserData = [this]() -> engine::Routine {
            ++updates;
            return engine::Routine();
        };
        mail.reloadEquipment = [this]() -> engine::Routine {
            ++reloads;
            return engine::Routine();
        };
        box = MailManagerScript::Attach(engine::GameObject::Create("MailManager"));
        box->Parts();
    }
    // A touch on the mailbox's own button at `path`.
    void Tap(std::string_view path) { EXPECT_TRUE(PressAt(box->gameObject(), path)) << path; }
    // A touch on the list's row of the mail `uid`.
    void TapRow(int uid) {
        for (const MailData& m : box->mailList) {
            if (m.mail_uid == uid && m.list_item.get()) {
                engine::UICamera::Tap(m.list_item.get());
                return;
            }
        }
        ADD_FAILURE() << "no row for mail " << uid;
    }
    std::vector<std::string> Since(std::size_t from) const {
        return std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end());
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
    int updates = 0;
    int reloads = 0;
};

// The four roads of a call, each on a server of its own: one that answers, one that refuses, one that
// does what was asked and loses the reply, one whose reply cannot be read.
struct Road {
    const char* name;
    std::vector<std::string> args;
};
std::vector<Road> Roads(const std::string& path) {
    return {{"accepted", {}},
            {"refused", {"--scenario", "error"}},
            {"lost", {"--fault", "lose:" + path}},
            {"unreadable", {"--fault", "garble:" + path}}};
}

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

TEST_F(MailboxTest, TheListIsLaidOutRowUnderRowAndItsRowsComeIn) {
    boot_test::DevServerProcess server;
    Use(&server);
    box->OnMailManager();
    ASSERT_TRUE(Ended("api/Mail/GetMailEX"));
    Step();
    ASSERT_EQ(box->mailList.size(), 4u);
    auto* first = box->mailList[0].list_item->GetComponent<engine::UISprite>();
    ASSERT_NE(first, nullptr);
    EXPECT_LT(first->alpha(), 1.0f) << "the rows start unseen";
    RunSeconds(2);
    for (std::size_t i = 0; i < box->mailList.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* row = box->mailList[i].list_item.get();
        EXPECT_EQ(row->GetComponent<engine::UISprite>()->alpha(), 1.0f);
        if (i > 0) {
            EXPECT_EQ(row->transform()->localPosition().y,
                      box->mailList[i - 1].list_item->transform()->localPosition().y - 120)
                << "one cell below the row before";
        }
    }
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

// A mail counts as read only when the server says so; a refusal says so, and a read whose reply was
// lost or could not be read tells the player and reads the mailbox again, which says whether it is.
TEST_F(MailboxTest, AMailIsReadOnlyWhenTheServerSaysSoOnEveryRoad) {
    for (const Road& road : Roads("api/Mail/ReadMailEX")) {
        SCOPED_TRACE(road.name);
        boot_test::DevServerProcess server(road.args);
        Open(server);
        popups.clear();
        const std::string accepted = road.name;
        TapRow(5003);
        ASSERT_TRUE(Ended("api/Mail/ReadMailEX"));
        if (accepted == "lost" || accepted == "unreadable") {
            ASSERT_TRUE(Ended("api/Mail/GetMailEX")) << "the mailbox is read again";
        }
        Step(2);
        // A lost or unreadable read was still handled: the mailbox read again says it is read.
        const int opened = accepted == "refused" ? 0 : 1;
        EXPECT_EQ(Find(5003)->is_opened, opened);
        EXPECT_EQ(Find(5003)->list_item->GetComponent<MailItemScript>()->newShown, opened == 0);
        EXPECT_TRUE(box->detailOpen) << "the mail is shown whatever the read's answer";
        const std::vector<std::string> told = accepted == "accepted" ? std::vector<std::string>{}
                                              : accepted == "refused"
                                                  ? std::vector<std::string>{"POPUP_ERROR"}
                                                  : std::vector<std::string>{"NETWORK_ERROR"};
        EXPECT_EQ(popups, told);
        Tap("TopGUI/Mail/BlackBG");
        EXPECT_FALSE(box->detailOpen);
        // A read mail sends no second read.
        if (opened == 1) {
            const std::size_t before = sent.size();
            TapRow(5003);
            Step(5);
            EXPECT_TRUE(Since(before).empty());
            Tap("TopGUI/Mail/GuildBtns/Close_Btn");
        }
        box->mailList.clear();
    }
}

// Receiving one mail or all of them, through their buttons, on each road: granted and shown once
// when accepted; a refusal says so and changes nothing; a reply that was lost or could not be read
// tells the player, reads the mailbox and what a receipt grants again, and shows what the server
// holds (the gifts of the mails it no longer lists as granted, as the accepted receipt shows them),
// with the buttons free again.
TEST_F(MailboxTest, EveryRoadOfAReceiptThroughItsButton) {
    struct Receipt {
        const char* name;
        std::string path;
        bool all;
    };
    for (const Receipt& receipt : {Receipt{"one mail", "api/Mail/GetMailGiftEX", false},
                                   Receipt{"every mail", "api/Mail/GetMailGiftALLEX", true}}) {
        std::vector<RewardItemInfo> grantedItems;  // as the accepted road shows them
        std::vector<int> grantedPieces;
        for (const Road& road : Roads(receipt.path)) {
            SCOPED_TRACE(std::string(receipt.name) + ", " + road.name);
            boot_test::DevServerProcess server(road.args);
            Open(server);
            popups.clear();
            rewardShowings = updates = reloads = 0;
            if (receipt.all) {
                Tap("GetAllBtn");
                EXPECT_TRUE(box->confirmOpen);
                Tap("TopGUI/popup/OKBtn");
            } else {
                TapRow(5001);
                ASSERT_TRUE(Ended("api/Mail/ReadMailEX"));
                Step(2);
                popups.clear();  // the read's own road is the test above
                Tap("TopGUI/Mail/NormalBtns/Btn");
            }
            const std::size_t asked = sent.size();
            EXPECT_TRUE(box->Busy());
            Tap(receipt.all ? "GetAllBtn" : "TopGUI/Mail/NormalBtns/Btn");  // nothing more while on its way
            ASSERT_TRUE(StepUntil([this] { return !box->Busy(); }));
            const std::string name = road.name;
            const bool lost = name == "lost" || name == "unreadable";
            if (lost) {
                ASSERT_TRUE(Ended("api/Mail/GetMailEX")) << "the mailbox is read again";
            }
            Step(3);
            EXPECT_EQ(std::count(sent.begin(), sent.end(), receipt.path), 1) << "sent once";
            if (name == "accepted") {
                EXPECT_EQ(rewardShowings, 1);
                grantedItems = shownItems;
                grantedPieces = shownPieces;
                EXPECT_FALSE(grantedItems.empty());
                EXPECT_TRUE(popups.empty());
                EXPECT_EQ(updates, 1);
                const std::vector<int> left = Uids();
                EXPECT_EQ(std::count(left.begin(), left.end(), 5001), 0) << "received";
            } else if (name == "refused") {
                EXPECT_EQ(popups, std::vector<std::string>{"POPUP_ERROR"});
                EXPECT_EQ(rewardShowings, 0);
                EXPECT_EQ(updates, 0) << "nothing changed";
                EXPECT_EQ(Uids(), (std::vector<int>{5001, 5002, 5003, 5004}));
                const std::vector<std::string> after = Since(asked);
                EXPECT_EQ(std::count(after.begin(), after.end(), "api/Mail/GetMailEX"), 0)
                    << "no need to read again";
            } else {
                EXPECT_EQ(popups, std::vector<std::string>{"NETWORK_ERROR"});
                EXPECT_EQ(rewardShowings, 1) << "what the read says was granted";
                EXPECT_EQ(shownItems, grantedItems);
                EXPECT_EQ(shownPieces, grantedPieces);
                EXPECT_EQ(updates, 1) << "the player data is read again";
                EXPECT_EQ(reloads, 1) << "and the equipment";
                // The server did the receipt and lost its word: the mailbox read again shows it done.
                EXPECT_EQ(Uids(), receipt.all ? std::vector<int>{5002} : (std::vector<int>{5002, 5003, 5004}))
                    << "what the mailbox read says";
                EXPECT_FALSE(box->detailOpen);
            }
            // The buttons work again.
            auto* all =
                engine::kit::Child(box->gameObject(), "GetAllBtn")->GetComponent<engine::UIEventListener>();
            EXPECT_TRUE(all->enabled());
            box->mailList.clear();
            box->OffMail();
        }
    }
}

TEST_F(MailboxTest, ReceivingOneMailGrantsItsGiftsOnceAndShowsThem) {
    boot_test::DevServerProcess accepted;
    Open(accepted);
    // The detail panel shows the mail's gifts: the two item gifts and the piece of its attachments.
    Press(5001);
    engine::GameObject* grid = engine::kit::Child(box->gameObject(), "TopGUI/Mail/GiftScroll/Grid");
    ASSERT_NE(grid, nullptr);
    std::vector<std::string> shownGifts;
    for (engine::Transform* child : grid->transform()->children()) {
        if (!child->gameObject()->activeSelf())
            continue;
        auto* widget = child->gameObject()->GetComponent<RewardItemCtr>();
        ASSERT_NE(widget, nullptr);
        shownGifts.push_back(widget->p_equip_shown
                                 ? "piece " + std::to_string(widget->p_equip_shown->equip_uid)
                                 : "item " + std::to_string(widget->item_info.item_id) + " x" +
                                       std::to_string(widget->item_info.count));
    }
    EXPECT_EQ(shownGifts, (std::vector<std::string>{"item 10001 x100", "item 10001 x50", "piece 7101"}));
    EXPECT_TRUE(box->giftsCentred);
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "OffMail") << "the back key closes the detail panel";
    // Another mail's panel shows no gifts of the first.
    box->OffMail();
    for (const BackAction& action : scenes->BackButtonList)
        EXPECT_NE(action.name, "OffMail");
    Press(5002);
    for (engine::Transform* child : grid->transform()->children())
        EXPECT_FALSE(child->gameObject()->activeSelf());
    box->OffMail();

    // Accepted: one entry per item id with the counts summed, the piece from the attachments known
    // before the receipt, the mail gone from the list.
    Press(5001);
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
    ASSERT_TRUE(Ended("api/Mail/GetMailGiftEX", 2));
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
        {{1, 1, 1}, 3, false},                        // strict: three pieces need more than three places
        {{1, 1, 1}, 4, true},     {{0, 0}, 0, true},  // items only: no check
        {{2, 2}, 2, false},       {{2, 2}, 3, true},
        {{1, 2}, 2, false},  // the kinds go into one bag: two pieces need more than two places
        {{1, 1, 2, 2}, 4, false}, {{1, 1, 2, 2}, 5, true},
        {{0, 1, 0, 2}, 3, true},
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
