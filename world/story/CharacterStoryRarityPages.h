// The rows and the unit page of the rarity tab pages: a unit row built from an affinity record
// (pf_Character_Story_Button_Spr), the unit's page with its figure, grade, name and currencies
// (pf_Character_Info_Page_Ctr), and an episode row whose Get button reloads the stories and marks the
// reward as taken (pf_Character_Reward_Button_Ctr). A unit's master stories are paired by position
// with the player's episodes of the same ids.
#pragma once

#include <optional>
#include <vector>

#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

namespace story {
// The master stories of the units of one origin, each with the player's episode of the same id;
// master stories the player has no episode for are left out, so the two lists stay paired.
void PairStories(int originId, std::vector<r_character_story>& master,
                 std::vector<p_character_story>& player);
// The grade text and colour of a birth rarity; false for a rarity outside 1..4.
bool GradeOf(int birthRareType, std::string& text, engine::Color& color);
}  // namespace story

class pf_Character_Story_Button_Spr : public engine::Component {
  public:
    p_character_affinity affinity;
    std::optional<r_unit> unit;
    std::vector<r_character_story> masterStories;
    std::vector<p_character_story> playerStories;

    void Init_PF_Character_Story_Button(const p_character_affinity& row);
    void Click_Story_Button(engine::GameObject* clicked);
};

class pf_Character_Info_Page_Ctr : public engine::Component {
  public:
    p_character_affinity affinity;
    std::optional<p_unit> ownedUnit;
    std::optional<r_unit> unit;
    std::vector<r_character_story> masterStories;
    std::vector<p_character_story> playerStories;

    void Awake() override;
    void Init_PF_Character_Info_Page_Ctr(const p_character_affinity& row);
    void Update_LonGold();
    void Click_Back_Button(engine::GameObject* clicked);
};

class pf_Character_Reward_Button_Ctr : public engine::Component {
  public:
    engine::Ref<pf_Character_Info_Page_Ctr> page;
    p_character_affinity affinity;
    r_character_story masterStory;
    p_character_story playerStory;
    bool rewardShownTaken = false;

    void Awake() override;
    void Init_PF_Character_Reward_Button_Ctr(const p_character_affinity& affinity,
                                             const r_character_story& master,
                                             const p_character_story& player);
    void Click_Get_Button(engine::GameObject* clicked);
    void Click_Reward_Button(engine::GameObject* clicked);
    engine::Routine GetRewardRoutine();
};
