/*
 * Opening the page loads the data of all three tabs and then acts out a click on the first one;
 * from there each tab click shows one tab's object and hides the other two. The rank-up rows are
 * built once, but which of them can be claimed is worked out again at each refresh from the
 * player's level and the claimed records. Claim-all runs as a coroutine that awaits one request
 * per entry, sums the rewards into a single popup and then redraws the count, button, badge and
 * rows. A static reference to the page that woke last lets other code find it.
 */
#include "features/missions/Quest_Page_Ctr.h"

#include <algorithm>
#include <string>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "features/missions/AchievementPageCtr.h"
#include "features/missions/AttendanceCheckPopupCtr.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/DailyMissionListItemScript.h"
#include "features/missions/DailyMissionPageCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

// Key of the back handler: OpenPage registers under it, and OnDestroy and BackButtonEvent remove
// by it, so all three must use the same string.
constexpr const char* kBackName = "Quest_Page_Ctr.BackButtonEvent";
// The position in this array is the tab number used throughout: 0 daily missions, 1 achievements,
// 2 rank-up. OnClickTab compares the last part of these paths with the clicked object's name, so
// renaming a button means changing both places.
const char* const kTabs[] = {"Top/Scene_Index_Page/Tab_Buttons/List01_Button",
                             "Top/Scene_Index_Page/Tab_Buttons/List02_Button",
                             "Top/Scene_Index_Page/Tab_Buttons/List03_Button"};
const engine::Color kSelected{0.28f, 0.2f, 0.49f, 1}, kSelectedOutline{0.86f, 0.86f, 0.86f, 1},
    kUnselected{0.56f, 0.55f, 0.69f, 1};

engine::Ref<Quest_Page_Ctr>& CurrentRef() {
    static engine::Ref<Quest_Page_Ctr> current;
    return current;
}

// Without user data the level counts as 0, so rank-up entries that ask for level 1 or more are
// treated as not reached.
int PlayerLevel() {
    UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->player_level : 0;
}

void UpdateTopInfo() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}

}  // namespace

Quest_Page_Ctr* Quest_Page_Ctr::Current() {
    return CurrentRef().get();
}

void Quest_Page_Ctr::Awake() {
    CurrentRef() = engine::Ref<Quest_Page_Ctr>(this);
}

void Quest_Page_Ctr::OnDestroy() {
    // Cleared only while it still points at this page: if a newer page woke before this one is
    // destroyed, the newer one stays current.
    if (CurrentRef().get() == this)
        CurrentRef().reset();
    BackOff(kBackName);
}

DailyMissionPageCtr* Quest_Page_Ctr::dailyMissionPage() const {
    return Widget<DailyMissionPageCtr>(gameObject(), "DailyMission");
}

// The result points into the list passed in, so that list must outlive it and must not be resized
// meanwhile.
std::vector<const r_achieve*> Quest_Page_Ctr::Reached(const std::vector<r_achieve>& list, int player_level) {
    std::vector<const r_achieve*> reached;
    for (const r_achieve& row : list) {
        // Stopping early relies on clear_count rising through the list. At level 25, the values
        // 10, 20, 30 give the first two rows, but 10, 30, 20 would give only the first.
        if (row.clear_count > player_level)
            break;
        reached.push_back(&row);
    }
    return reached;
}

// Returns copies of the rows, so the result does not depend on the manager's table staying
// unchanged. Without a manager the list is empty.
std::vector<r_achieve> Quest_Page_Ctr::RankUpEntries() {
    std::vector<r_achieve> list;
    if (DailyMissionDataManager* manager = DailyMissionDataManager::Ins()) {
        for (const auto& [id, row] : manager->ref_achievement) {
            if (row.achieve_kind == DailyMissionDataManager::kRankUpKind)
                list.push_back(row);
        }
    }
    return list;
}

bool Quest_Page_Ctr::RankUpRewardWaiting() {
    // Kept in a named local because Reached returns pointers into it; a temporary passed straight
    // into the loop's call could be gone before the rows are read.
    const std::vector<r_achieve> list = RankUpEntries();
    for (const r_achieve* row : Reached(list, PlayerLevel())) {
        if (!DailyMissionListItemScript::RankUpClaimed(row->achieve_id))
            return true;
    }
    return false;
}

