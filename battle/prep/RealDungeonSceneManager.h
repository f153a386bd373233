// RealDungeonSceneManager: the manager of "RealDungeonScene", the dungeons of one world-map
// station. On entry it plays the station's dialogue (or the station dungeon tutorial), fills the
// dungeon list panel, answers the ready screen's battle start by entering the battle, and leads the
// back key to the scene it came from. Whoever opens the scene writes the station into
// `station_id` from the scene load's completion action.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "battle/prep/DungeonEventManager.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include "battle/prep/DungeonLists.h"
#include "battle/prep/ReadyToBattleCtr.h"

class RealDungeonSceneManager : public ScreenCtr<RealDungeonSceneManager> {
  public:
    // The scene's manager; null when none is loaded.
    static RealDungeonSceneManager* instance();
    // Loads "RealDungeonScene" at that station (the openers' common form).
    static void Open(int stationId);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OffReadyToBattle();
    void OnEvent(DungeonEventType type, engine::Component* sender, const DungeonEventArgs& args);
    void BackAction();

    int station_id = 0;
    std::optional<r_area> battleStage;
    engine::GameObject* uiRoot() const { return uiRoot_.get(); }
    DungeonListPanelCtr* dungeonListPanelCtr() const { return listPanel_.get(); }
    ReadyToBattleCtr* readyToBattleCtr() const { return ready_.get(); }
    bool started() const { return started_; }

  private:
    engine::Routine CoStart();
    void TutorialIntroduction();
    void StationDialogue();

    engine::Ref<engine::GameObject> uiRoot_;
    engine::Ref<DungeonListPanelCtr> listPanel_;
    engine::Ref<ReadyToBattleCtr> ready_;
    bool started_ = false;
    // A battle entry is under way: one start per press.
    bool entering_ = false;
};
