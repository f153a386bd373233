/*
 * Fills one row of the quest page and answers taps on it. Three SetData overloads take a daily
 * mission, an achievement or a rank-up entry; each records the kind in list_type, keeps a copy of
 * its data, and draws the reward icon, title, count, bar and button. OnClickItem later switches on
 * that kind and works from the kept copies: it moves the player to the matching content or starts
 * a claim through DailyMissionDataManager. SetData therefore has to run before a tap can do
 * anything. AddRowTo makes the blank row that a SetData call then fills.
 */
#include "features/missions/DailyMissionListItemScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "features/inventory/RewardItemCtr.h"
#include "features/missions/DailyMissionDataManager.h"
#include "features/missions/Quest_Page_Ctr.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

const engine::Color kClaimTop{1, 1, 1, 1}, kClaimBottom{0.706f, 0.757f, 0.922f, 1},
    kClaimEffect{0.114f, 0.122f, 0.298f, 1};
const engine::Color kGoTop{1, 1, 1, 1}, kGoBottom{0.643f, 0.745f, 0.792f, 1},
    kGoEffect{0.047f, 0.188f, 0.2f, 1};
const engine::Color kLockedTop{0.804f, 0.804f, 0.804f, 1}, kLockedBottom{0.596f, 0.596f, 0.596f, 1},
    kLockedEffect{0.208f, 0.208f, 0.208f, 1};
// Ongoing has no effect colour of its own: SetStyle leaves effectColor alone for it, and the
// achievement overload switches the label's effect off in that state.
const engine::Color kOngoingTop{205 / 255.0f, 222 / 255.0f, 1, 1},
    kOngoingBottom{120 / 255.0f, 165 / 255.0f, 1, 1};

// Gives 0 while the account manager or its user data is missing, so a rank-up row with a positive
// clear_count then draws as not yet reached.
int PlayerLevel() {
    UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->player_level : 0;
}

// 100 wide for one digit, 40 more for each further digit; a count of 0 or less has no digits: 100.
int PanelWidth(int clear_count) {
    if (clear_count <= 0)
        return 100;
    // The cast cuts the logarithm to a whole number before the multiplication, so the width moves
    // in steps of 40: for 250, log10 is about 2.39, cut to 2, giving 180; for 9 it is cut to 0,
    // giving 100.
    return static_cast<int>(std::log10(static_cast<double>(clear_count))) * 40 + 100;
}

void Click() {
    SoundManager::PlayEffect(922001);
}

}  // namespace

// This and the lookups below search the row by child name at each call and keep no pointer. The
// names must match the prefab's children, and the callers test for null before touching a part.
UILabel* DailyMissionListItemScript::QuestTitle() const {
    return Widget<UILabel>(gameObject(), "Title");
}
UILabel* DailyMissionListItemScript::QuestCount() const {
    return Widget<UILabel>(gameObject(), "Count");
}
UISprite* DailyMissionListItemScript::QuestBar() const {
    return Widget<UISprite>(gameObject(), "Bar");
}
UISprite* DailyMissionListItemScript::CountPanel() const {
    return Widget<UISprite>(gameObject(), "CountPanel");
}
UISprite* DailyMissionListItemScript::BtnSprite() const {
    return Widget<UISprite>(gameObject(), "Btn");
}
UILabel* DailyMissionListItemScript::BtnTxt() const {
    return Widget<UILabel>(gameObject(), "Btn/Label");
}
// One object with two uses: on the main mission it is the tappable claim area, on the other rows
// it is shown once the reward has been taken.
GameObject* DailyMissionListItemScript::GetRewardAble() const {
    return Child(gameObject(), "GetRewardAble");
}
GameObject* DailyMissionListItemScript::CompleteIcon() const {
    return Child(gameObject(), "CompleteIcon");
}
GameObject* DailyMissionListItemScript::DailyRewardGetIcon() const {
    return Child(gameObject(), "DailyRewardGetIcon");
}
GameObject* DailyMissionListItemScript::RewardableTxt() const {
    return Child(gameObject(), "RewardableTxt");
}