void Quest_Page_Ctr::BindParts() {
    titleObj = Child(gameObject(), "Top/StationName");
    for (const char* path : kTabs) {
        if (GameObject* tab = Child(gameObject(), path)) {
            BindClick(tab, this, &Quest_Page_Ctr::OnClickTab);
        }
    }
    if (GameObject* all = Child(gameObject(), "RankUp/GetAllBtn")) {
        BindClick(all, this, &Quest_Page_Ctr::OnClickRankGetAll);
    }
    // Looks for a popup already standing under the UI root, by the name an instantiated copy
    // carries. Only if there is none is the template loaded, once, into PrefabManager, and a
    // hidden copy made. If nothing can be found or loaded, the reference stays empty and
    // SetRewardItem shows nothing.
    if (!rewardPopUpObj) {
        SceneManager* scenes = SceneManager::Ins();
        GameObject* root = scenes && scenes->uiRoot ? scenes->uiRoot.get() : GameObject::Find("UI Root");
        GameObject* popup = root ? Child(root, "PF_RewardPopup(Clone)") : nullptr;
        if (!popup && root) {
            PrefabManager* prefabs = PrefabManager::Ins();
            if (prefabs && !prefabs->PF_RewardPopup)
                prefabs->PF_RewardPopup =
                    PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
            if (prefabs && prefabs->PF_RewardPopup) {
                popup = engine::Instantiate(*prefabs->PF_RewardPopup, root->transform());
                Show(popup, false);
            }
        }
        // The scene's shared popup, when it stands, is left as it is: it may show another screen's
        // rewards.
        rewardPopUpObj = popup;
    }
}

void Quest_Page_Ctr::Init_Quest_Page() {
    Parts();
    gameObject()->SetActive(true);
    OpenPage();
}

void Quest_Page_Ctr::OpenPage() {
    LoadPageData();
    // RankUp is not hidden here; the click on the first tab at the end of this method does that.
    Show(gameObject(), "DailyMission", false);
    Show(gameObject(), "Achievement", false);
    BackOn(kBackName, [](Quest_Page_Ctr* me, GameObject* go) { me->BackButtonEvent(go); });
    if (GameObject* title = titleObj.get()) {
        // The title starts with no width and unfolds to full size in a quarter of a second.
        title->transform()->SetLocalScale({0, 1, 1});
        engine::DOScale(title->transform(), engine::Vector3{1, 1, 1}, 0.25f);
    }
    transform()->SetLocalPosition({0, 0, 0});
    // Goes through the same path as a real tap, so look, visibility, scroll position and help
    // number are all set in one place.
    OnClickTab(Child(gameObject(), kTabs[0]));
}

// Lists are built before they are filled, and the manager's achieve data is initialised before the
// rank-up rows are made from its table. loadEnd is false for the whole run and turns true only
// after the last step.
void Quest_Page_Ctr::LoadPageData() {
    loadEnd = false;
    DailyMissionPageCtr* daily = dailyMissionPage();
    auto* achievements = Widget<AchievementPageCtr>(gameObject(), "Achievement");
    if (daily)
        daily->MakeMissionList();
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (manager)
        manager->InitAchieveData();
    if (achievements)
        achievements->MakePrefab();
    MakePrefab();
    if (achievements)
        achievements->SetData();
    if (daily)
        daily->SetMissionData();
    if (achievements)
        achievements->TabClick(0);
    // Only the first two badges come from the manager; the badge of tab 2 is set inside
    // CheckRankUPReward.
    if (manager) {
        SetTabBadge(0, manager->CheckDailyReward());
        SetTabBadge(1, manager->CheckAchieveReward());
    }
    CheckRankUPReward();
    if (SceneManager* scenes = SceneManager::Ins())
        Show(scenes->topInfo_Moonkindle.get(), true);
    loadEnd = true;
}

void Quest_Page_Ctr::SetTabBadge(int tab, bool shown) {
    // kTabs has three entries, so any other index would read outside the array.
    if (tab < 0 || tab > 2)
        return;
    Show(gameObject(), std::string(kTabs[tab]) + "/Check", shown);
}

