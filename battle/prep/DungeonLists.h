// The widgets that lead to the station dungeons and list them: the lobby's dungeon popup with one
// entry per station, the drop-set popup that explains a station's equipment sets, and the list
// panel of "RealDungeonScene" with one entry per dungeon, which opens the ready screen.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dungeon_lists {

// The stations that have station dungeons (dungeon_type 6), ascending.
std::vector<int> Stations(const std::vector<r_dungeon>& dungeons);
// The area whose clear opens a continent's stations: the largest area_id among the normal story
// areas of the continent whose station_id ends in 4.
std::optional<r_area> StationKeyArea(int continentId, const std::vector<r_area>& areas);
bool StationOpen(int continentId, const std::vector<r_area>& areas, const std::vector<p_area>& progress);

// How a dungeon entry of the list panel looks.
struct EntryLook {
    bool cleared = false;
    bool locked = false;
    int stars = 0;
};
// A cleared dungeon shows its mission stars; an uncleared one after the station's first is locked
// until the dungeon numbered just before it is cleared.
EntryLook DungeonEntryLook(const r_dungeon& row, const std::vector<r_dungeon>& dungeons,
                           const std::vector<p_area>& progress);

// The set values 111 .. 118 the widgets know; their index 0 .. 7, or -1 for another value.
int SetIndex(int dropSet);

}  // namespace dungeon_lists

// The lobby's (or the main menu's) popup of stations.
class DungeonPopupCtr : public ScreenCtr<DungeonPopupCtr> {
  public:
    void InitData();
    void OnPopup();
    void ClosePopup(engine::GameObject* sender);
    bool backButtonWasShown = false;
};

// One station of the dungeon popup.
class PF_DungeonPopupItemCtr : public ScreenCtr<PF_DungeonPopupItemCtr> {
  public:
    void InitData(int station_id, int name_station_id);
    void ClickStation(engine::GameObject* sender);
    int station_id() const { return stationId_; }
    bool locked() const;

  private:
    void SetLockState(int continentId);

    void BindParts() override;
    int stationId_ = 0;
    std::optional<r_dungeon_drop_set> dropSet_;
    engine::Ref<engine::GameObject> setPopup_;
};

// The popup that explains a station's equipment sets.
class PF_DungeonSetPopup_Ctr : public ScreenCtr<PF_DungeonSetPopup_Ctr> {
  public:
    void Awake() override;
    void InitData(const r_dungeon_drop_set& row);
    void OnPopup();
    void ClosePopup(engine::GameObject* sender);
};

// The list panel of "RealDungeonScene".
class DungeonListPanelCtr : public engine::Component {
  public:
    void InitData(int station_id);
    // The hold on the enchantment icon: a press held 0.5 s shows the item's tooltip.
    void OnPressEnchant(bool pressed);
    bool tooltipShown() const { return tooltipShown_; }
    const std::vector<engine::Ref<engine::GameObject>>& entries() const { return entries_; }

  private:
    engine::Routine CoHold();

    std::optional<r_dungeon_drop_set> dropSet_;
    std::optional<r_main_inventory_item> enchantItem_;
    engine::Coroutine hold_;
    bool tooltipShown_ = false;
    std::vector<engine::Ref<engine::GameObject>> entries_;
};

// One dungeon of the list panel.
class PF_Dungeon_R_ItemCtr : public engine::Component {
  public:
    void InitData(const r_dungeon& row);
    void ClickItem(engine::GameObject* sender);
    const r_dungeon& row() const { return row_; }

  private:
    r_dungeon row_;
};
