/*
 * Runs the arena's battle log pages: the list of past battles, the detail of one battle and the
 * damage figures of its units. BattlelogList waits for its fetch, filters the scene's logs by side
 * and fills a row per battle. A row's detail button and the detail page's report button do not
 * open the next page themselves but post an event with the log. DamageReport needs its log from
 * Init before OpenDamageReport has figures to show, and the battle result screen uses it too. The
 * player's side is found by comparing the log's uids with the current player's.
 */
#include "features/arena/ArenaBattlelogPages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIProgressBar.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaSceneManager.h"
#include "features/arena/ArenaWidgets.h"
#include "units/UnitDataManager.h"

using engine::GameObject;
namespace kit = engine::kit;

namespace {

constexpr const char* kGrid = "List/Scrollview/Grid";
constexpr const char* kRowTemplate = "BattleLogItem";

// Takes a ratio, not a percentage: 0.5 gives 50.00%.
std::string Percent(float ratio) {
    return engine::FormatNumber(ratio * 100.0f, "N2") + "%";
}

// Falls back to even odds when there is no master data to take the rank table from.
float WinRate(int tier, int own, int other) {
    const InitGameManager* master = InitGameManager::Ins();
    return master ? arena::PredictionWinRatio(master->RefArenaRank, tier, own, other) : 0.5f;
}

// The first slot of a side that holds a unit, or null.
const p_arena_battlelog_unit* LeadUnit(const p_arena_battlelog::Slots& slots) {
    for (const auto& slot : slots)
        if (slot && slot->unit_id != 0)
            return slot.get();
    return nullptr;
}

void ClearRows(GameObject* grid) {
    if (!grid)
        return;
    grid->DestroyChildren();
}

}  // namespace

namespace arena {

// Tries the largest unit first. From 30 days on the calendar decides: 1 January to 31 January is
// 30 days but no month apart, so max lifts it to 1, and a battle from another calendar year gets
// the fixed 1 with YEAR_AFTER. Under an hour, or with a battle time later than now, the last line
// answers.
std::string BattleTimeAgo(engine::DateTime battle, engine::DateTime now) {
    const engine::TimeSpan span = now.Subtract(battle);
    if (span.TotalDays() >= 30.0) {
        if (battle.Year() == now.Year())
            return engine::FormatNumber(std::max(1, now.Month() - battle.Month()), "N0") +
                   TextTranslator::GetText("MONTH_AGO");
        return "1" + TextTranslator::GetText("YEAR_AFTER");
    }
    if (span.TotalDays() >= 1.0)
        return engine::FormatNumber(span.TotalDays(), "N0") + TextTranslator::GetText("DAY_AGO");
    if (span.TotalHours() >= 1.0)
        return engine::FormatNumber(span.TotalHours(), "N0") + TextTranslator::GetText("HOUR_AGO");
    return "1" + TextTranslator::GetText("WITHIN_HOUR");
}

}  // namespace arena

void BattlelogList::BindParts() {
    GameObject* root = gameObject();
    // This row is the shape ShowLogs copies, so it is kept out of sight itself.
    kit::Show(root, kRowTemplate, false);
    // A tab pressed while the log still loads turns once it has come.
    for (const auto& [path, which] : {std::pair{"TabButtons/AttackButton", Tab::ATTACK},
                                      std::pair{"TabButtons/DefenceButton", Tab::DEFENCE}}) {
        const Tab tab = which;  // a lambda cannot capture a structured binding under clang 14
        kit::OnClick(root, path, kit::WhileAlive(this, [tab](BattlelogList* me, GameObject*) {
                         me->PressWhenReady([me] { return me->loaded_; },
                                            [me, tab] { me->SelectTab(tab, true); });
                     }));
    }
}

