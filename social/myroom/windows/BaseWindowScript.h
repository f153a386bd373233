// What the room's list windows share (the character placement list, storage, visits, friends): the
// room menu that closes them, the list's scroll view and grid, the tab label colours and the tabs.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
class UIToggle;
}  // namespace engine

class MenuMain;

class BaseWindowScript : public engine::Component {
  public:
    engine::Ref<MenuMain> menuMain;
    engine::Ref<engine::UIScrollView> scrollView;
    engine::Ref<engine::UIGrid> grid;
    engine::Color normalOutCol{0.35f, 0.25f, 0.22f, 1.0f};
    engine::Color normalCol{0.72f, 0.66f, 0.62f, 1.0f};
    engine::Color selCol{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color selOutCol{0.87f, 0.24f, 0.39f, 1.0f};
    std::vector<engine::Ref<engine::UIToggle>> toggleMenu;

    // Text colour and an outline drawn in eight directions.
    static void SetLabelColor(engine::UILabel* label, engine::Color color, engine::Color outline);
    // Text colour and no effect, whatever the label had before.
    static void SetLabelColor(engine::UILabel* label, engine::Color color);
    void SetNormalLabel(engine::UILabel* label) const;
    void SetSelectedLabel(engine::UILabel* label) const;

    // Lays the list out again with the scroll view back at its start, then lets the items enter one by one.
    void RepositionList();

  protected:
    engine::Ref<engine::UIToggle> selectedToggle;
};
