// The character placement window: every owned unit as a card, up to five picked for the floor on
// screen, saved with OK; the list's order and filters, and its pool of 50 cards recycled five at a
// time while the player scrolls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "social/myroom/characters/CharListOrder.h"
#include "social/myroom/windows/BaseWindowScript.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine
class TestIconScript;
class PF_Sort_Popup_Ctr;

class CharPlaceCtr : public ScreenCtr<CharPlaceCtr, BaseWindowScript> {
  public:
    static constexpr int kSlots = 5;
    static constexpr int kPool = 50;
    static constexpr int kPerRow = 5;

    std::array<int, kSlots> selectUid{};
    int currentMember = 0;
    int state = 0;
    // Rows of the window's own copy of the player's units, taken as it opened, so a refresh of the
    // manager's table leaves the cards standing (a pick is kept by uid).
    char_list::Units unitList;
    char_list::Units showList;
    std::vector<engine::Ref<TestIconScript>> iconList;
    engine::Coroutine scrollRoutine;

    std::array<std::string, 6> sortKeyTexts{"EVENT_GET",   "COMMON_LEVEL",        "COMMON_RARE",
                                            "COMMON_NAME", "COMMON_ATTACK_POWER", "AFFINITY_LEVEL"};
    int sortType = 0;
    int sortOrder = 0;
    std::array<bool, 3> branchOn{true, true, true};
    std::array<bool, 3> attributeOn{true, true, true};
    engine::UISprite* sortBtnIcon = nullptr;
    engine::UILabel* sortBtnTxt = nullptr;
    std::array<engine::UISprite*, 3> branchSpr{};
    std::array<engine::UISprite*, 3> attributeSpr{};
    engine::GameObject* sortPopUpObj = nullptr;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopupCtr;
    // A save is on its way: OK sends nothing more until it ended.
    bool saving = false;

    void InitList();
    void SetState(int value) { state = value; }
    void SetDeck(const std::array<int, kSlots>& uids);
    void RefreshList();
    bool IsSelected(int uid) const;
    void SelectItem(int uid);
    void DeselectItem(int uid);
    void OKBtn();
    void RefreshRoomUID();
    bool CheckChangeDeck() const;
    void CloseWindow(engine::GameObject* from = nullptr);
    // What OK would send for the choice against the room slots (0 to 3).
    static int ChangeCode(const std::array<int, kSlots>& room, const std::array<int, kSlots>& chosen);

    // Order and filters.
    void InitialSort() { showList = char_list::InitialSort(unitList); }
    void ApplyStoredFilter(int filter) { showList = char_list::ApplyStoredFilter(unitList, filter); }
    void ApplyStoredSort(int sort) { char_list::ApplyStoredSort(showList, sort); }
    void FilterAndSort() {
        showList = char_list::FilterAndSort(unitList, branchOn, attributeOn, sortType, sortOrder);
    }
    void OnBranchBtn(engine::GameObject* clicked);
    void OnAttributeBtn(engine::GameObject* clicked);
    void OnSortChosen(int sort, int order);
    void OnSortBtn();
    // Makes the sort popup under the window and sets it up for this list, once.
    void MakeSortPopup();
    void SortPopUpActive();

    // The pool.
    void ShowList();
    void SetSlotData(int index);
    // One recycling step: the row that left the top goes below the last row (forward), or back.
    void ForwardStep();
    void BackwardStep();
    int topRow = 1;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<p_unit> ownedRows_;
    void Close(bool byPlayer);
    void SetUnitFloor(int uid, int floor);
    void CopyRoomUid(const std::array<int, kSlots>& from, std::array<int, kSlots>& to);
    float RowHeight() const;
    engine::Routine CoSaveUnits(int changeCode);
    engine::Routine CoRecycleScroll();
};
