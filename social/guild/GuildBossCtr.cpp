/*
 * Runs the guild boss page and the pages around it: the join popup, the rewards, the boss details
 * and the guide. GuildBossOpen picks the current boss from GuildDataManager, copies its master
 * row, and the refresh methods then fill the labels and keep the season totals, stamina step and
 * boss unit for later clicks. Joining goes from the popup's chosen mode to OnJoinModeChosen, which
 * checks the entries left and hands the boss's state to the battle preparation screen. The popup
 * and the pages with a close handler here pair a BackOn when they open with a BackOff when they
 * close, and both calls must use the same key.
 */
#include "social/guild/GuildBossCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/GuildReadyToBattleCtr.h"
#include "battle/presentation/EffectManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildBossRanking.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"
#include "units/detail/FullFigure.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

std::string N0(long long value) {
    return engine::FormatNumber(static_cast<double>(value), "N0");
}

// The boss's full figure, idle and looping, drawn over the page; false (the figure as it was) when
// the unit has no figure data.
bool SetBossFigure(engine::SkeletonAnimation* figure, const r_unit& unit) {
    if (!detail_parts::ShowFullFigure(figure, std::to_string(unit.origin_id)))
        return false;
    figure->sortingOrder = 1;
    figure->loop = true;
    return true;
}

}  // namespace

// ---- join popup ---------------------------------------------------------------------------------------

void GVEJoinPopupCtr::BindParts() {
    OnClick(Child(gameObject(), "LockSprite"), engine::kit::WhileAlive(this, &GVEJoinPopupCtr::ClosePopup));
    // Both mode buttons share one handler, which tells them apart by object name.
    OnClick(Child(gameObject(), "buttonPractice"),
            engine::kit::WhileAlive(this, &GVEJoinPopupCtr::OnClickMode));
    OnClick(Child(gameObject(), "buttonChallenge"),
            engine::kit::WhileAlive(this, &GVEJoinPopupCtr::OnClickMode));
}

void GVEJoinPopupCtr::init(std::function<void(int)> chosen) {
    Parts();
    chosen_ = std::move(chosen);
    // The key registered here is taken off again in ClosePopup and in OnClickMode, the two ways
    // out of the popup.
    BackOn("ClosePopup", &GVEJoinPopupCtr::ClosePopup);
    gameObject()->SetActive(true);
}

void GVEJoinPopupCtr::ClosePopup(GameObject*) {
    SoundManager::PlayEffect(922001);
    BackOff("ClosePopup");
    gameObject()->SetActive(false);
}

void GVEJoinPopupCtr::OnClickMode(GameObject* button) {
    SoundManager::PlayEffect(922001);
    BackOff("ClosePopup");
    // Mode 1 is the challenge, 0 the practice. Anything not named "buttonChallenge", a null button
    // included, counts as practice, so renaming that object would turn challenges into practice.
    const int mode = button && button->name() == "buttonChallenge" ? 1 : 0;
    gameObject()->SetActive(false);
    // The call goes through a copy, so the running function stays alive even if it opens the popup
    // again and init replaces chosen_.
    if (auto chosen = chosen_)
        chosen(mode);
}

// ---- boss page ----------------------------------------------------------------------------------------

void GuildBossCtr::BindParts() {
    GameObject* root = gameObject();
    OnClick(Child(root, "AnchorBottom/buttonDetails"),
            engine::kit::WhileAlive(this, &GuildBossCtr::OnClickDetails));
    OnClick(Child(root, "AnchorBottom/buttonJoin"),
            engine::kit::WhileAlive(this, &GuildBossCtr::OnClickJoin));
    OnClick(Child(root, "AnchorTopRight/buttonRewardShow"),
            engine::kit::WhileAlive(this, &GuildBossCtr::OnClickReward));
    OnClick(Child(root, "AnchorTopRight/buttonRankingShow"),
            engine::kit::WhileAlive(this, &GuildBossCtr::OnClickRanking));
    OnClick(Child(root, "AnchorTopRight/buttonRule"),
            engine::kit::WhileAlive(this, &GuildBossCtr::OnClickRule));
}

