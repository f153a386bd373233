/*
 * Runs one reward showing from request to close. Each Init call first asks for its turn; when it
 * may go on, it resets the popup, picks a container and grid, creates hidden icons and hands over
 * to Finish, which activates the popup and starts CoShowRewards. That routine reveals the icons in
 * the order of itemWidgets and only then installs the final background click. The order reset,
 * layout, icons, Finish matters: the reset clears click handlers and icons, and icons need the
 * active grid.
 */
#include "app/popup/RewardPopupCtr.h"

#include <memory>
#include <utility>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// One set of hooks serves every popup of this class. Each may be empty, so callers test a hook
// before using it.
RewardPopupCtr::Icons& RewardPopupCtr::IconHooks() {
    static Icons hooks;
    return hooks;
}

// Hiding depends on the parts being unbound, so a popup that an Init call has already bound is not
// hidden again here.
void RewardPopupCtr::Awake() {
    if (PopUpManager* pm = PopUpManager::Existing())
        pm->AddSharedPopupOwner(this);
    // A popup that is made but not yet shown stays hidden.
    if (!partsBound()) {
        Parts();
        gameObject()->SetActive(false);
    }
}

void RewardPopupCtr::OnDisable() {
    // However it was hidden (its owner may hide it itself), the back key is no longer its.
    RemoveBack();
}

void RewardPopupCtr::OnDestroy() {
    if (PopUpManager* pm = PopUpManager::Existing())
        pm->RemoveSharedPopupOwner(this);
}

// The owner counts for one showing only: WaitsItsTurn takes it and clears it. Returning the popup
// lets the Init call be chained directly after this one.
RewardPopupCtr& RewardPopupCtr::ForScreen(const void* owner) {
    turnOwner_ = owner;
    return *this;
}

// On a wait, `show` is kept and later repeats the same Init call, which passes through here a
// second time. That is why the Init methods capture their arguments by value: the caller's lists
// may be gone by then.
bool RewardPopupCtr::WaitsItsTurn(std::function<void(RewardPopupCtr*)> show) {
    const void* owner = std::exchange(turnOwner_, nullptr);
    // Without a popup manager (a screen on its own) there are no turns to take.
    PopUpManager* pm = PopUpManager::Existing();
    if (!pm)
        return false;
    // Repeats the entry made in Awake, for a popup whose Awake found no manager yet.
    pm->AddSharedPopupOwner(this);
    Ref<RewardPopupCtr> self(this);
    const bool waits = pm->WaitsItsTurn(
        PopUpManager::SharedSlot::Reward,
        [self, show] {
            RewardPopupCtr* me = self.get();
            if (!me)
                return;
            // Counted down before showing, so that PopupOnOff no longer takes this showing for a
            // waiting one. A stored flag is applied when the last waiting showing has its icons:
            // with two waiting, PopupOnOff(false) is kept through the first and applied after the
            // second.
            --me->showingsWaiting_;
            show(me);
            if (me->showingsWaiting_ == 0)
                if (std::optional<bool> able = std::exchange(me->popupAbleWaiting_, std::nullopt))
                    me->PopupOnOff(*able);
        },
        owner, PopUpManager::TurnScope::Scene, {}, gameObject());
    if (waits)
        ++showingsWaiting_;
    return waits;
}

void RewardPopupCtr::BindParts() {
    GameObject* root = gameObject();
    title = engine::kit::Child(root, "Title");
    beam = engine::kit::Child(root, "Title/beam");
    singleContainer = engine::kit::Child(root, "SingleReward");
    singleGrid = engine::kit::Child(root, "SingleReward/Grid");
    multiContainer = engine::kit::Child(root, "MultiReward");
    multiGrid = engine::kit::Child(root, "MultiReward/Grid");
    // The scrolling container is optional. Without it largeGrid and scrollView stay null, and the
    // Init calls for long lists fall back to the multi-row container.
    if ((largeContainer = engine::kit::Child(root, "LargeReward"))) {
        scrollView = engine::kit::Child(root, "LargeReward/ScrollView");
        largeGrid = engine::kit::Child(root, "LargeReward/ScrollView/Grid");
    }
    blackBG = engine::kit::Child(root, "BlackBG");
    ResetPopup();
}

