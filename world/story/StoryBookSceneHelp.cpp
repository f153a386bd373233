// The story book's title help button, whose topic follows the page shown; the character-story
// tutorial that points at the first page's character-story button; the top bar's currencies and the
// scene's reward popup, as the pages ask for them.
#include <algorithm>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryTutorials.h"

// An existing Help_Button_Ctr is reused and one is added only when the button has none, so running
// this again does not stack controllers. Without the button, help_Ctr is left untouched.
void StoryBookScene_Manager::FindHelpButton() {
    engine::GameObject* button = engine::kit::Child(stationName, "PF_Help_Button");
    if (!button)
        return;
    Help_Button_Ctr* ctr = button->GetComponent<Help_Button_Ctr>();
    set_help_Ctr(ctr ? ctr : button->AddComponent<Help_Button_Ctr>());
}

// Does nothing until FindHelpButton has stored a controller; a topic set earlier is not
// remembered.
void StoryBookScene_Manager::SetHelpTopic(int middle) {
    if (Help_Button_Ctr* help = help_Ctr())
        help->midle_num = middle;
}

engine::Transform* StoryBookMain_Page_Ctr::GetCharacterStoryBtnTran() const {
    return characterStoryButton ? characterStoryButton->transform() : nullptr;
}

// Shows the popup only when a tutorial row is due and there is an anchor to put it under. Pointing
// at the button and pressing it both go through the first page's controller, which is looked up at
// that moment.
void StoryBookScene_Manager::ShowCharacterStoryTutorial() {
    const UserDataManager* users = UserDataManager::Ins();
    const r_tutorial* row = TutorialPopupCtr::DueRow();
    if (!row || !anchorCenter)
        return;
    PrefabManager* prefabs = PrefabManager::Ins();
    // The prefab is loaded on first need, then checked again below because the load may not have
    // supplied it.
    if (prefabs && !prefabs->PF_Tutorial_CharacterStory)
        prefabs->LoadStoryBookScenePrefab();
    if (!prefabs || !prefabs->PF_Tutorial_CharacterStory)
        return;
    engine::GameObject* made =
        engine::Instantiate(*prefabs->PF_Tutorial_CharacterStory, anchorCenter->transform(),
                            engine::Vector3::zero, engine::Vector3::one);
    if (!made)
        return;
    auto* popup = made->AddComponent<CharacterStoryTutorialCtr_Phase2>();
    // The target is given as a function, not a fixed transform, so the popup gets the button as it
    // is when it asks, or null if the first page is missing.
    popup->target = engine::kit::WhileAlive(this, [](StoryBookScene_Manager* scene) -> engine::Transform* {
        return scene->storyBookMain_Page_Ctr ? scene->storyBookMain_Page_Ctr->GetCharacterStoryBtnTran()
                                             : nullptr;
    });
    popup->Popup(*row, users->userData->tutorial2,
                 engine::kit::WhileAlive(this, [](StoryBookScene_Manager* scene) {
                     // Runs the same handler as a real press; null stands for the clicked object
                     // because no button was pressed.
                     if (scene->storyBookMain_Page_Ctr)
                         scene->storyBookMain_Page_Ctr->Click_Character_Story_Button(nullptr);
                 }));
}

void StoryBookScene_Manager::Update_LonGold() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}

// Looks for the popup under the anchor first and builds it only when absent. Returns null if there
// is no anchor, no prefab manager or no template, so callers must check.
RewardPopupCtr* StoryBookScene_Manager::RewardPopup() {
    engine::GameObject* popup = engine::kit::Child(anchorCenter, "PF_RewardPopup");
    if (!popup && anchorCenter) {
        PrefabManager* prefabs = PrefabManager::Ins();
        if (prefabs && !prefabs->PF_RewardPopup)
            prefabs->PF_RewardPopup = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
        if (!prefabs || !prefabs->PF_RewardPopup)
            return nullptr;
        popup = engine::Instantiate(*prefabs->PF_RewardPopup, anchorCenter->transform(),
                                    engine::Vector3::zero, engine::Vector3::one);
        if (!popup)
            return nullptr;
        // The name must match the one searched for above; otherwise the next call would not find
        // this popup and would make another.
        popup->SetName("PF_RewardPopup");
        // Made inactive, so that asking for the popup does not yet show it.
        popup->SetActive(false);
    }
    if (!popup)
        return nullptr;
    RewardPopupCtr* ctr = popup->GetComponent<RewardPopupCtr>();
    return ctr ? ctr : popup->AddComponent<RewardPopupCtr>();
}

// onClose is run even when no popup can be made, at once in that case, so a caller that continues
// from it is not left waiting. An empty onClose is allowed on both paths.
void StoryBookScene_Manager::InitRewardPopup(const p_character_story& story, std::function<void()> onClose) {
    RewardPopupCtr* popup = RewardPopup();
    if (!popup) {
        if (onClose)
            onClose();
        return;
    }
    OpenedStory opened;
    opened.unit_id = story.unit_id;
    opened.unit_story_name_tk = story.unit_story_name_tk;
    opened.unit_story_reward = story.unit_story_reward;
    opened.unit_story_reward_count = story.unit_story_reward_count;
    popup->InitPopup(opened, [onClose = std::move(onClose)](engine::GameObject*) {
        if (onClose)
            onClose();
    });
}

// The services hold this scene manager by plain pointer, so they may be called only while it
// lives; a new scene's manager must fill them again with its own.
void StoryBookScene_Manager::FillRewardServices() {
    StoryBookSceneServices& s = StoryBookSceneServices::Ins();
    s.updateLonGold = [this] { Update_LonGold(); };
    // The top bar's back button runs the back-button list, which the pages keep; nothing else to set.
    s.setTopBarBackAction = [](std::function<void()>) {};
    s.initRewardPopup = [this](const p_character_story& story, std::function<void()> onClose) {
        InitRewardPopup(story, std::move(onClose));
    };
}
