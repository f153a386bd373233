/*
 * Runs the story book scene from entry to exit. Awake finds or makes the pages under the centre
 * anchor and fills the service hooks through which other pages reach this scene; Start then runs a
 * coroutine that reloads the character stories, may reopen their page, reports the scene as loaded
 * and plays the title's entry. The first page's buttons each set the page state, hide that page
 * and change the title and help topic, and ReturnMainPage brings it back.
 */
#include "world/story/StoryBookScene_Manager.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "world/map/WorldUi.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/Main_Story_Page_Ctr.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;

namespace {

constexpr const char* kBackScene = "StoryBookScene_Manager.Click_Back_Button";
constexpr const char* kBackCharacter = "Click_Back_Button";  // the name the page removes
constexpr int kStoryBookMusic = 921002;

// Returns the slot by reference, so assigning to Held() replaces the stored controller.
StoryBookScene_Manager*& Held() {
    static StoryBookScene_Manager* held = nullptr;
    return held;
}

}  // namespace

StoryBookScene_Manager* StoryBookScene_Manager::Ins() {
    // A held controller that is already waiting for destruction is passed over and the scene is
    // searched instead. A null result is stored too, so the next call searches again.
    if (StoryBookScene_Manager* held = Held(); held && !held->destroyPending())
        return held;
    Held() = GameObject::FindObjectOfType<StoryBookScene_Manager>(true);
    return Held();
}

void StoryBookScene_Manager::Awake() {
    Held() = this;
    // A new scene, a new bus: the listeners of pages of an earlier visit ended with that scene.
    StoryBookEventManager::Ins().Clear();
    anchorCenter = engine::kit::Child(gameObject(), "AnchorCenter");
    if (GameObject* first = engine::kit::Child(anchorCenter, "StoryBookMain_Page")) {
        storyBookMain_Page_Ctr = first->GetComponent<StoryBookMain_Page_Ctr>();
        // A controller the object already carries is kept; one is added only when there is none,
        // so the page never ends up with two.
        if (!storyBookMain_Page_Ctr)
            storyBookMain_Page_Ctr = first->AddComponent<StoryBookMain_Page_Ctr>();
    }
    main_Story_Page = engine::kit::Child(anchorCenter, "Main_Story_Page");
    GameObject* characters = engine::kit::Child(anchorCenter, "Character_Story_Page");
    // When the scene has no such page, one is made from the resource. It gets the name looked up
    // above and starts inactive, so it stays hidden until the character-story button or a return
    // from battle opens it.
    if (!characters && anchorCenter) {
        characters = engine::InstantiateResource(kCharacterStoryPage, anchorCenter->transform());
        if (characters) {
            characters->SetName("Character_Story_Page");
            characters->SetActive(false);
        }
    }
    if (characters) {
        character_Story_Page_Ctr = characters->GetComponent<CharacterStoryPageCtr>();
        if (!character_Story_Page_Ctr)
            character_Story_Page_Ctr = characters->AddComponent<CharacterStoryPageCtr>();
    }
    stationName = engine::kit::Child(anchorCenter, "StationName");
    BG = engine::kit::Child(anchorCenter, "BG");
    FindHelpButton();
    FindChapterPages();
    FillServices();
}

void StoryBookScene_Manager::OnDestroy() {
    // Another controller may have taken the slot in its own Awake by now; only the one still held
    // may empty it.
    if (Held() == this)
        Held() = nullptr;
    StoryBookSceneServices::Ins() = {};
}