void RewardPopupCtr::ResetPopup() {
    // The tweens of an earlier reveal would go on setting what the reset puts back.
    for (GameObject* c : {singleContainer.get(), multiContainer.get(), largeContainer.get()}) {
        if (!c)
            continue;
        engine::DOKill(c->transform());
        // Full width but no height, so the scale tween to 1 in CoShowRewards unfolds the container
        // vertically.
        c->transform()->SetLocalScale(Vector3(1, 0, 0));
    }
    if (beam)
        beam->SetActive(false);
    for (GameObject* faded : {blackBG.get(), title.get()}) {
        if (engine::UIRect* rect = engine::kit::RectOf(faded)) {
            engine::Tweens::Kill(rect);
            rect->SetAlpha(0.0f);
        }
    }
    for (auto& icon : itemWidgets) {
        if (GameObject* go = icon.get()) {
            // The badge may still be in its pop tween, which has to end before the icon that
            // carries it is destroyed.
            if (GameObject* badge = engine::kit::Child(go, "FirstClear"))
                engine::DOKill(badge->transform());
            Destroy(go);
        }
    }
    itemWidgets.clear();
    // A reused popup must not run the background action of an earlier showing.
    if (blackBG)
        engine::UIEventListener::Get(blackBG)->onClick = nullptr;
    closeCallback = nullptr;
    // Narrow roots get a popup at two thirds of its size: a manualWidth of 799 shrinks it, 800
    // does not.
    if (auto* root = engine::UICamera::FindRoot(); root && root->manualWidth <= 799) {
        transform()->SetLocalScale(Vector3(0.667f, 0.667f, 0));
    }
    gameObject()->SetLayerRecursively(14);
}

// Returns null when there is no template or no active grid, so UseLayout must have run first. The
// new icon joins itemWidgets, which sets its place in the reveal and lets ResetPopup destroy it.
GameObject* RewardPopupCtr::MakeIcon(float scale) {
    PrefabRef tpl;
    if (PrefabManager* pm = PrefabManager::Ins())
        tpl = pm->PF_RewardItem;
    if (!tpl)
        tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardItem"));
    if (!tpl || !activeGrid)
        return nullptr;
    GameObject* icon = engine::Instantiate(*tpl, activeGrid->transform());
    if (!icon)
        return nullptr;
    icon->transform()->SetLocalScale(Vector3(scale, scale, scale));
    icon->transform()->SetLocalPosition(Vector3(0, 0, 0));
    itemWidgets.emplace_back(icon);
    return icon;
}

void RewardPopupCtr::AddItemIcon(const RewardItemInfo& item, bool effect) {
    GameObject* icon = MakeIcon(1.0f);
    if (!icon)
        return;
    if (IconHooks().item) {
        IconHooks().item(icon, item, effect);
    } else if (auto* count = engine::kit::LabelAt(icon, "Count")) {
        count->SetText(std::to_string(item.count));
    }
    if (item.first_clear) {
        // Switching the badge on marks the icon for the last stage of CoShowRewards, which pops
        // only badges that are active. Scale 0 keeps it unseen until then.
        if (GameObject* badge = engine::kit::Child(icon, "FirstClear")) {
            badge->SetActive(true);
            badge->transform()->SetLocalScale(Vector3(0, 0, 0));
        }
    }
    // Stays hidden until CoShowRewards reaches it.
    icon->SetActive(false);
}

// Without an equip hook the icon keeps the look of its template; no count is written, unlike for
// items.
void RewardPopupCtr::AddEquipIcon(const RewardEquipPiece& piece, bool effect) {
    GameObject* icon = MakeIcon(1.0f);
    if (!icon)
        return;
    if (IconHooks().equip)
        IconHooks().equip(icon, piece, effect);
    icon->SetActive(false);
}

void RewardPopupCtr::UseLayout(GameObject* container, GameObject* grid, Vector3 titleAt) {
    if (title)
        title->transform()->SetLocalPosition(titleAt);
    activeContainer = container;
    activeGrid = grid;
}

// A reused popup may still be scrolled from its last showing. The view's position and the panel's
// clip offset go back together, as they describe the same scroll.
void RewardPopupCtr::ResetScroll() {
    if (scrollView) {
        scrollView->transform()->SetLocalPosition(Vector3(0, 0, 0));
        if (auto* panel = scrollView->GetComponent<engine::UIPanel>())
            panel->SetClipOffset(engine::Vector2(0, 0));
    }
}

