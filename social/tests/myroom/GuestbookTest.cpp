// The guestbook: the checks a typed line must pass, who may write where (the owner's black-list
// answer decides for a visitor), the line sent being the line checked, and the write and delete on
// their four roads through the window's buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/chat/FriendDataManager.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/MyRoomBoardItemScript.h"
#include "social/myroom/windows/PF_MyRoomChatCtr.h"
#include "social/profile/pf_OthersProfile_Ctr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// Refusals of typed lines: the popup's text key, or "" for a line that is sent.
struct TextCase {
    const char* name;
    // UTF-8 text; the length limit counts UTF-16 units, so a character outside the basic plane
    // counts as two.
    std::string text;
    const char* refusal;
};

// The forbidden characters are looked for before the length: 49 letters and an emoji make 51
// units, yet the refusal names the character. The same length with an allowed letter outside the
// basic plane is refused for its length.
TEST(GuestbookText, TypedLinesAreCheckedBeforeTheyAreSent) {
    const std::string fifty(50, 'a');
    const TextCase cases[] = {
        {"empty", "", "POPUP_INPUT_TXT"},
        {"fifty units", fifty, ""},
        {"fifty-one units", fifty + "b", "POPUP_50_OVER_ABOUT_ME"},
        {"a pair counts two units", std::string(49, 'a') + "\xF0\x9F\x98\x80", "POPUP_NOT_INPUT_TXT"},
        {"an astral letter counts two units", std::string(49, 'a') + "\xF0\x90\x80\x80",
         "POPUP_50_OVER_ABOUT_ME"},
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

// The second argument picks the language variant of stamp 2. An unknown number or one extra
// character gives an empty name, so the text is no stamp.
TEST(GuestbookText, StampsByTheirExactText) {
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프5", 0), "stamp_5");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프2", 0), "2_kor");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프2", 1), "2_eng");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프9", 0), "");
    EXPECT_EQ(PF_MyRoomChatCtr::StampSprite("#스탬프5!", 0), "");
}

// Two hours before 15:30 is 13:30, shown as 01:30 with no morning or afternoon mark. At exactly 24
// hours the clock is dropped and just the date remains.
TEST(GuestbookText, APlainCellsTimeIsItsDateAndClockWithinADay) {
    const engine::DateTime now = *engine::DateTime::Parse("2027-01-02T15:30:00Z");
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-2), now), "2027-01-02 01:30:00")
        << "12-hour clock";
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-23.9), now), "2027-01-01 03:36:00");
    EXPECT_EQ(MyRoomBoardItemScript::TimeText(now.AddHours(-24), now), "2027-01-01");
}

// The keys the visit window, the guestbook and its cells show, each with a row of the sample texts.
TEST(GuestbookText, EveryKeyTheWindowsShowHasATextRow) {
    // The path is relative, so the test depends on the directory it is started from.
    std::ifstream in("assets/masterdata/sample.json", std::ios::binary);
    ASSERT_TRUE(in) << "run from the source root";
    const nlohmann::json sample = nlohmann::json::parse(in);
    std::set<std::string> keys;
    for (const auto& row : sample["r_translation"])
        keys.insert(row["keyword"].get<std::string>());
    for (const char* key :
         {"MYROOM_NO_VISITOR", "MYROOM_NO_GUILD",      "NONE_ONE_WORD",          "BEFORE_LOGIN",
          "COMMON_DAY",        "COMMON_HOUR",          "COMMON_MINUTE",          "COMMON_SECOND",
          "MYROOM_GUESTBOOK",  "TEXT_INPUT",           "BANNED_MESSAGE_TXT_01",  "BANNED_MESSAGE_TXT_02",
          "POPUP_INPUT_TXT",   "POPUP_NOT_INPUT_TXT",  "POPUP_50_OVER_ABOUT_ME", "REMOVE_BLACK",
          "USER_BLACK",        "BLACK_REMOVE_EXPLAIN", "BLACK_ADD_EXPLAIN",      "BLACK_FULL",
          "NETWORK_ERROR",     "MR_POPUP_MSG_6"}) {
        EXPECT_TRUE(keys.count(key)) << key << " has no text row";
    }
}

