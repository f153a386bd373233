// The main unit list over the own profile page: the player's owned units as cards in rows of five,
// filtered and sorted by the two popups whose choices are kept between openings. A card tap chooses
// nothing; OK re-reads the main-unit set and refreshes the profile before closing, the back key
// closes without a call.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

namespace engine {
class UIPopupList;
}

namespace profile {

enum class MainUnitSortType {
    Rare_Low,
    Rare_High,
    Level_Low,
    Level_High,
    Get_ASC,
    Get_DESC,
    Name_ASC,
    Name_DESC
};

inline constexpr int kMainUnitCells = 35;
inline constexpr const char* kSortKey = "Sortprofilelist";
inline constexpr const char* kFilterKey = "Filterprofilelist";

// The owned units a filter keeps (0 all, 1..3 a branch, 4..7 a rarity SR..N), in the list's order;
// an unknown filter keeps none.
std::vector<const p_unit*> FilterUnits(const std::vector<p_unit>& owned, int filter);
// Reorders by the sort's key and direction, then origin_id ascending; equal units keep their order.
// False (nothing changed) for an unknown sort.
bool SortUnits(std::vector<const p_unit*>& units, int sort);

}  // namespace profile

class pf_Main_Unit_ListCell_Ctr : public ScreenCtr<pf_Main_Unit_ListCell_Ctr> {
  public:
    // A copy of the unit shown, so a refresh of the player's units leaves it standing.
    std::optional<p_unit> unit;
    void Awake() override { Parts(); }
    void Init_Cell(const p_unit* shown);
    void Off_Deck_Select();
    void Click_Cell();

  private:
    void BindParts() override;
};

class pf_Main_Unit_Select_Ctr : public ScreenCtr<pf_Main_Unit_Select_Ctr> {
  public:
    // Rows of the list's own copy of the player's units, taken as it was last filtered.
    std::vector<const p_unit*> unitList;
    bool isInit = false;
    profile::MainUnitSortType sortType = profile::MainUnitSortType::Rare_Low;

    void Awake() override { Parts(); }
    void Init_MyProfile_Ctr();
    void SortState_Change();
    void FilterState_Change();
    void All_List_Cell_OffSelect();
    void Click_Ok();
    void Click_Close();

  private:
    void Apply_Filter(int filter);
    void Apply_Sort(int sort);
    void List_Cell_Refresh();
    pf_Main_Unit_ListCell_Ctr* Cell(int index) const;
    engine::Routine Refresh_And_Close();
    engine::Routine Fade_Out_And_Destroy();
    engine::UIPopupList* sortPopup_ = nullptr;
    engine::UIPopupList* filterPopup_ = nullptr;
    void BindParts() override;
    bool closing_ = false;
    std::vector<p_unit> ownedRows_;
};
