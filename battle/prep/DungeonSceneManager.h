// DungeonSceneManager: the manager of "DungeonScene", the day-of-week dungeons. It builds the
// scene, owns the dungeon page and the ready screen, runs the start sequence, reopens the page of
// the continent just fought after a battle, enters a battle when the ready screen asks for one, and
// starts the dungeon tutorial.
#pragma once

#include <vector>

#include "battle/prep/DungeonEventManager.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/prep/ReadyToBattleCtr.h"

class DungeonSceneManager : public engine::Component {
  public:
    // The manager of the loaded "DungeonScene"; null elsewhere.
    static DungeonSceneManager* Ins();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::GameObject* uiRoot() const { return uiRoot_.get(); }
    Dungeon_Page_Ctr* dungeon_Page_Ctr() const { return page_.get(); }
    ReadyToBattleCtr* readyToBattleCtr() const { return ready_.get(); }
    bool playOpenEffect() const { return playOpenEffect_; }
    bool started() const { return started_; }

    // Opens the area page of the continent of that quest, without the opening effect.
    void Turn_On_Dungeon_Page(int quest_id);
    void On_ReadyToBattle();
    void Off_ReadyToBattle();
    void MapEffectOnOff(bool on);
    void OnEvent(DungeonEventType type, engine::Component* sender, const DungeonEventArgs& args);

  private:
    engine::Routine CoStart();
    engine::Routine CoBattleStart(r_area area, p_deck deck);
    void CheckTutorial();
    // Scrolls the textures of map effects 0, 1 and 4 for ever.
    void StartMapEffects();

    engine::Ref<engine::GameObject> uiRoot_;
    engine::Ref<Dungeon_Page_Ctr> page_;
    engine::Ref<ReadyToBattleCtr> ready_;
    std::vector<engine::Ref<engine::GameObject>> mapEffectList_;
    bool playOpenEffect_ = true;
    bool started_ = false;
    // A battle entry is under way: one start per press.
    bool entering_ = false;
};
