/*
 * Shows the day-of-week dungeon page and carries the player from a continent to the ready screen.
 * Awake binds the widgets, then Init_Dungeon_Page loads the quests and Update_Continent_State
 * unlocks the continents whose quest is open at the server's time. A touch on an unlocked tag
 * opens that continent's area page through PrepServices, and a touch on a dungeon entry runs the
 * daily check and then opens the ready screen through DungeonSceneManager. One index, 0 to 2,
 * links the look table, the widget arrays, the area pages and questList_, so their orders must
 * agree. A watch started in Awake offers to reload the scene when the server's day changes.
 */
#include "battle/prep/Dungeon_Page_Ctr.h"

#include <array>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonDays.h"
#include "battle/prep/DungeonSceneManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/presentation/EffectManager.h"
#include "boot/Define.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"

using engine::GameObject;

namespace {

struct ContinentLook {
    const char* object;
    const char* page;
    const char* closedIcon;
    const char* openIcon;
    const char* openSprite;
};
// The position in this table is the continent's index. The numbers in the sprite names do not
// follow it: the first continent uses explore_icon2 and the second explore_icon1.
constexpr std::array<ContinentLook, Dungeon_Page_Ctr::kContinents> kContinentLooks = {{
    {"Continent_1", "DeepForest_Page", "explore_icon2_b", "explore_icon2", "4"},
    {"Continent_2", "WaterSource_Page", "explore_icon1_b", "explore_icon1", "5"},
    {"Continent_3", "Plateau_Page", "explore_icon3_b", "explore_icon3", "2"},
}};
// The first three names must stay in the continents' order, because OpenAreaPage picks a page by
// continent index.
constexpr std::array<const char*, 5> kAreaPages = {"DeepForest_Page", "WaterSource_Page", "Plateau_Page",
                                                   "Sun_Site_Page", "Moon_Site_Page"};

// Keys of the back actions: BackOff must get the same key that BackOn was given.
const std::string kBackToLobby = "Dungeon_Page_Ctr.BackToLobby";
const std::string kReloadScene = "Dungeon_Page_Ctr.ReloadScene";

engine::DateTime ServerTime() {
    SceneManager* sm = SceneManager::Ins();
    return sm ? sm->server_Time : engine::DateTime();
}

// The keyboard shortcut to the date-change popup is a tool of development builds only.
bool DevelopmentBuild() {
    return Define::Ins().gameServerType == GameServerType::DEVELOPMENT;
}

}  // namespace

void Dungeon_Page_Ctr::Awake() {
    for (size_t i = 0; i < kContinentLooks.size(); ++i) {
        continents_[i] = engine::kit::Child(
            gameObject(), std::string("ContinentSprite/ContinentPanel/") + kContinentLooks[i].object);
        GameObject* tag = engine::kit::Child(continents_[i].get(), "Tag");
        tags_[i] = tag;
        icons_[i] = engine::kit::Child(tag, "Icon");
        days_[i] = engine::kit::Child(tag, "ConditionSpr/FirstTxt");
        locks_[i] = engine::kit::Child(tag, "Lock");
        if (!tag)
            continue;
        // The tags start clear. Dungeon_Open_Effect fades them in one by one, Dungeon_Tag_Effect
        // all together.
        engine::kit::SetAlpha(tag, 0);
        // All tags share one handler, and ClickContinent finds the continent from the touched
        // object.
        engine::kit::OnClick(tag, engine::kit::WhileAlive(this, [](Dungeon_Page_Ctr* c, GameObject* touched) {
                                 c->ClickContinent(touched);
                             }));
    }
    for (size_t i = 0; i < kAreaPages.size(); ++i) {
        areaPages_[i] = engine::kit::Child(gameObject(), kAreaPages[i]);
        // Shown once, so that each page sets itself up; Init_Dungeon_Page hides them again.
        if (areaPages_[i])
            areaPages_[i]->SetActive(true);
    }
    continentSprite_ = engine::kit::Child(gameObject(), "ContinentSprite");
    eventIcon_ = engine::kit::Child(gameObject(), "EventIcon");
    if (eventIcon_) {
        engine::kit::OnClick(eventIcon_.get(),
                             engine::kit::WhileAlive(this, [](Dungeon_Page_Ctr* c, GameObject* touched) {
                                 c->ClickEventIcon(touched);
                             }));
    }
    subTitle_ = engine::kit::Child(gameObject(), "TitlePanel/Title");
    mainTitle_ = engine::kit::Child(gameObject(), "TitlePanel/MainTitle");
    line_ = engine::kit::Child(mainTitle_.get(), "Point/Line");
    name_ = engine::kit::Child(mainTitle_.get(), "Name");
    StartCoroutine("CoDateWatch", CoDateWatch());
}