void BattlelogList::InitBattlelogList(Fetch fetch, std::function<void()> back) {
    // Reset first, so that a tab pressed on this opening waits for its own load and does not pass
    // on the strength of an earlier one.
    loaded_ = false;
    DropKeptPress();  // a tab pressed on an opening that never loaded is not this one's
    Parts();
    back_ = std::move(back);
    shown_.clear();
    gameObject()->SetActive(true);
    // Rows of an earlier opening go now, or they would stand there while the new log loads.
    ClearRows(kit::Child(gameObject(), kGrid));
    kit::Show(gameObject(), "TabButtons/AttackButton/Highlight", false);
    kit::Show(gameObject(), "TabButtons/DefenceButton/Highlight", false);
    if (!fetch)
        return;
    // Before the load: a log that does not come still leaves the page to be closed.
    BackOn("OnClickBack", [](BattlelogList* list, GameObject*) { list->OnClickBack(); });
    fetch(kit::WhileAlive(this, [](BattlelogList* me) {
        // Set before the tab is chosen, as kept presses are tested against it. The tab turns
        // without a sound because the player pressed nothing.
        me->loaded_ = true;
        me->SelectTab(Tab::ATTACK, false);
    }));
}

void BattlelogList::SelectTab(Tab tab, bool sound) {
    if (sound)
        SoundManager::PlayEffect(922001);
    kit::Show(gameObject(), "TabButtons/AttackButton/Highlight", tab == Tab::ATTACK);
    kit::Show(gameObject(), "TabButtons/DefenceButton/Highlight", tab == Tab::DEFENCE);
    ShowLogs(tab);
}

// ATTACK holds the battles in which the player attacked, DEFENCE those in which the player was
// attacked. Matching logs are copied into shown_; without the scene the list is just empty.
void BattlelogList::ShowLogs(Tab tab) {
    shown_.clear();
    const int me = UserDataManager::CurrentPlayerUid();
    if (ArenaSceneManager* scene = ArenaSceneManager::Ins())
        for (const p_arena_battlelog& log : scene->data().GetArenaBattlelogsList)
            if ((tab == Tab::ATTACK ? log.attack_player_uid : log.defence_player_uid) == me)
                shown_.push_back(log);
    GameObject* grid = kit::Child(gameObject(), kGrid);
    GameObject* shape = kit::Child(gameObject(), kRowTemplate);
    ClearRows(grid);
    if (!grid || !shape)
        return;
    for (const p_arena_battlelog& log : shown_) {
        GameObject* row = engine::Instantiate(shape, grid->transform());
        row->AddComponent<BattlelogListItem>()->InitBattleLogItem(log);
    }
    // Laid out once, when the last row is in place.
    if (auto* layout = grid->GetComponent<engine::UIGrid>())
        layout->Reposition();
}

void BattlelogList::OnClickBack() {
    SoundManager::PlayEffect(922006);
    // Takes back the handler InitBattlelogList set with BackOn; the page is then hidden before
    // back_ takes over.
    BackOff("OnClickBack");
    gameObject()->SetActive(false);
    if (back_)
        back_();
}

// Seen from the current player: name, power and portrait are the opponent's, while the win rate is
// the player's own, by the player's own tier. If the player is on neither side these parts stay as
// the template has them, and the time and the button are still set.
void BattlelogListItem::InitBattleLogItem(const p_arena_battlelog& log) {
    log_ = log;
    GameObject* root = gameObject();
    const int me = UserDataManager::CurrentPlayerUid();
    const bool attacker = log.attack_player_uid == me;
    const bool defender = !attacker && log.defence_player_uid == me;
    if (attacker || defender) {
        // battle_result speaks for the attacker: with 2, an attacking player lost and a defending
        // one won.
        const bool won = attacker ? log.battle_result == 1 : log.battle_result != 1;
        kit::SetLabel(root, "Nickname", attacker ? log.defence_nickname : log.attack_nickname);
        kit::SetLabel(root, "WinRate/Value/Label",
                      attacker ? Percent(WinRate(log.attack_tier, log.attack_mmr, log.defence_mmr))
                               : Percent(WinRate(log.defence_tier, log.defence_mmr, log.attack_mmr)));
        kit::SetLabel(root, "BattlePoint/Value/Label",
                      std::to_string(attacker ? log.defence_battle_power : log.attack_battle_power));
        kit::Show(root, "WinAndLose/WinLabel", won);
        kit::Show(root, "WinAndLose/LoseLabel", !won);
        if (const p_arena_battlelog_unit* lead = LeadUnit(attacker ? log.defence_slots : log.attack_slots))
            arena::SetTopUnitSpr(root, "UnitSlot/PortraitSprite", lead->unit_id, lead->unit_link, 195);
    }
    kit::SetLabel(root, "BattleTimeLabel", arena::BattleTimeAgo(log.battle_time, engine::DateTime::Now()));
    kit::OnClick(root, "DetailButton",
                 kit::WhileAlive(this, [](BattlelogListItem* item, GameObject*) { item->OnClickDetail(); }));
    // The row is copied from the template that BindParts hides, so it has to be turned on itself.
    root->SetActive(true);
}

