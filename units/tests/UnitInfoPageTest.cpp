// The unit detail page on the card inventory scene: opening on owned and master units, the tab
// gates, swipe browsing with wrap-around and the tap threshold, and the enhancement tab's choice of
// drinks, its price and gold check.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIRect.h"

#include "engine/input/Input.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// The enhancement tab's root below the page; the part paths in the drink tests are appended to it.
constexpr const char* kEnhance = "UnitInfo/Bottom/Enhance";

// Opens the real card inventory scene and works on its detail page. The exp table, the gold and
// the emptied inventory are set before the scene opens, so nothing is read with values left by
// another test.
class UnitInfoPageTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // Levels 1..5 at 10 exp apart for the three stats; a drink costs 100 gold (500 at birth rarity 3).
        for (int stat : {1, 2, 4}) {
            // The rows make the expected numbers easy to follow: level 1 needs 10 exp and level 5
            // needs 50, and there is no row above level 5, which makes 5 the top level in these
            // tests.
            for (int level = 1; level <= 5; ++level) {
                r_unit_enhance row;
                row.stat_type = stat;
                row.enhance_lv = level;
                row.need_exp = 10 * level;
                row.stat_up = 0.1f * static_cast<float>(level);
                row.basic_drink_cost = 100;
                tables.data_r_unit_enhance.push_back(row);
            }
        }
        // The inventory and user data are shared objects that outlive a single test, so both are
        // brought to a known state here.
        InvenDataManager::Ins()->data_p_main_inventory_item_list.clear();
        UserDataManager::Ins()->userData->luna = 10000;
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        // A fatal failure during setup keeps the test body from running with a null page.
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
    }
    // Sets the owned drinks. The amounts must be in the order of the drink item ids: attack, hp,
    // defence, all. A kind with 0 still gets an item row.
    void Drinks(int attack, int hp, int defence, int all) {
        std::vector<p_main_inventory_item> items;
        const int amounts[4] = {attack, hp, defence, all};
        for (size_t i = 0; i < 4; ++i) {
            p_main_inventory_item item;
            item.item_id = kDrinkItemIds[i];
            item.amound = amounts[i];
            items.push_back(item);
        }
        InvenDataManager::Ins()->ReplaceItems(items);
    }
    // Returns pointers into the manager's own list. They go stale when the list grows, so units
    // have to be added before this is called.
    std::vector<p_unit*> List() {
        std::vector<p_unit*> list;
        for (p_unit& unit : units->p_Unit_List)
            list.push_back(&unit);
        return list;
    }
    // A whole gesture: pointer to x = 500, press, move by dx, release. A frame is stepped after
    // each move, so the press and the release see the new position. Negative dx is a swipe to the
    // left.
    void Swipe(float dx) {
        engine::Input::PointerMove({500, 400});
        Step();
        page->FigurePress(nullptr, true);
        engine::Input::PointerMove({500 + dx, 400});
        Step();
        page->FigurePress(nullptr, false);
    }
    engine::GameObject* Root() { return page->gameObject(); }
    UnitInfoPageEnhanceCtr* Tab() { return page->enhanceTab(); }

    UnitInfoPageCtr* page = nullptr;
};

// The unit is level 37 with rarity 4, and both show in the header. An owned unit gets the normal
// row of tab buttons, and the row for master units stays hidden.
TEST_F(UnitInfoPageTest, OpensOnAnOwnedUnitWithItsHeaderAndInfoTab) {
    Own(1, 37, 4);
    Own(2);
    page->Init(units->p_Unit_List[0], List());
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    EXPECT_EQ(page->helpNumber(), 101);
    EXPECT_EQ(TextAt(Root(), "UnitInfo/Top/Info/LabelLv"), "Lv37");
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Top/Info/Name/Sprite"), "Rare4");
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Bottom/Stat/Attribute"), "type_2_L");
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Bottom/Stat/TeamBuff"), "team_buff_icon_b") << "no team row";
    EXPECT_TRUE(PartAt(Root(), "UnitInfo/Bottom/Button")->activeSelf());
    EXPECT_FALSE(PartAt(Root(), "UnitInfo/Bottom/Button_Ref")->activeSelf());
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Bottom/Button/buttonInfo"), "info_tab_btn");
}