void Dungeon_Page_Ctr::Update() {
    if (DevelopmentBuild() && engine::Input::GetKeyDown(engine::KeyCode::A))
        OnReloadScenePopup();
}

// Runs after Awake, since it hides the area pages found there, and before anything opens a
// continent, since OpenAreaPage ignores an index that questList_ does not hold.
void Dungeon_Page_Ctr::Init_Dungeon_Page() {
    for (auto& page : areaPages_) {
        if (page)
            page->SetActive(false);
    }
    // The back action and the top bar's button, set in Update_TopInfo_Back, both lead to
    // BackToLobby.
    BackOn(kBackToLobby, [](Dungeon_Page_Ctr* c, GameObject*) { c->BackToLobby(); });
    if (auto& back = PrepServices::Ins().topBarBackButton)
        back(true);
    Update_TopInfo_Back();
    InitGameManager* holder = InitGameManager::Ins();
    // Without the master data the list is empty and Update_Continent_State leaves the continents
    // locked.
    questList_ = holder ? dungeon_days::PageQuests(holder->data_r_quest_list) : std::vector<r_quest>();
    Update_Continent_State();
}

// Each continent is first locked and given its closed icon, and unlocked only if it has a quest
// that is open now. That makes the method fit to run again, as CoEnter does after a refused entry.
void Dungeon_Page_Ctr::Update_Continent_State() {
    const engine::DateTime now = ServerTime();
    for (size_t i = 0; i < kContinentLooks.size(); ++i) {
        if (locks_[i])
            locks_[i]->SetActive(true);
        if (GameObject* label = days_[i].get(); label && i < questList_.size()) {
            // The days are written before the open check, so a closed continent also tells when it
            // opens.
            if (auto* l = label->GetComponent<engine::UILabel>())
                l->SetText(dungeon_days::OpenDaysText(questList_[i]));
        }
        engine::kit::SetSprite(icons_[i].get(), "", kContinentLooks[i].closedIcon);
        if (i >= questList_.size() || !dungeon_days::OpenOn(questList_[i], now))
            continue;
        engine::kit::SetSprite(continents_[i].get(), "", kContinentLooks[i].openSprite);
        engine::kit::SetSprite(icons_[i].get(), "", kContinentLooks[i].openIcon);
        if (locks_[i])
            locks_[i]->SetActive(false);
    }
}

// The active lock object is itself the locked state, there is no separate flag. An index outside 0
// to 2 counts as locked, and a continent without a lock object as open.
bool Dungeon_Page_Ctr::Locked(int continent) const {
    if (continent < 0 || continent >= kContinents)
        return true;
    const GameObject* lock = locks_[static_cast<size_t>(continent)].get();
    return lock && lock->activeSelf();
}

// A closed continent answers with a popup and nothing else changes. An object that is none of the
// tags is ignored.
void Dungeon_Page_Ctr::ClickContinent(GameObject* tag) {
    for (int i = 0; i < kContinents; ++i) {
        if (tags_[static_cast<size_t>(i)].get() != tag)
            continue;
        if (Locked(i)) {
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_NOT_TODAY_IN"));
            return;
        }
        PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
        OpenAreaPage(i);
        // OpenAreaPage leaves the event icon switched on, so this check must follow it to hide the
        // icon when no event is running.
        CheckOrdinaryEvents();
        return;
    }
}

void Dungeon_Page_Ctr::OpenAreaPage(int continent) {
    if (continent >= static_cast<int>(questList_.size()))
        return;
    Change_BG2();
    Off_Continent();
    GameObject* page = areaPages_[static_cast<size_t>(continent)].get();
    if (eventIcon_ && page) {
        // The icon moves under the open page so that it shows with it. Switching it off and on
        // makes it go through its enabling again under the new parent.
        eventIcon_->transform()->SetParent(page->transform());
        eventIcon_->SetActive(false);
        eventIcon_->SetActive(true);
    }
    // Only the chosen page ends up active. With no page for this continent, all of them are
    // hidden.
    for (auto& p : areaPages_) {
        if (p)
            p->SetActive(p.get() == page);
    }
    if (auto& open = PrepServices::Ins().openAreaPage)
        open(page, continent, questList_[static_cast<size_t>(continent)]);
}