void RewardPopupCtr::InitPopup(const std::vector<RewardItemInfo>& rewards,
                               const std::vector<RewardEquipPiece>& pieces, ClickFn action) {
    if (WaitsItsTurn(
            [rewards, pieces, action](RewardPopupCtr* me) { me->InitPopup(rewards, pieces, action); }))
        return;
    Parts();
    ResetPopup();
    rewardList = rewards;
    // Items and pieces count together: 3 items and 2 pieces make 5 and use the single row, while
    // one more moves to the scrolling container, or to rows of three where the template has none.
    const size_t n = rewards.size() + pieces.size();
    if (n > 5 && largeContainer) {
        UseLayout(largeContainer, largeGrid, titlePosLow);
        largeGrid->transform()->SetLocalPosition(Vector3(-420, 0, 0));
        ResetScroll();
    } else if (n > 5) {
        UseLayout(multiContainer, multiGrid, titlePosHigh);
        if (auto* grid = multiGrid ? multiGrid->GetComponent<engine::UIGrid>() : nullptr)
            grid->maxPerLine = 3;
        if (multiGrid)
            multiGrid->transform()->SetLocalPosition(Vector3(0, 130, 0));
    } else {
        UseLayout(singleContainer, singleGrid, titlePosLow);
    }
    if (auto* grid = activeGrid ? activeGrid->GetComponent<engine::UIGrid>() : nullptr) {
        grid->cellWidth = 200;
        grid->cellHeight = 250;
    }
    for (size_t i = 0; i < rewards.size(); ++i)
        AddItemIcon(rewards[i], i < kRevealedIcons);
    // Pieces continue the numbering of the items, so the effect flag matches the icons revealed
    // one by one. With 16 items and 4 pieces, the first two pieces take places 16 and 17 and get
    // the effect; the other two do not.
    for (size_t i = 0; i < pieces.size(); ++i)
        AddEquipIcon(pieces[i], rewards.size() + i < kRevealedIcons);
    Finish(std::move(action));
}