TEST_F(UnitInfoPageTest, TabsAndTheirGates) {
    Own(1);
    page->Init(units->p_Unit_List[0], List());
    // Link and limit break wait for their content; the page stays where it was.
    page->UnitLinkShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    EXPECT_TRUE(pm->popupObject) << "the condition popup";
    // The popup is closed so that it does not stay open over the next step.
    ClosePopup();
    page->UnitLimitBreakShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    ClosePopup();

    // Enhancement is never gated; its back key leads to the info tab.
    page->UnitEnhanceShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::ENHANCE);
    EXPECT_EQ(page->helpNumber(), 102);
    EXPECT_TRUE(PartAt(Root(), kEnhance)->activeSelf());
    EXPECT_FALSE(PartAt(Root(), "UnitInfo/Bottom/Stat")->activeSelf());
    // The list is checked first because reading the last entry of an empty one is undefined.
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "UnitInfoShow");
    // Running the last entry does what the back key would do. It must also take its own entry off
    // the list, which the loop at the end confirms by name.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    EXPECT_TRUE(PartAt(Root(), "UnitInfo/Bottom/Stat")->activeSelf());
    for (const auto& action : sm->BackButtonList)
        EXPECT_NE(action.name, "UnitInfoShow") << "no copy left";
}

// With uids 1, 2, 3 a left swipe goes to the next unit and a right swipe to the one before. From
// index 2 a left swipe wraps to index 0, uid 1. The limit itself does not count: 100 pixels stay
// on uid 2, while 101 to the right go back to uid 1.
TEST_F(UnitInfoPageTest, SwipesWrapAroundAndATapStaysWithinAHundredPixels) {
    for (int uid : {1, 2, 3})
        Own(uid);
    const struct {
        const char* name;
        int startIndex;
        float dx;
        int expectedUid;
    } cases[] = {
        {"left from the last shows the first", 2, -150, 1},
        {"right from the first shows the last", 0, 150, 3},
        {"left moves on", 0, -150, 2},
        {"exactly 100 pixels is a tap", 1, 100, 2},
        {"101 pixels is a swipe", 1, 101, 1},
    };
    for (const auto& c : cases) {
        // Opening the page again per case sets the start position, so no case depends on where the
        // last swipe ended.
        page->Init(units->p_Unit_List[static_cast<size_t>(c.startIndex)], List());
        Swipe(c.dx);
        ASSERT_TRUE(page->currentUnit()) << c.name;
        EXPECT_EQ(page->currentUnit()->unit_uid, c.expectedUid) << c.name;
    }
    // While a request runs the shown unit cannot change.
    page->Init(units->p_Unit_List[0], List());
    // The gesture is the same as in the case that moved on to uid 2; with the loading flag up it
    // must leave uid 1 in place.
    sm->loadingCheck = true;
    Swipe(-150);
    EXPECT_EQ(page->currentUnit()->unit_uid, 1);
    sm->loadingCheck = false;
}

// The page remembers its index and not the unit when the shown one is not in the list. The index
// was 1 from the first opening, so a left swipe goes to index 2, uid 3, and not to the start of
// the list.
TEST_F(UnitInfoPageTest, AUnitOutsideTheListKeepsThePositionAndSwipesFromThere) {
    for (int uid : {1, 2, 3})
        Own(uid);
    page->Init(units->p_Unit_List[1], List());
    p_unit stranger = units->p_Unit_List[2];
    stranger.unit_uid = 99;
    page->Init(stranger, List());
    EXPECT_EQ(page->browsePosition(), 1);
    Swipe(-150);
    EXPECT_EQ(page->currentUnit()->unit_uid, 3);
}

// A master unit has no level of its own and is shown as "Lv1". With two entries, a right swipe
// from the first wraps round to the last. The list holds pointers to the two local records, which
// live until the test ends.
TEST_F(UnitInfoPageTest, AMasterUnitShowsItsOwnTabsAndBrowsesTheMasterList) {
    r_unit a, b;
    a.unit_id = 110001;
    a.rare_type = 2;
    b.unit_id = 110002;
    b.rare_type = 3;
    page->Init(a, {&a, &b}, {});
    EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO_REF);
    EXPECT_EQ(TextAt(Root(), "UnitInfo/Top/Info/LabelLv"), "Lv1");
    EXPECT_TRUE(PartAt(Root(), "UnitInfo/Bottom/Button_Ref")->activeSelf());
    EXPECT_FALSE(PartAt(Root(), "UnitInfo/Bottom/Button")->activeSelf());
    Swipe(150);
    ASSERT_TRUE(page->currentMasterUnit());
    EXPECT_EQ(page->currentMasterUnit()->unit_id, 110002);
    page->UnitPieceShow(nullptr);
    EXPECT_EQ(page->mode(), UnitInfoPageMode::PIECE);
    // The piece tab was opened from a master unit, so its back entry leads to the master info tab
    // and not to the one for owned units.
    EXPECT_EQ(sm->BackButtonList.back().name, "UnitInfoRefShow");
}

