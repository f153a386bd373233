/*
 * Runs the card list, the deck page and the unit detail page under one UI root and switches
 * between them. Start finds the pages and opens the detail page for certain tutorial steps, else
 * the card list. Opening a page registers a named back handler, and the Back methods take off
 * their own entry before they open the page that comes next. The way out of the scene, by the back
 * key or after a deck save, goes through ReturnScene. Tutorial popups share ShowTutorial, which
 * shows one only while a tutorial row is due.
 */
#include "units/cardinven/CardInvenSceneManager.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"

using engine::GameObject;

namespace {

// Returned by reference, so that Ins, Start and OnDestroy read and assign the same slot.
engine::Ref<CardInvenSceneManager>& Cached() {
    static engine::Ref<CardInvenSceneManager> cached;
    return cached;
}

// Gives 0 while no user data is loaded, which matches none of the steps tested in Start.
int TutorialStep() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->tutorial : 0;
}

}  // namespace

// Null in any scene but the card inventory and the main scene, even if a manager is cached, so
// callers have to check the result. The object search runs only while the cache is empty.
CardInvenSceneManager* CardInvenSceneManager::Ins() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm || (sm->s_currentScene != SceneManager::S_CARDINVEN_SCENE &&
                sm->s_currentScene != SceneManager::S_MAIN_SCENE))
        return nullptr;
    if (!Cached())
        Cached() = GameObject::FindObjectOfType<CardInvenSceneManager>(true);
    return Cached().get();
}

CardListPageCtr* CardInvenSceneManager::cardListPageCtr() const {
    return cardList_.get();
}
HeroDeckMainPage_Ctr* CardInvenSceneManager::heroDeckMainPageCtr() const {
    return deckPage_.get();
}

void CardInvenSceneManager::OnDestroy() {
    // Only the registered manager clears the slot: a newer one may have put itself there in Start
    // before the old one is destroyed.
    if (Cached().get() == this)
        Cached() = nullptr;
}