void BattlelogListItem::OnClickDetail() {
    SoundManager::PlayEffect(922001);
    ArenaEventManager::Post(ArenaEventType::BATTLE_LOG_DETAIL, this, {log_});
}

// Without a log the two panels are left as they are, but the page still opens and can be closed.
void BattlelogDetail::InitBattlelogDetail(std::optional<p_arena_battlelog> log) {
    log_ = std::move(log);
    GameObject* root = gameObject();
    kit::BindClick(root, "BottomButtons/ReportButton", this, &BattlelogDetail::OnClickReport);
    kit::OnClick(root, "BottomButtons/ReplayButton", [](GameObject*) {});
    // Replays are not offered: the button stays grey.
    if (GameObject* replay = kit::Child(root, "BottomButtons/ReplayButton"))
        if (auto* widget = replay->GetComponent<engine::UISprite>())
            widget->SetColor(engine::Color::grey);
    if (log_) {
        FillPanel("WinPanel", true);
        FillPanel("LosePanel", false);
        // FillPanel counts this result as lost by the attacker, so the mark on the losing panel
        // stands beside the attacker's name. No report is offered for such a battle.
        const bool disconnected = log_->battle_result == 2;
        kit::Show(root, "LosePanel/Disconnect", disconnected);
        kit::Show(root, "BottomButtons/ReportButton", !disconnected);
    }
    root->SetActive(true);
    BackOn("OnClickBack", [](BattlelogDetail* me, GameObject*) { me->OnClickBack(); });
}

// Picks the side by comparing two conditions. With battle_result 1 the winner panel gets true ==
// true, the attacker, and the loser panel false == true, the defender. With 2 it turns round and
// the winner panel shows the defender, so the two calls show opposite sides.
void BattlelogDetail::FillPanel(const char* panel, bool winner) {
    GameObject* root = kit::Child(gameObject(), panel);
    if (!root || !log_)
        return;
    const p_arena_battlelog& log = *log_;
    // The winner panel always shows the side that won.
    const bool attack = winner == (log.battle_result == 1);
    const int ownMmr = attack ? log.attack_mmr : log.defence_mmr;
    const int otherMmr = attack ? log.defence_mmr : log.attack_mmr;
    kit::SetLabel(root, "LvAndNickname/Level",
                  "Lv." + std::to_string(attack ? log.attack_user_level : log.defence_user_level));
    kit::SetLabel(root, "LvAndNickname/Nickname", attack ? log.attack_nickname : log.defence_nickname);
    kit::SetSprite(root, "LvAndNickname/Icon", std::to_string(attack ? log.attack_tier : log.defence_tier));
    if (GameObject* icon = kit::Child(root, "LvAndNickname/Icon")) {
        if (auto* sprite = icon->GetComponent<engine::UISprite>())
            sprite->MakePixelPerfect();
        icon->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
    }
    kit::SetLabel(root, "MMR/Label", engine::FormatNumber(ownMmr, "N0"));
    // Both panels rate against the attacker's tier.
    kit::SetLabel(root, "Point/WinRate/Value/Label", Percent(WinRate(log.attack_tier, ownMmr, otherMmr)));
    kit::SetLabel(root, "Point/BattlePoint/Value/Label",
                  engine::FormatNumber(attack ? log.attack_battle_power : log.defence_battle_power, "N0"));
    const p_arena_battlelog::Slots& slots = attack ? log.attack_slots : log.defence_slots;
    for (size_t i = 0; i < slots.size(); ++i)
        arena::ShowCard(root, "UnitDeck/Slot" + std::to_string(i + 1) + "/PF_UnitCard_S", slots[i].get());
    // The player's own side shows the first main unit; another player's its first unit.
    const int uid = attack ? log.attack_player_uid : log.defence_player_uid;
    // The player's own portrait comes from the main unit set now, not from the log, so it can
    // differ from the deck beside it. Without unit data the portrait is left unchanged.
    if (uid == UserDataManager::CurrentPlayerUid()) {
        const UnitDataManager* units = UnitDataManager::Ins();
        const p_unit* main =
            units && units->p_Main_Unit ? units->GetUnitData(units->p_Main_Unit->unit1_uid) : nullptr;
        if (main)
            arena::SetTopUnitSpr(root, "UnitSlot/PortraitSprite", main->unit_id, main->link == 1, 220);
    } else if (const p_arena_battlelog_unit* lead = LeadUnit(slots)) {
        arena::SetTopUnitSpr(root, "UnitSlot/PortraitSprite", lead->unit_id, lead->unit_link, 220);
    }
}