// The lambdas capture this controller, so they are valid only while it lives. They read the
// members when called, not now, which is why each use of the main page tests its pointer again.
void StoryBookScene_Manager::FillServices() {
    StoryBookSceneServices& s = StoryBookSceneServices::Ins();
    s.anchorCenter = [this] { return anchorCenter; };
    s.setStationName = [this](const std::string& title) { Set_StationName(title); };
    s.backButtonRegisterAndTitle = [this] { BackButtonRegisterAndTitle(); };
    s.setStoryDeck = [this](const std::vector<int>& uids) { storyDeck_uid_List = uids; };
    s.returnMainPage = [this](float delay) {
        if (storyBookMain_Page_Ctr)
            storyBookMain_Page_Ctr->ReturnMainPage(delay);
    };
    s.hideCharacterStoryMark = [this] {
        if (storyBookMain_Page_Ctr)
            storyBookMain_Page_Ctr->CheckCharacterStory();
    };
    FillRewardServices();
}

void StoryBookScene_Manager::Start() {
    StartCoroutine(CoStart());
}

// The order matters: the reload is awaited before the character page can be opened, and that page
// is opened before the scene is reported as loaded, so the first page has already given way by
// then.
engine::Routine StoryBookScene_Manager::CoStart() {
    SoundManager::PlayMusic(kStoryBookMusic);
    BackButtonRegisterAndTitle();
    if (StoryBookDataManager* stories = StoryBookDataManager::Ins()) {
        // A failed reload goes on with the episodes held before; the data manager said why.
        engine::Coroutine reload = stories->StartCoroutine(stories->Get_p_character_story());
        co_await reload;
    }
    BattleDataManager* battle = BattleDataManager::Ins();
    using StoryType = BattleDataManager::StoryType;
    // Back from a character-story battle, the button's handler is run as if it had been clicked.
    // It ignores its argument, so null will do.
    if (battle && battle->s_Type == StoryType::CHARACTER && storyBookMain_Page_Ctr)
        storyBookMain_Page_Ctr->Click_Character_Story_Button(nullptr);
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        scene->CompleteToLoadScene();
    // Set ahead of the early return below, so both ways out leave it true.
    isStarted = true;
    // A moveState of 1 is used up here by resetting it to 0. This way out skips the tutorial, the
    // title's entry and the clearing of the story type, which therefore keeps its value.
    if (scene && scene->moveState == 1) {
        scene->moveState = 0;
        co_return;
    }
    if (const UserDataManager* users = UserDataManager::Ins();
        users && users->userData && users->userData->tutorial == kCharacterStoryTutorial)
        ShowCharacterStoryTutorial();
    // Cleared only after the check above has used it; a CHARACTER value left in place would open
    // the character page again on the next entry. Types other than these two are left alone.
    if (battle && (battle->s_Type == StoryType::CHARACTER || battle->s_Type == StoryType::SUB))
        battle->s_Type = StoryType::NONE;
    if (stationName) {
        // The title starts with no width and full height, then unfolds sideways to normal size in
        // a quarter of a second.
        stationName->transform()->SetLocalScale({0, 1, 1});
        engine::TweenScale::Begin(stationName, 0.25f, {1, 1, 1});
    }
}

void StoryBookScene_Manager::Set_StationName(const std::string& text) {
    if (auto* label = engine::kit::Widget<engine::UILabel>(stationName, "Label"))
        label->SetText(text);
}

// Run on entry and again by pages through the service hook, so the currencies are refreshed each
// time the scene takes its title bar and back key back.
void StoryBookScene_Manager::BackButtonRegisterAndTitle() {
    Update_LonGold();
    BackOn(kBackScene, &StoryBookScene_Manager::Click_Back_Button);
}

void StoryBookScene_Manager::Click_Back_Button(GameObject* /*clicked*/) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    // The entry is taken off before the scene changes, so the key cannot ask for the lobby a
    // second time. Without a scene manager the method has already returned and the entry stays.
    BackOff(kBackScene);
    scene->LoadScene(SceneManager::S_MAIN_SCENE);
}