// Opens the continent whose quest has this id without asking Locked, so a continent can be
// reopened after a battle even if its day has ended meanwhile. An unknown id opens nothing, and
// only the event icon is refreshed.
void Dungeon_Page_Ctr::Turn_On_Dungeon_List(int quest_id) {
    for (int i = 0; i < static_cast<int>(questList_.size()) && i < kContinents; ++i) {
        if (questList_[static_cast<size_t>(i)].quest_id == quest_id)
            OpenAreaPage(i);
    }
    CheckOrdinaryEvents();
}

void Dungeon_Page_Ctr::Change_BG1() {
    if (GameObject* bg = engine::kit::Child(continentSprite_.get(), "Texture"))
        bg->SetActive(false);
}

void Dungeon_Page_Ctr::Change_BG2() {
    if (GameObject* bg = engine::kit::Child(continentSprite_.get(), "Texture"))
        bg->SetActive(true);
}

// Hides the continent view and the map effects behind an area page. On_Continent is the
// counterpart.
void Dungeon_Page_Ctr::Off_Continent() {
    if (GameObject* panel = engine::kit::Child(gameObject(), "ContinentSprite/ContinentPanel"))
        panel->SetActive(false);
    if (GameObject* shadow = engine::kit::Child(gameObject(), "ContinentSprite/ContinentShadow"))
        shadow->SetActive(false);
    if (DungeonSceneManager* scene = DungeonSceneManager::Ins())
        scene->MapEffectOnOff(false);
}

void Dungeon_Page_Ctr::On_Continent() {
    if (eventIcon_) {
        // Takes the icon back from the area page where OpenAreaPage put it.
        eventIcon_->transform()->SetParent(transform());
        eventIcon_->SetActive(false);
        eventIcon_->SetActive(true);
    }
    if (GameObject* panel = engine::kit::Child(gameObject(), "ContinentSprite/ContinentPanel"))
        panel->SetActive(true);
    if (GameObject* shadow = engine::kit::Child(gameObject(), "ContinentSprite/ContinentShadow"))
        shadow->SetActive(true);
    Dungeon_Tag_Effect();
    if (DungeonSceneManager* scene = DungeonSceneManager::Ins())
        scene->MapEffectOnOff(true);
    // Last, because the icon was switched on above whether or not an event is running.
    CheckOrdinaryEvents();
}

void Dungeon_Page_Ctr::Update_TopInfo_Back() {
    auto& services = PrepServices::Ins();
    if (services.topBarUpdate)
        services.topBarUpdate();
    if (!services.topBarBackAction)
        return;
    services.topBarBackAction(engine::kit::WhileAlive(this, [](Dungeon_Page_Ctr* c) { c->BackToLobby(); }));
}

// Takes back what Init_Dungeon_Page set up, the back action and the top bar's back button, before
// the lobby loads.
void Dungeon_Page_Ctr::BackToLobby() {
    SceneManager* sm = SceneManager::Ins();
    BackOff(kBackToLobby);
    auto& services = PrepServices::Ins();
    if (services.topBarBackButton)
        services.topBarBackButton(false);
    if (services.topBarProfileButton)
        services.topBarProfileButton();
    if (sm)
        sm->LoadScene(SceneManager::S_MAIN_SCENE);
}

void Dungeon_Page_Ctr::CheckOrdinaryEvents() {
    if (!eventIcon_)
        return;
    auto& services = PrepServices::Ins();
    if (services.dungeonEventIcon)
        engine::kit::SetSprite(eventIcon_.get(), "Icon", services.dungeonEventIcon());
    // The end time decides whether there is an event: without one, or without the service, the
    // icon is hidden. With one, the remaining time goes to the icon's label.
    const std::optional<engine::DateTime> end =
        services.dungeonEventEnd ? services.dungeonEventEnd() : std::nullopt;
    if (end && services.setEventRemainTime)
        services.setEventRemainTime(*end, engine::kit::Child(eventIcon_.get(), "Label"));
    eventIcon_->SetActive(end.has_value());
}