// Birth rarity 3 makes a drink cost 500, so two chosen drinks give the 1,000 on the label. The
// same two drinks show as 2 of the 10 exp that level 1 needs.
TEST_F(UnitInfoPageTest, DrinksAreChosenUpToWhatIsOwnedAndPriced) {
    Own(1).birth_rare_type = 3;
    Drinks(2, 0, 1, 1);
    page->Init(units->p_Unit_List[0], List());
    page->UnitEnhanceShow(nullptr);
    UnitInfoPageEnhanceCtr* tab = Tab();
    ASSERT_NE(tab, nullptr);
    // Nothing is chosen yet, so the enhance button has its inactive look. The auto button is
    // already active, because it depends on the drinks owned and not on those chosen.
    EXPECT_EQ(SpriteName(Root(), std::string(kEnhance) + "/Button/ButtonEnhance"), "btn_basic_4");
    EXPECT_EQ(SpriteName(Root(), std::string(kEnhance) + "/Button/ButtonAllEnhance"), "btn_basic_3");

    // A tap is a press and a release: one drink each.
    for (int i = 0; i < 3; ++i)
        TouchAt(Root(), std::string(kEnhance) + "/Material/Attack");
    TouchAt(Root(), std::string(kEnhance) + "/Material/Hp");
    EXPECT_EQ(tab->chosen()[DrinkKind::Attack], 2) << "no more than owned";
    EXPECT_EQ(tab->chosen()[DrinkKind::Hp], 0) << "none owned";
    EXPECT_EQ(TextAt(Root(), std::string(kEnhance) + "/Material/Attack/Count/Label"), "[ff9c00]2[ffffff]/2");
    EXPECT_EQ(TextAt(Root(), std::string(kEnhance) + "/Gold/Label"), "[ffffff]1,000");
    EXPECT_EQ(SpriteName(Root(), std::string(kEnhance) + "/Button/ButtonEnhance"), "btn_basic_3");
    EXPECT_EQ(TextAt(Root(), std::string(kEnhance) + "/Stat/Attack/EnhaneExpBar/Label"), "2/10");

    // The remove control takes one back.
    TouchAt(Root(), std::string(kEnhance) + "/Material/Attack/Select/Sprite");
    EXPECT_EQ(tab->chosen()[DrinkKind::Attack], 1);

    // Not enough gold: the gold-shop question instead of the confirmation; nothing is sent.
    UserDataManager::Ins()->userData->luna = 499;
    // One drink is still chosen at this point. Clearing it first makes the next tap the only
    // drink, which gives a price of 500 and not 1,000.
    tab->OnClickCancel(nullptr);
    TouchAt(Root(), std::string(kEnhance) + "/Material/Attack");
    EXPECT_EQ(TextAt(Root(), std::string(kEnhance) + "/Gold/Label"), "[ff0000]500");
    tab->Click_Enhance_Button(nullptr);
    // A request would have raised the loading flag.
    EXPECT_FALSE(sm->loadingCheck);

    // Gold exactly equal to the price opens the confirmation.
    ClosePopup();
    UserDataManager::Ins()->userData->luna = 500;
    tab->Click_Enhance_Button(nullptr);
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject.get(), "CommonPopUp/lb_common_message"), "CARDINVEN_ENHANCE_CONFIRM");
}

// The button needs a stat below its top level and an owned drink that raises this stat. Magic
// defence has no drink of its own, so 9 of each of the other three do not help it while a single
// All drink does.
TEST_F(UnitInfoPageTest, TheAutoButtonActsOnlyWhileAnOwnedDrinkCanRaiseAStat) {
    const struct {
        const char* name;
        int attack, hp, defence, magic;
        std::array<int, 4> owned;
        const char* look;
    } cases[] = {
        {"nothing owned", 0, 0, 0, 0, {0, 0, 0, 0}, "btn_basic_4"},
        {"every level full", 5, 5, 5, 5, {9, 9, 9, 9}, "btn_basic_4"},
        {"magic defence below: only an All drink helps", 5, 5, 5, 0, {9, 9, 9, 0}, "btn_basic_4"},
        {"magic defence below with an All drink", 5, 5, 5, 0, {0, 0, 0, 1}, "btn_basic_3"},
        {"an attack drink for an attack below", 2, 5, 5, 5, {1, 0, 0, 0}, "btn_basic_3"},
    };
    Own(1);
    for (const auto& c : cases) {
        // The held record is changed in place, so every case sets all four levels and carries
        // nothing over from the one before.
        p_unit& unit = units->p_Unit_List[0];
        unit.enhance_attack = c.attack;
        unit.enhance_hp = c.hp;
        unit.enhance_defence = c.defence;
        unit.enhance_magic_defence = c.magic;
        Drinks(c.owned[0], c.owned[1], c.owned[2], c.owned[3]);
        // The tab is filled after levels and drinks are set, because it works out the button's
        // look from both. It is called directly, without opening the page first.
        Tab()->Init(&unit);
        EXPECT_EQ(SpriteName(Root(), std::string(kEnhance) + "/Button/ButtonAllEnhance"), c.look) << c.name;
    }
}

