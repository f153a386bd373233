// The popup that tells the player which story area must be cleared before a content opens (the
// exploration of a continent, or incubation): the icon and name of the station that holds the area and
// a sentence naming it. It fills itself from the master tables and the downloaded station icons, stays
// invisible until it is filled, and closes on its confirm button or the back key.
//
// The caller copies the template "Prefab/PopUp/PF_ContensOpneConditionPopup" (this controller is on
// it) and calls one Init operation in the same frame.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

class PF_ContensOpneConditionPopupCtr : public ScreenCtr<PF_ContensOpneConditionPopupCtr> {
  public:
    static inline const std::string EXPLORE_CONDITION_KEY = "CONTENS_OPEN_CONDITION_1";
    static inline const std::string INCUBATE_CONDITION_KEY = "CONTENS_OPEN_CONDITION_2";
    // The continent whose highest station holds incubation's condition.
    static constexpr int kIncubateContinent = 310101;
    // The bundle entry of the station icons.
    static constexpr int kIconBundleNo = 59;
    static inline const std::string kIconBundleName = "MissionSceneBackground";

    bool isReady = false;
    engine::UIPanel* panel = nullptr;
    engine::UISprite* stationIcon = nullptr;
    engine::UILabel* stationName = nullptr;
    engine::GameObject* confirmButton = nullptr;
    engine::UILabel* information = nullptr;
    std::function<void()> onClose;

    void Awake() override;
    void OnDestroy() override;

    // For the exploration of that continent: its highest station ending in 7 and the last normal story
    // area there.
    void InitForExplorModeOpenCondition(const r_continent& continent, std::function<void()> close);
    // For incubation: the highest station of continent 310101 and its last normal story area.
    void InitForIncubateOpenCondition(std::function<void()> close);

    // The confirm button and the back key: closes once, running the close action.
    void OnClickConfirm(engine::GameObject* clicked);

  private:
    void Begin(std::function<void()> close);
    void FindWidgets();
    void SetIcon(int continentId, int stationId);
    engine::Routine CoAppear();
    bool closed_ = false;
};