void Quest_Page_Ctr::RefreshDailyPage() {
    if (DailyMissionPageCtr* daily = dailyMissionPage())
        daily->SetMissionData();
}

void Quest_Page_Ctr::RefreshRankUpPage() {
    // This call redraws the count, the claim-all button and the badge; the loop then redraws each
    // row's own button, skipping rows whose object no longer exists.
    CheckRankUPReward();
    for (auto& item : rankItemList) {
        if (auto* row = item.get())
            row->SetBtnSpr();
    }
}

void Quest_Page_Ctr::RefreshAchievementPage() {
    if (auto* page = Widget<AchievementPageCtr>(gameObject(), "Achievement"))
        page->SetData();
}

// The "Select" child shown here is more than decoration: RefreshData reads it back to learn which
// tab is open, as no field stores the tab number.
void Quest_Page_Ctr::SetTabLook(int tab) {
    for (int i = 0; i < 3; ++i) {
        Show(gameObject(), std::string(kTabs[i]) + "/Select", i == tab);
        if (auto* label = Widget<engine::UILabel>(gameObject(), std::string(kTabs[i]) + "/Label")) {
            label->SetColor(i == tab ? kSelected : kUnselected);
            label->effectStyle = i == tab ? engine::UILabel::Effect::Outline8 : engine::UILabel::Effect::None;
            if (i == tab)
                label->effectColor = kSelectedOutline;
        }
    }
}

// Chooses the tab by the clicked object's name. A null object or an unknown name changes nothing
// on the page, though the click sound is still requested.
void Quest_Page_Ctr::OnClickTab(GameObject* clicked) {
    BtnSound();
    if (!clicked)
        return;
    const std::string& name = clicked->name();
    GameObject* daily = Child(gameObject(), "DailyMission");
    GameObject* achieve = Child(gameObject(), "Achievement");
    GameObject* rank = Child(gameObject(), "RankUp");
    auto* help = Widget<Help_Button_Ctr>(titleObj.get(), "PF_Help_Button");
    if (name == "List01_Button") {
        SetTabLook(0);
        Show(daily, true);
        Show(achieve, false);
        Show(rank, false);
        if (DailyMissionPageCtr* page = dailyMissionPage())
            page->SetMissionData();
        if (auto* scroll = Widget<engine::UIScrollView>(daily, "ScrollView"))
            scroll->ResetPosition();
        if (EffectManager* effects = EffectManager::Ins())
            if (auto* grid = Widget<engine::UIGrid>(daily, "ScrollView/Grid"))
                effects->GridItemEffect(grid);
        if (help)
            help->midle_num = 1401;
    } else if (name == "List02_Button") {
        SetTabLook(1);
        Show(achieve, true);
        Show(daily, false);
        Show(rank, false);
        if (auto* page = Widget<AchievementPageCtr>(achieve, ""))
            page->TabClick(0);
        if (help)
            help->midle_num = 1402;
    } else if (name == "List03_Button") {
        SetTabLook(2);
        Show(rank, true);
        Show(daily, false);
        Show(achieve, false);
        // The player's level or claims may have changed since the page was loaded, so the count,
        // button and badge are worked out again on entry.
        CheckRankUPReward();
        if (auto* scroll = Widget<engine::UIScrollView>(rank, "ScrollView"))
            scroll->ResetPosition();
        if (auto* grid = Widget<engine::UIGrid>(rank, "ScrollView/Grid")) {
            // Laid out before the effect starts, so that the effect works on rows already in their
            // places.
            grid->Reposition();
            if (EffectManager* effects = EffectManager::Ins())
                effects->GridItemEffect(grid);
        }
    }
}

void Quest_Page_Ctr::BtnSound() {
    SceneManager* scenes = SceneManager::Ins();
    // Silent while a scene is not fully loaded and during the pause after the last sound: two taps
    // 0.1 s apart give one sound, two taps 0.3 s apart give two.
    if (!soundable || !scenes || scenes->smstate != SceneLoadState::DONE)
        return;
    StartCoroutine(SoundBlockRoutine());
    SoundManager::PlayEffect(922001);
}

