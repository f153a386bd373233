// The small widgets beside the deck editor: the area selection's unit slot, the recommended units
// panel's proposal and the arena's deck rename popup.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "units/cardinven/AreaSelectUnitSlotCtr.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "units/cardinven/DeckPageUnitCell_Ctr.h"
#include "units/cardinven/RecommendedUnitCtr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using engine::GameObject;

// The cases build small object trees by hand, put the widget under test on them, and read back its
// sprites, labels, position or callbacks. Part names matter, because results are read by paths
// such as State/HP/Count. The recommendation case needs no tree: it fills the manager's unit list
// and calls the ranking function directly. Touches and drags go through the simulated input, with
// frames run between the events of a drag.
class DeckWidgetsTest : public cardinven_test::CardInvenFixture {
  protected:
    // Adds a named part under the parent, with a sprite unless told otherwise. Pure containers and
    // parts that get another component pass false.
    static GameObject* Child(GameObject* parent, const std::string& name, bool sprite = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        if (sprite)
            go->AddComponent<engine::UISprite>();
        return go;
    }
    static GameObject* Label(GameObject* parent, const std::string& name) {
        GameObject* go = Child(parent, name, false);
        go->AddComponent<engine::UILabel>();
        return go;
    }
};

TEST_F(DeckWidgetsTest, TheAreaSlotShowsTheUnitsOwnPictureAttributeAndStars) {
    GameObject* root = GameObject::Create("Slot");
    Child(root, "Sprite");
    Child(root, "Attribute");
    Label(Label(root, "EnhancePoint"), "SubLabel");
    GameObject* stars = Child(root, "StarSlot", false);
    for (int i = 0; i < 6; ++i)
        Child(stars, "Star" + std::to_string(i));
    GameObject* state = Child(root, "State", false);
    Label(state, "Level");
    Label(Child(state, "HP", false), "Count");
    // The widget is added last, when all the parts it draws into exist.
    auto* slot = root->AddComponent<AreaSelectUnitSlotCtr>();

    struct Case {
        UnitAttribute attribute;
        int rare;
        const char* icon;
    } const cases[] = {
        {UnitAttribute::EARTH, 6, "type_2_L"},
        {UnitAttribute::WATER, 1, "type_1_L"},
        {UnitAttribute::WIND, 3, "type_3_L"},
        {UnitAttribute::NEUTRAL, 2, "attribute_icon_5_l"},
    };
    // One slot serves all cases, and the star count goes 6, 1, 3, 2. Stars lit by an earlier unit
    // must therefore be dimmed again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        p_unit unit;
        unit.unit_uid = 9;
        unit.origin_id = 111004;
        unit.attribute = c.attribute;
        unit.rare_type = c.rare;
        unit.unit_level = 12;
        unit.hp = 3456;
        // Drawn twice with the same unit, so a picture name built on the result of the previous
        // draw would show up as a difference.
        for (int redraw = 0; redraw < 2; ++redraw) {
            slot->InitSlot(&unit);
            EXPECT_EQ(SpriteName(root, "Sprite"), "111004_R") << "the same picture on every redraw";
        }
        EXPECT_EQ(SpriteName(root, "Attribute"), c.icon);
        // All six stars stay in the tree; a lit one is told by an alpha above one half. A rare
        // type of 3 must give exactly three.
        int lit = 0;
        for (int i = 0; i < 6; ++i) {
            if (stars->transform()->GetChild(i)->gameObject()->GetComponent<engine::UISprite>()->alpha() >
                0.5f)
                ++lit;
        }
        EXPECT_EQ(lit, c.rare);
        EXPECT_EQ(TextAt(root, "State/Level"), "Lv.12");
        EXPECT_EQ(TextAt(root, "State/HP/Count"), "3456");
    }
    // A null unit is a valid input that empties the slot: the picture becomes "empty" and the
    // level and hp part is hidden.
    slot->InitSlot(nullptr);
    EXPECT_EQ(SpriteName(root, "Sprite"), "empty");
    EXPECT_FALSE(state->activeSelf());
}

