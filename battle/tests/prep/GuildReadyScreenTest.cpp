// The guild boss ready screen on its template: the boss panel, picking units into the deck in both
// modes, the filters, and the challenge's entry against the development server.
#include <memory>
#include <string>
#include <vector>

#include "battle/prep/GVEUnitSlotCtr.h"
#include "battle/prep/GuildReadyToBattleCtr.h"
#include "battle/tests/prep/PrepFixture.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"

namespace {

using AreaType = r_area::AreaType;

// Drives the guild boss ready screen through touches on its template and reads back what its deck
// slots, unit list, labels and battle data hold. SetUp owns six units whose level equals their
// uid, places the boss in area 9101 and makes the screen, so each test begins with Open: 1 for a
// challenge, 0 for practice. Touches then go to cards found by uid, because a card's index follows
// the sort and filters. The challenge test forwards its entry call to a development server; the
// practice test replaces that call with a counter. The service hooks replaced here are put back by
// the base fixture's TearDown.
class GuildReadyScreenTest : public preptest::PrepFixture {
  protected:
    void SetUp() override {
        PrepFixture::SetUp();
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(190009, 100, 50, 9000, 120);
        for (int uid : {11, 12, 13, 14, 15, 16})
            OwnUnit(110001, uid, uid);                            // level = uid
        // Index 1 is uid 12 because the units were added in uid order. It is the one unit given
        // EARTH here, so the earth filter has a known card to hide.
        units().p_Unit_List[1].attribute = UnitAttribute::EARTH;  // 12
        // The sample guild boss's area: the server opens guild boss battles only where a boss stands.
        AddArea(9101, AreaType::GUILDBOSS);
        boss.area_id = 9101;
        boss.boss_name = "Golem";
        boss.boss_order = 3;
        state.remain_hp = 5;
        state.max_hp = 7;
        screenObject = Make("Prefab/P_Guild/GuildReadyToBattle");
        ASSERT_NE(screenObject, nullptr);
        screen = screenObject->GetComponent<GuildReadyToBattleCtr>();
        ASSERT_NE(screen, nullptr);
        // Unit 13 counts as having attacked this boss already. It sits in the middle of the uids,
        // so its move to the end of a challenge's list can be seen.
        PrepServices::Ins().guildBossAttackUnitUids = [] { return std::vector<int>{13}; };
        UserDataManager::Ins()->userData->player_nickName = "Mina";
    }
    void TearDown() override {
        // Requests still in flight are aborted first, while the screen and engine that their
        // results may reach still exist; Define and the base fixture go down after that.
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        PrepFixture::TearDown();
    }
    void Open(int challenge) { screen->init(*MasterUnit(190009), boss, state, challenge); }
    // The list card that shows this unit.
    engine::GameObject* CardOf(int uid) {
        const auto& shown = screen->cardUnits();
        // Matching the uid is not enough, since a card may be inactive. An inactive match is
        // passed over, so nullptr means that no visible card shows the unit.
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == uid && screen->Card(static_cast<int>(i))->activeSelf())
                return screen->Card(static_cast<int>(i));
        return nullptr;
    }
    // Reads the deck by position, with 0 for an empty slot, so a gap left by a removed unit shows
    // up in comparisons instead of closing up.
    std::vector<int> DeckUids() {
        std::vector<int> out;
        for (const auto& slot : screen->deckSlots())
            out.push_back(slot->GetUnitInfo() ? slot->GetUnitInfo()->unit_uid : 0);
        return out;
    }
    std::vector<int> ListUids() {
        std::vector<int> out;
        for (const p_unit* u : screen->unitList)
            out.push_back(u->unit_uid);
        return out;
    }

    r_guild_boss boss;
    GuildBossNow state;
    engine::GameObject* screenObject = nullptr;
    GuildReadyToBattleCtr* screen = nullptr;
};