void CardInvenSceneManager::Start() {
    Cached() = this;
    // The manager may sit on the UI root itself or elsewhere. In the second case the root is
    // looked up by name.
    uiRoot_ = gameObject()->name() == "UI Root" ? gameObject() : GameObject::Find("UI Root");
    GameObject* listPage = engine::kit::Child(uiRoot_.get(), "UnitListPage");
    GameObject* deckPage = engine::kit::Child(uiRoot_.get(), "HeroDeckMain_Page");
    unitInfo_ = engine::kit::Child(uiRoot_.get(), "UnitInfoPage");
    if (listPage) {
        cardList_ = listPage->GetComponent<CardListPageCtr>();
        // A page object that comes without its controller gets one here, so cardList_ and
        // deckPage_ are empty only when the page object itself is absent.
        if (!cardList_)
            cardList_ = listPage->AddComponent<CardListPageCtr>();
    }
    if (deckPage) {
        deckPage_ = deckPage->GetComponent<HeroDeckMainPage_Ctr>();
        if (!deckPage_)
            deckPage_ = deckPage->AddComponent<HeroDeckMainPage_Ctr>();
    }
    SceneManager* sm = SceneManager::Ins();
    if (sm && uiRoot_)
        sm->ContrainUIRoot(uiRoot_.get());
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadCardInvenScenePrefab();
    if (cardList_)
        cardList_->UISetting();

    // A tutorial step of the unit detail page opens it on the tutorial unit at once.
    struct TutorialPage {
        int step;
        // Points to the member of p_content_open that must be 1 for this step; null means the step
        // has no such condition.
        int p_content_open::*open;
        // Passed with the detail page to the unitInfoTab service, which is how the step's tab is
        // chosen.
        const char* tab;
        void (CardInvenSceneManager::*popup)();
    };
    static const TutorialPage kPages[] = {
        {891005, nullptr, "UnitEnhanceShow", &CardInvenSceneManager::TutorialCharacterEnhance},
        {891007, nullptr, "UnitEquipShow", &CardInvenSceneManager::TutorialEquipWear},
        {891008, nullptr, "UnitEquipShow", &CardInvenSceneManager::TutorialEquipEnhacne},
        {891107, &p_content_open::limit_break, "UnitLimitBreakShow",
         &CardInvenSceneManager::TutorialLimitBreak},
        {891114, &p_content_open::soul_link, "UnitLinkShow", &CardInvenSceneManager::TutorialLink},
    };
    const int step = TutorialStep();
    const UserDataManager* users = UserDataManager::Ins();
    bool tutorialPage = false;
    // The steps in the table differ, so at most one row passes the first check although the loop
    // runs to its end.
    for (const TutorialPage& page : kPages) {
        if (page.step != step)
            continue;
        // A step with a condition is passed over while the content data is absent or its flag is
        // not 1, and the card list opens instead.
        if (page.open && !(users && users->ContentOpen() && (*users->ContentOpen()).*page.open == 1))
            continue;
        UnitDataManager* units = UnitDataManager::Ins();
        const p_unit* unit = nullptr;
        if (units) {
            auto it = std::find_if(units->p_Unit_List.begin(), units->p_Unit_List.end(), IsTutorialUnit);
            if (it != units->p_Unit_List.end())
                unit = &*it;
        }
        // Without the tutorial unit the step has nothing to show: the card list opens as usual.
        if (!unit)
            continue;
        if (sm)
            sm->s_currentScene = SceneManager::S_CARDINVEN_SCENE;
        // The order matters: the page is opened and given its unit first, then the tab is chosen
        // on it, and the popup comes last over the finished page.
        unitInfoPageOpen(*unit, false);
        if (const auto& tab = CardInvenServices::Ins().unitInfoTab)
            tab(unitInfo_.get(), page.tab);
        (this->*page.popup)();
        tutorialPage = true;
    }
    if (sm)
        sm->CompleteToLoadScene();
    // The card list is left out after a tutorial page, since OpenCardListPage would hide the
    // detail page again and bring back the quick move bar.
    if (tutorialPage) {
        QuickMoveBar(false);
    } else {
        OpenCardListPage(true);
    }
    // This step has no row in the table above, so the card list is already open when its popup
    // appears.
    if (step == 891003)
        TutorialType();
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(921002));
}

void CardInvenSceneManager::QuickMoveBar(bool shown) {
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(shown);
}

void CardInvenSceneManager::ShowPages(bool list, bool deck, bool info) {
    if (cardList_)
        cardList_->gameObject()->SetActive(list);
    if (deckPage_)
        deckPage_->gameObject()->SetActive(deck);
    if (unitInfo_)
        unitInfo_->SetActive(info);
}

// The member pointer is wrapped in a lambda because the back handler receives the manager as an
// argument. Without a SceneManager no entry is made.
void CardInvenSceneManager::Push(const char* name, void (CardInvenSceneManager::*handler)(GameObject*)) {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    BackOn(name, [handler](CardInvenSceneManager* me, GameObject* clicked) { (me->*handler)(clicked); });
}

void CardInvenSceneManager::Pop(const char* name) {
    BackOff(name);
}

// With `rebuild` the list is initialised anew and given the callback that opens the deck page.
// Without it the list is merely shown again as it was left.
void CardInvenSceneManager::OpenCardListPage(bool rebuild) {
    if (cardList_) {
        if (rebuild) {
            cardList_->Init(
                engine::kit::WhileAlive(this, [](CardInvenSceneManager* me) { me->OpenDeckPage(); }));
        } else {
            cardList_->gameObject()->SetActive(true);
        }
    }
    if (unitInfo_)
        unitInfo_->SetActive(false);
    if (deckPage_)
        deckPage_->gameObject()->SetActive(false);
    QuickMoveBar(true);
    Push("MainScene", &CardInvenSceneManager::MainScene);
}