void GuildBossCtr::GuildBossOpen() {
    GuildDataManager* guild = GuildDataManager::Ins();
    // Without a boss row there is nothing to show, and the page stays closed; the code below reads
    // through boss_ and relies on the list having an entry.
    if (!guild || !guild->data_p_guild_boss_List || guild->data_p_guild_boss_List->empty())
        return;
    Parts();
    boss_ = guild_rules::CurrentBoss(*guild->data_p_guild_boss_List);
    guild->p_guild_boss_now = boss_;
    // Cleared first, so that a boss without a master row doesn't keep the row of the boss shown
    // before. The refresh below reads both boss_ and bossMaster_ and has to come after them.
    bossMaster_.reset();
    if (const InitGameManager* master = InitGameManager::Ins())
        if (const r_guild_boss* row = master->GuildBossRow(boss_->guild_boss_id))
            bossMaster_ = *row;
    RefreshBossInfo();
    RefreshMyRankings();
    BackOn("ClosePage", &GuildBossCtr::ClosePage);
    SetGvERemainTime(Child(gameObject(), "AnchorBottom/GvEEndTime/Label"));
    gameObject()->SetActive(true);
}

void GuildBossCtr::RefreshBossInfo() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    if (!guild || !boss_)
        return;
    GameObject* root = gameObject();
    if (bossMaster_)
        SetLabel(root, "AnchorTop/Title/Label",
                 Text(bossMaster_->boss_name_tk.str()) + " " + Text("GUILDBOSS_BATTLE"));
    const int season = guild->b_guild_boss ? guild->b_guild_boss->season : 0;
    // totals_ stays empty when the player has no row for this season, and that emptiness is what
    // marks a player who has not yet attacked, both for the join button below and for EntriesLeft.
    totals_.reset();
    if (guild->data_p_guild_boss_attack_all_List)
        if (const auto* row = guild_rules::SeasonTotals(*guild->data_p_guild_boss_attack_all_List,
                                                        UserDataManager::CurrentPlayerUid(), season))
            totals_ = *row;
    const bool open = guild->b_guild_boss && guild->b_guild_boss->is_open != 0;
    Show(root, "AnchorBottom/buttonJoin", open);
    if (open && !totals_) {
        SetLabel(root, "AnchorBottom/buttonJoin/Label", Text("GUILDBOSS_ABLE_JOIN"));
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(root, "AnchorBottom/buttonJoin"))
            sprite->SetSpriteName("gve_start_btn");
    }
    const long long remain = boss_->remain_hp, full = boss_->max_hp;
    SetLabel(root, "AnchorBottom/Hp/LabelCurHp", N0(remain));
    SetLabel(root, "AnchorBottom/Hp/LabelMaxHp", "/" + N0(full));
    // The percentage is a whole-number division and rounds down: 1,999 of 2,000 gives 199,900 /
    // 2,000 = 99, so 100% appears only at full health. A maximum of 0 shows 0% and an empty bar
    // instead of dividing by zero.
    SetLabel(root, "AnchorBottom/Hp/LabelPer", "(" + N0(full == 0 ? 0 : remain * 100 / full) + "%)");
    if (auto* bar = engine::kit::Widget<engine::UISprite>(root, "AnchorBottom/Hp/Sprite"))
        bar->SetFillAmount(full == 0 ? 0.f : static_cast<float>(remain) / static_cast<float>(full));
    SetLabel(root, "AnchorBottom/Phase/Label",
             bossMaster_ ? std::to_string(bossMaster_->boss_order) : std::string());
    SetLabel(root, "AnchorBottom/Order/Label", std::to_string(boss_->boss_round));
    const int food = guild->p_guild_stamina ? guild->p_guild_stamina->consum_food : 0;
    step_.reset();
    if (master && !master->data_r_guild_boss_stamina_list.empty()) {
        const auto& table = master->data_r_guild_boss_stamina_list;
        // The last row of the stamina table sets the top of the gauge, so the table has to be in
        // rising order of consume_food. Food beyond the top is capped: with a top of 500 and 650
        // eaten, the label reads 500/500 and the gauge stands at 1.
        const int top = table.back().consume_food;
        SetLabel(root, "AnchorBottom/Stamina/Label", N0(std::min(food, top)) + "/" + N0(top));
        // The casts to float matter, since a whole-number division would give 0 for everything
        // below the top. A top of 0 or less counts as a full gauge.
        if (auto* gauge = engine::kit::Widget<engine::UIProgressBar>(root, "AnchorBottom/Stamina/Gauge"))
            gauge->SetValue(top > 0 ? std::min(1.f, static_cast<float>(food) / static_cast<float>(top))
                                    : 1.f);
        // step_ is worked out from the uncapped food. It stays empty when the master table is
        // missing or has no rows.
        step_ = guild_rules::StaminaStep(table, food);
    }
    // This has to follow the updates of totals_ and step_ above, because EntriesLeft computes from
    // those two members and not from the guild data.
    SetLabel(root, "AnchorBottom/buttonJoin/LabelCount", std::to_string(EntriesLeft()));
    SetLabel(root, "AnchorBottom/buttonJoin/LabelCount2", "/3");
    bossUnit_.reset();
    // The condition groups as (master && bossMaster_) ? row : nullptr. If no unit is found,
    // bossUnit_ stays empty, and both the details button and the join then do nothing.
    if (const r_unit* unit = master && bossMaster_ ? master->UnitRow(bossMaster_->boss_id) : nullptr)
        bossUnit_ = *unit;
    auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(root, "SpriteUnit/SkeletonRenderer");
    if (bossUnit_ && SetBossFigure(figure, *bossUnit_)) {
        // Scale and position are set back only after a figure was really loaded; otherwise the
        // renderer is left as it was.
        figure->transform()->SetLocalScale({1, 1, 1});
        figure->transform()->SetLocalPosition({0, 0, 0});
        figure->gameObject()->SetActive(true);
    }
}

