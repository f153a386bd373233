// A unit's character-story page: its figure, name, rarity and affinity, and one row per episode. A
// dialogue episode plays through the dialogue engine; a battle episode opens the ready screen on the
// page and starts a CHARACTER battle. A finished episode not yet paid asks for its reward, and the
// page is rebuilt with the reward popup; the page also reopens after a character-story battle.
#pragma once

#include <any>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"
#include "world/story/StoryBookEventManager.h"

struct p_deck;

class pf_characterStoryInfoPageCtr : public ScreenCtr<pf_characterStoryInfoPageCtr> {
  public:
    p_unit unit;
    std::vector<p_character_story> episodes;
    std::vector<engine::Ref<engine::GameObject>> rewardButtons;
    engine::Ref<engine::GameObject> readyToBattle;
    engine::Ref<engine::GameObject> unitListPage;
    std::optional<p_unit> episodeUnit;

    void Awake() override;
    void Start() override;

    void SetUp(const p_unit& unit, const std::vector<p_character_story>& episodes);
    void OnEvent(StoryBookEventType type, engine::GameObject* sender,
                 const StoryBookEventManager::Args& args);
    void UnitListShow(const std::vector<int>& unitUids);
    void BattleReadyOff(engine::GameObject* clicked = nullptr);
    void CloseUnitList(engine::GameObject* clicked = nullptr);
    void ClosePage(engine::GameObject* clicked = nullptr);

    engine::Routine CoPlayEpisodeDialogue(p_character_story episode, p_unit unit);
    // `clearTop`: the top panel may still hold what came before the episode. A dialogue episode clears it
    // before it plays instead, so that the messages of its own seen report stay to be read.
    engine::Routine CoAfterEpisode(p_character_story episode, p_unit unit, bool clearTop = true);
    engine::Routine CoStartEpisodeBattle(r_area area, p_deck deck);

  private:
    // From a tapped episode's start to the end of its claim: another tap meanwhile would play the episode
    // again and claim it twice.
    bool episodeRunning_ = false;

    void OpenReadyScreen(const r_area& area);
    void ClearRewardButtons();
    void RegisterBack(const char* name, void (pf_characterStoryInfoPageCtr::*action)(engine::GameObject*));
    void RemoveBack(const char* name);
    engine::Routine CoLoadBattleScene();
};