// Reads the account manager's current rows, not a copy kept here, so the answer changes as soon as
// the player data is reloaded. A missing row counts as unclaimed.
bool DailyMissionListItemScript::RankUpClaimed(int achieve_id) {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return false;
    const auto row = users->p_achieve_list.find(achieve_id);
    return row != users->p_achieve_list.end() && row->second.get_reward >= 1;
}

void DailyMissionListItemScript::BindParts() {
    // Achievement kinds shown as done or not done, "0 / 1" or "1 / 1", in place of their real
    // count.
    doneKindList = {103, 104, 115, 116, 117, 119, 120, 121, 122};
    // Both controls lead to the same handler, which tells them apart by the name of the touched
    // object where it matters. A prefab without one of them still gets the other bound.
    for (GameObject* control : {GetRewardAble(), BtnSprite() ? BtnSprite()->gameObject() : nullptr}) {
        if (!control)
            continue;
        BindClick(control, this, &DailyMissionListItemScript::OnClickItem);
    }
}

// Creates the icon on first use and refills the same one on later calls, so redrawing a row does
// not stack icons. An id above 999999 leaves the icon as it was.
void DailyMissionListItemScript::RewardIcon(int item_id, int amount, bool daily) {
    if (item_id > 999999)
        return;
    if (!rewardIcon) {
        PrefabManager* prefabs = PrefabManager::Ins();
        // The template is loaded once and kept in PrefabManager, so the rows that follow reuse it.
        if (prefabs && !prefabs->PF_RewardItem)
            prefabs->PF_RewardItem = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardItem"));
        if (prefabs && prefabs->PF_RewardItem) {
            rewardIcon =
                engine::Instantiate(*prefabs->PF_RewardItem, transform(), engine::Vector3{380, -30, 0},
                                    engine::Vector3{1.35f, 1.35f, 1.35f});
        }
    }
    GameObject* icon = rewardIcon.get();
    if (!icon)
        return;
    if (RewardItemCtr* ctr = icon->GetComponent<RewardItemCtr>())
        ctr->Init_Item(item_id, amount, 0);
    // Daily rows recolour the amount and turn the icon's item popup off; achievement and rank-up
    // rows keep what the prefab and Init_Item set.
    if (daily) {
        if (auto* label = Widget<UILabel>(icon, "Count")) {
            label->applyGradient = true;
            label->gradientTop = {0.992f, 0.953f, 0.165f, 1};
            label->gradientBottom = {1, 0.694f, 0.227f, 1};
            label->effectColor = {0.017f, 0, 0, 1};
        }
        if (auto* popup = icon->GetComponent<PF_ItemPopupCtr>())
            popup->popupAble = false;
    }
}

// Colours the button's label only; sprite and text are set by the callers. With keepTop the Claim
// style leaves the top gradient colour as it stands; the other styles ignore the flag.
void DailyMissionListItemScript::SetStyle(Style style, bool keepTop) {
    UILabel* label = BtnTxt();
    if (!label)
        return;
    label->applyGradient = true;
    switch (style) {
        case Style::Claim:
            if (!keepTop)
                label->gradientTop = kClaimTop;
            label->gradientBottom = kClaimBottom;
            label->effectColor = kClaimEffect;
            break;
        case Style::Go:
            label->gradientTop = kGoTop;
            label->gradientBottom = kGoBottom;
            label->effectColor = kGoEffect;
            break;
        case Style::Locked:
            label->gradientTop = kLockedTop;
            label->gradientBottom = kLockedBottom;
            label->effectColor = kLockedEffect;
            break;
        case Style::Ongoing:
            label->gradientTop = kOngoingTop;
            label->gradientBottom = kOngoingBottom;
            break;
    }
}

// Toggles the sprite component, not the object, so the label beneath keeps its own state and has
// to be emptied or hidden separately. OnClickItem also reads this flag on rank-up rows.
void DailyMissionListItemScript::DrawButton(bool drawn) {
    if (UISprite* btn = BtnSprite())
        btn->SetEnabled(drawn);
}

