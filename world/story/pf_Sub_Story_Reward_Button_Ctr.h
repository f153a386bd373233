// One sub-story episode on a story book chapter page: chapter, number and name, up to four rewards
// with their received marks, a battle icon and, while it is locked, the main-story episode that opens
// it. An open episode without a battle replays its area's three dialogues and then claims its reward
// once; one with a battle asks the sub-story page for the ready-to-battle screen.
#pragma once

#include <array>
#include <optional>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class pf_Sub_Story_Reward_Button_Ctr : public engine::Component {
  public:
    static constexpr int kRewardSlots = 4;

    std::optional<r_area> area;
    r_sub_story subStoryRow;
    std::optional<p_area> playerArea;
    engine::Ref<engine::GameObject> storyNameLabel;
    engine::Ref<engine::GameObject> storyNumLabel;
    engine::Ref<engine::GameObject> chapterLabel;
    engine::Ref<engine::GameObject> battleIcon;
    std::array<engine::Ref<engine::GameObject>, kRewardSlots> rewardIcons;
    std::array<engine::Ref<engine::GameObject>, kRewardSlots> rewardCountLabels;
    std::array<engine::Ref<engine::GameObject>, kRewardSlots> rewardCompleteMarks;
    engine::Ref<engine::GameObject> lockPanel;
    engine::Ref<engine::GameObject> lockLabel;
    int episodeNumber = 0;

    void Awake() override;
    void Init_PF_Sub_Story_Reward_Button(const r_sub_story& row);
    void Click_Story_Button(engine::GameObject* clicked);
    void PlayBossDialogue();
    void PlayEndDialogue();
    void FinishReplay();

    bool Locked() const;
    // The four received marks are shown together or not at all.
    bool RewardMarksShown() const;

  private:
    engine::Routine CoReplayStory(engine::GameObject* clicked);
    engine::Routine CoClaimSubStoryReward();
    void ShowRewardMarks(bool shown);
};