void RewardPopupCtr::InitPopup(const std::vector<RewardEquipPiece>& pieces, ClickFn action) {
    if (WaitsItsTurn([pieces, action](RewardPopupCtr* me) { me->InitPopup(pieces, action); }))
        return;
    Parts();
    ResetPopup();
    rewardList.clear();
    // Equipment alone still fits the single row at six pieces, one more than the mixed form
    // allows.
    if (pieces.size() <= 6) {
        UseLayout(singleContainer, singleGrid, titlePosLow);
    } else if (largeContainer) {
        UseLayout(largeContainer, largeGrid, titlePosHigh);
        ResetScroll();
    } else {
        UseLayout(multiContainer, multiGrid, titlePosHigh);
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        AddEquipIcon(pieces[i], i < kRevealedIcons);
    Finish(std::move(action));
}

void RewardPopupCtr::InitSingleReward(int itemId, int count, ClickFn action) {
    InitSingleReward(RewardItemInfo(itemId, count, false), std::move(action));
}

// Resolves the id against the equipment tables first and asks for the owned list only if one of
// them matches. An empty list or a missing equip hook falls back to showing the plain item, and
// without an item hook to the count label.
void RewardPopupCtr::FillReceivedIcon(GameObject* icon, const RewardItemInfo& item) {
    bool byEquipId = false, byOrigin = false;
    if (const InitGameManager* data = InitGameManager::Ins()) {
        byEquipId = data->EquipRow(item.item_id) != nullptr;
        byOrigin = data->EquipOfOrigin(item.item_id) != nullptr;
    }
    std::vector<RewardEquipPiece> owned;
    if ((byEquipId || byOrigin) && IconHooks().ownedEquipment)
        owned = IconHooks().ownedEquipment();
    const RewardEquipPiece* shown = nullptr;
    // A direct equipment id wins over a kind. With owned uids 40, 75, 62 in that order, a direct
    // id shows 62, the last, while a kind shows 75, the greatest.
    if (byEquipId && !owned.empty()) {
        shown = &owned.back();
    } else if (byOrigin && !owned.empty()) {
        shown = &owned.front();
        for (const RewardEquipPiece& p : owned) {
            if (p.equip_uid > shown->equip_uid)
                shown = &p;
        }
    }
    if (shown && IconHooks().equip) {
        IconHooks().equip(icon, *shown, true);
    } else if (IconHooks().item) {
        IconHooks().item(icon, item, true);
    } else if (auto* count = engine::kit::LabelAt(icon, "Count")) {
        count->SetText(std::to_string(item.count));
    }
}

void RewardPopupCtr::InitSingleReward(const RewardItemInfo& item, ClickFn action) {
    if (WaitsItsTurn([item, action](RewardPopupCtr* me) { me->InitSingleReward(item, action); }))
        return;
    Parts();
    ResetPopup();
    UseLayout(singleContainer, singleGrid, titlePosLow);
    rewardList.clear();
    GameObject* icon = MakeIcon(1.4f);
    if (icon) {
        FillReceivedIcon(icon, item);
        icon->SetActive(false);
    }
    // Has to follow ResetPopup, which clears the background click. It takes a copy of the action,
    // since Finish moves the original away, and holds until CoShowRewards puts its own handler in
    // place.
    SetEarlyClose(action, &RewardPopupCtr::HideWithClickSound);
    Finish(std::move(action));
}

// No early close is set, so taps on the background do nothing until the reveal has ended.
void RewardPopupCtr::InitPopup(const OpenedStory& story, ClickFn action) {
    if (WaitsItsTurn([story, action](RewardPopupCtr* me) { me->InitPopup(story, action); }))
        return;
    Parts();
    ResetPopup();
    UseLayout(singleContainer, singleGrid, titlePosLow);
    rewardList = {RewardItemInfo(story.unit_story_reward, story.unit_story_reward_count, false)};
    AddItemIcon(rewardList.front(), true);
    Finish(std::move(action));
}

void RewardPopupCtr::InitPopup(const r_supply& supply, ClickFn action) {
    if (WaitsItsTurn([supply, action](RewardPopupCtr* me) { me->InitPopup(supply, action); }))
        return;
    Parts();
    ResetPopup();
    UseLayout(singleContainer, singleGrid, titlePosLow);
    if (auto* grid = activeGrid ? activeGrid->GetComponent<engine::UIGrid>() : nullptr) {
        grid->cellWidth = 200;
        grid->cellHeight = 250;
    }
    rewardList.clear();
    const std::pair<int, int> pairs[] = {{supply.q_reward_1, supply.reward_count_max_1},
                                         {supply.q_reward_2, supply.reward_count_max_2},
                                         {supply.q_reward_3, supply.reward_count_max_3}};
    // Empty pairs leave no gap: with ids in the first and third pair only, two icons stand side by
    // side. The count is not checked, so an id with count 0 still gets an icon.
    for (const auto& [itemId, count] : pairs) {
        if (itemId == 0)
            continue;
        rewardList.emplace_back(itemId, count, false);
        AddItemIcon(rewardList.back(), true);
    }
    SetEarlyClose(action, &RewardPopupCtr::OnClickHideBackground);
    Finish(std::move(action));
}

engine::Routine RewardPopupCtr::InitPopup_Tutorial(std::vector<RewardItemInfo> rewards,
                                                   std::vector<RewardEquipPiece> pieces, ClickFn action) {
    // Its turn: the slot is held from the moment it comes, for the frame until this routine goes on.
    auto came = std::make_shared<bool>(false);
    if (WaitsItsTurn([came](RewardPopupCtr* me) {
            *came = true;
            me->gameObject()->SetActive(true);
            if (PopUpManager* pm = PopUpManager::Existing())
                pm->HoldRewardSlot(me->gameObject());
        })) {
        while (!*came)
            co_yield nullptr;
    }
    Parts();
    ResetPopup();
    if (!largeContainer || !largeGrid) {
        engine::Debug::LogWarning("RewardPopupCtr: the tutorial form needs the scrolling container");
        co_return;
    }
    rewardList = rewards;
    UseLayout(largeContainer, largeGrid, titlePosHigh);
    ResetScroll();
    for (size_t i = 0; i < rewards.size(); ++i)
        AddItemIcon(rewards[i], i < kRevealedIcons);
    for (size_t i = 0; i < pieces.size(); ++i)
        AddEquipIcon(pieces[i], rewards.size() + i < kRevealedIcons);
    if (auto* g = largeGrid->GetComponent<engine::UIGrid>())
        g->Reposition();
    largeGrid->transform()->SetLocalPosition(Vector3(0, 50, 0));
    // No tap may close this form while it is revealing.
    SetBackgroundClick(nullptr);
    gameObject()->SetActive(true);
    if (PopUpManager* pm = PopUpManager::Existing())
        pm->HoldRewardSlot(gameObject());
    PopUpManager::PlaySound(STRUCTURE_LEVEL_UP);
    // The reveal runs on the popup, so hiding the popup ends it and this routine with it.
    engine::Coroutine reveal = StartCoroutine("CoShowRewards", CoShowRewards(std::move(action)));
    co_await reveal;
    // CoShowRewards ends by installing its closing click, which this form must not keep.
    SetBackgroundClick(nullptr);
}

// Reaches only icons that exist now, so it belongs after the Init call. The next showing builds
// new icons, to which this setting does not carry over.
void RewardPopupCtr::PopupOnOff(bool enabled) {
    // Said of a showing still waiting its turn: it holds for that showing.
    if (showingsWaiting_ > 0) {
        popupAbleWaiting_ = enabled;
        return;
    }
    Parts();
    if (!IconHooks().setPopupAble)
        return;
    for (const Ref<GameObject>& icon : itemWidgets) {
        if (GameObject* go = icon.get())
            IconHooks().setPopupAble(go, enabled);
    }
}

void RewardPopupCtr::SetEarlyClose(ClickFn action, void (RewardPopupCtr::*close)(GameObject*)) {
    Ref<RewardPopupCtr> self(this);
    SetBackgroundClick([self, action, close](GameObject* bg) {
        if (action)
            action(bg);
        // The caller's action may have destroyed the popup, so it is looked up again before
        // closing.
        if (RewardPopupCtr* c = self.get()) {
            (c->*close)(bg);
            c->RemoveBack();
        }
    });
}

void RewardPopupCtr::HideWithClickSound(GameObject*) {
    // The action that ran just before may already have hidden the popup; then no click is heard.
    if (gameObject()->activeInHierarchy())
        PopUpManager::PlaySound(CLICK_BTN);
    Hide();
}

void RewardPopupCtr::OnClickHideBackground(GameObject*) {
    PopUpManager::PlaySound(CLICK_BTN);
    Hide();
}

void RewardPopupCtr::SetBackgroundClick(std::function<void(GameObject*)> fn) {
    if (blackBG)
        engine::UIEventListener::Get(blackBG)->onClick = std::move(fn);
}

void RewardPopupCtr::Finish(ClickFn action) {
    if (GameObject* grid = activeGrid.get()) {
        if (auto* g = grid->GetComponent<engine::UIGrid>())
            g->Reposition();
    }
    SceneManager* sm = SceneManager::Ins();
    // Activated before the reveal starts, because the reveal runs on the popup and ends when it is
    // hidden.
    gameObject()->SetActive(true);
    // In battle the back key is left out here and taken at the end of CoShowRewards, so it cannot
    // cut the reveal short there.
    if (!sm || sm->s_currentScene != SceneManager::S_BATTLE_SCENE)
        RegisterBack();
    if (PopUpManager* pm = PopUpManager::Existing())
        pm->HoldRewardSlot(gameObject());
    PopUpManager::PlaySound(STRUCTURE_LEVEL_UP);
    StartCoroutine("CoShowRewards", CoShowRewards(std::move(action)));
}

void RewardPopupCtr::RegisterBack() {
    BackOn("OnBackKey", [](RewardPopupCtr* c, GameObject* go) { c->OnBackKey(go); });
}

// The name must equal the one given in RegisterBack. One close can come through here more than
// once: OnBackKey calls it, and Hide leads to it again through OnDisable.
void RewardPopupCtr::RemoveBack() {
    BackOff("OnBackKey");
}

void RewardPopupCtr::Hide() {
    gameObject()->SetActive(false);
}

// Plays the stages in order: background fade alongside the unfolding, title and beam, icons,
// first-clear badges, then the closing handlers. With 3 icons the waits before the badges add up
// to about 0.3 + 0.5 + 3 x 0.2 = 1.4 seconds.
engine::Routine RewardPopupCtr::CoShowRewards(ClickFn action) {
    engine::kit::FadeAlpha(blackBG, 0.7f, 0.5f);
    if (GameObject* container = activeContainer.get()) {
        engine::Vector3TweenPtr unfold = engine::DOScale(container->transform(), 1.0f, 0.3f);
        co_await unfold;
    }
    engine::kit::FadeAlpha(title, 1.0f, 0.15f);
    if (beam)
        beam->SetActive(true);
    co_await engine::WaitForSeconds(0.5f);
    // Works on a copy because itemWidgets may be cleared while the routine is waiting; icons
    // destroyed meanwhile read as null and are skipped.
    const std::vector<Ref<GameObject>> icons = itemWidgets;
    for (size_t i = 0; i < icons.size(); ++i) {
        GameObject* icon = icons[i].get();
        if (!icon)
            continue;
        icon->SetActive(true);
        icon->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
        // Only the first 18 icons get a sound and a pause. With 20 icons that takes 3.6 seconds,
        // and the last two then appear together in the same frame.
        if (i < kRevealedIcons) {
            PopUpManager::PlaySound(GET_REWARD);
            // Dragging is off while icons are still appearing, so the list cannot be scrolled
            // under the reveal. The loop after the badges turns it on again for the same icons.
            if (auto* drag = icon->GetComponent<engine::UIDragScrollView>())
                drag->SetEnabled(false);
            co_await engine::WaitForSeconds(0.2f);
        }
    }
    for (const Ref<GameObject>& icon : icons) {
        GameObject* badge = icon ? engine::kit::Child(icon, "FirstClear") : nullptr;
        if (!badge || !badge->activeSelf())
            continue;
        engine::Vector3TweenPtr pop = engine::DOScale(badge->transform(), 1.0f, 0.3f);
        pop->SetEase(engine::Ease::OutBack);
        co_await pop;
        co_await engine::WaitForSeconds(0.1f);
    }
    for (size_t i = 0; i < icons.size() && i < kRevealedIcons; ++i) {
        if (GameObject* icon = icons[i].get()) {
            if (auto* drag = icon->GetComponent<engine::UIDragScrollView>())
                drag->SetEnabled(true);
        }
    }
    SceneManager* sm = SceneManager::Ins();
    const bool inBattle = sm && sm->s_currentScene == SceneManager::S_BATTLE_SCENE;
    // The timed close runs beside the handlers set below, so a tap or the back key can still close
    // the popup earlier. Hiding it then ends the timer, and the action does not run a second time
    // from there.
    if (inBattle && IconHooks().repeatBattle && IconHooks().repeatBattle())
        StartCoroutine(CoAutoClose(action));
    // From here on the back key runs the caller's action too; ResetPopup had cleared it for the
    // time of the reveal.
    closeCallback = action;
    if (inBattle)
        RegisterBack();
    Ref<RewardPopupCtr> self(this);
    SetBackgroundClick([self, action](GameObject* bg) {
        if (action)
            action(bg);
        if (RewardPopupCtr* c = self.get())
            c->OnClickCloseBackground(bg);
    });
}

engine::Routine RewardPopupCtr::CoAutoClose(ClickFn action) {
    // Real time, so a changed battle speed or a paused game clock does not alter the two seconds.
    co_await engine::WaitForSecondsRealtime(2.0f);
    // No object was clicked, so the action receives null here, as it does from the back key, and
    // must cope with that.
    if (action)
        action(nullptr);
    SceneManager* sm = SceneManager::Ins();
    if (sm) {
        // Tooltips belong to the scene manager rather than to this popup, so hiding the popup
        // would leave them standing.
        if (sm->equipToolTip && sm->equipToolTip->activeSelf())
            sm->equipToolTip->SetActive(false);
        if (sm->materialToolTip && sm->materialToolTip->activeSelf())
            sm->materialToolTip->SetActive(false);
    }
    RemoveBack();
    ResetPopup();
    // Comes last because hiding the popup ends the routines running on it, this one included.
    Hide();
}

void RewardPopupCtr::OnBackKey(GameObject*) {
    RemoveBack();
    // Called through a copy, since the action may lead to a reset that clears closeCallback while
    // it is still running.
    ClickFn callback = closeCallback;
    if (callback)
        callback(nullptr);
    Hide();
    ResetPopup();
}

// The caller's action is not run here: the click handler set at the end of CoShowRewards has done
// so already. The reset then drops that handler and the icons.
void RewardPopupCtr::OnClickCloseBackground(GameObject*) {
    RemoveBack();
    Hide();
    ResetPopup();
}