void DailyMissionListItemScript::SetData(const p_DailyMission& row) {
    Parts();
    list_type = DAILY;
    missionRow = row;
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    auto ref = manager ? manager->ref_daily_mission.find(row.mission_id)
                       : std::map<int, r_daily_mission>::iterator{};
    // The manager test must stay first: without a manager the iterator is only a default one and
    // must not be compared.
    if (!manager || ref == manager->ref_daily_mission.end())
        return;
    missionRef = ref->second;
    const int need = missionRef->Mission_Clear_Count;
    RewardIcon(missionRef->Reward, missionRef->Reward_amount, true);
    if (UILabel* title = QuestTitle())
        title->SetText(TextTranslator::GetText("r_DailyMission_Mission_Clear_Conditions_" +
                                               std::to_string(row.mission_id)));
    const bool main = row.mission_id == DailyMissionDataManager::kMainMissionId;
    if (UILabel* count = QuestCount())
        count->SetText(
            engine::Format(main ? "[d2bb21]{0}[-] / {1}" : "[43c5a5]{0}[-] / {1}", row.achieve_count, need));
    // Two fixed widths here, unlike the other two kinds, which take theirs from PanelWidth.
    if (UISprite* panel = CountPanel())
        panel->SetWidth(need >= 10 ? 130 : 100);
    // A requirement of 0 or less counts as finished and also avoids dividing by zero. With 3 of 4
    // the bar stands at 0.75; with 5 of 4 it stops at 1 while the label still reads 5 / 4.
    progress =
        need > 0 ? std::min(1.0f, static_cast<float>(row.achieve_count) / static_cast<float>(need)) : 1.0f;
    if (UISprite* bar = QuestBar())
        bar->SetFillAmount(progress);
    // The main mission shows its state through the claim area and the icons alone, so it returns
    // before any of the button code below.
    if (main) {
        if (row.achieve_count < need) {
            Show(DailyRewardGetIcon(), false);
            Show(GetRewardAble(), false);
            return;
        }
        Show(GetRewardAble(), true);
        auto* area = Widget<UISprite>(gameObject(), "GetRewardAble");
        if (row.get_reward > 0) {
            Show(DailyRewardGetIcon(), false);
            Show(RewardableTxt(), true);
            if (area)
                area->SetAlpha(1);
        } else {
            // The area is made almost transparent instead of being hidden because it is the
            // control that takes the claim tap.
            if (area)
                area->SetAlpha(0.01f);
            Show(RewardableTxt(), false);
            Show(DailyRewardGetIcon(), true);
        }
        return;
    }
    Show(GetRewardAble(), false);
    DrawButton(true);
    UISprite* btn = BtnSprite();
    if (!btn)
        return;
    UILabel* txt = BtnTxt();
    // Claimed is tested before the count, so a claimed row draws as complete whatever its count
    // says.
    if (row.get_reward > 0) {
        DrawButton(false);
        if (txt)
            txt->SetText("");
        Show(CompleteIcon(), true);
        Show(GetRewardAble(), true);
    } else if (row.achieve_count < need) {
        btn->SetSpriteName("mission_btn2");
        if (txt)
            txt->SetText(TextTranslator::GetText("COMMON_DIRECT_GO"));
        SetStyle(Style::Go);
        Show(CompleteIcon(), false);
    } else {
        btn->SetSpriteName("mission_btn1");
        if (txt)
            txt->SetText(TextTranslator::GetText("COMMON_GETREWARD_TITLE"));
        SetStyle(Style::Claim);
        Show(CompleteIcon(), false);
    }
}

