/*
 * Fills the guild boss ranking page from lists already held by the guild, user and unit managers.
 * Opening selects tab 0; choosing a tab hides all three pages, has the chosen one refill itself
 * through its init and then turns it on, so it shows the data as of that click. The pages hand
 * their data to one shared row component, whose setters differ in where name, damage and card come
 * from. Missing managers or lists end as season 0, empty lists, dashes or hidden cards. List rows
 * are kept under their table and reused.
 */
#include "social/guild/GuildBossRanking.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildUi.h"
#include "units/UnitDataManager.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

std::string N0(long long value) {
    return engine::FormatNumber(static_cast<double>(value), "N0");
}

// Gives 0 while there is no guild manager or no boss season; callers use that 0 as an ordinary
// key.
int Season() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    return guild && guild->b_guild_boss ? guild->b_guild_boss->season : 0;
}

// Hands out a reference, so the empty case needs a list that outlives the call, hence the static.
// Use the result at once: it points into the manager's own data.
const std::vector<p_guild_boss_attack_all>& Totals() {
    static const std::vector<p_guild_boss_attack_all> none;
    const GuildDataManager* guild = GuildDataManager::Ins();
    return guild && guild->data_p_guild_boss_attack_all_List ? *guild->data_p_guild_boss_attack_all_List
                                                             : none;
}

// Returns a copy. An unloaded list and a season without a row both give nullopt, which the guild's
// row shows as a dash.
std::optional<p_guild_gve_value> GuildRowOf(int season) {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->data_p_guild_gve_value_List)
        return std::nullopt;
    for (const auto& row : *guild->data_p_guild_gve_value_List)
        if (row.season == season)
            return row;
    return std::nullopt;
}

// The pointer leads into the manager's list and holds only until that list changes, so callers
// pass it straight to Card, which takes null as no unit.
const p_unit* MemberUnit(int playerUid) {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->data_p_guild_member_Main_Unit_List)
        return nullptr;
    for (const p_unit& u : *guild->data_p_guild_member_Main_Unit_List)
        if (u.player_uid == playerUid)
            return &u;
    return nullptr;
}

int MasterUid() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild* mine = guild ? guild->MyGuild() : nullptr;
    return mine ? mine->guild_master_uid : 0;
}

// The table's children serve as the rows, the template first; more are copied from it.
PF_GuildRankingCtr* TableRow(GameObject* table, size_t i) {
    engine::Transform* t = table->transform();
    GameObject* shape = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
    if (!shape)
        return nullptr;
    // Callers ask for i in rising order, so a missing row is the next child: with 3 children, 0 to
    // 2 are reused and 3 is copied from the template.
    GameObject* row = i < static_cast<size_t>(t->childCount())
                          ? t->GetChild(static_cast<int>(i))->gameObject()
                          : engine::Instantiate(shape, t);
    row->transform()->SetLocalScale(engine::Vector3::one);
    return row->GetComponent<PF_GuildRankingCtr>();
}

// Spare rows stay as children for the next fill: with 10 children and 7 entries, rows 7 to 9 are
// turned off. Whoever fills such a row again must turn it on.
void HideFrom(GameObject* table, size_t count) {
    for (int i = static_cast<int>(count); i < table->transform()->childCount(); ++i)
        table->transform()->GetChild(i)->gameObject()->SetActive(false);
}

void LayOut(GameObject* page) {
    GameObject* view = Child(page, "ScrollView");
    GameObject* table = Child(page, "ScrollView/Table");
    if (view) {
        // A page left scrolled starts afresh: the view's position and its panel's clip offset go
        // back to zero together.
        view->transform()->SetLocalPosition(engine::Vector3::zero);
        if (auto* panel = view->GetComponent<engine::UIPanel>())
            panel->SetClipOffset({0, 0});
    }
    if (auto* grid = table ? table->GetComponent<engine::UITable>() : nullptr) {
        grid->Reposition();
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(grid);
    }
}

}  // namespace