void Dungeon_Page_Ctr::ClickEventIcon(GameObject*) {
    if (auto& open = PrepServices::Ins().openDungeonEventPage)
        open();
}

// Sets the start pose of OpenEffect. A zero scale on one axis makes a part invisible: the titles
// and names have no height and open vertically, the line has no width and opens sideways.
void Dungeon_Page_Ctr::EffectReady() {
    if (subTitle_)
        subTitle_->transform()->SetLocalScale({1, 0, 0});
    if (mainTitle_) {
        mainTitle_->transform()->SetLocalScale({1, 0, 0});
        // The main title is made opaque again because OpenEffect ends by fading it out. It stays
        // unseen until its height grows.
        engine::kit::SetAlpha(mainTitle_.get(), 1);
    }
    if (line_)
        line_->transform()->SetLocalScale({0, 1, 0});
    for (GameObject* go : {name_.get(), engine::kit::Child(mainTitle_.get(), "Continent")}) {
        if (!go)
            continue;
        go->transform()->SetLocalScale({1, 0, 0});
        engine::kit::SetAlpha(go, 0);
    }
}

// The tweens are not awaited, so they overlap and only the waits set the pace. The title starts at
// 0.2 s, the line at 0.5, the name at 0.7 and the continent at 0.8. At 2.3 s the title fades and
// the subtitle follows 0.1 s later.
engine::Routine Dungeon_Page_Ctr::OpenEffect() {
    EffectReady();
    GameObject* continent = engine::kit::Child(mainTitle_.get(), "Continent");
    auto scaleTo = [](GameObject* go, float seconds) {
        if (go)
            engine::DOScale(go->transform(), engine::Vector3{1, 1, 1}, seconds);
    };
    co_await engine::WaitForSeconds{0.2f};
    scaleTo(mainTitle_.get(), 0.4f);
    co_await engine::WaitForSeconds{0.3f};
    scaleTo(line_.get(), 0.3f);
    co_await engine::WaitForSeconds{0.2f};
    scaleTo(name_.get(), 0.5f);
    engine::kit::FadeAlpha(name_.get(), 1.0f, 0.8f);
    co_await engine::WaitForSeconds{0.1f};
    scaleTo(continent, 0.5f);
    engine::kit::FadeAlpha(continent, 1.0f, 0.8f);
    co_await engine::WaitForSeconds{1.5f};
    engine::kit::FadeAlpha(mainTitle_.get(), 0.0f, 0.4f);
    if (subTitle_)
        engine::DOScale(subTitle_->transform(), engine::Vector3{1, 1, 1}, 0.5f)->SetDelay(0.1f);
    co_await Dungeon_Open_Effect();
}

engine::Routine Dungeon_Page_Ctr::Dungeon_Open_Effect() {
    // Counted from the start of OpenEffect, the tags begin to fade in at 2.5, 2.65 and 2.8 s. Each
    // fade lasts 0.3 s, so neighbours overlap by half.
    co_await engine::WaitForSeconds{0.2f};
    // The third continent's tag first, then the first and the second.
    for (size_t i : {size_t{2}, size_t{0}, size_t{1}}) {
        engine::kit::FadeAlpha(tags_[i].get(), 1.0f, 0.3f);
        co_await engine::WaitForSeconds{0.15f};
    }
}

// Used on the way back to the continents: the tags are reset to clear first, so that the fade is
// seen even if they were already visible.
void Dungeon_Page_Ctr::Dungeon_Tag_Effect() {
    for (auto& tag : tags_) {
        engine::kit::SetAlpha(tag.get(), 0);
        engine::kit::FadeAlpha(tag.get(), 1.0f, 0.3f);
    }
}

// ---- date change ----------------------------------------------------------------------------------

engine::Routine Dungeon_Page_Ctr::CoDateWatch() {
    // Each round asks for the server's time and sleeps until its next midnight: at 23:59:30 that
    // is 30 s, at 22:00 it is 7200 s. The loop goes on after the popup, ready for the day after.
    while (true) {
        if (SceneManager* sm = SceneManager::Ins())
            co_await sm->Get_ServerTime();
        const engine::DateTime now = ServerTime();
        const engine::DateTime midnight = now.Date().AddDays(1);
        co_await engine::WaitForSeconds{static_cast<float>((midnight - now).TotalSeconds())};
        // The day is checked again after the sleep. If the server's clock has not reached the new
        // day, no popup opens and the next round measures the rest.
        if (ServerTime().Date() == midnight.Date())
            OnReloadScenePopup();
    }
}