// Takes the row by reference and changes it: the caller's achieve_count is clamped too, not only
// the copy kept here.
void DailyMissionListItemScript::SetData(p_achieve& row) {
    Parts();
    list_type = ACHIEVE;
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager)
        return;
    auto ref = manager->ref_achievement.find(row.achieve_id);
    if (ref == manager->ref_achievement.end())
        return;
    achieveRef = ref->second;
    const int need = achieveRef->clear_count;
    RewardIcon(achieveRef->reward, achieveRef->reward_amount, false);
    if (UILabel* title = QuestTitle())
        title->SetText(TextTranslator::GetText(std::string(achieveRef->achieve_txt_tk)));
    if (auto* txt = Widget<UILabel>(gameObject(), "RewardableTxt"))
        txt->SetText("");
    if (UISprite* panel = CountPanel())
        panel->SetWidth(PanelWidth(need));
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
    // count of 14 for a need of 10 becomes 10; the copy is taken afterwards so that it holds the
    // clamped value.
    row.achieve_count = std::clamp(row.achieve_count, 0, std::max(need, 0));
    achieveRow = row;
    progress = need > 0 ? static_cast<float>(row.achieve_count) / static_cast<float>(need) : 1.0f;
    if (UILabel* count = QuestCount())
        count->SetText(engine::Format("[00ffc0]{0}[-] / {1}", row.achieve_count, need));
    // For example, 3 of 5 in one of these kinds gives progress 0, an empty bar and "0 / 1". The
    // row's real count stays 3, so with button_type 0 the button below still reads as in progress,
    // not as unfinished.
    if (std::find(doneKindList.begin(), doneKindList.end(), row.achieve_kind) != doneKindList.end()) {
        progress = row.achieve_count >= need ? 1.0f : 0.0f;
        if (UILabel* count = QuestCount())
            count->SetText(engine::Format("[00ffc0]{0}[-] / {1}", static_cast<int>(progress), 1));
        if (UISprite* panel = CountPanel())
            panel->SetWidth(100);
    }
    progress = std::min(progress, 1.0f);
    if (UISprite* bar = QuestBar())
        bar->SetFillAmount(progress);
    Show(CompleteIcon(), false);
    Show(GetRewardAble(), false);
    DrawButton(true);
    UISprite* btn = BtnSprite();
    UILabel* txt = BtnTxt();
    // Reads btn and txt by reference and skips whichever the prefab lacks.
    auto set = [&](const char* sprite, const char* key) {
        if (btn && sprite)
            btn->SetSpriteName(sprite);
        if (txt)
            txt->SetText(TextTranslator::GetText(key));
    };
    // Decides by progress, not by the raw count, so the done-or-not kinds and a need of 0 follow
    // the same path. Unfinished rows split in three: a destination to go to, nothing done yet, or
    // partly done.
    if (progress < 1) {
        if (achieveRef->button_type != 0) {
            set("mission_btn2", "COMMON_DIRECT_GO");
            SetStyle(Style::Go);
        } else if (row.achieve_count == 0) {
            set("mission_btn3", "UNFINISHED");
            SetStyle(Style::Locked);
            if (txt)
                txt->effectStyle = UILabel::Effect::Shadow;
        } else {
            set("ongoing", "PROCEEDING");
            SetStyle(Style::Ongoing);
            if (txt)
                txt->effectStyle = UILabel::Effect::None;
        }
    } else if (row.get_reward == 0) {
        set("mission_btn1", "COMMON_GETREWARD_TITLE");
        SetStyle(Style::Claim, true);
        Show(CompleteIcon(), false);
    } else {
        DrawButton(false);
        if (txt)
            txt->SetText(TextTranslator::GetText("COMMON_COMPLETE"));
        Show(CompleteIcon(), true);
        Show(GetRewardAble(), true);
    }
    // Comes after the branches so that it acts on the sprite they have just chosen.
    if (btn)
        btn->MakePixelPerfect();
}