// Runs the guestbook against a development server process of its own, so lines written or deleted
// in one test do not reach the next. Tests choose the server's answers with Scenario and lose
// requests with Use(nullptr).
class GuestbookTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        server = std::make_unique<boot_test::DevServerProcess>();
        // Without a port there is nothing to send requests to, so the setup stops here.
        ASSERT_GT(server->port(), 0);
        Use(server.get());
    }
    void TearDown() override {
        // Requests still on their way are aborted before the server goes, and both before the room
        // is torn down, so no late answer reaches objects that are gone.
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
        engine::GameObject* anchor = engine::GameObject::Create("AnchorCenter");
        engine::GameObject* go = Child(anchor, "Board");
        Child(go, "titleTxt")->AddComponent<engine::UILabel>();
        engine::GameObject* view = Child(go, "Scroll View");
        view->AddComponent<engine::UIPanel>();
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
        // The notice starts hidden because Closed reads its active flag as the sign of a closed
        // guestbook.
        notice->SetActive(false);
        board = go->AddComponent<MyRoomBoardCtr>();
        scene->myRoomBoardWindow = board;
        scene->chatTxt = notice;
        // The scene and the window share one input here, as long as a test does not give the scene
        // another.
        scene->chatInput = board->inputTxt.get();
        ASSERT_TRUE(StepUntil([this] { return scene->sceneDone; }));
        board->init();
        Step();
    }
    // The messages the scene holds, in list order; the shown cells are not consulted.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const MyRoomChatMessage& m : scene->chatList)
            out.push_back(m.txt);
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
        // Takes the callback out of the member before calling it, so it runs once even if closing
        // the popup sets a new one.
        if (auto close = std::exchange(closePopup, nullptr))
            close();
        Step(40);
    }
    void Type(const std::string& text) { board->inputTxt->SetValue(text); }
    bool Press(const char* path) { return PressAt(board->gameObject(), path); }

    // The cell of the message with that text, and a part of its shown layout.
    PF_MyRoomChatCtr* Cell(const std::string& txt) const {
        for (const engine::Ref<engine::GameObject>& cell : board->chatObjList) {
            auto* ctr = cell.get() ? cell->GetComponent<PF_MyRoomChatCtr>() : nullptr;
            if (ctr && ctr->message.txt == txt)
                return ctr;
        }
        return nullptr;
    }
    // A cell has one layout for the player's own messages and one for those of others; the press
    // goes to the one that is shown.
    static bool PressIn(PF_MyRoomChatCtr* cell, const char* path) {
        engine::GameObject* layout =
            cell->myLayout->activeSelf() ? cell->myLayout.get() : cell->otherLayout.get();
        return PressAt(layout, path);
    }
    // Reads the other players' layout, whichever one is shown. For a button it gives the normal
    // picture, which does not change while the button is pressed; a missing part gives an empty
    // name.
    static std::string SpriteIn(PF_MyRoomChatCtr* cell, const char* path) {
        if (auto* button = engine::kit::Widget<engine::UIButton>(cell->otherLayout.get(), path)) {
            return button->normalSprite;
        }
        auto* sprite = engine::kit::Widget<engine::UISprite>(cell->otherLayout.get(), path);
        return sprite ? sprite->spriteName() : "";
    }
    // Touches another player's message and waits for its profile lookup to end.
    void TouchAndWait(PF_MyRoomChatCtr* cell) {
        ASSERT_TRUE(PressIn(cell, "ChatBackSprite"));
        PressIn(cell, "ChatBackSprite");  // a second touch while the lookup is on its way
        ASSERT_TRUE(StepUntil([this] { return Count("api/Chat/Get_p_chat_infoEx") >= 1; }));
        ASSERT_TRUE(StepUntil([cell] { return !cell->profileLoading; }));
        Step(2);
    }
    // Returns once the line is in the scene's list, so the sending is over as well; a cell fetched
    // before this call may be out of date.
    void WriteOwnLine(const std::string& line) {
        Type(line);
        ASSERT_TRUE(Press("SendBox/buttonSend"));
        ASSERT_TRUE(StepUntil([this, line] { return !board->sending && Has(line); }));
    }

    std::unique_ptr<boot_test::DevServerProcess> server;
    // Set by OpenWithBoard and null before it; the game object owns the component.
    MyRoomBoardCtr* board = nullptr;
};