void Dungeon_Page_Ctr::OnReloadScenePopup() {
    StartCoroutine(CoReloadScenePopup());
}

engine::Routine Dungeon_Page_Ctr::CoReloadScenePopup() {
    ++reloadPopups_;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        co_return;
    // Another popup may be open at midnight. The notice waits until that one is gone instead of
    // opening over it.
    engine::WaitUntil freed([] {
        PopUpManager* p = PopUpManager::Instance();
        return !p || !p->popupObject;
    });
    co_await freed;
    GameObject* popup = popups->displayerPopup_ReadyToTouch(
        TextTranslator::GetText("CHANGE_DATE_TXT"),
        engine::kit::WhileAlive(this, [](Dungeon_Page_Ctr* c, GameObject*) { c->ReloadScene(); }));
    if (popup)
        popup->SetName("popup");
    // The back action does the same as touching the popup, so both ways out reload the scene.
    BackOn(kReloadScene, [](Dungeon_Page_Ctr* c, GameObject*) { c->ReloadScene(); });
}

// Loads the same scene anew, so the start sequence works out the open continents for the new day.
void Dungeon_Page_Ctr::ReloadScene() {
    SceneManager* sm = SceneManager::Ins();
    BackOff(kReloadScene);
    if (PopUpManager* popups = PopUpManager::Instance(); popups && popups->popupObject)
        popups->StartCoroutine(popups->CoDestroyPopUp());
    if (sm)
        sm->LoadScene(SceneManager::S_DUNGEON_SCENE);
}

// ---- dungeon entries ------------------------------------------------------------------------------

void pf_Dungeon_List_Ctr::Awake() {
    engine::kit::OnClick(gameObject(),
                         engine::kit::WhileAlive(
                             this, [](pf_Dungeon_List_Ctr* c, GameObject* sender) { c->ClickList(sender); }));
}

void pf_Dungeon_List_Ctr::Init_pf_Dungeon_List(const r_dungeon& row, std::function<void()> onClose) {
    row_ = row;
    onClose_ = std::move(onClose);
    // All marks are switched off first, so an entry that is filled a second time keeps none from
    // its former dungeon.
    for (const char* path : {"New", "Clear", "Black_Spr"}) {
        if (GameObject* go = engine::kit::Child(gameObject(), path))
            go->SetActive(false);
    }
    struct Grade {
        const char* key;
        const char* icon;  // none: hidden
    };
    // Indexed by difficulty - 1: difficulty 3 takes COMMON_GRADE_03 with episode_pattern2. The
    // lowest and the highest grade have no icon.
    static constexpr std::array<Grade, 5> grades = {{{"COMMON_GRADE_01", nullptr},
                                                     {"COMMON_GRADE_02", "episode_pattern1"},
                                                     {"COMMON_GRADE_03", "episode_pattern2"},
                                                     {"COMMON_GRADE_04", "episode_pattern3"},
                                                     {"COMMON_GRADE_05", nullptr}}};
    // The range check guards the table access. Another difficulty leaves the label and the icon as
    // the template has them.
    if (row.difficulty >= 1 && row.difficulty <= 5) {
        const Grade& grade = grades[static_cast<size_t>(row.difficulty - 1)];
        if (auto* label = engine::kit::LabelAt(gameObject(), "Difficulty")) {
            label->SetText(TextTranslator::GetText(grade.key));
            if (row.difficulty == 5) {
                label->applyGradient = true;
                label->effectStyle = engine::UILabel::Effect::Shadow;
            }
        }
        if (GameObject* icon = engine::kit::Child(gameObject(), "Difficulty/Icon")) {
            icon->SetActive(grade.icon != nullptr);
            if (grade.icon)
                engine::kit::SetSprite(icon, "", grade.icon);
        }
    }
    if (auto* name = engine::kit::LabelAt(gameObject(), "Dungeon_Name"))
        name->SetText(TextTranslator::GetText(row.dungeon_name_tk));

    const UserDataManager* users = UserDataManager::Ins();
    // Without user data the level counts as 0, so a dungeon that needs rank 1 or more is shown as
    // not yet reachable.
    const int level = users && users->userData ? users->userData->player_level : 0;
    auto show = [this](const char* path, bool shown) {
        if (GameObject* go = engine::kit::Child(gameObject(), path))
            go->SetActive(shown);
    };
    // With level 9 and need_rank 10 the marks go off and the method ends. Level 10 passes.
    // ClickList accepts a touch only while "New" or "Clear" is shown, so this also blocks the
    // entry.
    if (level < row.need_rank) {
        show("New", false);
        show("Clear", false);
        show("FirstReward", false);
        return;
    }
    // A dungeon is done today if a daily record's area_id equals its dungeon_id. Without the list
    // service it counts as not done.
    bool doneToday = false;
    if (auto& list = PrepServices::Ins().dailyCompleteList) {
        for (const p_daily_complete& done : list())
            doneToday = doneToday || done.area_id == row.dungeon_id;
    }
    // Exactly one of "New" and "Clear" is shown from here on, and both allow the entry. The first
    // reward goes with "New".
    show("New", !doneToday);
    show("FirstReward", !doneToday);
    show("Clear", doneToday);
}