// Rank-up entries have no counter row: progress is the player's level against clear_count, so
// level 12 of 30 fills 0.4 of the bar, and whether it was claimed comes from RankUpClaimed.
void DailyMissionListItemScript::SetData(const r_achieve& rankUp) {
    Parts();
    list_type = RANK_UP;
    achieveRef = rankUp;
    RewardIcon(rankUp.reward, rankUp.reward_amount, false);
    if (UILabel* title = QuestTitle())
        title->SetText(TextTranslator::GetText(std::string(rankUp.achieve_txt_tk)));
    if (auto* txt = Widget<UILabel>(gameObject(), "RewardableTxt"))
        txt->SetText("");
    if (UISprite* panel = CountPanel())
        panel->SetWidth(PanelWidth(rankUp.clear_count));
    const int level = PlayerLevel();
    if (UILabel* count = QuestCount())
        count->SetText(engine::Format("[00ffc0]{0}[-] / {1}", level, rankUp.clear_count));
    progress = rankUp.clear_count > 0
                   ? std::min(1.0f, static_cast<float>(level) / static_cast<float>(rankUp.clear_count))
                   : 1.0f;
    if (UISprite* bar = QuestBar())
        bar->SetFillAmount(progress);
    Show(CompleteIcon(), false);
    Show(GetRewardAble(), false);
    DrawButton(true);
    UILabel* txt = BtnTxt();
    // Undoes the hiding done below for a claimed entry, in case the same row is filled again.
    if (txt)
        Show(txt->gameObject(), true);
    if (RankUpClaimed(rankUp.achieve_id)) {
        DrawButton(false);
        Show(CompleteIcon(), true);
        if (txt)
            Show(txt->gameObject(), false);
        Show(GetRewardAble(), true);
        return;
    }
    UISprite* btn = BtnSprite();
    if (level < rankUp.clear_count) {
        if (btn)
            btn->SetSpriteName("mission_btn3");
        if (txt)
            txt->SetText(TextTranslator::GetText("FAILEDTOACQUIRE"));
        SetStyle(Style::Locked);
    } else {
        // OnClickItem recognises a claimable rank-up row by this very sprite name. Renaming it
        // here or in SetBtnSpr without changing the handler would make the claim tap do nothing.
        if (btn)
            btn->SetSpriteName("mission_btn2");
        if (txt)
            txt->SetText(TextTranslator::GetText("COMMON_GETREWARD_TITLE"));
        SetStyle(Style::Claim);
    }
}

// Redraws only the button of a rank-up row, from the current level and claim state, leaving title,
// count, bar and icon alone. Does nothing until a SetData has stored the entry.
void DailyMissionListItemScript::SetBtnSpr() {
    if (!achieveRef)
        return;
    UILabel* txt = BtnTxt();
    if (txt)
        Show(txt->gameObject(), true);
    if (RankUpClaimed(achieveRef->achieve_id)) {
        DrawButton(false);
        Show(CompleteIcon(), true);
        if (txt)
            Show(txt->gameObject(), false);
        Show(GetRewardAble(), true);
        return;
    }
    UISprite* btn = BtnSprite();
    const bool below = PlayerLevel() < achieveRef->clear_count;
    if (btn)
        btn->SetSpriteName(below ? "mission_btn3" : "mission_btn2");
    if (txt)
        txt->SetText(TextTranslator::GetText(below ? "UNFINISHED" : "COMMON_GETREWARD_TITLE"));
    SetStyle(Style::Locked);
}