// Hooks of the cell set for one test.
struct CellHooksScope {
    // The member is initialised before the constructor's body runs, so it holds the hooks as they
    // were before this scope replaced them.
    PF_MyRoomChatCtr::CellHooks saved = PF_MyRoomChatCtr::Hooks();
    int blackLists = 0, topChatsClosed = 0;
    // The viewerRoom value is what the cells get when they ask whether the viewer's own room is
    // open. The other two hooks count calls and capture this, so the scope must not be copied or
    // moved while they are set.
    explicit CellHooksScope(int viewerRoom) {
        PF_MyRoomChatCtr::Hooks().viewerRoomOpen = [viewerRoom] { return viewerRoom; };
        PF_MyRoomChatCtr::Hooks().showBlackList = [this] { ++blackLists; };
        PF_MyRoomChatCtr::Hooks().closeTopChat = [this] { ++topChatsClosed; };
    }
    // Puts the old hooks back even when a failed ASSERT ends the test early; otherwise the lambdas
    // would keep pointing at a dead scope.
    ~CellHooksScope() { PF_MyRoomChatCtr::Hooks() = saved; }
};

// The own guestbook needs no permission: both messages are listed, each with a cell, and the
// notice stays hidden.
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
        // The answer must be chosen before the visit, since entering the room is what sends the
        // check.
        Scenario(*server, c.checkScenario);
        Visit(9001, c.kind);
        // A closed guestbook can still be read: the messages are listed in all the cases.
        EXPECT_TRUE(Has("Welcome to my room"));
        EXPECT_EQ(Closed(), c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(scene->chatTxt->GetComponent<engine::UILabel>()->text(), c.notice);
        }
        Scenario(*server, "");
    }
}

// The visit first leaves the guestbook open, so the closing seen later comes from the lost check
// and not from an earlier state.
TEST_F(GuestbookTest, ALostCheckKeepsAVisitorsGuestbookClosed) {
    OpenWithBoard();
    Visit(9001, TestManager::kGuildVisit);
    ASSERT_FALSE(Closed());
    // The list itself is held; only the check is not answered.
    scene->chatList.clear();
    Use(nullptr);
    // Starts the scene's own list routine again without a new visit, now that requests go nowhere.
    engine::Routine make = scene->CoMakeChatList();
    scene->StartCoroutine(std::move(make));
    ASSERT_TRUE(StepUntil([this] { return Count("api/MyRoom/CheckBlackListEX") >= 1 && Closed(); }));
    EXPECT_TRUE(scene->chatBlocked);
}

TEST_F(GuestbookTest, TheLineSentIsTheLineChecked) {
    OpenWithBoard();
    // The room's other input holds something the checks never saw.
    engine::GameObject* other = engine::GameObject::Create("OtherInput");
    // From here the scene's input and the window's differ, so a write that took its text from the
    // scene would send the unchecked emoji line.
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
    // Leaves time for a request to show up in the count before its absence is checked.
    Step(30);
    EXPECT_EQ(Count("api/MyRoom/SetMyRoomChatEX"), 0);
    // The refused text stays for the player to correct, unlike a line that was sent, whose input
    // is emptied whatever the answer.
    EXPECT_EQ(board->inputTxt->value(), "a-]");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "POPUP_NOT_INPUT_TXT"), texts.end());
}

