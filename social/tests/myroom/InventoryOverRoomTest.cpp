/*
 * Checks that the main inventory blocks room touches through the pause flag on `relay`, and that
 * closing it puts back whatever value the flag had before. The fixture opens the room, marks it as
 * the current scene, and builds the inventory as a bare object with its controller attached. Taps
 * go through the engine's input, so they take the same path as a touch and end in the creator's
 * selected structure. The current scene must be set before the inventory opens, because the pause
 * applies only in the room scene.
 */
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "features/inventory/MainInventoryCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// The main inventory opened over the room: the room takes no touch while it is open and gets its
// own pause back when it closes.
class InventoryOverRoomTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine::Input::Reset();
    }
    void OpenRoomScene() {
        OpenRoom();
        SceneManager::Ins()->s_currentScene = SceneManager::S_MYROOM_SCENE;
    }
    // A placed rug with a box under a screen point, so a tap there selects it.
    StructureSelector* RugUnder(engine::Vector2 screen) {
        StructureSelector* rug = Place(2, kRug, 12, 10);
        engine::GameObject* box = engine::GameObject::Create("RugBox");
        // The box goes where the camera maps the screen point, not at the rug's grid cell, so the
        // tap hits it whatever cell the rug stands on.
        engine::Vector3 at = scene->cameraController->GetInputPos({screen.x, screen.y, 0.0f});
        at.z = 0.0f;
        box->transform()->SetPosition(at);
        box->AddComponent<engine::BoxCollider>()->size = {40, 40, 40};
        box->SetTag("Structure");
        box->transform()->SetParent(rug->transform(), true);
        return rug;
    }
    void Tap(engine::Vector2 at) {
        engine::Input::PointerDown(at);
        // Stepping between press and release lets the room see them in separate frames.
        Step(2);
        engine::Input::PointerUp(at);
        Step(3);
    }
    engine::GameObject* OpenInventory() {
        engine::GameObject* screen = engine::GameObject::Create("PF_MainInventory(Clone)");
        screen->AddComponent<MainInventoryCtr>();
        return screen;
    }
    void CloseInventory(engine::GameObject* screen) {
        engine::Object::Destroy(screen);
        Step(2);
    }
};

TEST_F(InventoryOverRoomTest, TheRoomTakesNoTapWhileTheInventoryIsOpen) {
    OpenRoomScene();
    Place(1, kSofa, 5, 4);
    StructureSelector* rug = RugUnder({500, 500});
    StructureSelector* sofa = creator->Find(1);
    ASSERT_NE(sofa, nullptr);
    ASSERT_NE(rug, nullptr);
    // With the sofa selected first, a tap that leaked through would visibly change the selection
    // to the rug.
    creator->TestReselect(sofa);
    engine::GameObject* inventory = OpenInventory();
    EXPECT_TRUE(relay->pauseInput);
    Tap({500, 500});
    EXPECT_EQ(creator->selectedStructure.get(), sofa) << "tapped through the open inventory";

    CloseInventory(inventory);
    EXPECT_FALSE(relay->pauseInput);
    // The same tap now selects the rug, which proves the earlier one was stopped by the inventory
    // and did not simply miss the box.
    Tap({500, 500});
    EXPECT_EQ(creator->selectedStructure.get(), rug);
}

TEST_F(InventoryOverRoomTest, ClosingGivesBackThePauseTheRoomHad) {
    OpenRoomScene();
    // A window of the room paused it before the inventory opened over it.
    relay->pauseInput = true;
    engine::GameObject* inventory = OpenInventory();
    EXPECT_TRUE(relay->pauseInput);
    CloseInventory(inventory);
    EXPECT_TRUE(relay->pauseInput);
}

TEST_F(InventoryOverRoomTest, OutsideTheRoomTheRoomsPauseIsLeftAlone) {
    OpenRoomScene();
    // The room stays loaded and only the current scene changes, so the flag must stay false
    // through both opening and closing.
    SceneManager::Ins()->s_currentScene = SceneManager::S_MAIN_SCENE;
    engine::GameObject* inventory = OpenInventory();
    EXPECT_FALSE(relay->pauseInput);
    CloseInventory(inventory);
    EXPECT_FALSE(relay->pauseInput);
}

}  // namespace