// ---- one row ------------------------------------------------------------------------------------------

void PF_GuildRankingCtr::Card(const p_unit* unit) {
    // Null hides the card. Otherwise the overload below turns the sprite on by itself, which
    // SetGuildRanking relies on when it calls that one directly.
    Show(gameObject(), "SpriteUnit", unit != nullptr);
    if (unit)
        Card(unit->origin_id, unit->link);
}

void PF_GuildRankingCtr::Card(int originId, int link) {
    auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), "SpriteUnit");
    SceneManager* sm = SceneManager::Ins();
    if (!sprite || !sm)
        return;
    sprite->gameObject()->SetActive(true);
    if (link == 0)
        sm->LoadSpriteCard_S(6, "Card_S", std::to_string(originId), sprite);
    else
        sm->LoadSpriteCard_S(15, "Card_S_L", std::to_string(originId), sprite);
}

// Ranks 1 to 4 get white outlined digits, 5 and beyond dark plain ones. Both cases set colour and
// effect outright because new rows are copied from the first, which may already wear the look of
// rank 1.
void PF_GuildRankingCtr::RankLook(int rank) {
    if (auto* panel = gameObject()->GetComponent<engine::UISprite>())
        panel->SetSpriteName(guild_rules::RankPanel(rank));
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Ranking/Label")) {
        const bool top = rank <= 4;
        label->SetColor(top ? engine::Color::white : engine::Color{25 / 255.f, 18 / 255.f, 56 / 255.f, 1});
        label->effectStyle = top ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
    }
}

void PF_GuildRankingCtr::SetRanking(const std::vector<p_guild_boss_attack_all>& season) {
    const UserDataManager* users = UserDataManager::Ins();
    const int me = users ? users->player_uid : 0;
    // A place counts from 1, so 3 reads season[2]; 0 means the player has no row and must not
    // reach the index.
    const int place = guild_rules::PlaceOf(season, me);
    SetLabel(gameObject(), "Ranking/Label", place ? std::to_string(place) : "-");
    SetLabel(gameObject(), "LabelDamage", place ? N0(season[place - 1].attack_value_all) : "0");
    SetLabel(gameObject(), "Name/Label",
             users && users->userData ? users->userData->player_nickName : std::string());
    const p_unit* first = nullptr;
    // Finds unit1 of the main unit record in the player's own unit list. With no record or no
    // match, first stays null and the card is hidden.
    if (const UnitDataManager* units = UnitDataManager::Ins(); units && units->p_Main_Unit)
        for (const p_unit& u : units->p_Unit_List)
            if (u.unit_uid == units->p_Main_Unit->unit1_uid)
                first = &u;
    Card(first);
    // me is 0 without a user manager and MasterUid is 0 without a guild; the first test keeps two
    // zeros from matching.
    Show(gameObject(), "SpriteUnit/Sprite", me != 0 && me == MasterUid());
}

void PF_GuildRankingCtr::SetRanking(const std::optional<p_guild_gve_value>& guildRow) {
    SetLabel(gameObject(), "Ranking/Label", guildRow ? N0(guildRow->ranking) : "-");
    SetLabel(gameObject(), "LabelDamage", guildRow ? N0(guildRow->value) : "0");
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild* mine = guild ? guild->MyGuild() : nullptr;
    SetLabel(gameObject(), "Name/Label", mine ? mine->guild_name : std::string());
    // The guild is pictured by its master's unit, so the mark that member rows show only for the
    // master is on here without a comparison.
    Card(MemberUnit(MasterUid()));
    Show(gameObject(), "SpriteUnit/Sprite", true);
}