// One write for each way a request can end. The input is emptied and sending ends on all four, but
// the line appears in the list on the accepted road alone.
TEST_F(GuestbookTest, WritingOnItsFourRoads) {
    const struct {
        Road road;
        const char* name;
    } roads[] = {{Road::Accepted, "accepted"},
                 {Road::Refused, "refused"},
                 {Road::Lost, "lost"},
                 {Road::Unreadable, "unreadable"}};
    OpenWithBoard();
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        const std::string line = std::string("Line ") + r.name;
        // Use(nullptr) makes the request get lost; the scenario below shapes the answer when there
        // is a server.
        Use(r.road == Road::Lost ? nullptr : server.get());
        Scenario(*server, r.road == Road::Refused      ? "myroom_refused"
                          : r.road == Road::Unreadable ? "myroom_write_unreadable"
                                                       : "");
        // The count of writes below is for this road alone.
        paths.clear();
        Type(line);
        ASSERT_TRUE(Press("SendBox/buttonSend"));
        // The result is not checked here: what matters is that two touches lead to one request.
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

// The button named 3 sends the text #스탬프3, and the page closes by itself once a stamp is chosen.
TEST_F(GuestbookTest, AStampIsSentAsItsMarker) {
    OpenWithBoard();
    board->OpenStampPage();
    ASSERT_TRUE(board->stampPage->activeSelf());
    ASSERT_TRUE(engine::kit::Widget<engine::UIButton>(board->stampPage.get(), "3")->Click());
    ASSERT_TRUE(StepUntil([this] { return !board->sending && Has("#스탬프3"); }));
    EXPECT_FALSE(board->stampPage->activeSelf());
}

// The accepted delete has to come last, because the three roads before it need the line still to
// be there.
TEST_F(GuestbookTest, ADeleteReloadsOnlyWhenTheServerTookTheLineOut) {
    OpenWithBoard();
    Type("To be deleted");
    ASSERT_TRUE(Press("SendBox/buttonSend"));
    ASSERT_TRUE(StepUntil([this] { return !board->sending && Has("To be deleted"); }));
    const struct {
        Road road;
        const char* scenario;
    } roads[] = {{Road::Refused, "myroom_refused"},
                 {Road::Lost, ""},
                 {Road::Unreadable, "myroom_delete_unreadable"},
                 {Road::Accepted, ""}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.scenario);
        Use(r.road == Road::Lost ? nullptr : server.get());
        Scenario(*server, r.scenario);
        paths.clear();
        // Messages are listed oldest first, so the line just written is in the last cell. The cell
        // is fetched anew for each road, and the ASSERT below makes sure it is the right one
        // before anything is deleted.
        PF_MyRoomChatCtr* cell = board->chatObjList.back()->GetComponent<PF_MyRoomChatCtr>();
        ASSERT_EQ(cell->message.txt, "To be deleted");
        cell->OnDeleteClick();
        ASSERT_TRUE(StepUntil([this] { return Count("api/MyRoom/DelMyRoomChatEX") == 1; }));
        if (r.road == Road::Accepted) {
            EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/GetMyRoomChatEX") == 1; }));
        } else {
            // Waits long enough for a reload to be noticed, then shows there was none: without the
            // server's yes the list stays as it is.
            Step(30);
            EXPECT_EQ(Count("api/MyRoom/GetMyRoomChatEX"), 0);
        }
        EXPECT_EQ(Has("To be deleted"), r.road != Road::Accepted);
    }
}

// A message's black-list button: a full list refuses before anything is sent, otherwise the player
// is asked, and an accepted add reads the guestbook again.
TEST_F(GuestbookTest, TheBlackListButtonOfAnotherPlayersMessage) {
    // Keeps a copy of the shared hooks, which are put back at the end of the test.
    FriendHooks hooks = FriendDataManager::Hooks();
    FriendDataManager::Hooks().playerUid = [] { return kPlayer; };
    OpenWithBoard();
    PF_MyRoomChatCtr* cell = board->chatObjList[1]->GetComponent<PF_MyRoomChatCtr>();
    ASSERT_EQ(cell->message.puid, 9002);
    FriendDataManager* friends = FriendDataManager::Ins();
    std::string asked;
    // Answers yes at once and keeps the question, so an empty text means the player was not asked.
    MyRoomEnvironment::Ins().yesNoPopup = [&asked](const std::string& text,
                                                   std::function<void(bool, bool)> answer) {
        asked = text;
        answer(true, false);
    };
    // The list counts as full above 50 entries: with 51 the refusal comes at once, with 50 the
    // player is still asked and the add is sent.
    const struct {
        size_t held;
        bool asks;
    } cases[] = {{51, false}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        // Blank entries are enough, as the number held is what the cases vary.
        friends->p_black_list.assign(c.held, p_black_list{});
        asked.clear();
        texts.clear();
        paths.clear();
        cell = board->chatObjList[1]->GetComponent<PF_MyRoomChatCtr>();
        cell->OnBlackClick();
        EXPECT_EQ(!asked.empty(), c.asks);
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "BLACK_FULL") != texts.end(), !c.asks);
        if (c.asks) {
            // The question is the writer's name, a line break and the explanation. No translation
            // is applied, so the text key itself appears.
            EXPECT_EQ(asked, "Mara\nBLACK_ADD_EXPLAIN");
            EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/GetMyRoomChatEX") == 1; }));
            EXPECT_EQ(Count("api/Chat/AddBlackListEx"), 1);
        } else {
            Step(10);
            EXPECT_EQ(Count("api/Chat/AddBlackListEx"), 0);
        }
    }
    FriendDataManager::Hooks() = hooks;
    // The friend manager is shared beyond this test, so its list is emptied again.
    friends->p_black_list.clear();
}