TEST_F(DeckWidgetsTest, TheRecommendationRanksKeepsFourAndOrdersThemWithoutTouchingTheList) {
    // uid: attack type, hp, defence, magic defence, guild boss used
    struct Unit {
        int uid, type, hp, def, mdef;
        bool used;
    } const owned[] = {{1, 0, 500, 10, 50, false}, {2, 1, 900, 40, 10, false}, {3, 0, 800, 30, 30, true},
                       {4, 0, 700, 20, 5, false},  {5, 1, 600, 50, 20, false}, {6, 0, 100, 90, 90, false}};
    for (const Unit& u : owned) {
        // The values are written through the returned reference into the held unit, which is what
        // the ranking reads.
        p_unit& unit = Own(u.uid);
        unit.attack_type = u.type;
        unit.hp = u.hp;
        unit.defence = u.def;
        unit.magic_defence = u.mdef;
        unit.guild_boss_used = u.used;
    }
    struct Case {
        const char* name;
        RecommendStat stat;
        RecommendAttackType type;
        RecommendOrderType order;
        bool guildBoss;
        std::vector<int> expected;
    } const cases[] = {
        {"highest hp, then by defence",
         RecommendStat::HP,
         RecommendAttackType::ALL,
         RecommendOrderType::DEFFENCE,
         false,
         {5, 2, 3, 4}},
        {"physical attackers only, both defences",
         RecommendStat::HP,
         RecommendAttackType::ATTACK,
         RecommendOrderType::ALL,
         false,
         {6, 3, 1, 4}},
        {"fewer than four candidates: all of them",
         RecommendStat::HP,
         RecommendAttackType::MAGIC_ATTACK,
         RecommendOrderType::MAGIC_DEFFENCE,
         false,
         {5, 2}},
        {"a guild boss battle leaves out the units that fought",
         RecommendStat::HP,
         RecommendAttackType::ALL,
         RecommendOrderType::DEFFENCE,
         true,
         {5, 2, 4, 1}},
    };
    // The stat picks up to four units and the order type then arranges those. By hp the first case
    // picks 2, 3, 4 and 5, whose defences 40, 30, 20 and 50 give 5, 2, 3, 4. In the second, units
    // 3 and 1 tie at 60 for both defences together, and 3, with more hp, stays ahead. Leaving out
    // unit 3 in the guild boss case lets unit 1 move up into the four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> got;
        for (const p_unit* unit :
             RecommendedUnitCtr::Recommend(units->p_Unit_List, c.stat, c.type, c.order, c.guildBoss, *units))
            got.push_back(unit->unit_uid);
        EXPECT_EQ(got, c.expected);
    }
    // The ranking must work on its own copy of the order, so the manager's list still runs from 1
    // to 6.
    std::vector<int> held;
    for (const p_unit& unit : units->p_Unit_List)
        held.push_back(unit.unit_uid);
    EXPECT_EQ(held, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(DeckWidgetsTest, TheArenaRenameSharesTheRuleAndAlwaysTellsTheArenaItClosed) {
    GameObject* popup = GameObject::Create("DeckNameChangePopup");
    GameObject* input = Child(Child(popup, "NameTxt", false), "Word_Input", false);
    input->AddComponent<engine::UIInput>();
    Label(input, "Label");
    Child(popup, "yes_button");
    Child(popup, "no_button");
    auto* rename = popup->AddComponent<DeckNameChangePopup>();
    // Counts how often the arena is told that the popup closed.
    int closed = 0;
    CardInvenServices::Ins().arenaDeckNameClosed = [&closed](GameObject*) { ++closed; };

    // Without a stored name the popup proposes a default. Deck index 1 is shown as number 2, while
    // its key keeps the index.
    engine::PlayerPrefs::DeleteKey("Deck1");
    rename->PopupDeckNameChange(1);
    EXPECT_EQ(TextAt(popup, "NameTxt/Word_Input/Label"), "QUICK_MOVE_DECK2");
    input->GetComponent<engine::UIInput>()->SetValue("123456789");
    TouchAt(popup, "yes_button");
    EXPECT_EQ(PopupMessage(), "INPUT_MAX_TEXT");
    EXPECT_TRUE(popup->activeSelf());
    // Nine characters are one too many, so the popup stays open and the arena is not told yet.
    EXPECT_EQ(closed, 0);
    ClosePopup();
    // The space and the exclamation mark are dropped before the name is stored, and this time the
    // popup closes.
    input->GetComponent<engine::UIInput>()->SetValue("Team 1!");
    TouchAt(popup, "yes_button");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Deck1"), "Team1");
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(closed, 1);

    rename->PopupDeckNameChange(1);
    TouchAt(popup, "no_button");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Deck1"), "Team1") << "the no button stores nothing";
    // Closing by the no button tells the arena as well, so the count rises from 1 to 2.
    EXPECT_EQ(closed, 2);
}

TEST_F(DeckWidgetsTest, TheDeckCellRunsAlongItsLineUnlessAStillPressPinnedIt) {
    engine::UIRoot::SetScreenSize(720, 1280);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<engine::UIRoot>();
    engine::UICamera::EnsureInstalled();
    GameObject* go = GameObject::Create("Cell");
    go->transform()->SetParent(root->transform());
    go->AddComponent<engine::UIWidget>();
    go->AddComponent<engine::BoxCollider>()->size = {100, 100, 1};
    auto* cell = go->AddComponent<DeckPageUnitCell_Ctr>();
    cell->unit = Own(1);
    // Same conversion as the screen size demands: the cell's centre (0, 0) is pointer position
    // (360, 640).
    auto screen = [](float x, float y) { return engine::Vector2{x + 360.0f, y + 640.0f}; };
    struct Case {
        const char* name;
        double holdFirst;  // seconds still before the drag
        float expectedX;
    } const cases[] = {
        {"a drag past the end stops at 300 on its line", 0, 300},
        {"a press held still for a second pins the cell", 1.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the cell at the end of its line, so it goes back under the point
        // where the next press lands.
        go->transform()->SetLocalPosition({0, 0, 0});
        engine::Input::PointerDown(screen(0, 0));
        Step();
        RunSeconds(c.holdFirst);
        // Read before any movement: 1.2 seconds of stillness has pinned the cell, no wait has not.
        EXPECT_EQ(cell->held, c.holdFirst > 1.0);
        engine::Input::PointerMove(screen(40, 20));
        Step(2);
        // The pointer goes to x 350 and y 60, but a free cell stops at x 300 and takes its y of
        // 148 from its line, not from the pointer.
        engine::Input::PointerMove(screen(350, 60));
        Step(2);
        if (!cell->held) {
            EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.expectedX);
            EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 148);
        } else {
            EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0) << "a pinned cell ignores the move";
        }
        engine::Input::PointerUp(screen(350, 60));
        Step(2);
        EXPECT_FALSE(cell->held) << "the release lets it go";
    }
}

}  // namespace