int GuildBossCtr::EntriesLeft() const {
    // The rule takes a pointer, with null standing for no totals this season.
    return guild_rules::EntriesLeft(step_, totals_ ? &*totals_ : nullptr);
}

void GuildBossCtr::RefreshMyRankings() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    GameObject* root = gameObject();
    // Both places start as a dash, which remains when the guild data, the lists or a matching row
    // are missing.
    SetLabel(root, "AnchorTopLeft/GuildRanking/Label", "-");
    SetLabel(root, "AnchorTopLeft/MemberRanking/Label", "-");
    if (!guild)
        return;
    const int season = guild->b_guild_boss ? guild->b_guild_boss->season : 0;
    if (guild->data_p_guild_boss_attack_all_List) {
        // The member's place is not stored but counted: it is the position among this season's
        // rows, so the list must arrive in ranking order. If the rows belong to seasons 3, 2, 3
        // and the player owns the last, season 3 gives place 2, because the row of season 2 is
        // skipped.
        int place = 0;
        for (const p_guild_boss_attack_all& row : *guild->data_p_guild_boss_attack_all_List) {
            if (row.season != season)
                continue;
            ++place;
            if (row.player_uid == UserDataManager::CurrentPlayerUid()) {
                SetLabel(root, "AnchorTopLeft/MemberRanking/Label", std::to_string(place));
                break;
            }
        }
    }
    if (guild->data_p_guild_gve_value_List)
        for (const p_guild_gve_value& row : *guild->data_p_guild_gve_value_List)
            if (row.guild_uid == guild->MyGuildUid() && row.season == season) {
                // Unlike the member's place, the guild's comes ready in its row, so the order of
                // this list doesn't matter.
                SetLabel(root, "AnchorTopLeft/GuildRanking/Label", std::to_string(row.ranking));
                break;
            }
}

void GuildBossCtr::SetGvERemainTime(GameObject* label) {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->b_guild_boss || guild->b_guild_boss->is_open == 0) {
        // With no season open the whole time block is hidden, not just its text.
        Show(gameObject(), "AnchorBottom/GvEEndTime", false);
        return;
    }
    const engine::DateTime now = ServerNow();
    // The remaining time is worked out once per call, from the season's end minus ServerNow(); the
    // label does not count down by itself.
    if (auto* l = label ? label->GetComponent<engine::UILabel>() : nullptr)
        l->SetText(guild_rules::SeasonRemainText((guild->b_guild_boss->end_time - now).TotalSeconds()));
}

void GuildBossCtr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        scene->BG_Off(true);
    gameObject()->SetActive(false);
}