void PF_GuildRankingCtr::SetMemberRanking(const p_guild_boss_attack_all& row, int rank) {
    SetLabel(gameObject(), "Ranking/Label", std::to_string(rank));
    SetLabel(gameObject(), "LabelDamage", N0(row.attack_value_all));
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild_member* member = nullptr;
    if (guild && guild->data_p_guild_member_List)
        for (const p_guild_member& m : *guild->data_p_guild_member_List)
            if (m.guild_member_uid == row.player_uid)
                member = &m;
    // A player who has left is not shown; the places after keep counting them.
    if (!member) {
        // With three rows and the second player gone, the visible ranks are 1 and 3.
        gameObject()->SetActive(false);
        return;
    }
    SetLabel(gameObject(), "Name/Label", member->player_name);
    Card(MemberUnit(member->guild_member_uid));
    Show(gameObject(), "SpriteUnit/Sprite", member->guild_member_uid == MasterUid());
    RankLook(rank);
    // A reused row may have been turned off by HideFrom or for a departed member, so a filled one
    // is turned on explicitly.
    gameObject()->SetActive(true);
}

// The card comes from the row's own fields, with no lookup by uid. The row's active state is left
// to the caller.
void PF_GuildRankingCtr::SetGuildRanking(const p_guild_gve_value& row, int rank) {
    SetLabel(gameObject(), "Ranking/Label", N0(rank));
    SetLabel(gameObject(), "LabelDamage", N0(row.value));
    SetLabel(gameObject(), "Name/Label", row.guild_name);
    Card(row.guild_master_main_unit_origin_id, row.guild_master_main_unit_link);
    Show(gameObject(), "SpriteUnit/Sprite", true);
    RankLook(rank);
}

// ---- tab pages ----------------------------------------------------------------------------------------

void GVERankingCtr::init() {
    // In season 7 the LastSeason rows read season 6 and the NowSeason rows season 7. The argument
    // picks the SetRanking overload: a list of totals fills the player's row, an optional guild
    // row the guild's.
    const int season = Season();
    const auto& totals = Totals();
    if (auto* row =
            engine::kit::Widget<PF_GuildRankingCtr>(gameObject(), "MemberRanking/LastSeason/PF_GuildRanking"))
        row->SetRanking(guild_rules::SeasonRows(totals, season - 1));
    if (auto* row =
            engine::kit::Widget<PF_GuildRankingCtr>(gameObject(), "MemberRanking/NowSeason/PF_GuildRanking"))
        row->SetRanking(guild_rules::SeasonRows(totals, season));
    if (auto* row =
            engine::kit::Widget<PF_GuildRankingCtr>(gameObject(), "GuildRanking/LastSeason/PF_GuildRanking"))
        row->SetRanking(GuildRowOf(season - 1));
    if (auto* row =
            engine::kit::Widget<PF_GuildRankingCtr>(gameObject(), "GuildRanking/NowSeason/PF_GuildRanking"))
        row->SetRanking(GuildRowOf(season));
    gameObject()->SetActive(true);
}

void GVEMemberRankingCtr::init() {
    GameObject* table = Child(gameObject(), "ScrollView/Table");
    if (!table)
        return;
    const auto rows = guild_rules::MemberRanking(Totals(), Season());
    for (size_t i = 0; i < rows.size(); ++i)
        if (PF_GuildRankingCtr* row = TableRow(table, i))
            row->SetMemberRanking(rows[i], static_cast<int>(i) + 1);
    // Spare rows go off before LayOut, which then works with the final set. An empty list turns
    // off the template too, yet it remains the shape for later copies.
    HideFrom(table, rows.size());
    gameObject()->SetActive(true);
    LayOut(gameObject());
}

