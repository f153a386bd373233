// One main-story episode on a story book chapter page: its number and name, and while it is locked
// the condition that opens it. An open episode replays its area's start, boss and end dialogues; the
// button sends nothing and changes no player data.
#pragma once

#include <optional>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class Main_Story_Page_Ctr;

class pf_Main_Story_Reward_Button_Ctr : public engine::Component {
  public:
    std::optional<r_area> area;
    r_main_story storyRow;
    std::optional<p_area> playerArea;
    engine::GameObject* lockPanel = nullptr;
    int episodeNumber = 0;

    void Awake() override;
    void Init_PF_Main_Story_Reward_Button(const r_main_story& row);
    void Click_Story_Button(engine::GameObject* clicked);
    bool Locked() const;

    void PlayBossDialogue();
    void PlayEndDialogue();
    void FinishReplay();

  private:
    engine::Routine CoReplayStory(engine::GameObject* clicked);
    static Main_Story_Page_Ctr* Host();
    // The top information bar and the quick-move bar, which a replay leaves shown.
    static void ShowBars();
};
