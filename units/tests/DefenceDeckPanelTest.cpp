// The arena's defence deck panel: the list's picks fill the highest empty slot, drops and slot taps
// empty them, the deck power counts the first four entries, and an empty deck cannot be saved.
#include <gtest/gtest.h>

#include "engine/text/Format.h"
#include "units/cardinven/SetDefenceDeckPanel.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using engine::GameObject;

// A slot that only keeps what the panel puts into it.
class TestArenaSlot : public engine::Component, public ArenaDeckSlot {
  public:
    // The panel pointer is dropped, so this slot can't report a tap itself; the tests call
    // SelectUnitFromSlot in its place.
    void InitArenaSlot(ArenaDeckPanel*, int number) override { slotNumber = number; }
    // Keeps the uid and not the pointer, with 0 for an empty slot, so SlotUnit looks the unit up
    // afresh at each call.
    void SlotSetUnit(const p_unit* unit) override { uid = unit ? unit->unit_uid : 0; }
    const p_unit* SlotUnit() const override {
        const UnitDataManager* units = UnitDataManager::Ins();
        return units && uid ? units->GetUnitData(uid) : nullptr;
    }
    int slotNumber = 0;
    int uid = 0;
};

// Builds by hand the object tree the panel works on, with six owned units: four to fill the deck,
// a fifth that finds it full and a sixth for the saving that succeeds.
class DefenceDeckPanelTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        sm->s_currentScene = SceneManager::S_ARENA_SCENE;
        for (int uid = 1; uid <= 6; ++uid)
            Own(uid);
        root = GameObject::Create("SetDefenceDeckPanel");
        GameObject* row = GameObject::Create("UnitSlot");
        row->transform()->SetParent(root->transform());
        for (int i = 0; i < 4; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i + 1));
            slot->transform()->SetParent(row->transform());
            // Slot1 is index 0, so slots[i] stands for deck.slot[i].
            slots[static_cast<size_t>(i)] = slot->AddComponent<TestArenaSlot>();
        }
        GameObject* power = GameObject::Create("BattlePower");
        power->transform()->SetParent(row->transform());
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(power->transform());
        label->AddComponent<engine::UILabel>();
        GameObject* button = GameObject::Create("SetDeckButton");
        GameObject* bottom = GameObject::Create("BottomPanel");
        GameObject* bg = GameObject::Create("Bg");
        bottom->transform()->SetParent(root->transform());
        bg->transform()->SetParent(bottom->transform());
        button->transform()->SetParent(bg->transform());
        buttonSprite = button->AddComponent<engine::UISprite>();
        GameObject::Create("PF_UnitList_Page_ForArena")->transform()->SetParent(root->transform());
        // Added last, once the slots, label, button and list it works with hang under the root.
        panel = root->AddComponent<SetDefenceDeckPanel>();
        // The lambda reads the panel member when it is called, so it follows whatever the fixture
        // holds at that time.
        CardInvenServices::Ins().arenaDeckPanel = [this]() -> ArenaDeckPanel* { return panel; };
        // Stands in for the server: it counts the save and calls done at once, so a test can check
        // the outcome without stepping frames.
        CardInvenServices::Ins().arenaSaveDeck = [this](std::function<void()> done) {
            ++saves;
            done();
        };
    }
    // The list cell that shows `uid`.
    UnitListCell_Ctr* CellOf(int uid) {
        ArenaUnitListPage* list = panel->GetUnitListPageCtr();
        for (int i = 0; i < UnitListPage_Ctr::kCells; ++i) {
            UnitListCell_Ctr* cell = list->Cell(i);
            // Empty and hidden cells are passed over. A uid that no visible cell shows gives null,
            // which the callers dereference unchecked, so they ask only for owned units.
            if (cell && cell->gameObject()->activeSelf() && cell->Get_p_unit() &&
                cell->Get_p_unit()->unit_uid == uid)
                return cell;
        }
        return nullptr;
    }
    std::array<int, 4> Deck() const { return {deck.slot[0], deck.slot[1], deck.slot[2], deck.slot[3]}; }

    GameObject* root = nullptr;
    std::array<TestArenaSlot*, 4> slots{};
    engine::UISprite* buttonSprite = nullptr;
    SetDefenceDeckPanel* panel = nullptr;
    p_deck deck;
    int saves = 0;
    bool saved = false;
};

TEST_F(DefenceDeckPanelTest, PicksFillTheHighestEmptySlotAndAnEmptyDeckIsNotSaved) {
    // The panel works on the fixture's deck through this pointer, so Deck() shows each pick at
    // once.
    panel->InitDefenceDeckPanel(nullptr, &deck, [this] { saved = true; });
    ArenaUnitListPage* list = panel->GetUnitListPageCtr();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Get_UnitList_State(), UnitListPageState::State_Arena);
    EXPECT_FLOAT_EQ(buttonSprite->alpha(), 0.5f) << "an empty deck dims the button";

    for (int uid : {1, 2, 3})
        TouchAt(CellOf(uid)->gameObject());
    EXPECT_EQ(Deck(), (std::array<int, 4>{0, 3, 2, 1})) << "slots 4, 3 and 2 in turn";
    EXPECT_EQ(CellOf(2)->Get_p_unit()->list_state, UnitListState::UNIT_USE)
        << "the list marks the deck's units";
    TouchAt(CellOf(4)->gameObject());
    TouchAt(CellOf(5)->gameObject());
    EXPECT_EQ(Deck(), (std::array<int, 4>{4, 3, 2, 1})) << "a fifth unit changes nothing";
    EXPECT_EQ(deck.deck_power, units->DeckAttackPower(deck));
    EXPECT_GT(deck.deck_power, 0);

    // A listed unit of the deck leaves it; a slot's tap empties it.
    TouchAt(CellOf(3)->gameObject());
    // Only index 1 turns to 0; the other units keep their slots and nothing moves up to close the
    // gap.
    EXPECT_EQ(Deck(), (std::array<int, 4>{4, 0, 2, 1}));
    // slots[1] is left out because the tap on unit 3's cell has already emptied it.
    for (TestArenaSlot* slot : {slots[0], slots[2], slots[3]})
        panel->SelectUnitFromSlot(slot);
    EXPECT_EQ(Deck(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(buttonSprite->alpha(), 0.5f) << "dimmed as soon as the last unit left";

    ASSERT_FALSE(sm->BackButtonList.empty());
    // The back entry is the road that saves: with an empty deck it ends in a popup and no save,
    // and with one unit it saves and runs the callback given to InitDefenceDeckPanel.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(PopupMessage(), "DEFENSE_DECK_CONDITION_TEXT");
    EXPECT_EQ(saves, 0);
    ClosePopup();

    // One unit is enough to light the button and let the deck be saved.
    TouchAt(CellOf(6)->gameObject());
    EXPECT_FLOAT_EQ(buttonSprite->alpha(), 1.0f);
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(saved);
}

TEST_F(DefenceDeckPanelTest, TheDeckPowerCountsOnlyTheFirstFourEntries) {
    // Unit 2 sits in the fifth entry. The expected text is the power of unit 1 alone, so counting
    // the fifth entry would show up in the label.
    deck.slot = {1, 0, 0, 0, 2};
    panel->InitDefenceDeckPanel(nullptr, &deck, {});
    p_deck first;
    first.slot = {1, 0, 0, 0, 0};
    EXPECT_EQ(TextAt(root, "UnitSlot/BattlePower/Label"),
              engine::FormatNumber(units->DeckAttackPower(first), "N0"));
}

}  // namespace