engine::Routine Quest_Page_Ctr::SoundBlockRoutine() {
    soundable = false;
    co_await engine::WaitForSeconds(0.2f);
    soundable = true;
}

void Quest_Page_Ctr::MakePrefab() {
    // Rows are made once and kept while the page lives. If an earlier call found no grid or
    // template, the list is still empty and the next call tries again.
    if (!rankItemList.empty())
        return;
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager)
        return;
    // Filled before the grid and template are checked, so the count and claim-all work from the
    // entries even when no rows could be made.
    rankRewardList = RankUpEntries();
    GameObject* grid = Child(gameObject(), "RankUp/ScrollView/Grid");
    PrefabManager* prefabs = PrefabManager::Ins();
    if (prefabs && !prefabs->PF_DailyMissionListItem)
        prefabs->PF_DailyMissionListItem =
            PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_DailyMissionListItem"));
    if (!grid || !prefabs || !prefabs->PF_DailyMissionListItem)
        return;
    for (const r_achieve& row : rankRewardList) {
        GameObject* go = engine::Instantiate(*prefabs->PF_DailyMissionListItem, grid->transform());
        if (!go)
            continue;
        // The template may or may not carry the script already; adding it only when absent avoids
        // two on one row.
        auto* item = go->GetComponent<DailyMissionListItemScript>();
        if (!item)
            item = go->AddComponent<DailyMissionListItemScript>();
        rankItemList.emplace_back(item);
        item->SetData(row);
    }
}

// Makes the rows if there are none, but the answer does not come from them: RankUpRewardWaiting
// reads the master data and the claimed records directly.
bool Quest_Page_Ctr::CheckRankUpReward_Bool() {
    if (rankItemList.empty())
        MakePrefab();
    return RankUpRewardWaiting();
}

// Counts claims among the reached entries but shows them against all entries. With 30 entries, 8
// reached and 5 of those claimed, the label reads 5/30, and the 3 unclaimed ones light the button
// and the badge.
void Quest_Page_Ctr::CheckRankUPReward() {
    int claimed = 0;
    bool any = false;
    for (const r_achieve* row : Reached(rankRewardList, PlayerLevel())) {
        if (DailyMissionListItemScript::RankUpClaimed(row->achieve_id))
            ++claimed;
        else
            any = true;
    }
    if (auto* count = Widget<engine::UILabel>(gameObject(), "RankUp/Count"))
        count->SetText("[d1b6ff]" + std::to_string(claimed) + "[9da3bb]/" +
                       std::to_string(rankRewardList.size()));
    // The sprite name doubles as the button's enabled state: OnClickRankGetAll goes on only when
    // it reads "receipt_btn", so renaming the sprite here alone would stop claim-all from working.
    if (auto* btn = Widget<engine::UISprite>(gameObject(), "RankUp/GetAllBtn"))
        btn->SetSpriteName(any ? "receipt_btn" : "receipt_btn_b");
    if (auto* label = Widget<engine::UILabel>(gameObject(), "RankUp/GetAllBtn/Label")) {
        label->applyGradient = true;
        label->gradientTop = any ? engine::Color{1, 1, 1, 1} : engine::Color{0.804f, 0.804f, 0.804f, 1};
        label->gradientBottom =
            any ? engine::Color{0.706f, 0.757f, 0.922f, 1} : engine::Color{0.596f, 0.596f, 0.596f, 1};
        label->effectColor =
            any ? engine::Color{0.114f, 0.122f, 0.298f, 1} : engine::Color{0.208f, 0.208f, 0.208f, 1};
    }
    SetTabBadge(2, any);
}

void Quest_Page_Ctr::OnClickRankGetAll(GameObject*) {
    auto* btn = Widget<engine::UISprite>(gameObject(), "RankUp/GetAllBtn");
    // One run at a time: the button keeps its look until the run has refreshed it.
    if (!btn || btn->spriteName() != "receipt_btn" || rankClaiming_)
        return;
    StartCoroutine(RankRewardGetAllRoutine());
}