void BattlelogDetail::OnClickReport() {
    SoundManager::PlayEffect(922001);
    if (!log_)
        return;
    gameObject()->SetActive(false);
    ArenaEventManager::Post(ArenaEventType::DAMAGE_REPORT, this, {*log_});
}

void BattlelogDetail::OnClickBack() {
    SoundManager::PlayEffect(922006);
    BackOff("OnClickBack");
    gameObject()->SetActive(false);
    ArenaEventManager::Post(ArenaEventType::BATTLE_LOG_LIST, this);
}

namespace {

// Indexed by the tab's integer value, so the order has to follow the Tab enumerators.
constexpr const char* kTabs[] = {"Buttons/Attack", "Buttons/Damage", "Buttons/Heal"};

int Figure(const p_arena_battlelog_unit* slot, DamageReport::Tab tab) {
    if (!slot)
        return 0;
    switch (tab) {
        case DamageReport::Tab::ATTACK:
            return slot->attack_point;
        case DamageReport::Tab::DAMAGE:
            return slot->damage_point;
        case DamageReport::Tab::HEAL:
            return slot->heal_point;
    }
    return 0;
}

// A slot record may exist and still hold no unit. OnClickTab tests this before it reads through
// the pointer.
bool HoldsUnit(const p_arena_battlelog_unit* slot) {
    return slot && slot->unit_uid != 0;
}

// A side's slots by the tab's figure, highest first, empty slots last, ties in slot order.
std::vector<const p_arena_battlelog_unit*> Sorted(const p_arena_battlelog::Slots& slots,
                                                  DamageReport::Tab tab) {
    // Pointers into the log's slots, nulls included; they hold only as long as that log is not
    // replaced.
    std::vector<const p_arena_battlelog_unit*> sorted;
    for (const auto& slot : slots)
        sorted.push_back(slot.get());
    // -1 ranks an empty slot below a unit with 0: figures 50, empty, 0, 80 come out as 80, 50, 0,
    // empty.
    auto key = [tab](const p_arena_battlelog_unit* s) { return HoldsUnit(s) ? Figure(s, tab) : -1; };
    std::stable_sort(sorted.begin(), sorted.end(), [&key](auto* a, auto* b) { return key(a) > key(b); });
    return sorted;
}

void SetBar(GameObject* column, float value, float alpha) {
    GameObject* go = kit::Child(column, "ProgressBar");
    if (auto* bar = go ? go->GetComponent<engine::UIProgressBar>() : nullptr) {
        bar->SetValue(value);
        bar->SetAlpha(alpha);
    }
}

void ClearColumn(GameObject* column) {
    SetBar(column, 0.0f, 0.0f);
    arena::ShowCard(column, "PF_UnitCard_S", nullptr);
    kit::SetLabel(column, "Name", "");
    kit::SetLabel(column, "ProgressBar/Point", "");
    kit::SetLabel(column, "Ratio", "");
}

// The figures are cast to float before dividing: 300 of 1200 fills 0.25 of the bar, where whole
// numbers would give 0. A side whose total is 0 gets an empty bar instead of a division by zero.
void FillColumn(GameObject* column, const p_arena_battlelog_unit& slot, int figure, int total) {
    // A bar is the unit's share of its own side's total.
    SetBar(column, total == 0 ? 0.0f : static_cast<float>(figure) / static_cast<float>(total), 1.0f);
    arena::ShowCard(column, "PF_UnitCard_S", &slot);
    const r_unit* unit = ::MasterUnit(slot.unit_id);
    kit::SetLabel(column, "Name", unit ? std::string(unit->name.c_str()) : std::string());
    kit::SetLabel(column, "ProgressBar/Point", engine::FormatNumber(figure, "N0"));
}

}  // namespace