void GuildBossCtr::OnClickJoin(GameObject* clicked) {
    ClickEffect(this, clicked);
    // The popup is expected to be a child of this page with its component already on it; if either
    // is missing, the click has only its effect.
    GameObject* popup = Child(gameObject(), "JoinPopup");
    auto* join = popup ? popup->GetComponent<GVEJoinPopupCtr>() : nullptr;
    if (!join)
        return;
    join->init(
        engine::kit::WhileAlive(this, [](GuildBossCtr* page, int mode) { page->OnJoinModeChosen(mode); }));
}

GameObject* GuildBossCtr::ReadyScreen() {
    // An existing screen is reused, so the template is loaded at most until one instance has been
    // made.
    if (GameObject* screen = Child(gameObject(), "GuildReadyToBattle"))
        return screen;
    PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_Guild/GuildReadyToBattle");
    GameObject* screen =
        shape ? engine::Instantiate(*shape, transform(), engine::Vector3::zero, engine::Vector3::one)
              : nullptr;
    if (screen) {
        // The lookup above goes by name, and a fresh instance need not carry this one. Without the
        // renaming, each join could create another screen.
        screen->SetName("GuildReadyToBattle");
        // It stays hidden until OnJoinModeChosen has passed all its checks and shows it.
        screen->SetActive(false);
    }
    return screen;
}

void GuildBossCtr::OnJoinModeChosen(int mode) {
    // Only a challenge needs an entry. Practice goes on with none left.
    if (mode == 1 && EntriesLeft() < 1) {
        Message(Text("GVE_START_FAIL2"));
        return;
    }
    if (!boss_ || !bossMaster_ || !bossUnit_)
        return;
    GameObject* screen = ReadyScreen();
    auto* ready = screen ? screen->GetComponent<GuildReadyToBattleCtr>() : nullptr;
    if (!ready)
        return;
    // The battle gets a snapshot of the boss as last refreshed, with the health turned into float.
    GuildBossNow state;
    state.max_hp = static_cast<float>(boss_->max_hp);
    state.remain_hp = static_cast<float>(boss_->remain_hp);
    state.boss_round = boss_->boss_round;
    // The battle's requests name the player's guild.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        if (const GuildDataManager* guild = GuildDataManager::Ins())
            battle->guild_uid = guild->MyGuildUid();
    screen->SetActive(true);
    ready->init(*bossUnit_, *bossMaster_, state, mode);
}

void GuildBossCtr::OnClickDetails(GameObject* clicked) {
    ClickEffect(this, clicked);
    // Both are filled by RefreshBossInfo, and the info page takes them by reference, so neither
    // may be empty here.
    if (!bossMaster_ || !bossUnit_)
        return;
    if (GameObject* page = Child(gameObject(), "GuildBossInfo"))
        if (auto* info = page->GetComponent<GuildBossInfoCtr>())
            info->GuildBossInfoOpen(*bossMaster_, *bossUnit_);
}
void GuildBossCtr::OnClickReward(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GameObject* page = Child(gameObject(), "GuildBossReward"))
        if (auto* rewards = page->GetComponent<GuildBossRewardCtr>())
            rewards->GuildBossRewardOpen();
}

// ---- reward page --------------------------------------------------------------------------------------