// Another player's message: its profile popup opens only once the writer's record is in, and a
// lookup that found nothing, was lost or unreadable opens nothing and says the profile could not be
// loaded. One lookup per touch on its way.
TEST_F(GuestbookTest, TheWritersProfilePopupOnItsRoads) {
    const struct {
        const char* name;
        Road road;
        const char* scenario;
    } roads[] = {{"no record", Road::Refused, "myroom_writer_none"},
                 {"lost", Road::Lost, ""},
                 {"unreadable", Road::Unreadable, "myroom_writer_unreadable"},
                 {"accepted", Road::Accepted, "myroom_writer"},
                 {"the plain lookup", Road::Accepted, ""}};
    CellHooksScope hooks(1);
    OpenWithBoard();
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        // Fetched again for each road instead of being kept across them.
        PF_MyRoomChatCtr* cell = Cell("Lovely oven");
        ASSERT_NE(cell, nullptr);
        ASSERT_FALSE(cell->profilePopup->activeSelf());
        Use(r.road == Road::Lost ? nullptr : server.get());
        Scenario(*server, r.scenario);
        paths.clear();
        texts.clear();
        TouchAndWait(cell);
        EXPECT_EQ(Count("api/Chat/Get_p_chat_infoEx"), 1);
        // The popup and the stored record go together: the popup opens on the roads where
        // writerProfile has a value.
        EXPECT_EQ(cell->profilePopup->activeSelf(), r.road == Road::Accepted);
        EXPECT_EQ(cell->writerProfile.has_value(), r.road == Road::Accepted);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "OTHER_PROFILE_LOAD_FAIL"),
                  r.road == Road::Accepted ? 0 : 1)
            << "a lookup that cannot be read says so";
        if (r.road == Road::Accepted) {
            // The writer is named as the writer is, whichever fixture answered the lookup.
            EXPECT_EQ(cell->writerProfile->player_nickName, "Mara");
            // The two fixtures differ in the unit count: 12 under the myroom_writer scenario, 8
            // from the plain lookup, whose scenario is the empty text.
            EXPECT_EQ(cell->writerProfile->unit_count, *r.scenario ? 12 : 8);
            // The _b ending marks the picture of a button that cannot be used: this writer's room
            // can be entered, but the guild button is off.
            EXPECT_EQ(SpriteIn(cell, "Profile/buttonMyRoom"), "profile_btn_1");
            EXPECT_EQ(SpriteIn(cell, "Profile/buttonGuild"), "profile_btn_1_b");
            EXPECT_EQ(
                engine::kit::Widget<engine::UILabel>(cell->otherLayout.get(), "Profile/buttonBlack/Label")
                    ->text(),
                "USER_BLACK");
            ASSERT_TRUE(PressIn(cell, "Profile/buttonClose"));
            EXPECT_FALSE(cell->profilePopup->activeSelf());
        }
    }
    Use(server.get());
    Scenario(*server, "");
}

