// The card inventory's deck editor: taps, slot drags and the first-slot rule, the deck arrows, the
// rename rule, the card list beneath the slots, and the deck save when the scene is left.
#include <functional>

#include <gtest/gtest.h>

#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Http.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenUnitSlotCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"
#include "units/widgets/UnitCardCtr.h"
// Last: the HTTP library it brings in defines names the client headers use.
#include "boot/tests/MisbehavingServer.h"

namespace {

// The cases give the player five units, open the deck page on chosen decks, act on it through
// simulated touches or direct page calls, and then compare the stored deck, the visible slots and
// any popup message. Open must run before a case touches scene or page, because it builds both and
// puts the slots at fixed places. The save fixture builds on the editor's: it adds HTTP calls and
// hooks that record what the save did, then leaves the scene with an edited deck. Its
// parameterised cases run that same departure against servers that accept, refuse, garble or drop
// the save.
constexpr int A = 5001, B = 5002, C = 5003, D = 5004, E = 5005;

class DeckEditorTest : public cardinven_test::CardInvenFixture {
  public:  // the cases' actions reach the page and the helpers
    // The screen size belongs together with Screen(), whose offsets 360 and 640 are half of 720
    // and 1280. The units are added in ascending uid order, and the list test relies on finding
    // them held in that order.
    void SetUp() override {
        CardInvenFixture::SetUp();
        engine::UIRoot::SetScreenSize(720, 1280);
        Own(A);
        Own(B);
        Own(C);
        Own(D);
        Own(E);
    }
    // Opens the scene and its deck page on these decks.
    void Open(const std::vector<std::array<int, 5>>& decks) {
        // The decks are set before the scene opens, so that the page is built from them. A case
        // may call Open again in a loop to start from fresh decks.
        MainDecks(decks);
        OpenScene();
        scene = CardInvenSceneManager::Ins();
        ASSERT_NE(scene, nullptr);
        engine::UICamera::EnsureInstalled();
        scene->OpenDeckPage();
        page = scene->heroDeckMainPageCtr();
        ASSERT_NE(page, nullptr);
        // A deck has five entries but the page has four slots. Placing them by hand with boxes 150
        // wide on a spacing of 200 leaves a gap of 50 between neighbours, which the drop outside
        // the slots needs.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* slot = page->deckSlots[static_cast<size_t>(i)]->gameObject();
            slot->transform()->SetLocalPosition({SlotX(i), 300, 0});
            auto* box = slot->GetComponent<engine::BoxCollider>();
            box->size = {150, 150, 1};
        }
        Step();
    }
    // Centres of the slots: index 0 gives -300, 1 gives -100, 2 gives 100 and 3 gives 300.
    static float SlotX(int index) { return -300.0f + 200.0f * static_cast<float>(index); }
    // Turns a position measured from the screen's centre into pointer coordinates. Slot 1 at
    // (-100, 300) becomes (260, 940).
    static engine::Vector2 Screen(float x, float y) { return {x + 360.0f, y + 640.0f}; }
    // Drags the figure of slot `from` and lets it go at x `releaseX` on the slots' row.
    void Drag(int from, float releaseX) {
        // The first move of 40 stays inside the slot's half width of 75, so the drag begins on the
        // slot it was pressed on before the pointer jumps to the release point. Frames run after
        // each event so that the press, the moves and the release are handled one after another.
        const float x = SlotX(from);
        engine::Input::PointerDown(Screen(x, 300));
        Step();
        engine::Input::PointerMove(Screen(x + 40, 300));
        Step(2);
        engine::Input::PointerMove(Screen(releaseX, 300));
        Step();
        engine::Input::PointerUp(Screen(releaseX, 300));
        Step(2);
    }
    // Searches the page's present card list and passes over cards that hold no unit. The result is
    // null when no card shows the uid, and the callers here touch it unchecked, so they must ask
    // for a listed unit.
    engine::GameObject* Card(int uid) const {
        for (UnitCardCtr* card : page->cardList) {
            if (card->GetUnitCard_P_Unit() && card->GetUnitCard_P_Unit()->unit_uid == uid)
                return card->gameObject();
        }
        return nullptr;
    }
    int SwitchSounds() const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), 922015)); }

    // Both are set anew by every Open and stay null until the first one. They point at objects of
    // the open scene and are not owned here.
    CardInvenSceneManager* scene = nullptr;
    HeroDeckMainPage_Ctr* page = nullptr;
};