namespace {

// One tab of the reward page: its button, the list it shows, the reward type that selects the
// master rows, the text key of the footer, and the name of the row object under the list's table.
struct RewardTab {
    const char* button;
    const char* list;
    const char* type;
    const char* footer;
    const char* row;
};
// The position in this array is the tab index used by ShowTab and OnClickTab. Both loop over
// exactly three entries, so a further tab needs those loops changed too.
constexpr RewardTab kTabs[] = {
    {"AnchorTop/Button/buttonDamage", "ScrollView/BossKillReward", "kill", "GUILD_CHALLENGE_REWARD_TXT",
     "PF_GuildBossKillReward"},
    {"AnchorTop/Button/buttonMemberRanking", "ScrollView/BossMemberRankingReward", "member_ranking",
     "GUILD_MEMBER_RANK_REWARD_TXT", "PF_GuildBossReward"},
    {"AnchorTop/Button/buttonGuildRanking", "ScrollView/BossGuildRankingReward", "guild_ranking",
     "GUILD_RANK_REWARD_TXT", "PF_GuildBossReward"},
};

void FillSlot(GameObject* row, const char* slot, int itemId, int count) {
    GameObject* go = Child(row, slot);
    if (!go)
        return;
    // Item id 0 means the reward has no item in this slot, and the slot is hidden.
    go->SetActive(itemId != 0);
    if (itemId == 0)
        return;
    if (auto* icon = engine::kit::Widget<engine::UISprite>(go, "SpriteCount")) {
        // The item's picture from its bundle, at the picture's own size.
        if (SceneManager* sm = SceneManager::Ins()) {
            sm->LoadSpriteItem(std::to_string(itemId), icon);
        } else {
            icon->SetSpriteName(std::to_string(itemId));
        }
        icon->MakePixelPerfect();
    }
    SetLabel(go, "Label", std::to_string(count));
}

// The row widget of a list's row: the kill list's, or the ranking lists'.
PF_GuildBossRewardCtr* RowWidget(GameObject* row, bool kill) {
    auto* widget = row->GetComponent<PF_GuildBossRewardCtr>();
    if (!widget)
        widget = kill ? row->AddComponent<PF_GuildBossKillRewardCtr>()
                      : row->AddComponent<PF_GuildBossRewardCtr>();
    widget->Parts();
    return widget;
}

// A list's rows, built once from the master table under its table object.
void BuildList(GameObject* list, const RewardTab& tab) {
    GameObject* table = Child(list, "Table");
    GameObject* shape = Child(table, tab.row);
    const InitGameManager* master = InitGameManager::Ins();
    // More than one child means the rows were built on an earlier visit. A list of a single row is
    // caught by the shape test instead: its shape was renamed when it became row 0, so it is no
    // longer found under tab.row.
    if (!table || !shape || !master || table->transform()->childCount() > 1)
        return;
    const auto rows = guild_rules::RewardRows(master->data_r_guild_boss_reward_list, tab.type);
    // Panel pictures by row: the first has its own, the second and third share one, and from the
    // fourth on all use the last. The index is capped at 4, so row 7 takes the fifth entry.
    static constexpr const char* kPanels[] = {"guild_reward_panel4", "guild_reward_panel5",
                                              "guild_reward_panel5", "guild_reward_panel6",
                                              "guild_reward_panel6"};
    for (size_t i = 0; i < rows.size(); ++i) {
        // The shape itself becomes row 0 and the others are copied from it. The copies start with
        // row 0's contents, so every label and slot must be set again for each row.
        GameObject* row = i == 0 ? shape : engine::Instantiate(shape, table->transform());
        row->SetName(std::string(tab.row) + std::to_string(i));
        row->SetActive(true);
        const r_guild_boss_reward& r = rows[i];
        if (std::string_view(tab.type) == "kill") {
            const std::string title = guild_rules::KillRewardTitle(r.reward_id);
            SetLabel(row, "LabelRound", title);
            // The title is written twice because the label has a child label that shows the same
            // text; both must stay equal.
            SetLabel(row, "LabelRound/Label", title);
            // The bracketed hex values are the label's inline colour codes, not visible text. The
            // phase is decoded from the reward id.
            SetLabel(row, "LabelName",
                     "[f3f2ff]Phase " + std::to_string(guild_rules::DecodeKillReward(r.reward_id).phase) +
                         " [a198ff]" + Text("GVE_KILL"));
        } else {
            const std::string title = guild_rules::RankingRewardTitle(r);
            SetLabel(row, "LabelRank", title);
            SetLabel(row, "LabelRank/Label", title);
            if (auto* panel = row->GetComponent<engine::UISprite>())
                panel->SetSpriteName(kPanels[std::min<size_t>(i, 4)]);
        }
        FillSlot(row, "Reward1", r.reward1_id, r.reward1_count);
        FillSlot(row, "Reward2", r.reward2_id, r.reward2_count);
        RowWidget(row, std::string_view(tab.type) == "kill");
    }
    // With no rewards the shape would otherwise remain on show as a row with placeholder contents.
    if (rows.empty())
        shape->SetActive(false);
}

}  // namespace

void PF_GuildBossRewardCtr::BindParts() {
    // Slots are bound to press rather than click, because the tooltip depends on both finger down
    // and finger up.
    for (const char* name : {"Reward1", "Reward2"})
        if (GameObject* slot = Child(gameObject(), name))
            engine::UIEventListener::Get(slot)->onPress =
                engine::kit::WhileAlive(this, [](PF_GuildBossRewardCtr* me, GameObject* pressed, bool down) {
                    me->OnPressReward(pressed, down);
                });
}

