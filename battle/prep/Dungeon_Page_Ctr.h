// Dungeon_Page_Ctr: the page of "DungeonScene": a map of three continents, one per day-of-week
// quest, each open on the weekdays its quest names and locked on the others. An open continent
// opens its area page, whose dungeon entries (pf_Dungeon_List_Ctr) ask the server whether the
// dungeon may be entered today and then open the ready screen. The page also shows the running
// dungeon event, plays the opening title animation and offers to reload the scene when the server
// date changes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"

class Dungeon_Page_Ctr : public ScreenCtr<Dungeon_Page_Ctr> {
  public:
    static constexpr int kContinents = 3;

    void Awake() override;
    void Update() override;

    void Init_Dungeon_Page();
    void Update_Continent_State();
    void Turn_On_Dungeon_List(int quest_id);
    void CheckOrdinaryEvents();
    engine::Routine OpenEffect();
    void EffectReady();
    engine::Routine Dungeon_Open_Effect();
    void Dungeon_Tag_Effect();
    void On_Continent();
    void Off_Continent();
    void Change_BG1();
    void Change_BG2();
    void Update_TopInfo_Back();
    void OnReloadScenePopup();
    void ClickContinent(engine::GameObject* tag);
    void ClickEventIcon(engine::GameObject* icon);
    void BackToLobby();

    engine::GameObject* subTitle() const { return subTitle_.get(); }
    const std::vector<r_quest>& questList() const { return questList_; }
    // The continent's lock, shown while its quest is closed today.
    bool Locked(int continent) const;
    engine::GameObject* Tag(int continent) const { return tags_[static_cast<size_t>(continent)].get(); }
    // How many date-change popups were started (the watch and the development key).
    int reloadPopups() const { return reloadPopups_; }

  private:
    void OpenAreaPage(int continent);
    engine::Routine CoDateWatch();
    engine::Routine CoReloadScenePopup();
    void ReloadScene();

    std::vector<r_quest> questList_;
    std::array<engine::Ref<engine::GameObject>, kContinents> continents_{}, tags_{}, icons_{}, days_{},
        locks_{};
    std::array<engine::Ref<engine::GameObject>, 5> areaPages_{};
    engine::Ref<engine::GameObject> eventIcon_, subTitle_, mainTitle_, line_, name_, continentSprite_;
    int reloadPopups_ = 0;
};

// One dungeon of a continent's area page.
class pf_Dungeon_List_Ctr : public engine::Component {
  public:
    void Awake() override;

    void Init_pf_Dungeon_List(const r_dungeon& row, std::function<void()> onClose);
    // Shown as closed: ignores touches.
    void CloseList();
    void ClickList(engine::GameObject* sender);

    const r_dungeon& row() const { return row_; }

  private:
    engine::Routine CoEnter(engine::kit::OnePress::Hold hold);

    r_dungeon row_;
    std::function<void()> onClose_;
    engine::kit::OnePress entering_;  // the entry check on its way
};