TEST_F(GuildReadyScreenTest, AChallengeMarksTheUnitsThatAttackedAndPicksOnlyTheOthers) {
    Open(1);
    // The boss has 5 of 7 hp left: 5 / 7 is 71.4%, shown as 71. The phase label below comes from
    // boss_order, which is 3.
    EXPECT_EQ(TextAt(screenObject, "OpponentTab/Hp/Label"), "(71%)");
    EXPECT_EQ(TextAt(screenObject, "OpponentTab/Phase/Label"), "3");
    EXPECT_FALSE(Shown(screenObject, "OpponentTab/Pracice"));
    EXPECT_EQ(ListUids(), (std::vector<int>{11, 12, 14, 15, 16, 13}))
        << "acquisition order, the attacker last";
    ASSERT_NE(CardOf(13), nullptr);
    EXPECT_TRUE(Shown(CardOf(13), "DeckUsed"));
    TouchAt(CardOf(13));
    EXPECT_EQ(DeckUids(), (std::vector<int>{0, 0, 0, 0}));

    // The touch order differs from the list order on purpose: slots fill from the first in the
    // order of picking, not by uid or sort.
    for (int uid : {15, 11, 14, 12})
        TouchAt(CardOf(uid));
    EXPECT_EQ(DeckUids(), (std::vector<int>{15, 11, 14, 12}));
    EXPECT_TRUE(Shown(CardOf(11), "Select"));
    const int full = screen->deckPower();
    // A fifth pick only sounds; a picked card's tap takes its unit out.
    sounds.clear();
    TouchAt(CardOf(16));
    EXPECT_EQ(DeckUids(), (std::vector<int>{15, 11, 14, 12}));
    EXPECT_FALSE(Shown(CardOf(16), "Select"));
    EXPECT_EQ(screen->deckPower(), full);
    TouchAt(CardOf(11));
    // Taking out 11 leaves a hole at position 1; 14 and 12 do not move up.
    EXPECT_EQ(DeckUids(), (std::vector<int>{15, 0, 14, 12}));
    EXPECT_FALSE(Shown(CardOf(11), "Select"));
    EXPECT_LT(screen->deckPower(), full);

    // The earth filter hides unit 12's card; the unit keeps its slot.
    TouchAt(screenObject, "PF_UnitList/AnchorTop/Title_Spr/AttributeObj/1");
    EXPECT_EQ(SpriteName(screenObject, "PF_UnitList/AnchorTop/Title_Spr/AttributeObj/1"), "type_2_L_b");
    EXPECT_EQ(CardOf(12), nullptr);
    // The filter works on the cards alone, so the deck may hold a unit that no card shows, here 12
    // at position 3.
    EXPECT_EQ(DeckUids()[3], 12);
    // A tap on a slot whose unit no card shows does nothing; on another it takes the unit out.
    TouchAt(screen->deckSlots()[3]->gameObject());
    EXPECT_EQ(DeckUids()[3], 12);
    TouchAt(screen->deckSlots()[0]->gameObject());
    EXPECT_EQ(DeckUids(), (std::vector<int>{0, 0, 14, 12}));

    // Opening again: acquisition order, empty slots, the filter as it was left.
    screen->OnSortChosen(1, 1);
    // Makes sure the sort has really left GET_ASC; otherwise the check after reopening would pass
    // without any reset.
    EXPECT_EQ(screen->sortType, SortType::LV_DESC);
    Open(0);
    EXPECT_EQ(screen->sortType, SortType::GET_ASC);
    EXPECT_EQ(DeckUids(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(screen->filters.showEarth);
    EXPECT_TRUE(Shown(screenObject, "OpponentTab/Pracice"));
    EXPECT_FALSE(Shown(CardOf(13), "DeckUsed")) << "practice marks nobody";
}

// A slot's floor ring turns at -1.5 while the slot holds a unit and at -0.6 while it is empty.
TEST_F(GuildReadyScreenTest, TheSlotRingTurnsFasterWhileTheSlotHoldsAUnit) {
    Open(0);
    const auto spins = [this] {
        std::vector<float> out;
        for (const auto& slot : screen->deckSlots())
            out.push_back(slot->RingSpin());
        return out;
    };
    // The vectors compare floats exactly, so RingSpin must give the very values -0.6f and -1.5f,
    // not something easing between them.
    EXPECT_EQ(spins(), (std::vector<float>{-0.6f, -0.6f, -0.6f, -0.6f}));
    TouchAt(CardOf(11));
    TouchAt(CardOf(12));
    EXPECT_EQ(spins(), (std::vector<float>{-1.5f, -1.5f, -0.6f, -0.6f}));
    TouchAt(CardOf(11));
    // The second touch on card 11 empties slot 0, and its ring alone slows down; slot 1 keeps 12
    // and its speed.
    EXPECT_EQ(spins(), (std::vector<float>{-0.6f, -1.5f, -0.6f, -0.6f}));
}

TEST_F(GuildReadyScreenTest, TheChallengeEntersOnlyOnABattleUidAndTheStartWaitsForTheCall) {
    Define::Configure(boot_test::DevConfigPath());
    engine::AttachPlatformServices(engine());
    // The hooks are global, so they are copied before network_check is cleared and written back at
    // the end of the test.
    ServerCallHooks hooks = ServerCallHooks::Ins();
    ServerCallHooks::Ins().network_check = nullptr;
    int calls = 0;
    auto real = prep_entry::Calls::Ins().inBattleGvE;
    std::array<int, 4> sent{};
    // The wrapper counts the call and keeps the uids, then passes everything on to the real call.
    // The request still reaches the server and the screen gets its true result.
    prep_entry::Calls::Ins().inBattleGvE = [&](int area, std::array<int, 4> uids,
                                               prep_entry::GvEResult result) {
        ++calls;
        sent = uids;
        return real(area, uids, std::move(result));
    };
    std::vector<std::string> chat;
    BattleSceneServices::Ins().chatSystemMessage = [&](const std::string& text, int channel) {
        chat.push_back(text + "@" + std::to_string(channel));
    };
    struct Case {
        std::vector<std::string> scenarios;
        int battleUid;
        std::string popup;
    };
    // The failing case runs first and expects uid 0 and a popup; the second gets uid 88001 from
    // the server's fixtures and no popup.
    const std::vector<Case> cases = {{{"error"}, 0, "GVE_START_FAIL2"}, {{}, 88001, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battleUid);
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        for (const auto& s : c.scenarios)
            args.insert(args.end(), {"--scenario", s});
        // Scenarios are start arguments, so each case needs its own server. Its address is known
        // only once it runs, which is why the web server path is set after this.
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        calls = 0;
        // Clears what an earlier case may have left, so the uid, flag and scene checked below can
        // come only from this entry.
        battleData().gve_battle_uid = 0;
        battleData().gveBattle = false;
        SceneManager::Ins()->requestedScene.clear();
        Open(1);
        TouchAt(CardOf(12));
        TouchAt(CardOf(14));
        TouchAt(screen->deckSlots()[0]->gameObject());  // takes 12 out: 14 stays at position 1
        engine::GameObject* start = PartAt(screenObject, "BottomPanel/BattleStartButton");
        TouchAt(start);
        EXPECT_TRUE(screen->entering());
        // Pressed again while entering() is still true. This press must not reach the wrapper, or
        // calls would be 2.
        TouchAt(start);
        ASSERT_TRUE(StepUntil([&] { return !screen->entering(); }));
        EXPECT_EQ(calls, 1) << "the second press waited for the first call";
        // The deck goes out by position: with 12 taken out, 14 is sent in the second place and the
        // empty places as 0.
        EXPECT_EQ(sent, (std::array<int, 4>{0, 14, 0, 0}));
        EXPECT_EQ(battleData().gve_battle_uid, c.battleUid);
        EXPECT_EQ(battleData().gveBattle, c.battleUid > 0);
        EXPECT_EQ(SceneManager::Ins()->requestedScene == SceneManager::S_BATTLE_SCENE, c.battleUid > 0);
        EXPECT_EQ(PopupMessage(), c.popup);
        // An open popup would carry over into the next case, so it is tapped away and given half a
        // second to close.
        if (PopUpManager::Instance()->popupObject) {
            TouchAt(PopUpManager::Instance()->popupObject.get());
            RunSeconds(0.5);
        }
        server.Stop();
    }
    // Checked once after both cases: the refused entry posted nothing, and the accepted one posted
    // a single line with boss_order 3 as its phase, on channel 2.
    EXPECT_EQ(chat, (std::vector<std::string>{"GUILD_ACTIVITY_GVE_CHALLENGE Phase3@2"}));
    ServerCallHooks::Ins() = hooks;
}

TEST_F(GuildReadyScreenTest, AnEmptyDeckIsNotSentAndPracticeEntersWithoutTheServer) {
    Open(0);
    int calls = 0;
    // Replaces the entry with a bare counter, so a call made by mistake shows in calls without any
    // server running.
    prep_entry::Calls::Ins().inBattleGvE = [&](int, std::array<int, 4>,
                                               prep_entry::GvEResult) -> engine::Routine {
        ++calls;
        return {};
    };
    TouchAt(screenObject, "BottomPanel/BattleStartButton");
    EXPECT_EQ(PopupMessage(), "GVE_START_CHECK");
    TouchAt(PopUpManager::Instance()->popupObject.get());
    RunSeconds(0.5);
    TouchAt(CardOf(15));
    TouchAt(screenObject, "BottomPanel/BattleStartButton");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(battleData().gveBattle);
    // The screen has four slots but the battle deck has five, so the last stays 0. The area below
    // is found through the boss's area_id.
    EXPECT_EQ(battleData().battleMainDeck->slot, (std::array<int, 5>{15, 0, 0, 0, 0}));
    EXPECT_EQ(battleData().battleArea->area_id, 9101);
}

}  // namespace
