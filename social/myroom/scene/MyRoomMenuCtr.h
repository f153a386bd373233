// The menu popup of the player's own room: storage, character placement, gifts and "everything to
// storage"; the buttons of features not open yet say so and leave the menu open.
#pragma once

#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class StructureCreator;

class MyRoomMenuCtr : public ScreenCtr<MyRoomMenuCtr> {
  public:
    engine::Ref<StructureCreator> structureCreator;
    engine::Ref<engine::GameObject> inventoryWindow;
    engine::Ref<engine::GameObject> characterWindow;
    engine::Ref<engine::GameObject> giftWindow;
    // The character placement window back to its first state, and the gift window's preparation;
    // filled by the windows themselves.
    std::function<void()> characterWindowReset;
    std::function<void()> giftWindowInit;

    void OpenMenu();
    void CloseMenu();

    void Awake() override;

  private:
    using Action = void (*)(MyRoomMenuCtr&);
    engine::Routine Press(engine::GameObject* button, bool dropBack, Action action);
    void BindMenuButton(const char* name, bool dropBack, Action action);
    void RemoveBack();
    bool pressing_ = false;
    bool closing_ = false;
};