TEST_F(DeckEditorTest, TapsAndDragsKeepTheDeckRulesAndTheFirstDecksFirstUnit) {
    // Each case names the deck it acts on, the action, the four slots expected afterwards and
    // whether the first-unit popup must appear. The action receives the fixture as a parameter
    // because the lambdas capture nothing.
    struct Case {
        const char* name;
        bool secondDeck;
        std::function<void(DeckEditorTest&)> act;
        std::array<int, 4> expected;
        bool refused;
    } const cases[] = {
        {"a free unit's card fills the first empty slot",
         false,
         [](DeckEditorTest& t) { TouchAt(t.Card(C)); },
         {A, B, C, 0},
         false},
        {"a member's card empties its slot",
         false,
         [](DeckEditorTest& t) { TouchAt(t.Card(B)); },
         {A, 0, 0, 0},
         false},
        {"a filled slot's tap empties it",
         false,
         [](DeckEditorTest& t) { TouchAt(t.page->deckSlots[1]->gameObject()); },
         {A, 0, 0, 0},
         false},
        {"the first unit's slot keeps it against a tap",
         false,
         [](DeckEditorTest& t) { TouchAt(t.page->deckSlots[0]->gameObject()); },
         {A, B, 0, 0},
         true},
        {"and against a tap on its card",
         false,
         [](DeckEditorTest& t) { TouchAt(t.Card(A)); },
         {A, B, 0, 0},
         true},
        {"a drag onto an empty slot moves the unit",
         false,
         [](DeckEditorTest& t) { t.Drag(1, SlotX(2)); },
         {A, 0, B, 0},
         false},
        {"a drop outside the slots changes nothing",
         false,
         [](DeckEditorTest& t) { t.Drag(1, SlotX(1) + 100); },
         {A, B, 0, 0},
         false},
        {"the first unit is not dragged out of its slot",
         false,
         [](DeckEditorTest& t) { t.Drag(0, SlotX(1)); },
         {A, B, 0, 0},
         true},
        {"nor pushed out by a drop onto it",
         false,
         [](DeckEditorTest& t) { t.Drag(1, SlotX(0)); },
         {A, B, 0, 0},
         true},
        {"on another deck the first slot empties like any other",
         true,
         [](DeckEditorTest& t) { TouchAt(t.page->deckSlots[0]->gameObject()); },
         {0, 0, 0, 0},
         false},
        {"and swaps by a drag", true, [](DeckEditorTest& t) { t.Drag(0, SlotX(3)); }, {0, 0, 0, C}, false},
    };
    // Every case reopens the scene with A and B in the first deck and C alone in the second, so no
    // edit carries over. Dragging B from slot 1 to slot 2, for instance, must give A, 0, B, 0,
    // while dropping it at x 0 lands in the gap between the boxes and leaves A, B, 0, 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{A, B, 0, 0, 0}, {C, 0, 0, 0, 0}});
        // Moves on to the deck that starts with C. The first-slot rule must not hold there, so the
        // same tap that was refused on the first deck empties the slot.
        if (c.secondDeck)
            page->OnNextDeck();
        sounds.clear();
        c.act(*this);
        EXPECT_EQ(Slots(c.secondDeck ? 1 : 0), c.expected);
        // Checked for both outcomes: an allowed action must leave no message, which reads as an
        // empty string.
        EXPECT_EQ(PopupMessage(), c.refused ? "POPUP_FIRST_MAIN_UNIT_NOT_REMOVE" : "");
        // The slots always show the deck as it stands.
        for (size_t i = 0; i < 4; ++i) {
            // An empty slot gives a null unit, which is compared as 0, the value a deck entry has
            // when it is empty.
            const p_unit* shown = page->deckSlots[i]->GetUnitInfo();
            EXPECT_EQ(shown ? shown->unit_uid : 0, c.expected[i]) << "slot " << i;
        }
        // A popup left open would pass its message on to the next case.
        ClosePopup();
    }
}