void CardInvenSceneManager::OpenDeckPage() {
    if (deckPage_)
        deckPage_->OpenWindow();
    if (cardList_)
        cardList_->gameObject()->SetActive(false);
    if (unitInfo_)
        unitInfo_->SetActive(false);
    Push("BackFromDeckPage", &CardInvenSceneManager::BackFromDeckPage);
}

// Opens the page on an owned unit. The flag only chooses where back leads: to the deck page or to
// the card list.
void CardInvenSceneManager::unitInfoPageOpen(const p_unit& unit, bool fromDeckPage) {
    if (unitInfo_)
        unitInfo_->SetActive(true);
    // The detail page pages through the card list's units, also when the deck page opened it.
    if (const auto& init = CardInvenServices::Ins().unitInfoInit; init && cardList_)
        init(unitInfo_.get(), unit, cardList_->GetUnitList());
    ShowPages(false, false, true);
    QuickMoveBar(false);
    if (fromDeckPage) {
        Push("BackToDeckPage", &CardInvenSceneManager::BackToDeckPage);
    } else {
        Push("BackFromUnitInfo", &CardInvenSceneManager::BackFromUnitInfo);
    }
}

// Opens the page on a master row, through a service of its own that gets no unit list. Back leads
// to the card list from here.
void CardInvenSceneManager::unitInfoPageOpen(const r_unit& unit) {
    PopUpManager::PlaySound(922001);
    if (unitInfo_)
        unitInfo_->SetActive(true);
    if (const auto& init = CardInvenServices::Ins().unitInfoInitMaster)
        init(unitInfo_.get(), unit);
    ShowPages(false, false, true);
    QuickMoveBar(false);
    Push("BackFromUnitInfo", &CardInvenSceneManager::BackFromUnitInfo);
}

void CardInvenSceneManager::BackFromDeckPage(GameObject*) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    // The deck page's entry goes first, as OpenCardListPage then registers the list's own back
    // handler.
    Pop("BackFromDeckPage");
    OpenCardListPage(false);
}

void CardInvenSceneManager::BackFromUnitInfo(GameObject*) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->DestroyVoice();
    Pop("BackFromUnitInfo");
    // Rebuilt, unlike on the way back from the deck page, so the list does not keep showing units
    // as they were before the detail page was open.
    OpenCardListPage(true);
}

// Returns to the deck page and registers that page's back handler, so the next back step leads on
// to the card list. The quick move bar comes back as well, because opening the detail page had
// hidden it.
void CardInvenSceneManager::BackToDeckPage(GameObject*) {
    Pop("BackToDeckPage");
    if (deckPage_)
        deckPage_->OpenWindow();
    if (cardList_)
        cardList_->gameObject()->SetActive(false);
    if (unitInfo_)
        unitInfo_->SetActive(false);
    Push("BackFromDeckPage", &CardInvenSceneManager::BackFromDeckPage);
    QuickMoveBar(true);
}

// Two things must hold for a return to the story scene: an area is readied and the player came
// from that scene. An area readied after coming from the main scene still gives the main scene.
const std::string& CardInvenSceneManager::ReturnScene() {
    const SceneManager* sm = SceneManager::Ins();
    const auto& area = CardInvenServices::Ins().readyAreaId;
    // The service may be unset, so it is tested before it is called; unset counts as no area
    // readied.
    const bool readied = area && area().has_value();
    if (readied && sm && sm->s_beforeScene == SceneManager::S_MAIN_STORY_SCENE)
        return SceneManager::S_MAIN_STORY_SCENE;
    return SceneManager::S_MAIN_SCENE;
}

void CardInvenSceneManager::MainScene(GameObject*) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(ReturnScene());
}

// An empty main deck is never sent. The reply goes to OnDeckSaved, which leaves the scene if the
// player is still in it.
void CardInvenSceneManager::DeackSave() {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!deckPage_ || !units || deckPage_->mainDeckList().empty())
        return;
    units->SaveDeck(deckPage_->mainDeckList(),
                    engine::kit::WhileAlive(this, [](CardInvenSceneManager* me) { me->OnDeckSaved(); }));
}