// Appends to rows_ without clearing it, so a second run on the same page would list the rows
// twice. It ends by hiding the page.
void DamageReport::BindParts() {
    GameObject* root = gameObject();
    if (GameObject* slots = kit::Child(root, "ReportSlot"))
        for (int i = 0; i < slots->transform()->childCount(); ++i)
            rows_.push_back(slots->transform()->GetChild(i)->gameObject());
    kit::BindClick(root, "BlackBG", this, &DamageReport::OnClickClose);
    for (Tab tab : {Tab::ATTACK, Tab::DAMAGE, Tab::HEAL})
        kit::OnClick(root, kTabs[static_cast<int>(tab)],
                     kit::WhileAlive(this, [tab](DamageReport* me, GameObject*) { me->OnClickTab(tab); }));
    kit::SetSprite(root, kTabs[0], "pvp_tab_btn1");
    root->SetActive(false);
}

void DamageReport::Init(std::optional<p_arena_battlelog> log, std::function<void()> back) {
    Parts();
    log_ = std::move(log);
    back_ = std::move(back);
}

void DamageReport::OpenDamageReport() {
    // Comes before the page is shown: binding ends by hiding it and would undo SetActive(true) if
    // it ran after.
    Parts();
    gameObject()->SetActive(true);
    OnClickTab(Tab::ATTACK);
    BackOn("OnClickClose", [](DamageReport* me, GameObject*) { me->OnClickClose(); });
}

void DamageReport::OnClickTab(Tab tab) {
    SoundManager::PlayEffect(922001);
    GameObject* root = gameObject();
    // The three tabs go to the plain sprite first, so the tab left behind needs no separate
    // handling.
    for (const char* path : kTabs)
        kit::SetSprite(root, path, "pvp_tab_btn1_b");
    tab_ = tab;
    kit::SetSprite(root, kTabs[static_cast<int>(tab)], "pvp_tab_btn1");
    if (!log_)
        return;
    // The player's side fills the Player columns; a player who is not the attacker is taken for
    // the defender.
    const bool playerAttacks = log_->attack_player_uid == UserDataManager::CurrentPlayerUid();
    const p_arena_battlelog::Slots& mine = playerAttacks ? log_->attack_slots : log_->defence_slots;
    const p_arena_battlelog::Slots& theirs = playerAttacks ? log_->defence_slots : log_->attack_slots;
    // Each side is measured against its own sum: 500 of 1000 fills half a bar, while 500 of 2000
    // across from it fills a quarter.
    auto total = [tab](const p_arena_battlelog::Slots& slots) {
        int sum = 0;
        for (const auto& slot : slots)
            sum += Figure(slot.get(), tab);
        return sum;
    };
    const int mineTotal = total(mine);
    const int theirTotal = total(theirs);
    const auto left = Sorted(mine, tab);
    const auto right = Sorted(theirs, tab);
    // Runs over the rows on the page, not over the units. Rows past the last unit are cleared,
    // which also wipes what an earlier tab left there; units past the last row are not shown.
    for (size_t i = 0; i < rows_.size(); ++i) {
        GameObject* player = kit::Child(rows_[i], "Player");
        GameObject* enemy = kit::Child(rows_[i], "Enemy");
        const p_arena_battlelog_unit* l = i < left.size() ? left[i] : nullptr;
        const p_arena_battlelog_unit* r = i < right.size() ? right[i] : nullptr;
        if (player)
            HoldsUnit(l) ? FillColumn(player, *l, Figure(l, tab), mineTotal) : ClearColumn(player);
        if (enemy)
            HoldsUnit(r) ? FillColumn(enemy, *r, Figure(r, tab), theirTotal) : ClearColumn(enemy);
    }
}

// back_ runs while the page is still active. With none given, as from the battle result screen,
// the page just hides.
void DamageReport::OnClickClose() {
    SoundManager::PlayEffect(922001);
    BackOff("OnClickClose");
    if (back_)
        back_();
    gameObject()->SetActive(false);
}
