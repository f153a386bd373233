// The shared unit picker: 44 unit cells over the listed units, a count, the filter icons, the sort
// button and a supply count panel. A caller puts it into a list state; that state's mode decides
// what is listed and how it is marked, and the cells turn a tap into the caller's action. The cells
// are recycled: scrolling moves the window of units they show, so every listed unit can be reached.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/cardinven/UnitSort.h"

class PF_Sort_Popup_Ctr;
class UnitListCell_Ctr;
class UnitListDeckHost;
class UnitListMode;

namespace engine {
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine

// What the equipment unit list reads of a piece of equipment: its uid, part (1 weapon .. 7 necklace,
// 8 to 10 the special slots), branch and, for weapons, the weapon id a wearer must have.
struct UnitListEquip {
    int equip_uid = 0;
    int parts = 0;
    int branch = 0;
    int type = 0;
};

enum class UnitListPageState : int32_t {
    State_CardSwitch = 0,
    State_List = 1,
    State_Equipment = 2,
    State_Supply = 3,
    State_GuildSupply = 4,
    State_Profile = 5,
    State_StoryBook = 6,
    STATE_TUTORIAL = 7,
    State_GvE = 8,
    State_Arena = 9,
};

class UnitListPage_Ctr : public ScreenCtr<UnitListPage_Ctr> {
  public:
    static constexpr int kCells = 44;
    static constexpr int kCellsPerRow = 4;

    UnitListPage_Ctr();
    ~UnitListPage_Ctr() override;

    // Makes `holder` a picker: the page's widgets from its template under it and the page itself.
    static UnitListPage_Ctr* Attach(engine::GameObject* holder);
    // The page's widgets from its template, made the holder's own; false without the template.
    static bool BuildParts(engine::GameObject* holder);

    void UISetting();
    void ChangeCardListState(UnitListPageState state, int slot);
    void ChangeCardListState(UnitListPageState state);
    UnitListPageState Get_UnitList_State() const;
    UnitListMode* mode() const { return mode_.get(); }

    // Fills the cells from the window at the current scroll and shows the page.
    void FillCells();
    void RefreshList();
    void SortUnitList();
    void SetSortKind(int top, int bottom) { sortKind = SortKindFor(top, bottom, sortKind); }
    void ReinsertDeckOutEntry();
    // The first listed entry the cells show; moved to the start of its row and kept within the list.
    void ScrollToEntry(int index);
    int FirstShownEntry() const { return firstShown_; }

    void OnAttributeToggle(int index);  // 0..5
    void OnSortButton();
    void OnSortChosen(int top, int bottom);
    void Click_Back_Button(engine::GameObject*);
    void Exit_State_UnitSwitch(engine::GameObject*);
    void OnBackFromList(engine::GameObject*);
    void InitEquipUnitList(const UnitListEquip& equip);
    void Exit_Equip_Bag(engine::GameObject*);
    void Update_Supply_Select_Count(bool windowKnown);
    void OnSupplyStartButton();
    void ResetColor();
    void ChangeSort(int index);
    virtual void OpenWindow();
    virtual void CloseWindow();
    void SetStoryBookChar(int unit_uid);

    UnitListCell_Ctr* Cell(int index) const;
    UnitListCell_Ctr* GetTutorialCardUnitListCell_Ctr(int origin_id) const;
    // The ready screen on the page's parent, when there is one.
    UnitListDeckHost* DeckHost() const;
    void PushBack(const char* name, void (UnitListPage_Ctr::*handler)(engine::GameObject*));
    void SetCount(int count);
    void SetCellDrag(bool on);
    void SetTitle(const std::string& textKey);
    void ShowSettingButton(bool shown);
    void ShowSupplyPanel(bool shown);

    int slotNum = 0;
    // An object set on the page's template, handed out as it is; the page never uses it.
    engine::Ref<engine::GameObject> addressObject;
    engine::GameObject* Get_Pb_Adress() const { return addressObject.get(); }
    SortKind sortKind = SortKind::GET_ASC;
    UnitFilters filters;
    // The listed entries: rows of the page's own copy of the player's units (OwnedUnits), or take-out
    // entries.
    std::vector<p_unit*> unitList;
    // Copies the player's units as they stand now and returns their rows, in the server's order. The
    // page lists and marks these, so a refresh that replaces the manager's table leaves them standing;
    // rows of an earlier copy go, so the list made from them is made again and the cells filled.
    std::vector<p_unit*> OwnedUnits();
    engine::Ref<UnitListPage_Ctr> backTarget;
    // The take-out entry: a fresh empty record standing at the head of the list.
    std::vector<std::unique_ptr<p_unit>> deckOutEntries;
    p_unit* NewDeckOutEntry();
    static bool IsDeckOut(const p_unit* unit) { return unit && unit->list_state == UnitListState::DECK_OUT; }
    bool HasDeckOut() const;
    std::optional<UnitListEquip> equipForList;
    bool supplyWindow = false;  // a supply window serves the page

  private:
    engine::Routine RepositionNextFrame();
    UnitListSortContext SortContext(bool* known) const;
    void DrawFilterIcons();

    engine::Ref<engine::UIScrollView> scrollView_;
    engine::Ref<engine::GameObject> grid_, countObject_, supplyPanel_, settingButton_, sortDropDown_;
    engine::Ref<engine::UILabel> countLabel_;
    std::array<engine::Ref<engine::GameObject>, kCells> cells_;
    std::array<engine::Ref<engine::UISprite>, 6> filterIcons_;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopup_;
    std::unique_ptr<UnitListMode> mode_;
    int firstShown_ = 0;
    std::vector<p_unit> ownedRows_;
};