void DailyMissionListItemScript::OnClickItem(GameObject* touched) {
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (!manager)
        return;
    switch (list_type) {
        case DAILY: {
            // Both copies are needed: the mission row is stored before its master row is looked
            // up, so an unknown mission id can leave the first without the second.
            if (!missionRow || !missionRef || missionRow->get_reward > 0)
                return;
            Click();
            // Blocks a second tap while the claim is on its way; the completion below turns the
            // control on again.
            engine::kit::SetCollider(touched, false);
            // Only the ordinary button can mean "go there". At 1 of 3 it starts the move and gets
            // its collider back at once, since no claim follows that would restore it.
            if (touched && touched->name() == "Btn" &&
                missionRow->achieve_count < missionRef->Mission_Clear_Count) {
                engine::kit::SetCollider(touched, true);
                if (SceneManager* scenes = SceneManager::Ins())
                    scenes->StartCoroutine(scenes->DeepMove(missionRow->mission_id));
                return;
            }
            // Held through a Ref, not the raw pointer, because the completion runs after a server
            // reply and the page may have been closed by then.
            engine::Ref<GameObject> control(touched);
            // Started on the manager, which lives for the whole run, so the claim does not depend
            // on this row staying open.
            manager->StartCoroutine(manager->CoGetpDailyMissionReward(
                missionRow->mission_id, WhileAlive(this, [control](DailyMissionListItemScript*) {
                    engine::kit::SetCollider(control.get(), true);
                })));
            return;
        }
        case ACHIEVE: {
            if (!achieveRow || !achieveRef)
                return;
            // The tap goes by the row's own max_count, while the drawing goes by the master's
            // clear_count. Below it, a tap either moves to the content for this kind or, with
            // button_type 0, does nothing, not even a sound.
            if (achieveRow->achieve_count < achieveRow->max_count) {
                if (achieveRef->button_type != 0) {
                    Click();
                    if (SceneManager* scenes = SceneManager::Ins())
                        scenes->StartCoroutine(scenes->DeepMove(achieveRow->achieve_kind));
                }
                return;
            }
            if (achieveRow->get_reward != 0)
                return;
            Click();
            StartCoroutine(CoClaimAchieveReward(false));
            return;
        }
        case RANK_UP: {
            UISprite* btn = BtnSprite();
            // The drawn button is the state here: a disabled sprite means claimed, and any name
            // but this one means the level is not reached.
            if (!btn || !btn->enabled() || btn->spriteName() != "mission_btn2")
                return;
            Click();
            StartCoroutine(CoClaimAchieveReward(true));
            return;
        }
        default:
            return;
    }
}

// Shared by achievement and rank-up claims. The button's collider is off from the start until the
// awaited claim has ended, and is restored whether the reward was granted or refused, or no claim
// could be started.
engine::Routine DailyMissionListItemScript::CoClaimAchieveReward(bool rankUp) {
    GameObject* button = BtnSprite() ? BtnSprite()->gameObject() : nullptr;
    engine::Ref<GameObject> held(button);
    engine::kit::SetCollider(button, false);
    DailyMissionDataManager* manager = DailyMissionDataManager::Ins();
    if (manager && achieveRef) {
        if (rankUp) {
            // Built before it is awaited: this compiler destroys a temporary of an awaited call twice.
            engine::Routine claim = manager->CoGetAchieveReward(
                achieveRef->achieve_id,
                WhileAlive(this, [](DailyMissionListItemScript* me) { me->OnRankUpRewardGot(); }));
            co_await std::move(claim);
        } else if (achieveRow) {
            // Passing no completion makes the manager reload the achievements and redraw the page
            // itself; a rank-up claim passes one and so gets only the player data reloaded,
            // leaving the redraw to OnRankUpRewardGot.
            co_await manager->CoGetAchieveReward(achieveRow->achieve_id, nullptr);
        }
    }
    // Goes through the Ref because the wait may have outlived the button.
    engine::kit::SetCollider(held.get(), true);
}

// Runs only after a granted claim. SetBtnSpr reads the claim state from the account manager's
// rows, so it shows the row as taken only once the manager's reload has brought them up to date.
void DailyMissionListItemScript::OnRankUpRewardGot() {
    if (!achieveRef)
        return;
    if (Quest_Page_Ctr* page = Quest_Page_Ctr::Current())
        page->CheckRankUPReward();
    SetBtnSpr();
}

// Gives null when the manager, the template or the page's "ScrollView/Grid" is missing, so callers
// must check the result before filling the row.
DailyMissionListItemScript* DailyMissionListItemScript::AddRowTo(engine::GameObject* page) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (prefabs && !prefabs->PF_DailyMissionListItem)
        prefabs->PF_DailyMissionListItem =
            PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_DailyMissionListItem"));
    engine::GameObject* grid = engine::kit::Child(page, "ScrollView/Grid");
    if (!prefabs || !prefabs->PF_DailyMissionListItem || !grid)
        return nullptr;
    engine::GameObject* row = engine::Instantiate(*prefabs->PF_DailyMissionListItem, grid->transform());
    if (!row)
        return nullptr;
    // Uses the component the prefab carries and adds one only if there is none, so a row does not
    // end up with two handlers.
    auto* item = row->GetComponent<DailyMissionListItemScript>();
    return item ? item : row->AddComponent<DailyMissionListItemScript>();
}