// The room button enters the writer's room only where both rooms are open; entering is a visit.
TEST_F(GuestbookTest, TheRoomButtonEntersTheWritersRoomWhereBothRoomsAreOpen) {
    const struct {
        const char* name;
        const char* scenario;
        int viewerRoom;
        const char* picture;
        bool enters;
    } cases[] = {{"the writer's room closed", "myroom_writer_closed", 1, "profile_btn_1_b", false},
                 {"the viewer's room closed", "myroom_writer", 0, "profile_btn_1_b", false},
                 {"both open", "myroom_writer", 1, "profile_btn_1", true}};
    OpenWithBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, which also sets the counter of closed chats back to zero.
        CellHooksScope hooks(c.viewerRoom);
        Scenario(*server, c.scenario);
        PF_MyRoomChatCtr* cell = Cell("Lovely oven");
        ASSERT_NE(cell, nullptr);
        paths.clear();
        TouchAndWait(cell);
        ASSERT_TRUE(cell->profilePopup->activeSelf());
        EXPECT_EQ(SpriteIn(cell, "Profile/buttonMyRoom"), c.picture);
        // The press itself succeeds even on a closed room's button; whether it did anything shows
        // in the visit request and the room number.
        ASSERT_TRUE(PressIn(cell, "Profile/buttonMyRoom"));
        if (c.enters) {
            EXPECT_TRUE(StepUntil([this] { return Count("api/MyRoom/SetVisitUserEX") == 1; }));
        } else {
            Step(20);
            EXPECT_EQ(Count("api/MyRoom/SetVisitUserEX"), 0);
        }
        EXPECT_EQ(scene->MyRoom, c.enters ? 9002 : kPlayer);
        EXPECT_EQ(hooks.topChatsClosed, c.enters ? 1 : 0);
        if (c.enters) {
            EXPECT_EQ(scene->f_nick, "Mara");
            // Kind 0 is the same kind as the recommended room above, which is a visit without the
            // right to write.
            EXPECT_EQ(scene->visitKind, 0);
        } else {
            EXPECT_TRUE(cell->profilePopup->activeSelf()) << "a closed room's button does nothing";
            ASSERT_TRUE(PressIn(cell, "Profile/buttonClose"));
        }
    }
    Scenario(*server, "");
}

// The full profile is the profile screens' popup, made once beside the guestbook for the writer.
TEST_F(GuestbookTest, TheProfileButtonOpensOneFullProfileOfTheWriter) {
    CellHooksScope hooks(1);
    OpenWithBoard();
    Scenario(*server, "myroom_writer");
    PF_MyRoomChatCtr* cell = Cell("Lovely oven");
    ASSERT_NE(cell, nullptr);
    TouchAndWait(cell);
    ASSERT_TRUE(PressIn(cell, "Profile/buttonProfile"));
    // The small popup gives way when the full profile opens.
    EXPECT_FALSE(cell->profilePopup->activeSelf());
    ASSERT_NE(cell->othersProfile.get(), nullptr);
    auto* profile = cell->othersProfile->GetComponent<pf_OthersProfile_Ctr>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->playerUid, 9002);
    engine::GameObject* anchor = engine::GameObject::Find("AnchorCenter");
    EXPECT_EQ(cell->othersProfile->transform()->parent(), anchor->transform());
    // A second touch while it is open makes no second one.
    TouchAndWait(cell);
    ASSERT_TRUE(PressIn(cell, "Profile/buttonProfile"));
    int made = 0;
    // Counts the profiles under the anchor, since a second one would appear there even if the cell
    // kept a single reference.
    for (engine::Transform* child : anchor->transform()->children()) {
        made += child->gameObject()->GetComponent<pf_OthersProfile_Ctr>() ? 1 : 0;
    }
    EXPECT_EQ(made, 1);
    Scenario(*server, "");
}

