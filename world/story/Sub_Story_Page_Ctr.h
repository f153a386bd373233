// The story book's sub-story page: the chapter index, the eight chapter pages and a ready-to-battle
// screen. An episode with a battle asks for the screen (READY_TO_BATTLE on the story book's bus);
// the screen's start (BATTLE_START) checks the deck, registers a sub-story battle, plays the area's
// start dialogue when it has one, announces the battle to the server once and loads the battle scene.
#pragma once

#include <array>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"
#include "world/story/StoryBookEventManager.h"

class Sub_Story_Index_Page_Ctr;
class SubStoryChapterPage;

class Sub_Story_Page_Ctr : public ScreenCtr<Sub_Story_Page_Ctr> {
  public:
    static constexpr const char* kBackName = "Sub_Story_Page_Ctr.Click_Back_Button";
    static constexpr const char* kCloseReadyName = "Sub_Story_Page_Ctr.Close_ReadyToBattle";

    std::optional<p_area> playerArea;
    engine::Ref<Sub_Story_Index_Page_Ctr> indexPage;
    std::array<engine::Ref<SubStoryChapterPage>, 8> chapterPages;
    engine::Ref<engine::GameObject> readyToBattle;

    void Awake() override;
    void EventRegister();
    void OnEvent(StoryBookEventType type, engine::GameObject* sender,
                 const StoryBookEventManager::Args& args);
    // Empties and refills the page of the chapter the index shows.
    void Init_Sub_Story_Page();
    void On_Sub_Button_Box_Collider();
    void Off_Sub_Button_Box_Collider();
    void Click_Back_Button(engine::GameObject* clicked);
    void Close_ReadyToBattle(engine::GameObject* clicked);

    // From the story book's first page: the page shown and listening, chapter 1 filled, its title and
    // its back handler.
    void Open_Sub_Story_Page();
    bool Listening() const { return listening_; }

  private:
    engine::Routine CoStartSubBattle(r_area area, p_deck deck);
    engine::Routine CoLoadBattleScene();
    void OnStartDialogueEnd();
    SubStoryChapterPage* ShownPage() const;
    bool listening_ = false;
};