TEST_F(DeckEditorTest, AFullDeckIgnoresAFreeUnitAndTheArrowsStayWithinTheDecks) {
    // The first deck has its four visible slots filled and only its fifth entry empty, so tapping
    // E must not place it there either.
    Open({{A, B, C, D, 0}, {0, 0, 0, 0, 0}});
    TouchAt(Card(E));
    EXPECT_EQ(Slots(0), (std::array<int, 4>{A, B, C, D}));
    // Already at index 0, so the step back must change neither the index nor the stored deck
    // number.
    page->OnPreviousDeck();
    EXPECT_EQ(page->deckIndex, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Current_deck_no")) << "nothing stored at the first deck";
    // The first call goes from index 0 to 1 and the second has nowhere to go. The stored number
    // counts from one, so index 1 is kept as 2.
    page->OnNextDeck();
    page->OnNextDeck();
    EXPECT_EQ(page->deckIndex, 1) << "two decks held: no third";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Current_deck_no"), 2);
}

TEST_F(DeckEditorTest, TheCardListShowsTheMembersFirstMarkedAndLeavesTheManagersListAlone) {
    // The sort settings are stored before Open so that they are in place when the page builds its
    // list.
    engine::PlayerPrefs::SetInt("TopSortcardinvendeck", 0);
    engine::PlayerPrefs::SetInt("BottomSortcardinvendeck", 1);
    Open({{B, D, 0, 0, 0}});
    std::vector<int> shown;
    for (const p_unit* unit : page->unitList)
        shown.push_back(unit->unit_uid);
    // D and B are the members and come first in descending uid order; E, C and A follow, again
    // descending.
    EXPECT_EQ(shown, (std::vector<int>{D, B, E, C, A})) << "members newest first, then the others";
    for (int uid : {B, D})
        EXPECT_TRUE(PartAt(Card(uid), "Select")->activeSelf()) << uid;
    for (int uid : {A, C, E})
        EXPECT_FALSE(PartAt(Card(uid), "Select")->activeSelf()) << uid;
    // Reads the manager's own list to show that sorting the page's list did not reorder it.
    std::vector<int> held;
    for (const p_unit& unit : units->p_Unit_List)
        held.push_back(unit.unit_uid);
    EXPECT_EQ(held, (std::vector<int>{A, B, C, D, E})) << "the server's order stays";

    // Water off: a water member is neither listed nor marked.
    units->p_Unit_List[1].attribute = UnitAttribute::WATER;
    // Index 1 of the manager's list is B, as the check above established. B is in the deck and
    // still drops out, which shows that the filter applies to members too; D stays in front.
    page->OnAttributeToggle(1);
    shown.clear();
    for (const p_unit* unit : page->unitList)
        shown.push_back(unit->unit_uid);
    EXPECT_EQ(shown, (std::vector<int>{D, E, C, A}));
}

TEST_F(DeckEditorTest, AShortPressIsATapAndALongOneOpensTheUnitsPage) {
    Open({{A, 0, 0, 0, 0}});
    // Press and release go straight to the page here, so the time between them alone decides. With
    // 0.3 seconds the release counts as a tap and C fills slot 1.
    page->OnCardPress(Card(C), true);
    RunSeconds(0.3);
    page->OnCardPress(Card(C), false);
    EXPECT_EQ(Slots(0), (std::array<int, 4>{A, C, 0, 0}));

    // The card is looked up once and kept, since the page is hidden by the time the release is
    // sent for it.
    engine::GameObject* card = Card(D);
    page->OnCardPress(card, true);
    // The unit's page must open while the press is still down, so it is checked before the
    // release. The limit lies somewhere between 0.3 and 0.7 seconds.
    RunSeconds(0.7);
    EXPECT_TRUE(engine::GameObject::Find("UI Root/UnitInfoPage")->activeSelf());
    EXPECT_FALSE(page->gameObject()->activeSelf());
    page->OnCardPress(card, false);
    EXPECT_EQ(Slots(0), (std::array<int, 4>{A, C, 0, 0})) << "the release after a long press is no tap";
}

TEST_F(DeckEditorTest, AUnitInTheFifthEntryCountsAsAMemberWithoutASlot) {
    Open({{A, 0, 0, 0, E}});
    // The deck reply carries four slots; the fifth entry is kept as the deck holds it.
    units->player_MainDeckList[0].slot[4] = E;
    // The entry was changed directly in the manager's deck, so the page has to be refreshed before
    // its list and marks can show it.
    page->UpdateDeckPage();
    EXPECT_EQ(page->unitList.front()->unit_uid, A);
    EXPECT_EQ(page->unitList.at(1)->unit_uid, E);
    EXPECT_TRUE(PartAt(Card(E), "Select")->activeSelf());
    // E leads the list with A and is marked, yet none of the four slots may show it.
    for (const auto& slot : page->deckSlots) {
        const p_unit* shown = slot->GetUnitInfo();
        EXPECT_NE(shown ? shown->unit_uid : 0, E);
    }
}

TEST_F(DeckEditorTest, AFilledSlotHeldStillForASecondArmsTheBackKeysTwoSteps) {
    // The offsets are applied once after the press and then held. Thirty upward still counts as
    // holding still, while eleven sideways does not, so only horizontal movement ends the watch.
    struct Case {
        const char* name;
        float dx, dy;
        bool fires;
    } const cases[] = {
        {"held still", 0, 0, true},
        {"sliding up does not count", 0, 30, true},
        {"sliding eleven pixels sideways ends the watch", 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open({{A, B, 0, 0, 0}});
        // Opening the page leaves its own back entries, so the list is emptied to make sure that
        // whatever is found later came from this press.
        sm->BackButtonList.clear();
        const float x = SlotX(1);
        engine::Input::PointerDown(Screen(x, 300));
        Step();
        engine::Input::PointerMove(Screen(x + c.dx, 300 + c.dy));
        RunSeconds(1.2);
        // Read while the pointer is still down, after 1.2 seconds. The empty check comes first
        // because back() on an empty list is undefined.
        const bool armed =
            !sm->BackButtonList.empty() && sm->BackButtonList.back().name == "OnBackAfterLongPress";
        EXPECT_EQ(armed, c.fires);
        engine::Input::PointerUp(Screen(x + c.dx, 300 + c.dy));
        Step(2);
        if (!armed)
            continue;
        // The bar is hidden first, otherwise its being active after the back key would prove
        // nothing.
        sm->quickMoveSetPanel->SetActive(false);
        sm->BackButtonList.back().run(nullptr);
        EXPECT_TRUE(sm->quickMoveSetPanel->activeSelf()) << "the first back only shows the bar";
        // Running the first step must leave a second one at the end of the list, and that one is
        // what leads to the main scene.
        ASSERT_FALSE(sm->BackButtonList.empty());
        EXPECT_EQ(sm->BackButtonList.back().name, "LoadMainScene");
    }
}

TEST_F(DeckEditorTest, ARenameIsCleanedFirstAndThenTested) {
    struct Case {
        const char* input;
        const char* stored;  // nullptr: refused, the stored name unchanged
        const char* refusal;
    } const cases[] = {
        {"ab!c", "abc", ""},
        {"!!??", nullptr, "INPUT_NAME_TEXT"},
        {"", nullptr, "INPUT_NAME_TEXT"},
        {"12345678", "12345678", ""},
        {"abcdefghi", nullptr, "INPUT_MAX_TEXT"},
        {"덱 이름!", "덱이름", ""},
    };
    Open({{A, 0, 0, 0, 0}});
    engine::GameObject* popup = PartAt(page->gameObject(), "DeckNameChangePopup");
    auto* input = PartAt(popup, "NameTxt/Word_Input")->GetComponent<engine::UIInput>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Stored again for each case, so that a refusal can be told from a rename: after a refusal
        // the key must still read "before".
        engine::PlayerPrefs::SetString("Deck0", "before");
        page->OnRenameButton();
        ASSERT_TRUE(popup->activeSelf());
        input->SetValue(c.input);
        TouchAt(popup, "yes_button");
        EXPECT_EQ(PopupMessage(), c.refusal);
        EXPECT_EQ(engine::PlayerPrefs::GetString("Deck0"), c.stored ? c.stored : "before");
        EXPECT_EQ(popup->activeSelf(), c.stored == nullptr) << "a refusal keeps the rename open";
        ClosePopup();
        // A refused name leaves the popup open, so it is closed here to let the next case open it
        // afresh.
        page->CloseRenamePopup();
    }
}

// Leaving the scene sends the edited decks once, and only the scene switch moves the player.
class DeckSaveTest : public DeckEditorTest {
  protected:
    void SetUp() override {
        DeckEditorTest::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Replies reach the client through Poll, so each frame has to call it; otherwise waiting
        // for the save would not end.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // The hooks are shared by the whole process. They are copied here, cleared, and put back
        // in TearDown, because the ones set below capture this fixture.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Unit/SaveDeckEX")
                ++posts;
        };
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { messages.push_back(p.text); };
        units->hooks.player_uid = [] { return 7; };
        // Stores the retry instead of showing a popup. A case can then tell whether one was
        // offered by testing whether the function is set.
        units->hooks.network_popup = [this](const std::string&, std::function<void()> again) {
            retry = std::move(again);
        };
        // The scene manager asks the card inventory to save as it leaves, as the client wires it.
        sm->hooks.saveEditedDeck = [] {
            if (CardInvenSceneManager* inven = CardInvenSceneManager::Ins())
                inven->DeackSave();
        };
    }
    // Open calls are aborted before the server stops and before the old hooks return, so no call
    // is left to finish into an object that is being torn down.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        DeckEditorTest::TearDown();
    }
    // Each scenario adds its own pair of arguments, so {"error"} yields the fixtures pair followed
    // by --scenario error. The client's server path is set last, once a port above 0 shows that
    // the server is up.
    void Serve(std::vector<std::string> scenarios) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : scenarios)
            args.insert(args.end(), {"--scenario", s});
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    // Edits the first deck and leaves for a small scene; waits until the save has ended.
    void EditAndLeave() {
        // Expects a first deck with only A in it: C then takes slot 1, which gives the deck an
        // edit to save.
        TouchAt(Card(C));
        ASSERT_EQ(Slots(0), (std::array<int, 4>{A, C, 0, 0}));
        ASSERT_FALSE(sm->BackButtonList.empty());
        sm->BackButtonList.back().run(nullptr);  // the deck page's back: the card list
        sm->LoadScene(SceneManager::S_LAB_SCENE);
        // The next scene is up before the save's reply comes, as its manager reports.
        sm->CompleteToLoadScene();
        // Waits for the save to end, then runs two more seconds so that a second save or an
        // unwanted scene switch would have time to appear.
        ASSERT_TRUE(StepUntil([&] { return posts == 1; }));
        RunSeconds(2);
    }

    // Counts saves that have ended, whatever their result, not those merely started.
    int posts = 0;
    std::vector<std::string> messages;
    std::function<void()> retry;
    ServerCallHooks hooks_;
    std::unique_ptr<boot_test::DevServerProcess> server_;
};