TEST_F(UnitInfoPageTest, TheTeamBuffIconFollowsTheTeamsRecordAndOpensItsPopup) {
    r_team team;
    // Team id 4 links the master row, which lists the member units, to the player's record, which
    // says whether the buff is on.
    team.team_id = 4;
    team.team_units = {111001, 111002, 0, 0};
    team.team_rewards = {2000, 0, 0, 0, 0};
    tables.data_r_dictionary_platoon_reward = {team};
    Own(1);
    p_team record;
    record.team_id = 4;
    record.buff_on = true;
    units->p_Team_List = {record};
    page->Init(units->p_Unit_List[0], List());
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Bottom/Stat/TeamBuff"), "team_buff_icon");
    TouchAt(Root(), "UnitInfo/Bottom/Stat/TeamBuff");
    engine::GameObject* popup = PartAt(Root(), "BuffDetailInfo");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_TRUE(PartAt(popup, "Popup/BuffPanel/On")->activeSelf());
    EXPECT_FALSE(PartAt(popup, "Popup/BuffPanel/Off")->activeSelf());
    // Waits until the opening animation is over; the dim layer reaches its alpha of 0.7 at its
    // end.
    Settle();
    ASSERT_NE(engine::kit::RectOf(PartAt(popup, "BlackBg")), nullptr);
    EXPECT_NEAR(engine::kit::RectOf(PartAt(popup, "BlackBg"))->alpha(), 0.7f, 0.01f)
        << "it opens over its dim layer";
    sm->BackButtonList.back().run(nullptr);
    EXPECT_TRUE(popup->activeSelf()) << "it folds away first";
    // The closing animation has to finish before the popup object is switched off, hence the check
    // on both sides of this wait.
    Settle();
    EXPECT_FALSE(popup->activeSelf()) << "the back key closes it";

    units->p_Team_List[0].buff_on = false;
    // Changing the record does not redraw the page by itself; the icon follows after this call.
    page->RefreshHeader();
    EXPECT_EQ(SpriteName(Root(), "UnitInfo/Bottom/Stat/TeamBuff"), "team_buff_icon_b");
    TouchAt(Root(), "UnitInfo/Bottom/Stat/TeamBuff");
    // The popup is the same object as before, and opening it again picks the panel by the current
    // record.
    EXPECT_TRUE(PartAt(popup, "Popup/BuffPanel/Off")->activeSelf());
}

// The header's attribute and branch marks open their explanations over the page; the dim layer or
// the back key closes them and leaves the page as it was.
TEST_F(UnitInfoPageTest, TheHeaderMarksOpenTheirInfoPopups) {
    Own(1);
    const struct {
        const char* mark;
        const char* popup;
        // Chooses the way of closing, so that the back key and the dim layer are both covered, one
        // with each popup.
        bool byBack;
    } cases[] = {
        {"UnitInfo/Bottom/Stat/Attribute", "AttributeInfoPopup", false},
        {"UnitInfo/Bottom/Stat/Branch", "BranchInfoPopup", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        page->Init(units->p_Unit_List[0], List());
        engine::GameObject* popup = PartAt(Root(), c.popup);
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->activeSelf());
        // Cleared right before the touch, so the comparison covers the sound of the touch alone
        // and also notices if it plays twice.
        sounds.clear();
        TouchAt(Root(), c.mark);
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(sounds, std::vector<int>{922012});
        if (c.byBack)
            sm->BackButtonList.back().run(nullptr);
        else
            TouchAt(popup, "blackBG");
        // The popup is still folding away after the close call, so its state is read once that is
        // done.
        Settle();
        EXPECT_FALSE(popup->activeSelf());
        // Closing by the dim layer must remove the back entry too. One left behind would take the
        // next press of the back key for a popup that is already closed.
        for (const auto& action : sm->BackButtonList)
            EXPECT_EQ(std::string(action.name).find("InfoClose"), std::string::npos) << "no handler left";
        EXPECT_EQ(page->mode(), UnitInfoPageMode::INFO);
    }
}

}  // namespace