void StoryBookMain_Page_Ctr::Awake() {
    GameObject* root = gameObject();
    mainStoryButton = engine::kit::Child(root, "Main_Story_Button");
    characterStoryButton = engine::kit::Child(root, "Character_Story_Button");
    checkIcon = engine::kit::Child(characterStoryButton, "Check_Icon");
    engine::kit::BindButtonClick(mainStoryButton, this, &StoryBookMain_Page_Ctr::Click_Main_Story_Button);
    engine::kit::BindButtonClick(characterStoryButton, this,
                                 &StoryBookMain_Page_Ctr::Click_Character_Story_Button);
    CheckCharacterStory();
    root->transform()->SetLocalPosition({0, 0, 0});
}

void StoryBookMain_Page_Ctr::Start() {
    StartCoroutine(CoEnter());
}

engine::Routine StoryBookMain_Page_Ctr::CoEnter() {
    // Waits one frame before looking at the state, so a page opened in the meantime is not covered
    // by the first page coming back.
    co_yield nullptr;
    if (pState == StoryBookPageState::Story_Book)
        ReturnMainPage(0.5f);
}

void StoryBookMain_Page_Ctr::CheckCharacterStory() {
    Show(checkIcon, false);
}

void StoryBookMain_Page_Ctr::ReturnMainPage(float delay) {
    // The click handlers switch this object off, so it has to be active again before its buttons
    // can animate.
    gameObject()->SetActive(true);
    pState = StoryBookPageState::Story_Book;
    // Offsets from each button's resting height: with both resting at y 40, the main-story button
    // starts at 140 and drops, while the character-story button starts at -60 and rises.
    struct Slide {
        GameObject* button;
        float from;
    } const slides[] = {{mainStoryButton, 100.0f}, {characterStoryButton, -100.0f}};
    for (const Slide& s : slides) {
        if (!s.button)
            continue;
        // Made transparent at once, so the button does not show at its resting place while the
        // delay runs.
        engine::kit::SetWidgetAlpha(s.button, 0.0f);
        if (auto* fade = engine::TweenAlpha::Begin(s.button, 0.3f, 1.0f))
            fade->delay = delay;
        const engine::Vector3 place = s.button->transform()->localPosition();
        if (auto* move = engine::TweenPosition::Begin(s.button, 0.3f, place)) {
            // Begin is given the resting place as the end of the move; the start is then set to
            // the shifted position.
            move->from = {place.x, place.y + s.from, place.z};
            move->delay = delay;
        }
    }
}

void StoryBookMain_Page_Ctr::Click_Main_Story_Button(GameObject* /*clicked*/) {
    pState = StoryBookPageState::Main_Story;
    SoundManager::PlayEffect(922001);
    StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
    if (scene)
        Show(scene->main_Story_Page, true);
    gameObject()->SetActive(false);
    if (scene) {
        scene->Set_StationName(TextTranslator::GetText("STORY_BOOK_MAINSTORY"));
        scene->SetHelpTopic(StoryBookScene_Manager::kMainStoryHelp);
    }
    // Comes last, when the page object is active and the title and help topic are set, so anything
    // the page changes on opening is not overwritten here.
    if (scene && scene->main_Story_Page_Ctr)
        scene->main_Story_Page_Ctr->OpenFromStoryBook();
}

void StoryBookMain_Page_Ctr::Click_Character_Story_Button(GameObject* /*clicked*/) {
    StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
    CharacterStoryPageCtr* page = scene ? scene->character_Story_Page_Ctr : nullptr;
    if (page) {
        // Registered on the page, not on the scene, and under a key different from the scene's, so
        // removing one entry does not touch the other.
        page->BackOn(kBackCharacter, &CharacterStoryPageCtr::Click_Back_Button);
        page->Init_UnitList();
        page->InitCharacterStoryList();
    }
    pState = StoryBookPageState::Character_Story;
    SoundManager::PlayEffect(922001);
    gameObject()->SetActive(false);
    if (scene) {
        scene->Set_StationName(TextTranslator::GetText("CHARACTER_STORY"));
        scene->SetHelpTopic(StoryBookScene_Manager::kCharacterStoryHelp);
    }
}