// Darkens the entry and hides both "New" and "Clear", which makes ClickList ignore touches until
// Init_pf_Dungeon_List sets the marks again.
void pf_Dungeon_List_Ctr::CloseList() {
    if (GameObject* go = engine::kit::Child(gameObject(), "Black_Spr"))
        go->SetActive(true);
    if (GameObject* go = engine::kit::Child(gameObject(), "FirstReward"))
        go->SetActive(true);
    if (GameObject* go = engine::kit::Child(gameObject(), "New"))
        go->SetActive(false);
    if (GameObject* go = engine::kit::Child(gameObject(), "Clear"))
        go->SetActive(false);
}

void pf_Dungeon_List_Ctr::ClickList(GameObject*) {
    GameObject* fresh = engine::kit::Child(gameObject(), "New");
    GameObject* clear = engine::kit::Child(gameObject(), "Clear");
    if (!(fresh && fresh->activeSelf()) && !(clear && clear->activeSelf()))
        return;
    // One entry check at a time: a second press before its answer would open the ready screen twice.
    auto hold = entering_.Take();
    if (!hold)
        return;
    if (EffectManager* effects = EffectManager::Ins())
        StartCoroutine(effects->ClickButton(gameObject()));
    // The hold moves into the coroutine, so it outlives this method and keeps further presses out
    // while the check runs.
    StartCoroutine(CoEnter(std::move(*hold)));
}

// The hold is never read. As a parameter it lives in the coroutine's frame and ends with it,
// whichever way the entry goes.
engine::Routine pf_Dungeon_List_Ctr::CoEnter([[maybe_unused]] engine::kit::OnePress::Hold hold) {
    SceneManager* sm = SceneManager::Ins();
    if (sm)
        sm->WaitSpr_On_Off(true, true);
    auto& services = PrepServices::Ins();
    if (services.checkDailyQuest)
        co_await services.checkDailyQuest(row_.dungeon_id);
    // Asked only after the awaited quest check has finished. A missing checkDaily service counts
    // as a refusal.
    const bool allowed = services.checkDaily && services.checkDaily();
    DungeonSceneManager* scene = DungeonSceneManager::Ins();
    if (allowed) {
        if (scene) {
            scene->On_ReadyToBattle();
            if (ReadyToBattleCtr* ready = scene->readyToBattleCtr())
                ready->InitReadyToBattleCtr(row_, onClose_);
        }
    } else {
        // A refusal can mean that the day has changed, so the locks are worked out again before
        // the area page is closed.
        if (scene && scene->dungeon_Page_Ctr())
            scene->dungeon_Page_Ctr()->Update_Continent_State();
        // The last back action closes the open area page.
        if (sm && !sm->BackButtonList.empty()) {
            // The action is copied out of the list before it runs, because running it may remove
            // its own entry.
            auto run = sm->BackButtonList.back().run;
            if (run)
                run(nullptr);
        }
    }
    // Ends the waiting display on both outcomes. The manager is fetched again because the check
    // may have taken a while.
    if (SceneManager* again = SceneManager::Ins())
        again->WaitSpr_On_Off(false, true);
}
