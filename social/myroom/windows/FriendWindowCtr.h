// The friend window: a start page (follow list, follower list, search), the follow and follower
// lists, the choice of search and the search page. It only switches its pages and tabs and checks
// the search text's length; nothing fills its lists and no search is sent.
#pragma once

#include <vector>

#include "social/myroom/windows/BaseWindowScript.h"

namespace engine {
class GameObject;
class UIInput;
class UILabel;
}  // namespace engine

enum class FriendPage { DEFAULT = 0, FOLLOW = 1, FOLLOWER = 2, SEARCH = 3, SEARCHPAGE = 4 };

class FriendWindowCtr : public BaseWindowScript {
  public:
    static constexpr int kSearchUnits = 9;

    engine::Ref<engine::GameObject> defaultObj, followObj, searchObj, searchPageObj;
    engine::Ref<engine::UILabel> searchPageObjTitle;
    engine::Ref<engine::UIScrollView> searchScrollView;
    engine::Ref<engine::UIGrid> searchGrid;
    engine::Ref<engine::UIInput> input;
    bool initialized = false;
    FriendPage page = FriendPage::DEFAULT;
    bool searchByRank = false;
    std::vector<engine::Ref<engine::GameObject>> itemList;

    // The tab toggles' change handler: the toggle whose change is reported.
    void TypeChange(engine::UIToggle* toggle);
    void CloseBtn();
    void OnClick(engine::GameObject* button);
    void SearchRoutine();

    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    void ReturnRows();
    void ShowTab(int n);
};
