// The controller of "StoryBookScene": the first page with its two entries, the character-story page,
// the title, the back key to the lobby; on entry it reloads the character stories and, back from a
// character-story battle, reopens their page.
#pragma once

#include <functional>
#include <vector>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/scene/ScreenCtr.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CharacterStoryPageCtr;
class Main_Story_Index_Page_Ctr;
class Main_Story_Page_Ctr;
class RewardPopupCtr;
class StoryBookScene_Manager;
class Sub_Story_Page_Ctr;

enum class StoryBookPageState : int { Story_Book = 0, Main_Story = 1, Character_Story = 2, Sub_Story = 3 };

class StoryBookMain_Page_Ctr : public engine::Component {
  public:
    StoryBookPageState pState = StoryBookPageState::Story_Book;
    engine::GameObject* mainStoryButton = nullptr;
    engine::GameObject* characterStoryButton = nullptr;
    engine::GameObject* checkIcon = nullptr;

    void Awake() override;
    void Start() override;
    // The first page again, its buttons fading and sliding in after `delay` seconds.
    void ReturnMainPage(float delay);
    void Click_Main_Story_Button(engine::GameObject* clicked);
    void Click_Character_Story_Button(engine::GameObject* clicked);
    // The new-story mark of this button stays hidden: the character pages carry the badges.
    void CheckCharacterStory();
    // The character-story button, the tutorial's pointer target.
    engine::Transform* GetCharacterStoryBtnTran() const;

    // ---- the sub-story entry (StoryBookChapterEntry.cpp) ----
    engine::GameObject* subStoryButton = nullptr;
    void Click_Sub_Story_Button(engine::GameObject* clicked);

  private:
    engine::Routine CoEnter();
};

class StoryBookScene_Manager : public ScreenCtr<StoryBookScene_Manager> {
  public:
    static constexpr int Btn_Count = 8;
    static constexpr const char* kCharacterStoryPage = "Prefab/P_StoryBook/Character_Story_Page";

    // The controller of the loaded story book, or null.
    static StoryBookScene_Manager* Ins();

    engine::GameObject* anchorCenter = nullptr;
    StoryBookMain_Page_Ctr* storyBookMain_Page_Ctr = nullptr;
    engine::GameObject* main_Story_Page = nullptr;
    CharacterStoryPageCtr* character_Story_Page_Ctr = nullptr;
    engine::GameObject* stationName = nullptr;
    engine::GameObject* BG = nullptr;
    std::vector<int> storyDeck_uid_List;
    // The entry has run to its end.
    bool isStarted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Set_StationName(const std::string& text);
    // The scene's back key (to the lobby) on the back list once.
    void BackButtonRegisterAndTitle();
    void Click_Back_Button(engine::GameObject* clicked);

    // ---- the chapter pages (StoryBookChapterEntry.cpp) ----
    Main_Story_Page_Ctr* main_Story_Page_Ctr = nullptr;
    Main_Story_Index_Page_Ctr* main_Story_Index_Page_Ctr = nullptr;
    Sub_Story_Page_Ctr* sub_Story_Page_Ctr = nullptr;
    // The pages' controllers, and the first page's sub-story button.
    void FindChapterPages();

    // ---- the title's help button and the character-story tutorial ----
    static constexpr int kMainStoryHelp = 1201;
    static constexpr int kCharacterStoryHelp = 1202;
    static constexpr int kCharacterStoryTutorial = 891104;
    // The title's "PF_Help_Button"; a page sets its middle topic when it opens.
    Help_Button_Ctr* help_Ctr() const { return help_Ctr_.get(); }
    void set_help_Ctr(Help_Button_Ctr* ctr) { help_Ctr_ = ctr; }
    void SetHelpTopic(int middle);
    // Tutorial 891104: its popup points at the character-story button and opens that page at its end.
    void ShowCharacterStoryTutorial();
    // The top bar's currencies after a reward.
    void Update_LonGold();
    // The scene's reward popup for an episode's reward; `onClose` runs when the player closes it.
    void InitRewardPopup(const p_character_story& story, std::function<void()> onClose);
    // "PF_RewardPopup" under the centre anchor, made from its template the first time.
    RewardPopupCtr* RewardPopup();

  private:
    engine::Routine CoStart();
    void FillServices();
    void FindHelpButton();
    // The pages' hooks for the currencies, the top bar's back action and the reward popup.
    void FillRewardServices();
    engine::Ref<Help_Button_Ctr> help_Ctr_;
};