void GVEGuildRankingCtr::init() {
    // This row sits outside the table, so it is filled whether or not the guild is in the top
    // list.
    if (auto* row = engine::kit::Widget<PF_GuildRankingCtr>(gameObject(), "MyGuild/PF_GuildRanking"))
        row->SetRanking(GuildRowOf(Season()));
    GameObject* table = Child(gameObject(), "ScrollView/Table");
    if (!table)
        return;
    const GuildDataManager* guild = GuildDataManager::Ins();
    const auto top = guild ? guild->data_p_guild_gve_value_100_List.value_or(std::vector<p_guild_gve_value>{})
                           : std::vector<p_guild_gve_value>{};
    for (size_t i = 0; i < top.size(); ++i)
        if (PF_GuildRankingCtr* row = TableRow(table, i)) {
            // The rank is the position in the list as received; nothing is sorted here.
            row->SetGuildRanking(top[i], static_cast<int>(i) + 1);
            row->gameObject()->SetActive(true);
        }
    HideFrom(table, top.size());
    gameObject()->SetActive(true);
    LayOut(gameObject());
}

// ---- the page -----------------------------------------------------------------------------------------

namespace {

// Position ties each button to the page in kTabPages and to a branch of ShowTab. The loops in
// ShowTab and OnClickTab count to 3, so a new tab touches all of these.
constexpr const char* kTabButtons[] = {"AnchorTop/Button/buttonMyRanking",
                                       "AnchorTop/Button/buttonMemberRanking",
                                       "AnchorTop/Button/buttonGuildRanking"};
constexpr const char* kTabPages[] = {"Ranking", "MemberRanking", "GuildRanking"};

}  // namespace

void GuildBossRankingCtr::BindParts() {
    for (const char* button : kTabButtons)
        OnClick(Child(gameObject(), button), engine::kit::WhileAlive(this, &GuildBossRankingCtr::OnClickTab));
}

void GuildBossRankingCtr::BossRankingOpen() {
    Parts();
    ShowTab(0);
    BackOn("ClosePage", &GuildBossRankingCtr::ClosePage);
    // ClosePage turns this panel back on and undoes BackOn under the same name, so leaving the
    // page has to go through it.
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    gameObject()->SetActive(true);
}

// The index goes into kTabPages unchecked and must be 0 to 2; both callers keep to that.
void GuildBossRankingCtr::ShowTab(int index) {
    tab = index;
    for (int i = 0; i < 3; ++i) {
        if (auto* sprite = engine::kit::Widget<engine::UISprite>(gameObject(), kTabButtons[i]))
            sprite->SetSpriteName(i == index ? "guild_tab" : "guild_tab_b");
        if (auto* label =
                engine::kit::Widget<engine::UILabel>(Child(gameObject(), kTabButtons[i]), "Label")) {
            label->SetColor(i == index ? engine::Color{72 / 255.f, 52 / 255.f, 124 / 255.f, 1}
                                       : engine::Color{144 / 255.f, 141 / 255.f, 175 / 255.f, 1});
            label->effectStyle =
                i == index ? engine::UILabel::Effect::Outline : engine::UILabel::Effect::None;
        }
        Show(gameObject(), kTabPages[i], false);
    }
    GameObject* page = Child(gameObject(), kTabPages[index]);
    if (!page)
        return;
    if (index == 0) {
        if (auto* mine = page->GetComponent<GVERankingCtr>())
            mine->init();
    } else if (index == 1) {
        if (auto* members = page->GetComponent<GVEMemberRankingCtr>())
            members->init();
    } else if (auto* guilds = page->GetComponent<GVEGuildRankingCtr>()) {
        guilds->init();
    }
    // Reached even when the page lacks its component or its init returned early for want of a
    // table.
    page->SetActive(true);
}

void GuildBossRankingCtr::OnClickTab(GameObject* pressed) {
    EffectManager::Click(pressed);
    // Buttons are matched by identity, and the null test keeps a null press from matching a button
    // Child did not find. Pressing the current tab refills it.
    for (int i = 0; i < 3; ++i)
        if (pressed && Child(gameObject(), kTabButtons[i]) == pressed)
            ShowTab(i);
}

void GuildBossRankingCtr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    gameObject()->SetActive(false);
}