void CardInvenSceneManager::OnDeckSaved() {
    // The save is normally sent by the switch that leaves this scene: a reply that comes while that
    // switch runs, or once the next scene is up, must not move the player a second time.
    SceneManager* sm = SceneManager::Ins();
    if (!sm || sm->smstate == SceneLoadState::LOADING ||
        sm->s_currentScene != SceneManager::S_CARDINVEN_SCENE)
        return;
    sm->LoadScene(ReturnScene());
}

// Saves under the same conditions as DeackSave but passes no reply handler, so the player stays in
// this scene.
void CardInvenSceneManager::TutorialDeckSave() {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!deckPage_ || !units || deckPage_->mainDeckList().empty())
        return;
    units->SaveDeck(deckPage_->mainDeckList());
}

// Creates the popup from a template under the UI root and starts it with the due row. If no row is
// due, or the template or its class cannot be had, it returns early and onEnd does not run.
void CardInvenSceneManager::ShowTutorial(const char* templateEntry, const char* controller, int value,
                                         std::function<void()> onEnd) {
    const r_tutorial* row = TutorialPopupCtr::DueRow();
    if (!row)
        return;
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(templateEntry));
    if (!shape || !uiRoot_) {
        engine::Debug::LogWarning(std::string("CardInvenSceneManager: no template ") + templateEntry);
        return;
    }
    GameObject* made = engine::Instantiate(*shape, uiRoot_->transform(), {0, 0, 0}, engine::Vector3::one);
    if (!made)
        return;
    // The controller is looked up by class name and added if the template lacks it. The cast gives
    // null for a component that is not a TutorialPopupCtr, which ends in the warning below.
    auto* popup = dynamic_cast<TutorialPopupCtr*>(made->GetComponent(controller));
    if (!popup)
        popup = dynamic_cast<TutorialPopupCtr*>(made->AddComponent(controller));
    if (!popup) {
        engine::Debug::LogWarning(std::string("CardInvenSceneManager: no tutorial class ") + controller);
        return;
    }
    popup->Popup(*row, value, std::move(onEnd));
}

void CardInvenSceneManager::TutorialCharacterEnhance() {
    ShowTutorial("PF_Tutorial_CharacterEnhance", "CharacterEnhanceTutorialCtr", 2, {});
}
void CardInvenSceneManager::TutorialEquipWear() {
    ShowTutorial("PF_Tutorial_Equipment_Wear", "EquipmentWearTutorial", 2, {});
}
void CardInvenSceneManager::TutorialEquipEnhacne() {
    ShowTutorial("PF_Tutorial_Equipment_Enhance", "EquipmentEnhanceTutorial", 1, {});
}
void CardInvenSceneManager::TutorialLimitBreak() {
    ShowTutorial("PF_Tutorial_LimitBreak", "LimitBreakTutorial", 1, {});
}
void CardInvenSceneManager::TutorialLink() {
    ShowTutorial("PF_Tutorial_Link", "LinkTutorial", 1, {});
}
void CardInvenSceneManager::TutorialType() {
    // The type tutorial hands over to the battle path tutorial when it ends. That one asks for a
    // due row again, so it appears only if one is due at that moment.
    ShowTutorial("PF_Tutorial_Type", "TypeTutorialCtr", 8,
                 engine::kit::WhileAlive(this, [](CardInvenSceneManager* me) { me->TutorialBattlePath(); }));
}
void CardInvenSceneManager::TutorialBattlePath() {
    ShowTutorial("PF_Tutorial_BattlePath", "BattlePathTutorial", 1, {});
}
void CardInvenSceneManager::BattlePath2() {
    ShowTutorial("PF_Tutorial_BattlePath2", "BattlePath2Tutorial", 1, {});
}
void CardInvenSceneManager::TutorialBattlePath3() {
    ShowTutorial("PF_Tutorial_BattlePath3", "BattlePath3Tutorial", 1, {});
}
