// The visit window: three tabs (recommended rooms, the player's guild members, the player's
// visitors), each listing at most 50 players as rows that enter that player's room when touched.
#pragma once

#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Math.h"
#include "social/myroom/windows/BaseWindowScript.h"
#include "social/myroom/windows/FriendItemScript.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

class VisitWindowCtr : public ScreenCtr<VisitWindowCtr, BaseWindowScript> {
  public:
    static constexpr int kRows = 50;

    std::vector<engine::Ref<engine::GameObject>> tab_menu;
    std::vector<engine::Ref<engine::UILabel>> tab_label;
    engine::Ref<engine::GameObject> selected_tab;
    engine::Ref<engine::UILabel> non_txt;
    int selectedTab = 0;  // 0 recommended rooms, 1 guild members, any other visitors
    bool initialized = false;
    bool tabSoundOn = false;
    std::vector<engine::Ref<FriendItemScript>> itemList;
    engine::Color selectedTabColor{72 / 255.0f, 52 / 255.0f, 124 / 255.0f, 1.0f};
    engine::Color tabColor{144 / 255.0f, 141 / 255.0f, 175 / 255.0f, 1.0f};

    void InitData();
    void TypeChange();
    void CloseBtn(engine::GameObject* from = nullptr);
    void OnTabClick(engine::GameObject* tab);
    void ShowList(int tab);

    void Awake() override;
    void OnEnable() override;

  private:
    void BindParts() override;
    void FillRows(const FriendList& rows);
    void HideFrom(size_t first);
};