engine::Routine Quest_Page_Ctr::RankRewardGetAllRoutine() {
    rankClaiming_ = true;
    // Holds copies, not the pointers from Reached, because the loop below is suspended at each
    // request and rankRewardList could be changed in the meantime.
    std::vector<r_achieve> claims;
    for (const r_achieve* row : Reached(rankRewardList, PlayerLevel())) {
        if (!DailyMissionListItemScript::RankUpClaimed(row->achieve_id))
            claims.push_back(*row);
    }
    std::vector<RewardItemInfo> summed;
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    for (const r_achieve& row : claims) {
        if (!manager)
            break;
        // Built before it is awaited: this compiler destroys a temporary of an awaited call twice.
        engine::Routine claim = manager->CoGetAchieveRewardSimple(row.achieve_id, [&summed, row] {
            // Merges rewards by item id, so entries giving 50, 50 and 100 of one item become a
            // single line of 200. The row is captured by value, while summed lives in the
            // coroutine across the awaits. An entry whose callback does not run adds nothing.
            auto same = std::find_if(summed.begin(), summed.end(),
                                     [&](const RewardItemInfo& r) { return r.item_id == row.reward; });
            if (same != summed.end()) {
                same->count += row.reward_amount;
            } else {
                RewardItemInfo info;
                info.item_id = row.reward;
                info.count = row.reward_amount;
                summed.push_back(info);
            }
        });
        co_await std::move(claim);
    }
    if (!summed.empty())
        SetRewardItem(summed);
    // The button is redrawn before the flag is cleared; the other way round, a tap could start a
    // second run on the old look. The top bar comes last because it should show the user data
    // fetched just before it.
    RefreshRankUpPage();
    rankClaiming_ = false;
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(nullptr);
    UpdateTopInfo();
}

// Finds the open tab by its shown "Select" marker and refreshes that one only; with no marker
// shown, nothing happens.
void Quest_Page_Ctr::RefreshData() {
    for (int i = 0; i < 3; ++i) {
        GameObject* select = Child(gameObject(), std::string(kTabs[i]) + "/Select");
        if (engine::kit::Shown(select)) {
            StartCoroutine(RefreshTabRoutine(i));
            return;
        }
    }
}

engine::Routine Quest_Page_Ctr::RefreshTabRoutine(int tab) {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (tab == 0) {
        if (manager)
            co_await manager->CoGetpDailyMission();
        RefreshDailyPage();
    } else if (tab == 1) {
        // Each step feeds the next: the user data is fetched, the achieve data is initialised
        // again, and only then are the top bar and the page redrawn.
        if (UserDataManager* users = UserDataManager::Ins())
            co_await users->UpdateData(nullptr);
        if (manager)
            manager->InitAchieveData();
        UpdateTopInfo();
        RefreshAchievementPage();
    }
}

// Only displays a reward and grants nothing itself. Without a popup object or its controller it
// returns quietly.
void Quest_Page_Ctr::SetRewardItem(int item_id, int count) {
    GameObject* popup = rewardPopUpObj.get();
    auto* ctr = popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
    if (!ctr)
        return;
    ctr->InitSingleReward(item_id, count, &HideRewardPopup);
}

void Quest_Page_Ctr::SetRewardItem(const std::vector<RewardItemInfo>& rewards) {
    GameObject* popup = rewardPopUpObj.get();
    auto* ctr = popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
    if (!ctr)
        return;
    ctr->InitPopup(rewards, {}, &HideRewardPopup);
}

void Quest_Page_Ctr::ClickRewardPopUp(GameObject*) {
    SoundManager::PlayEffect(922001);
    Show(rewardPopUpObj.get(), false);
}

void Quest_Page_Ctr::BackButtonEvent(GameObject* clicked) {
    // Back works in two stages: while the reward popup is shown, a press closes just that, and the
    // next press leaves the page.
    if (engine::kit::Shown(rewardPopUpObj.get())) {
        ClickRewardPopUp(clicked);
        return;
    }
    SceneManager* scenes = SceneManager::Ins();
    BackOff(kBackName);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Off_BackButton();
    // The page is deactivated, not destroyed, so its rows survive for the next opening and
    // Current() can still return it.
    gameObject()->SetActive(false);
    if (csLoadMainPage* lobby = csLoadMainPage::Ins())
        lobby->On_Box_Collider();
    if (scenes)
        scenes->mcState = McState::NONE;
}