// The own message's black-list button shows the player's black list; nothing is asked or sent.
TEST_F(GuestbookTest, TheOwnMessagesBlackListButtonShowsTheList) {
    CellHooksScope hooks(1);
    OpenWithBoard();
    WriteOwnLine("Mine");
    PF_MyRoomChatCtr* cell = Cell("Mine");
    ASSERT_NE(cell, nullptr);
    paths.clear();
    ASSERT_TRUE(PressIn(cell, "ChatBackSprite"));
    EXPECT_TRUE(cell->profilePopup->activeSelf()) << "the own popup needs no lookup";
    EXPECT_EQ(Count("api/Chat/Get_p_chat_infoEx"), 0);
    bool asked = false;
    // Gives no answer and just notes that it was called, which would mean the wrong path was
    // taken.
    MyRoomEnvironment::Ins().yesNoPopup = [&asked](const std::string&, std::function<void(bool, bool)>) {
        asked = true;
    };
    ASSERT_TRUE(PressIn(cell, "Profile/buttonBlack"));
    Step(5);
    EXPECT_EQ(hooks.blackLists, 1);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(cell->profilePopup->activeSelf());
    EXPECT_EQ(Count("api/Chat/AddBlackListEx"), 0);
}

// The popup opens above or below its bubble by where the cell stands in the list.
TEST_F(GuestbookTest, TheProfilePopupStaysOnTheScreen) {
    const struct {
        bool own;
        float y;
        engine::Vector3 place;
    } cases[] = {{true, 200, {-225, 75, 0}},
                 {true, 201, {-225, -75, 0}},
                 {false, 510, {225, 230, 0}},
                 {false, 511, {225, -230, 0}}};
    CellHooksScope hooks(1);
    OpenWithBoard();
    Scenario(*server, "myroom_writer");
    WriteOwnLine("Mine");
    engine::GameObject* view = engine::GameObject::Find("Scroll View");
    // The cell's height and the scroll view's are added up. With the view at 100 and the cell at
    // c.y - 100 the sum is c.y, so code that forgot the view would choose the wrong side in the
    // 201 and 511 cases.
    view->transform()->SetLocalPosition({0, 100, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.own ? "own " : "other ") << c.y);
        PF_MyRoomChatCtr* cell = Cell(c.own ? "Mine" : "Lovely oven");
        ASSERT_NE(cell, nullptr);
        cell->transform()->SetLocalPosition({0, c.y - 100, 0});
        // TouchAndWait counts lookups, so those of earlier cases are cleared first.
        paths.clear();
        if (c.own) {
            ASSERT_TRUE(PressIn(cell, "ChatBackSprite"));
        } else {
            TouchAndWait(cell);
        }
        ASSERT_TRUE(cell->profilePopup->activeSelf());
        const engine::Vector3 at = cell->profilePopup->transform()->localPosition();
        EXPECT_EQ(at.x, c.place.x);
        EXPECT_EQ(at.y, c.place.y);
        // Closes the popup so that the next case opens it again and places it afresh.
        cell->ProfileListClose();
    }
    Scenario(*server, "");
}