void PF_GuildBossRewardCtr::OnPressReward(GameObject* slot, bool pressed) {
    // Every press and release first stops the waiting tooltip, so a row has at most one pending,
    // and a finger lifted before the delay is over never brings one up.
    if (tooltip_)
        StopCoroutine(tooltip_);
    tooltip_ = {};
    if (!pressed) {
        if (auto* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene())
            tip->HideToolTip();
        return;
    }
    auto* icon = slot ? engine::kit::Widget<engine::UISprite>(slot, "SpriteCount") : nullptr;
    int32_t itemId = 0;
    // The item id is read back from the icon's sprite name, so the tooltip depends on icons being
    // named by their item number. A name that is not a number shows nothing.
    if (!icon || !rows::ParseInt(icon->spriteName(), itemId))
        return;
    // Position and size are taken at the moment of the press and passed by value. The size is 90%
    // of the icon's, so an icon 100 wide gives 90.
    tooltip_ = StartCoroutine(
        ShowTooltipLater(itemId, icon->transform()->position(), icon->width() * 0.9f, icon->height() * 0.9f));
}

engine::Routine PF_GuildBossRewardCtr::ShowTooltipLater(int itemId, engine::Vector3 at, float width,
                                                        float height) {
    co_await engine::WaitForSeconds{kTooltipDelay};
    // A finger that scrolls the list is not asking for the tooltip.
    if (auto* view = gameObject()->GetComponentInParent<engine::UIScrollView>(true);
        view && view->isDragging())
        co_return;
    // The managers are looked up after the wait, so no pointer to them is held across the delay,
    // during which the scene may have changed.
    const InitGameManager* master = InitGameManager::Ins();
    auto* tip = PF_MaterialInfo_ToolTip_Ctr::OfScene();
    if (!master || !tip)
        co_return;
    if (const r_main_inventory_item* item = master->ItemRow(itemId))
        tip->OnToolTip(*item, at, width, height);
}

void GuildBossRewardCtr::BindParts() {
    for (const RewardTab& t : kTabs)
        OnClick(Child(gameObject(), t.button),
                engine::kit::WhileAlive(this, &GuildBossRewardCtr::OnClickTab));
}

void GuildBossRewardCtr::GuildBossRewardOpen() {
    Parts();
    BackOn("ClosePage", &GuildBossRewardCtr::ClosePage);
    ShowTab(0);
    // The quick-move panel is hidden while this page is open; ClosePage shows it again, so every
    // way out has to go through there.
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    gameObject()->SetActive(true);
}

void GuildBossRewardCtr::ShowTab(int index) {
    tab = index;
    // Every list is hidden in this loop and the chosen one shown afterwards, which leaves just one
    // visible whichever tab was open before.
    for (int i = 0; i < 3; ++i) {
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), kTabs[i].button))
            sprite->SetSpriteName(i == index ? "guild_tab" : "guild_tab_b");
        if (auto* label =
                engine::kit::Widget<engine::UILabel>(Child(gameObject(), kTabs[i].button), "Label")) {
            const bool selected = i == index;
            // Colour parts run from 0 to 1, hence the division by 255; the f suffix keeps it from
            // being a whole-number division that would give 0.
            label->SetColor(selected ? engine::Color{72 / 255.f, 52 / 255.f, 124 / 255.f, 1}
                                     : engine::Color{144 / 255.f, 141 / 255.f, 175 / 255.f, 1});
            label->effectStyle = selected ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
            label->effectColor = selected ? engine::Color{200 / 255.f, 200 / 255.f, 200 / 255.f, 1}
                                          : engine::Color{144 / 255.f, 141 / 255.f, 175 / 255.f, 1};
        }
        Show(gameObject(), kTabs[i].list, false);
    }
    GameObject* list = Child(gameObject(), kTabs[index].list);
    // The rows are built when their tab is first chosen, and before the list is shown, so tabs
    // nobody opens cost nothing.
    BuildList(list, kTabs[index]);
    if (list)
        list->SetActive(true);
    SetLabel(gameObject(), "AnchorBottom/Txt", Text(kTabs[index].footer));
}