// One way the save can go, with the deck expected afterwards. A refusal brings back the deck as it
// was before the edit, while an unknown fate keeps the edit and offers a retry.
struct SaveRoad {
    const char* name;
    std::vector<std::string> scenarios;
    bool serve;  // false: nothing listens, the save is lost
    std::array<int, 4> held;
    bool retryOffered;
    std::vector<std::string> messages = {};  // the touch messages shown
    int status = 0;                          // not 0: the server answers with this HTTP status
};

class DeckSaveRoadTest : public DeckSaveTest, public ::testing::WithParamInterface<SaveRoad> {};

// Each reply road leaves the decks right, offers the retry only where the save's fate is unknown,
// and never moves the player a second time.
TEST_P(DeckSaveRoadTest, LeavesTheDecksRightAndMovesThePlayerOnce) {
    const SaveRoad& c = GetParam();
    std::unique_ptr<boot_test::MisbehavingServer> failing;
    // The status is tested first, so the server error case never looks at its serve flag. The
    // server path is set before Open in all three branches.
    if (c.status != 0) {
        failing = std::make_unique<boot_test::MisbehavingServer>();
        failing->Answers("/api/Unit/SaveDeckEX", {boot_test::MisbehavingServer::Answer::Status(c.status)});
        Define::Ins().SetWebServerPath(failing->BaseUrl());
    } else if (c.serve) {
        Serve(c.scenarios);
    } else {
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    }
    Open({{A, 0, 0, 0, 0}});
    EditAndLeave();
    EXPECT_EQ(posts, 1) << "sent once";
    EXPECT_EQ(Slots(0), c.held);
    // The retry is set only if the network popup was asked for, and a function object converts to
    // true when it holds something.
    EXPECT_EQ(static_cast<bool>(retry), c.retryOffered);
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(sm->s_currentScene, SceneManager::S_LAB_SCENE);
    EXPECT_EQ(sm->requestedScene, SceneManager::S_LAB_SCENE) << "nothing asked for another switch";
}