// The press reaches the bubble, but while the list is being dragged it makes no sound, sends no
// lookup and opens no popup. After the release the same bubble works again.
TEST_F(GuestbookTest, ATouchThatEndsADragOfTheListOpensNothing) {
    CellHooksScope hooks(1);
    OpenWithBoard();
    Scenario(*server, "myroom_writer");
    PF_MyRoomChatCtr* cell = Cell("Lovely oven");
    ASSERT_NE(cell, nullptr);
    auto* scroll = engine::GameObject::Find("Scroll View")->GetComponent<engine::UIScrollView>();
    // A press followed by a drag is what puts the scroll view into its dragging state; the check
    // below makes sure it got there.
    scroll->Press(true);
    scroll->Drag();
    ASSERT_TRUE(scroll->isDragging());
    paths.clear();
    sounds.clear();
    ASSERT_TRUE(PressIn(cell, "ChatBackSprite"));
    Step(20);
    EXPECT_EQ(Count("api/Chat/Get_p_chat_infoEx"), 0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_FALSE(cell->profilePopup->activeSelf());
    scroll->Press(false);
    TouchAndWait(cell);
    EXPECT_TRUE(cell->profilePopup->activeSelf());
    Scenario(*server, "");
}

// The bubble follows its text: wide texts wrap and the bubble grows around them, narrow ones keep
// the bubble's own width.
TEST_F(GuestbookTest, TheBubbleFitsItsText) {
    OpenWithBoard();
    PF_MyRoomChatCtr* cell = Cell("Lovely oven");
    ASSERT_NE(cell, nullptr);
    auto* bubble = engine::kit::Widget<engine::UISprite>(cell->otherLayout.get(), "ChatBackSprite");
    auto* label = engine::kit::Widget<engine::UILabel>(cell->otherLayout.get(), "ChatBackSprite/Label");
    ASSERT_TRUE(bubble && label);
    // The bubble's width as the template makes it, before any text.
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyRoomChat"));
    ASSERT_TRUE(shape);
    // A fresh copy is measured because the cell in the list has already been fitted to its text.
    engine::GameObject* fresh = engine::Instantiate(*shape, nullptr, engine::Vector3::zero);
    const int templateWidth =
        engine::kit::Widget<engine::UISprite>(fresh, "OtherPlayer/ChatBackSprite")->width();
    ASSERT_GT(templateWidth, 0);
    MyRoomChatMessage message = cell->message;
    // The wide text comes first, so the narrow one also shows that a widened bubble returns to the
    // template's width.
    for (const std::string& text : {std::string(200, 'w'), std::string("Hi")}) {
        SCOPED_TRACE(text.size());
        message.txt = text;
        cell->SetItem(message, board->table.get());
        EXPECT_EQ(label->text(), text);
        EXPECT_LE(label->width(), PF_MyRoomChatCtr::kBubbleWrapWidth);
        if (text.size() > 100) {
            EXPECT_EQ(label->width(), PF_MyRoomChatCtr::kBubbleWrapWidth);
            // The bubble is 40 wider than a wrapped text and, for both texts, 50 higher than its
            // label.
            EXPECT_EQ(bubble->width(), PF_MyRoomChatCtr::kBubbleWrapWidth + 40);
        } else {
            EXPECT_EQ(bubble->width(), templateWidth) << "a narrow text keeps the bubble's width";
        }
        EXPECT_EQ(bubble->height(), label->height() + 50);
    }
}

// The writer's card art beside the bubble and in the popup.
TEST_F(GuestbookTest, TheWritersPortraitIsTheirCardArt) {
    OpenWithBoard();
    PF_MyRoomChatCtr* cell = Cell("Lovely oven");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(SpriteIn(cell, "SpriteUnit"), "111002_N");
    EXPECT_EQ(SpriteIn(cell, "Profile/SpriteUnit"), "111002_N");
    auto* popupPortrait = engine::kit::Child(cell->otherLayout.get(), "Profile/SpriteUnit");
    EXPECT_EQ(popupPortrait->transform()->localPosition().y, 230);
}

// After a visit and after the own room is built again, the back key runs only the room's own
// handler: nothing the room left on the list runs in the next one.
TEST_F(GuestbookTest, TheBackKeyBelongsToTheRoomAfterAVisitAndTheWayBack) {
    OpenWithBoard();
    SceneManager* scenes = SceneManager::Ins();
    // Serves through its address alone, as an owner for the back action that is not the room.
    const int leftover = 0;
    auto names = [scenes] {
        std::vector<std::string> out;
        for (const BackAction& a : scenes->BackButtonList)
            out.push_back(a.name);
        return out;
    };
    // Stands for a handler left open in the old room. Entering the next room must drop it and
    // leave exactly one action, the room's own.
    scenes->AddBackAction({&leftover, "Leftover", [](engine::GameObject*) {}});
    Visit(9001, 0);
    EXPECT_EQ(names(), std::vector<std::string>{"OnBackBtn"});
    scenes->AddBackAction({&leftover, "Leftover", [](engine::GameObject*) {}});
    // Cleared by hand, since it is still true from the earlier build and the wait below would end
    // before the new one had started.
    scene->roomBuilt = false;
    scene->OnBackToMyRoom();
    ASSERT_TRUE(StepUntil([this] { return scene->roomBuilt; }));
    EXPECT_EQ(scene->MyRoom, kPlayer);
    EXPECT_EQ(names(), std::vector<std::string>{"OnBackBtn"});
}

}  // namespace