void GuildBossRewardCtr::OnClickTab(GameObject* pressed) {
    EffectManager::Click(pressed);
    // The tab is found by comparing objects, not names. A null or unknown object changes nothing.
    for (int i = 0; i < 3; ++i)
        if (pressed && Child(gameObject(), kTabs[i].button) == pressed)
            ShowTab(i);
}

void GuildBossRewardCtr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    gameObject()->SetActive(false);
}
void GuildBossCtr::OnClickRanking(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GameObject* page = Child(gameObject(), "GuildBossRanking"))
        if (auto* rankings = page->GetComponent<GuildBossRankingCtr>())
            rankings->BossRankingOpen();
}
// The rule button opens the guide.
void GuildBossCtr::OnClickRule(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GameObject* page = Child(gameObject(), "GVEGuide"))
        if (auto* guide = page->GetComponent<GVEGuidePageCtr>())
            guide->InitPage({});
}

// ---- boss info page -----------------------------------------------------------------------------------

void GuildBossInfoCtr::GuildBossInfoOpen(const r_guild_boss& boss, const r_unit& unit) {
    // boss_name is shown as it stands, while the description is a text key that goes through
    // Text().
    SetLabel(gameObject(), "AnchorBottom/BossInfo/Name/Label", boss.boss_name.str());
    SetLabel(gameObject(), "AnchorBottom/BossInfo/Text/Label", Text(boss.boss_text_tk.str()));
    // The info page keeps its figure's place, size and visibility.
    SetBossFigure(engine::kit::Widget<engine::SkeletonAnimation>(gameObject(), "SpineUnit/Spine"), unit);
    if (GameObject* panel = Child(gameObject(), "AnchorBottom/Skill")) {
        // The skill component is added on the first opening and reused later; init runs each time,
        // since the boss may have changed.
        auto* skills = panel->GetComponent<UnitInfoPageSkillCtr>();
        if (!skills)
            skills = panel->AddComponent<UnitInfoPageSkillCtr>();
        skills->init(&unit);
    }
    BackOn("ClosePage", &GuildBossInfoCtr::ClosePage);
    gameObject()->SetActive(true);
}

void GuildBossInfoCtr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    gameObject()->SetActive(false);
}

// ---- guide --------------------------------------------------------------------------------------------

void GVEGuidePageCtr::BindParts() {
    OnClick(Child(gameObject(), "Left_Arrow"), engine::kit::WhileAlive(this, &GVEGuidePageCtr::OnClickLeft));
    OnClick(Child(gameObject(), "Right_Arrow"),
            engine::kit::WhileAlive(this, &GVEGuidePageCtr::OnClickRight));
}

void GVEGuidePageCtr::InitPage(std::function<void()> onClose) {
    Parts();
    // This replaces the function of the previous opening, so an empty one also clears it.
    onClose_ = std::move(onClose);
    ShowPage(0);
    gameObject()->SetActive(true);
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    BackOn("ClosePage", &GVEGuidePageCtr::ClosePage);
}

void GVEGuidePageCtr::ShowPage(int index) {
    page = index;
    // The index starts at 0 but the page objects and the counter start at 1: index 0 shows "Page1"
    // and the counter begins with 1.
    for (int i = 0; i < PageCount; ++i)
        Show(gameObject(), "Pages/Page" + std::to_string(i + 1), i == index);
    SetLabel(gameObject(), "Page_Txt", std::to_string(index + 1) + "/" + std::to_string(PageCount));
}

void GVEGuidePageCtr::OnClickLeft(GameObject*) {
    SoundManager::PlayEffect(922001);
    // Adding PageCount - 1 steps back without going negative, since % keeps the sign in C++. With
    // 5 pages, page 0 gives (0 + 4) % 5 = 4, the last page.
    ShowPage((page + PageCount - 1) % PageCount);
}

void GVEGuidePageCtr::OnClickRight(GameObject*) {
    SoundManager::PlayEffect(922001);
    // The last page wraps round to the first: with 5 pages, (4 + 1) % 5 = 0.
    ShowPage((page + 1) % PageCount);
}

void GVEGuidePageCtr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    // The caller's function runs while the guide is still active, from a copy that survives if
    // InitPage replaces onClose_ meanwhile. The page is hidden afterwards in any case, so a guide
    // reopened inside that function would not stay visible.
    if (auto done = onClose_)
        done();
    gameObject()->SetActive(false);
}
