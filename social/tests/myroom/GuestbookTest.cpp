// The guestbook: the checks a typed line must pass, who may write where (the owner's black-list
// answer decides for a visitor), the line sent being the line checked, and the write and delete on
// their four roads through the window's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "social/chat/FriendDataManager.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/MyRoomBoardItemScript.h"
#include "social/myroom/windows/PF_MyRoomChatCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

enum class Road { Accepted, Refused, Lost, Unreadable };

// Refusals of typed lines: the popup's text key, or "" for a line that is sent.
struct TextCase {
    const char* name;
    std::string text;
    const char* refusal;
};

TEST(GuestbookText, TypedLinesAreCheckedBeforeTheyAreSent) {
    const std::string fifty(50, 'a');
    const TextCase cases[] = {
        {"empty", "", "POPUP_INPUT_TXT"},
        {"fifty units", fifty, ""},
        {"fifty-one units", fifty + "b", "POPUP_50_OVER_ABOUT_ME"},
        {"a pair counts two units", std::string(49, 'a') + "\xF0\x9F\x98\x80", "POPUP_NOT_INPUT_TXT"},
        {"an astral letter counts two units", std::string(49, 'a') + "\xF0\x90\x80\x80", "POPUP_50_OVER_ABOUT_ME"},
        {"emoji", "hi \xF0\x9F\x90\xB1", "POPUP_NOT_INPUT_TXT"},
        {"replacement character", "hi \xEF\xBF\xBD", "POPUP_NOT_INPUT_TXT"},
        {"jamo before a bracket", "\xE3\x84\xB1]", "POPUP_NOT_INPUT_TXT"},
        {"jamo elsewhere", "\xE3\x84\xB1 ok ]", ""},
        {"hyphen before a bracket", "a-]", "POPUP_NOT_INPUT_TXT"},
        {"letters, syllables and punctuation", "Hello 안녕 [1] (ok)! ~@#", ""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(MyRoomBoardCtr::RefusalOf(c.text), c.refusal) << c.name;
    }
}

TEST(GuestbookText, StampsByTheirExactText) {
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프5", 0), "stamp_5");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프2", 0), "2_kor");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프2", 1), "2_eng");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프9", 0), "");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프5!", 0), "");
}

TEST(GuestbookText, APlainCellsTimeIsItsDateAndClockWithinADay) {
    const engine::DateTime now = *engine::DateTime::Parse("2027-01-02T15:30:00Z");
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-2), now), "2027-01-02 01:30:00") << "12-hour clock";
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-23.9), now), "2027-01-01 03:36:00");
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-24), now), "2027-01-01");
}

// The keys the visit window, the guestbook and its cells show, each with a row of the sample texts.
TEST(GuestbookText, EveryKeyTheWindowsShowHasATextRow) {
    std::ifstream in("assets/masterdata/sample.json", std::ios::binary);
    ASSERT_TRUE(in) << "run from the source root";
    const nlohmann::json sample = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& row : sample["r_translation"]) keys.insert(row["keyword"].get<std::string>());
    for (const char* key :
         {"MYROOM_NO_VISITOR", "MYROOM_NO_GUILD", "NONE_ONE_WORD", "BEFORE_LOGIN", "COMMON_DAY", "COMMON_HOUR",
          "COMMON_MINUTE", "COMMON_SECOND", "MYROOM_GUESTBOOK", "TEXT_INPUT", "BANNED_MESSAGE_TXT_01",
          "BANNED_MESSAGE_TXT_02", "POPUP_INPUT_TXT", "POPUP_NOT_INPUT_TXT", "POPUP_50_OVER_ABOUT_ME", "REMOVE_BLACK",
          "USER_BLACK", "BLACK_REMOVE_EXPLAIN", "BLACK_ADD_EXPLAIN", "BLACK_FULL", "NETWORK_ERROR", "MR_POPUP_MSG_6"}) {
        EXPECT_TRUE(keys.count(key)) << key << " has no text row";
    }
}

class GuestbookTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        server = std::make_unique<boot_test::DevServerProcess>();
        ASSERT_GT(server->port(), 0);
        Use(server.get());
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server.reset();
        RoomFixture::TearDown();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        return engine::GameObject::Create(name, parent->transform());
    }
    // The room with its guestbook window, as the scene lays it out.
    void OpenWithBoard() {
        BuildRoom();
        engine::GameObject* go = engine::GameObject::Create("Board");
        Child(go, "titleTxt")->AddComponent<engine::UILabel>();
        engine::GameObject* view = Child(go, "Scroll View");
        view->AddComponent<engine::UIScrollView>();
        engine::GameObject* table = Child(view, "Table");
        table->AddComponent<engine::UITable>();
        engine::GameObject* box = Child(go, "SendBox");
        engine::GameObject* input = Child(box, "Input");
        input->AddComponent<engine::UIInput>();
        Child(input, "strVal")->AddComponent<engine::UILabel>();
        Child(box, "buttonSend")->AddComponent<engine::UIButton>();
        Child(box, "buttonStamp")->AddComponent<engine::UIButton>();
        engine::GameObject* stamps = Child(go, "StampPage");
        Child(stamps, "3")->AddComponent<engine::UIButton>();
        engine::GameObject* notice = Child(go, "chatTxt");
        notice->AddComponent<engine::UILabel>();
        notice->SetActive(false);
        board = go->AddComponent<MyRoomBoardCtr>();
        scene->myRoomBoardWindow = board;
        scene->chatTxt = notice;
        scene->chatInput = board->inputTxt.get();
        ASSERT_TRUE(StepUntil([this] { return scene->sceneDone; }));
        board->init();
        Step();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const MyRoomChatMessage& m : scene->chatList) out.push_back(m.txt);
        return out;
    }
    bool Has(const std::string& line) const {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool Closed() const { return scene->chatTxt->activeSelf(); }
    // Enters another room and waits until it is shown.
    void Visit(int uid, int kind) {
        scene->LoadRoom(uid, kind);
        ASSERT_TRUE(StepUntil(
            [this] { return !MenuMain::isOpenSki && scene->visitLoadCount + scene->visitLoadFailed >= 2; }));
        if (auto close = std::exchange(closePopup, nullptr)) close();
        Step(40);
    }
    void Type(const std::string& text) { board->inputTxt->SetValue(text); }
    bool Press(const char* path) {
        auto* button = engine::FindChildComponent<engine::UIButton>(board->gameObject(), path);
        return button && button->Click();
    }

    std::unique_ptr<boot_test::DevServerProcess> server;
    MyRoomBoardCtr* board = nullptr;
};

TEST_F(GuestbookTest, TheOwnRoomShowsItsMessagesOldestFirstAndIsOpen) {
    OpenWithBoard();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"#스탬프5", "Lovely oven"}));
    ASSERT_EQ(board->chatObjList.size(), 2u);
    EXPECT_EQ(board->chatObjList[0]->name(), "401");
    EXPECT_FALSE(Closed());
    EXPECT_EQ(board->strVal->text(), "TEXT_INPUT");
}

// Who may write in another player's room: only a guild member's visit the owner's check allowed. A
// check that was refused, lost or unreadable keeps the guestbook closed.
TEST_F(GuestbookTest, AVisitorWritesOnlyWhereTheOwnersCheckAllowedIt) {
    struct Case {
        const char* name;
        int kind;
        const char* checkScenario;  // "": the check is accepted
        const char* notice;         // nullptr: open
    } cases[] = {
        {"guild member, allowed", TestManager::kGuildVisit, "", nullptr},
        {"recommended room", 0, "", "BANNED_MESSAGE_TXT_02"},
        {"guild member, blocked", TestManager::kGuildVisit, "myroom_check_refused", "BANNED_MESSAGE_TXT_01"},
        {"guild member, unreadable check", TestManager::kGuildVisit, "myroom_check_unreadable",
         "BANNED_MESSAGE_TXT_01"},
    };
    OpenWithBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario(*server, c.checkScenario);
        Visit(9001, c.kind);
        EXPECT_TRUE(Has("Welcome to my room"));
        EXPECT_EQ(Closed(), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(scene->chatTxt->GetComponent<engine::UILabel>()->text(), c.notice);
        }
        Scenario(*server, "");
    }
}

TEST_F(GuestbookTest, ALostCheckKeepsAVisitorsGuestbookClosed) {
    OpenWithBoard();
    Visit(9001, TestManager::kGuildVisit);
    ASSERT_FALSE(Closed());
    // The list itself is held; only the check is not answered.
    scene->chatList.clear();
    Use(nullptr);
    engine::Routine make = scene->CoMakeChatList();
    scene->StartCoroutine(std::move(make));
    ASSERT_TRUE(StepUntil([this] { return Count("api/MyRoom/CheckBlackListEX") >= 1 && Closed(); }));
    EXPECT_TRUE(scene->chatBlocked);
}

TEST_F(GuestbookTest, TheLineSentIsTheLineChecked) {
    OpenWithBoard();
    // The room's other input holds something the checks never saw.
    engine::GameObject* other = engine::GameObject::Create("OtherInput");
    scene->chatInput = other->AddComponent<engine::UIInput>();
    scene->chatInput->SetValue("\xF0\x9F\x90\xB1 unchecked");
    paths.clear();
    Type("Checked line");
    ASSERT_TRUE(Press("SendBox/buttonSend"));
    ASSERT_TRUE(StepUntil([this] { return !board->sending; }));
    EXPECT_TRUE(Has("Checked line"));
    EXPECT_FALSE(Has("\xF0\x9F\x90\xB1 unchecked"));
}

TEST_F(GuestbookTest, ARefusedLineStaysInTheInputAndIsNotSent) {
    OpenWithBoard();
    paths.clear();
    Type("a-]");
    EXPECT_TRUE(Press("SendBox/buttonSend"));
    Step(30);
    EXPECT_EQ(Count("api/MyRoom/SetMyRoomChatEX"), 0);
    EXPECT_EQ(board->inputTxt->value(), "a-]");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "POPUP_NOT_INPUT_TXT"), texts.end());
}

