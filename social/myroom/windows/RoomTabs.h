// The tab rows the storage window and the MyRoom shop share: a row of top tabs ("TopTab/Tab0", ...), a
// row of five sub-tabs ("BottomTab/Tab0", ...) that the two kind tabs (2 and 3) show with their kind's
// names, a marker under each chosen tab, and the chosen sub-tab's colours. Each window keeps what its
// own tabs list and how they look.
#pragma once

#include <functional>
#include <vector>

#include "data/master/FacilityRecords.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

class RoomTabs {
  public:
    static constexpr int kBottomTabs = 5;
    static constexpr int kKeepRowTab = 4;

    std::vector<engine::GameObject*> topTab;
    std::vector<engine::UILabel*> topTxt;
    std::vector<engine::GameObject*> bottomTab;
    std::vector<engine::UILabel*> bottomTxt;
    engine::GameObject* bottomTabObj = nullptr;
    engine::GameObject* selectedTopTab = nullptr;
    engine::GameObject* selectedBottomTab = nullptr;
    int selectedTop = 0;
    int selectedBottom = 0;
    engine::Color selectedTabColor{72 / 255.0f, 52 / 255.0f, 124 / 255.0f, 1.0f};
    engine::Color normalTabColor{144 / 255.0f, 141 / 255.0f, 175 / 255.0f, 1.0f};
    engine::Color normalBottomTabColor{163 / 255.0f, 165 / 255.0f, 183 / 255.0f, 1.0f};

    // The rule of the tabs both windows list alike: top tab 1 the themes, any higher one the products
    // of one kind (tab_number 10 x top + sub-tab - 9). Top tab 0 is each window's own.
    static bool ListedUnderTab(const r_myroom_product& row, int top, int bottom);

  protected:
    // Both rows under `window`, each tab's press handed on with its number.
    void BuildTabs(engine::GameObject* window, int top_tabs, std::function<void(int)> on_top,
                   std::function<void(int)> on_bottom);
    // The chosen top tab's marker stands under it.
    void MarkTop(int tab);
    // The sub-tab row as top tab `tab` shows it: its five tabs with the kind's names under the kind tabs
    // (2 and 3), none under the others but the storage's tab 4, which leaves the row as it stood with
    // its marker shown; the chosen sub-tab's marker goes back to the first.
    void ShowBottomRow(int tab);
    // The chosen sub-tab: its marker, and its label white with the gradient; the one chosen before plain.
    void MarkBottom(int tab);
};