// The edit puts unit 5003 in the deck: the server's player holds it with its third unit, and without it
// the server refuses the deck.
INSTANTIATE_TEST_SUITE_P(
    Roads, DeckSaveRoadTest,
    ::testing::Values(SaveRoad{"accepted", {"third_unit"}, true, {A, C, 0, 0}, false},
                      SaveRoad{"refused", {"error"}, true, {A, 0, 0, 0}, false, {"POPUP_ERROR"}},
                      SaveRoad{"unit_not_held", {}, true, {A, 0, 0, 0}, false, {"POPUP_ERROR"}},
                      SaveRoad{"unreadable", {"deck_save_unreadable"}, true, {A, C, 0, 0}, true},
                      SaveRoad{"server_error", {}, true, {A, C, 0, 0}, true, {}, 500},
                      SaveRoad{"lost", {}, false, {A, C, 0, 0}, true}),
    [](const ::testing::TestParamInfo<SaveRoad>& info) { return std::string(info.param.name); });

TEST_F(DeckSaveTest, LeavingWithoutTheDeckPageSendsNothing) {
    Serve({});
    MainDecks({{A, 0, 0, 0, 0}});
    OpenScene();
    sm->LoadScene(SceneManager::S_LAB_SCENE);
    // The deck page was never opened, so there is no edit to send. Nothing can be awaited here, so
    // a fixed time passes before the count is read.
    RunSeconds(2);
    EXPECT_EQ(posts, 0);
}

}  // namespace
