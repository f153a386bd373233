// The ready screen's deck slots under the pointer: a press that moves more than ten pixels sideways
// is a drag that swaps two slots (an empty one too) and saves the deck; a shorter one is a tap that
// opens the unit picker for that slot.
#include <string>
#include <vector>

#include "battle/prep/ReadyToBattleUnitSlotCtr.h"
#include "battle/tests/prep/PrepFixture.h"
#include "engine/input/Input.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIRoot.h"

namespace {

class ReadyToBattleSlotDragTest : public preptest::PrepFixture {
  protected:
    void SetUp() override {
        PrepFixture::SetUp();
        AddMasterUnit(110001, 100, 50, 1000, 120);
        OwnUnit(110001, 11);
        OwnUnit(110001, 12);
        MainDecks({{11, 12, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}});
        engine::UIRoot::SetScreenSize(720, 1280);
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine::UICamera::EnsureInstalled();
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/Common/PF_ReadyToBattle");
        ASSERT_NE(shape, nullptr);
        screenObject = engine::Instantiate(*shape, root->transform());
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* slot = PartAt(screenObject, "DeckPanel/UnitSlot/Slot" + std::to_string(i));
            slot->transform()->SetLocalPosition({SlotX(i - 1), 0, 0});
            slot->AddComponent<engine::BoxCollider>()->size = {150, 150, 1};
        }
        r_area stage;
        stage.area_id = 1;
        stage.area_type = r_area::AreaType::STORY_NORMAL;
        screen = ReadyToBattleCtr::Open(screenObject, stage);
        PrepServices::Ins().openUnitPicker = [this](engine::GameObject*, int state, int slot) {
            picked.push_back(state * 10 + slot);
        };
        Step();
    }
    static float SlotX(int index) { return -300.0f + 200.0f * static_cast<float>(index); }
    static engine::Vector2 Screen(float x, float y) { return {x + 360.0f, y + 640.0f}; }
    // Press on one slot, move sideways by `dx`, then release over `releaseX`.
    void Press(int slot, float dx, float releaseX) {
        const float x = SlotX(slot);
        engine::Input::PointerDown(Screen(x, 0));
        Step();
        engine::Input::PointerMove(Screen(x + dx, 0));
        Step(2);
        engine::Input::PointerMove(Screen(releaseX, 0));
        Step();
        engine::Input::PointerUp(Screen(releaseX, 0));
        Step(2);
    }

    engine::GameObject* screenObject = nullptr;
    ReadyToBattleCtr* screen = nullptr;
    std::vector<int> picked;
};

TEST_F(ReadyToBattleSlotDragTest, TenPixelsIsATapAndElevenADrag) {
    Press(0, 10, SlotX(0) + 10);
    EXPECT_EQ(picked, (std::vector<int>{0})) << "the picker for slot 0";
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{11, 12, 0, 0, 0}));

    picked.clear();
    Press(0, 11, SlotX(0) + 11);
    EXPECT_TRUE(picked.empty()) << "a drag dropped on no slot opens nothing";
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{11, 12, 0, 0, 0}));
    EXPECT_EQ(PartAt(screenObject, "DeckPanel/UnitSlot/Slot1")->transform()->localPosition(),
              (engine::Vector3{SlotX(0), 0, 0}))
        << "back where it was pressed";
}

TEST_F(ReadyToBattleSlotDragTest, ADropOnAnotherSlotSwapsTheUnitsAndSavesTheDeck) {
    Press(0, 40, SlotX(1));
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{12, 11, 0, 0, 0}));
    EXPECT_EQ(units().player_MainDeckList[0].slot, screen->selectedDeck.slot);
    // Onto an empty slot: the unit moves and its old slot is left empty.
    Press(1, 40, SlotX(3));
    EXPECT_EQ(screen->selectedDeck.slot, (std::array<int, 5>{12, 0, 0, 11, 0}));
    EXPECT_FALSE(screen->slots()[1]->HasUnit());
    EXPECT_TRUE(picked.empty());
}

// The floor ring turns slowly under an empty slot and faster under a unit, and follows the unit when
// a drag moves it.
TEST_F(ReadyToBattleSlotDragTest, TheFloorRingSpinsFasterUnderAUnitAndFollowsItsMove) {
    auto spins = [this] {
        std::vector<float> out;
        for (const auto& slot : screen->slots())
            out.push_back(slot->RingSpin());
        return out;
    };
    EXPECT_EQ(spins(), (std::vector<float>{-1.5f, -1.5f, -0.6f, -0.6f}));
    Press(1, 40, SlotX(3));
    EXPECT_EQ(spins(), (std::vector<float>{-1.5f, -0.6f, -0.6f, -1.5f}));

    // On the clock: a particle of the filled slot's ring has turned 1.5 radians a second since its birth.
    auto* ring =
        PartAt(screenObject, "DeckPanel/UnitSlot/Slot4/Floor/Line_u")->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->isPlaying());
    const float before = ring->time();
    RunSeconds(2);
    const float age = ring->time() - before;
    EXPECT_NEAR(age, 2.0f, 1e-3);
    EXPECT_NEAR(ring->RotationAtAge(age), -3.0f, 1e-3);
    auto* emptyRing =
        PartAt(screenObject, "DeckPanel/UnitSlot/Slot2/Floor/Line_u")->GetComponent<engine::ParticleSystem>();
    EXPECT_NEAR(emptyRing->RotationAtAge(age), -1.2f, 1e-3);
}

}  // namespace