TEST_F(GuestbookTest, WritingOnItsFourRoads) {
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::Accepted, "accepted"}, {Road::Refused, "refused"}, {Road::Lost, "lost"},
                 {Road::Unreadable, "unreadable"}};
    OpenWithBoard();
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        const std::string line = std::string("Line ") + r.name;
        Use(r.road == Road::Lost ? nullptr : server.get());
        Scenario(*server, r.road == Road::Refused      ? "myroom_refused"
                          : r.road == Road::Unreadable ? "myroom_write_unreadable"
                                                       : "");
        paths.clear();
        Type(line);
        ASSERT_TRUE(Press("SendBox/buttonSend"));
        Press("SendBox/buttonSend");  // a second touch while the first is on its way
        ASSERT_TRUE(StepUntil([this] { return !board->sending; }));
        EXPECT_EQ(Count("api/MyRoom/SetMyRoomChatEX"), 1) << "written once";
        EXPECT_EQ(Has(line), r.road == Road::Accepted) << "the list shows what the server kept";
        EXPECT_EQ(board->inputTxt->value(), "");
        EXPECT_TRUE(board->gameObject()->activeSelf()) << "the window stays open, not waiting";
    }
    Use(server.get());
    Scenario(*server, "");
}

TEST_F(GuestbookTest, AStampIsSentAsItsMarker) {
    OpenWithBoard();
    board->OpenStampPage();
    ASSERT_TRUE(board->stampPage->activeSelf());
    ASSERT_TRUE(engine::FindChildComponent<engine::UIButton>(board->stampPage.get(), "3")->Click());
    ASSERT_TRUE(StepUntil([this] { return !board->sending && Has("#스탬프3"); }));
    EXPECT_FALSE(board->stampPage->activeSelf());
}

TEST_F(GuestbookTest, ADeleteReloadsOnlyWhenTheServerTookTheLineOut) {
    OpenWithBoard();
    Type("To be deleted");
    ASSERT_TRUE(Press("SendBox/buttonSend"));
    ASSERT_TRUE(StepUntil([this] { return !board->sending && Has("To be deleted"); }));
    const struct {
        Road road;
        const char* scenario;
    } roads[] = {{Road::Refused, "myroom_refused"}, {Road::Lost, ""}, {Road::Unreadable, "myroom_delete_unreadable"},
                 {Road::Accepted, ""}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.scenario);
        Use(r.road == Road::Lost ? nullptr : server.get());
        Scenario(*server, r.scenario);
        paths.clear();
        PF_MyRoomChatCtr* cell = board->chatObjList.back()->GetComponent<PF_MyRoomChatCtr>();
        ASSERT_EQ(cell->message.txt, "To be deleted");
        cell->OnDeleteClick();
        ASSERT_TRUE(StepUntil([this] { return Count("api/MyRoom/DelMyRoomChatEX") == 1; }));
        if (r.road == Road::Accepted) {
            EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/GetMyRoomChatEX") == 1; }));
        } else {
            Step(30);
            EXPECT_EQ(Count("api/MyRoom/GetMyRoomChatEX"), 0);
        }
        EXPECT_EQ(Has("To be deleted"), r.road != Road::Accepted);
    }
}

// A message's black-list button: a full list refuses before anything is sent, otherwise the player
// is asked, and an accepted add reads the guestbook again.
TEST_F(GuestbookTest, TheBlackListButtonOfAnotherPlayersMessage) {
    FriendHooks hooks = FriendDataManager::Hooks();
    FriendDataManager::Hooks().playerUid = [] { return kPlayer; };
    OpenWithBoard();
    PF_MyRoomChatCtr* cell = board->chatObjList[1]->GetComponent<PF_MyRoomChatCtr>();
    ASSERT_EQ(cell->message.puid, 9002);
    FriendDataManager* friends = FriendDataManager::Ins();
    std::string asked;
    MyRoomEnvironment::Ins().yesNoPopup = [&asked](const std::string& text, std::function<void(bool, bool)> answer) {
        asked = text;
        answer(true, false);
    };
    const struct {
        size_t held;
        bool asks;
    } cases[] = {{51, false}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        friends->p_black_list.assign(c.held, p_black_list{});
        asked.clear();
        texts.clear();
        paths.clear();
        cell = board->chatObjList[1]->GetComponent<PF_MyRoomChatCtr>();
        cell->OnBlackClick();
        EXPECT_EQ(!asked.empty(), c.asks);
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "BLACK_FULL") != texts.end(), !c.asks);
        if (c.asks) {
            EXPECT_EQ(asked, "Mara\nBLACK_ADD_EXPLAIN");
            EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/GetMyRoomChatEX") == 1; }));
            EXPECT_EQ(Count("api/Chat/AddBlackListEx"), 1);
        } else {
            Step(10);
            EXPECT_EQ(Count("api/Chat/AddBlackListEx"), 0);
        }
    }
    FriendDataManager::Hooks() = hooks;
    friends->p_black_list.clear();
}

}  // namespace
