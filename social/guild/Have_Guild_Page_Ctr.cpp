/*
 * Draws the page of a player who is in a guild and the member management page that opens over it,
 * and answers their buttons. Requests run as coroutines that bring GuildDataManager up to date;
 * Init_Have_Guild_Page then draws from what the manager holds. Since the page can be destroyed
 * during a wait, the coroutines hold a Ref to it and test that before they use the page again. The
 * management page works on its own copies of the member and unit lists: Init_tmp_Lists must fill
 * them before Init_Guild_Multi_Function_Page builds the rows. The mode chosen there is kept in
 * m_Type, which must stay in step with the lit button and the guidance text.
 */
#include "social/guild/Have_Guild_Page_Ctr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Layers.h"
#include "engine/core/OnExit.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildPlayerSearch.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildTutorial.h"
#include "social/guild/GuildUi.h"
#include "social/guild/GuildWindows.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

// Null when there is no manager or the manager has no guild to give, so each caller tests the
// result before reading it.
const p_guild* MyGuild() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    return guild ? guild->MyGuild() : nullptr;
}

// A list that was not loaded and a list that is empty count the same: no members. ReadMembersAgain
// and ClickGuildMenu answer that by restarting the guild scene, while Init_Have_Guild_Page just
// leaves the page as it is.
bool HasMembers() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    return guild && guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty();
}

// The sort selector's items, in the order of guild_rules::MemberOrder.
constexpr const char* kSortKeys[guild_rules::kMemberOrders] = {
    "GUILD_MEMBER_LIST_POPUP_LIST_SORT1", "GUILD_MEMBER_LIST_POPUP_LIST_SORT2",
    "GUILD_MEMBER_LIST_POPUP_LIST_SORT3", "GUILD_MEMBER_LIST_POPUP_LIST_SORT4"};

// The mode buttons and their modes.
struct ModeButton {
    // Child path under the management page. EffectOff and ToggleMode add "/Selected" to it to
    // reach the highlight.
    const char* path;
    Have_Guild_Page_Ctr::GuildMemberActionType mode;
};
// This table drives only the highlights. The clicks are bound by the same names in BindParts, so a
// new mode button needs an entry in both places.
constexpr ModeButton kModeButtons[] = {
    {"Guild_Member_Fire_Button", Have_Guild_Page_Ctr::GuildMemberActionType::MEMBER_FIRE},
    {"Guild_Master_Succession_Button", Have_Guild_Page_Ctr::GuildMemberActionType::MASTER_SUCCESSION},
    {"Guild_Second_Appointment_Button", Have_Guild_Page_Ctr::GuildMemberActionType::SECOND_APPOINTMENT},
    {"Guild_Second_Fire_Button", Have_Guild_Page_Ctr::GuildMemberActionType::SECOND_FIRE}};

void RestartScene() {
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        scene->Restart();
}

}  // namespace

void Have_Guild_Page_Ctr::BindParts() {
    GameObject* root = gameObject();
    OnClick(Child(root, "Attendance_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickAttendance));
    OnClick(Child(root, "Guild_People_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildPeople));
    OnClick(Child(root, "Guild_Menu_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildMenu));
    OnClick(Child(root, "Guild_Town_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildTown));
    OnClick(Child(root, "Guild_GVE_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildBoss));
    OnClick(Child(root, "Guild_Notice_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildNotice));
    OnClick(Child(root, "Guild_Guide_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickGuildGuide));
    GameObject* page = Child(root, "Guild_Multi_Function_Page");
    OnClick(Child(page, "Back_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::Click_Guild_Multi_Function_Page_Back_Button));
    OnClick(Child(page, "Guild_Member_Fire_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickMemberFire));
    OnClick(Child(page, "Guild_Master_Succession_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickMasterSuccession));
    OnClick(Child(page, "Guild_Second_Appointment_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickSecondAppointment));
    OnClick(Child(page, "Guild_Second_Fire_Button"),
            engine::kit::WhileAlive(this, &Have_Guild_Page_Ctr::ClickSecondFire));
    // The items go in by the order of kSortKeys because Guild_Member_List_Change turns the chosen
    // index straight into a MemberOrder. The change handler is set after the filling, so adding
    // the items does not sort a list that is not there yet.
    guild_Member_List_Popup_List =
        engine::kit::Widget<engine::UIPopupList>(page, "Guild_Member_List_Sort_Popup_List");
    if (engine::UIPopupList* selector = guild_Member_List_Popup_List) {
        selector->Clear();
        for (const char* key : kSortKeys)
            selector->AddItem(Text(key));
        engine::EventDelegate::Set(
            selector->onChange,
            engine::kit::WhileAlive(this, [](Have_Guild_Page_Ctr* me) { me->Guild_Member_List_Change(); }));
    }
    Show(root, "Guild_Multi_Function_Page", false);
}

const p_guild_member* Have_Guild_Page_Ctr::MyRow() const {
    const GuildDataManager* guild = GuildDataManager::Ins();
    return guild ? guild->MyMemberRow() : nullptr;
}

// Redraws the page from the data already held and sends no request, so a caller that wants fresh
// figures reads them first, as UpdateInfoRoutine does. With no manager or no members it returns
// before drawing.
void Have_Guild_Page_Ctr::Init_Have_Guild_Page() {
    Parts();
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !HasMembers())
        return;
    GameObject* root = gameObject();
    // A reference into the manager's own list, good only for this call, which has no wait in it.
    // figureMemberList below takes a copy, so the draw can cut it down without touching the
    // guild's list.
    const std::vector<p_guild_member>& members = *guild->data_p_guild_member_List;
    const p_guild_member* me = MyRow();
    const bool leads = me && guild_rules::LeadsGuild(me->guild_classes);
    Show(root, "Guild_Menu_Button", leads);
    Show(root, "Guild_Notice_Button", leads);
    SetLabel(root, "Guild_People_Button/Guild_Member_Count_Txt",
             "[ffe375]" + std::to_string(members.size()) + "[-]/" + std::to_string(GUILD_MAX_MEMBER));
    if (const p_guild* g = MyGuild()) {
        if (auto* icon = engine::kit::Widget<engine::UISprite>(root, "Guild_Profile_Spr/Guild_Icon"))
            icon->SetSpriteName("guild_Lv" + std::to_string(g->guild_level));
        SetLabel(root, "Guild_Profile_Spr/Guild_Master_Name_Txt", g->guild_master_name);
        SetLabel(root, "Guild_Profile_Spr/Guild_Name_Label", g->guild_name);
        SetLabel(root, "Guild_Profile_Spr/Guild_Notice_Label", g->guild_notice);
    }
    GuildExpUpdate();
    if (GameObject* activity = Child(root, "Activity"))
        if (auto* log = activity->GetComponent<GuildActivityCtr>())
            log->init();
    // Up to five figures; a larger guild shows five members drawn anew at each refresh (a
    // presentation draw, outside every battle's stream).
    figureMemberList = members;
    if (figureMemberList.size() > 5) {
        std::vector<std::pair<float, p_guild_member>> keyed;
        static engine::RandomSource figureDraws;
        // Each member gets a random key, the list is sorted by key and the first five are kept, so
        // no member can be drawn twice. With 8 members, the five with the lowest keys appear. The
        // comparison reads only the key, as member records need no order of their own.
        for (const p_guild_member& m : figureMemberList)
            keyed.emplace_back(figureDraws.Value(), m);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        figureMemberList.clear();
        for (size_t i = 0; i < 5; ++i)
            figureMemberList.push_back(keyed[i].second);
    }
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins()) {
        for (size_t i = 0; i < scene->guild_Sd_List.size(); ++i) {
            engine::SkeletonAnimation* figure = scene->guild_Sd_List[i].get();
            if (!figure)
                continue;
            // Figure slots beyond the list are switched off. With three members, slots 0 to 2 show
            // a unit and the rest are hidden, which also clears figures left from an earlier,
            // larger draw.
            const bool shown = i < figureMemberList.size();
            figure->gameObject()->SetActive(shown);
            if (shown)
                scene->SetSdUnit(figure, figureMemberList[i].main_unit_origin_id);
        }
    }
    SetGvERemainTime(Child(root, "Guild_GVE_Button/GvEEndTime/Label"));
}

// need_guild_exp and guild_exp are both running totals, so the bar subtracts the current level's
// threshold. If this level starts at 1000, the next at 1500 and the guild has 1200, then base is
// 1000, span is 500, the bar fills to 0.4 and the label reads "200/500".
void Have_Guild_Page_Ctr::GuildExpUpdate() {
    const p_guild* g = MyGuild();
    if (!g)
        return;
    GameObject* root = gameObject();
    SetLabel(root, "Guild_Profile_Spr/Lv_Txt", "Lv" + std::to_string(g->guild_level));
    auto* bar =
        engine::kit::Widget<engine::UISprite>(root, "Guild_Profile_Spr/Guild_Exp_Bar_Back/Guild_Exp_Bar");
    const InitGameManager* master = InitGameManager::Ins();
    const r_guild_level* now = master ? master->GuildLevelRow(g->guild_level) : nullptr;
    const r_guild_level* next = master ? master->GuildLevelRow(g->guild_level + 1) : nullptr;
    // No row for the next level means there is nothing left to fill. The bar is shown full, and
    // nextLevelRow is emptied so that it does not keep the row of an earlier level.
    if (!next) {
        if (bar)
            bar->SetFillAmount(1);
        SetLabel(root, "Guild_Profile_Spr/Guild_Exp_Bar_Back/Label", "MAX");
        nextLevelRow.reset();
        return;
    }
    nextLevelRow = *next;
    const int base = now ? now->need_guild_exp : 0;
    // Two levels with the same threshold give a span of 0; the test below then shows a full bar
    // instead of dividing by zero.
    const int span = next->need_guild_exp - base;
    if (bar)
        bar->SetFillAmount(span > 0 ? static_cast<float>(g->guild_exp - base) / static_cast<float>(span)
                                    : 1.f);
    SetLabel(root, "Guild_Profile_Spr/Guild_Exp_Bar_Back/Label",
             std::to_string(g->guild_exp - base) + "/" + std::to_string(span));
}

// Writes the time left until the boss season's end_time, counted from ServerNow. The text is
// worked out once per call and does not count down by itself; it moves on when the page is drawn
// again.
void Have_Guild_Page_Ctr::SetGvERemainTime(GameObject* label) {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->b_guild_boss || guild->b_guild_boss->is_open == 0) {
        Show(gameObject(), "Guild_GVE_Button/GvEEndTime", false);
        return;
    }
    const engine::DateTime now = ServerNow();
    const std::string text =
        guild_rules::SeasonRemainText((guild->b_guild_boss->end_time - now).TotalSeconds());
    if (auto* l = label ? label->GetComponent<engine::UILabel>() : nullptr)
        l->SetText(text);
}

void Have_Guild_Page_Ctr::ClickAttendance(GameObject* clicked) {
    ClickEffect(this, clicked);
    const p_guild_member* me = MyRow();
    if (me && me->attendance == 1) {
        Message(Text("ALREADY_GUILDATTENDANCE"));
        return;
    }
    // A second claim while the first is on its way would be refused after the first's rewards.
    if (attending_)
        return;
    // Set before the coroutine starts, so a second press finds it already true. AttendanceRoutine
    // clears it through its OnExit on every way out, so a new early return there needs no reset of
    // its own.
    attending_ = true;
    StartCoroutine(AttendanceRoutine());
}

// Reads the member list from the server and reports through the reference whether the player still
// has a guild to show. The flag starts false, so every early exit counts as "stop". It usually
// refers to a local of the calling coroutine, which must therefore await this one to its end
// before it leaves.
engine::Routine Have_Guild_Page_Ctr::ReadMembersAgain(bool& member) {
    member = false;
    engine::Ref<Have_Guild_Page_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    co_await guild->Get_p_guild_member();
    if (!self)
        co_return;
    // An empty list after the read is taken as the membership being over. The scene is restarted
    // and the flag stays false, so the caller opens nothing on a page that is about to go.
    if (!HasMembers()) {
        RestartScene();
        co_return;
    }
    member = true;
}

// Takes two steps: the member list is read again, then attendance is claimed only if the fresh row
// does not show it as taken. The check in ClickAttendance used the row held before the read, which
// may be out of date.
engine::Routine Have_Guild_Page_Ctr::AttendanceRoutine() {
    engine::Ref<Have_Guild_Page_Ctr> self(this);
    // Declared after self, and so destroyed before it, which matters because the exit action reads
    // self by reference. If the page is gone, there is no flag left to clear.
    const engine::OnExit release{[&self] {
        if (self)
            self->attending_ = false;
    }};
    bool member = false;
    engine::Routine read = ReadMembersAgain(member);
    co_await std::move(read);
    // The manager and the player's row are looked up after the wait, not carried over it, because
    // the read may have replaced the data they point to.
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!self || !member || !guild)
        co_return;
    // The list read says the day's attendance is taken: nothing to ask.
    if (const p_guild_member* me = MyRow(); me && me->attendance == 1) {
        Message(Text("ALREADY_GUILDATTENDANCE"));
        co_return;
    }
    // Named first: a temporary holding a handle must not sit in the co_await expression (this
    // compiler destroys it twice).
    engine::Routine attendance = guild->GuildAttendance(engine::kit::WhileAlive(
        this, [](Have_Guild_Page_Ctr* page, int code, std::vector<RewardItemInfo> rewards) {
            page->OnAttendanceResult(code, std::move(rewards));
        }));
    co_await std::move(attendance);
}

void Have_Guild_Page_Ctr::OnAttendanceResult(int code, std::vector<RewardItemInfo> rewards) {
    if (code == 1) {
        GameObject* popup = guild_ui::MakeWindow("PF_RewardPopup", gameObject());
        if (popup) {
            RewardPopupCtr* ctr = popup->GetComponent<RewardPopupCtr>();
            if (!ctr)
                ctr = popup->AddComponent<RewardPopupCtr>();
            ctr->InitPopup(rewards, {}, {});
        }
        // Only the level and the experience bar are redrawn. A full Init_Have_Guild_Page would
        // also draw five new figures in a guild of more than five members.
        GuildExpUpdate();
        return;
    }
    // Each refusal says why: only the server's "taken today" is "already attended".
    switch (code) {
        case -1:
            Message(Text("ALREADY_GUILDATTENDANCE"));
            break;
        case -2:
            Message(Text("POPUP_ANYMORE_NOT_GUILD_MEMBER"));
            break;
        case GuildDataManager::kCallFailed:
            // Told already; the guild and the player were read again, and the page shows them.
            Init_Have_Guild_Page();
            break;
        default:
            Message(Text("GUILD_ATTENDANCE_REFUSED"));
            break;
    }
}

void Have_Guild_Page_Ctr::ClickGuildPeople(GameObject* clicked) {
    ClickEffect(this, clicked);
    StartCoroutine(MemberListRoutine());
}

// The window is made only after the fresh read succeeds, so a player who has lost the guild gets
// the scene restart instead of a list window.
engine::Routine Have_Guild_Page_Ctr::MemberListRoutine() {
    engine::Ref<Have_Guild_Page_Ctr> self(this);
    bool member = false;
    engine::Routine read = ReadMembersAgain(member);
    co_await std::move(read);
    if (!self || !member)
        co_return;
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        memberListWindow = scene->MakeWindow("PF_Guild_Member_List");
}

// Unlike the member list, the menu opens at once from the data already held, without asking the
// server. It is filled right after it is made.
void Have_Guild_Page_Ctr::ClickGuildMenu(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (!HasMembers()) {
        RestartScene();
        return;
    }
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    if (!scene)
        return;
    menuWindow = scene->MakeWindow("PF_Guild_Menu_Normal");
    if (menuWindow)
        if (auto* menu = menuWindow->GetComponent<pf_Guild_Menu_Normal_Ctr>())
            menu->Init_PF_Guild_Menu_Normal();
}

void Have_Guild_Page_Ctr::ClickGuildTown(GameObject* clicked) {
    ClickEffect(this, clicked);
}

void Have_Guild_Page_Ctr::ClickGuildGuide(GameObject* clicked) {
    ClickEffect(this, clicked);
    // One guide at a time: a second press while the window is up does nothing. Once that window is
    // destroyed the reference tests empty, and the guide can be opened again.
    if (guideWindow)
        return;
    const InitGameManager* master = InitGameManager::Ins();
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    if (!master || !scene)
        return;
    // Looked up before the window is made, so a missing tutorial row leaves no empty window on the
    // screen.
    const r_tutorial* row = master->TutorialRow(GuildTutorial::kTutorialId);
    if (!row)
        return;
    guideWindow = scene->MakeWindow("PF_Tutorial_Guild");
    GameObject* window = guideWindow.get();
    if (!window)
        return;
    auto* guide = window->GetComponent<GuildTutorialCtr_Phase1>();
    if (!guide)
        guide = window->AddComponent<GuildTutorialCtr_Phase1>();
    guide->Popup(*row, 0, {});
}

void Have_Guild_Page_Ctr::ClickGuildBoss(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins(); scene && scene->guild_Page_Ctr)
        scene->guild_Page_Ctr->Init_Guild_boss();
}

// Repeats the role test that shows or hides the button in Init_Have_Guild_Page. The button
// reflects the role at the last redraw, while this reads the row held at the moment of the click.
void Have_Guild_Page_Ctr::ClickGuildNotice(GameObject*) {
    const p_guild_member* me = MyRow();
    if (!me || !guild_rules::LeadsGuild(me->guild_classes))
        return;
    SoundManager::PlayEffect(922001);
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins())
        noticeWindow = scene->MakeWindow("PF_Guild_Modify_Notice");
}

void Have_Guild_Page_Ctr::Click_Guild_Supply_Button(GameObject*) {
    SoundManager::PlayEffect(922001);
    if (SceneManager* sm = SceneManager::Ins())
        sm->s_currentScene = SceneManager::S_GUILD_SCENE;
    StartCoroutine(GuildSupplyRoutine());
}

engine::Routine Have_Guild_Page_Ctr::GuildSupplyRoutine() {
    engine::Ref<Have_Guild_Page_Ctr> self(this);
    bool member = false;
    engine::Routine read = ReadMembersAgain(member);
    co_await std::move(read);
    if (!self || !member)
        co_return;
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        co_return;
    Wait(true);
    engine::Routine time = sm->Get_ServerTime();
    co_await std::move(time);
    Wait(false);
}

void Have_Guild_Page_Ctr::Update_Info(GameObject*) {
    StartCoroutine(UpdateInfoRoutine());
}

// Both reads come before the redraw because the page mixes them: the head count and the player's
// role come from the member list, while the name, level and notice come from the guild record.
engine::Routine Have_Guild_Page_Ctr::UpdateInfoRoutine() {
    engine::Ref<Have_Guild_Page_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->Get_p_guild_member();
    co_await guild->Get_my_p_guild_list();
    // The waiting sign does not belong to the page, so it must be taken down on this path too;
    // otherwise it would stay up after the page is gone.
    if (!self) {
        Wait(false);
        co_return;
    }
    Init_Have_Guild_Page();
    // The management page and the menu take their own back entries with them; the others stay.
    Destroy_Guild_Multi_Function_Page();
    if (GameObject* menu = GameObject::Find("pf_Guild_Menu_Normal(Clone)")) {
        if (auto* ctr = menu->GetComponent<pf_Guild_Menu_Normal_Ctr>())
            PopBack(ctr, "ClickClose");
        engine::Object::Destroy(menu);
    }
    Wait(false);
}

// Holds the message back until no other popup is open, checking again each time the coroutine
// resumes.
void Have_Guild_Page_Ctr::GuildPopup(std::string message) {
    // The lambda object is gone once GuildPopup returns, while the coroutine may still be waiting.
    // It therefore captures nothing and takes the text by value, which keeps the text in the
    // coroutine's own frame.
    auto routine = [](std::string text) -> engine::Routine {
        while (PopupOpen())
            co_yield nullptr;
        Message(text);
    };
    StartCoroutine(routine(std::move(message)));
}

// ---- member management page --------------------------------------------------------------------------

GameObject* Have_Guild_Page_Ctr::ManagementPage() const {
    return Child(gameObject(), "Guild_Multi_Function_Page");
}

// Decided by the master uid in the guild record, not by the role in the member row that LeadsGuild
// looks at. It is false while either the guild or the user data is missing.
bool Have_Guild_Page_Ctr::IsMaster() const {
    const p_guild* mine = MyGuild();
    const UserDataManager* users = UserDataManager::Ins();
    return mine && users && mine->guild_master_uid == users->player_uid;
}

// Fills the management page's working copies, so sorting them leaves the manager's lists alone.
// Missing data gives empty lists, and the page then opens with no rows.
void Have_Guild_Page_Ctr::Init_tmp_Lists() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    const UserDataManager* users = UserDataManager::Ins();
    tmp_Member_List.clear();
    if (guild && guild->data_p_guild_member_List && users)
        tmp_Member_List =
            guild_rules::ManagedMembers(*guild->data_p_guild_member_List, users->player_uid, IsMaster());
    tmp_Unit_List = guild ? guild->data_p_guild_member_Main_Unit_List.value_or(std::vector<p_unit>{})
                          : std::vector<p_unit>{};
    MatchMemberUnits();
}

// Keeps tmp_Member_Unit_List parallel to tmp_Member_List, so it must run after every change to the
// member list's order or content. For members 7, 9 and 12 with units only for 12 and 7, the result
// is the unit of 7, nothing, the unit of 12.
void Have_Guild_Page_Ctr::MatchMemberUnits() {
    // Paired by the unit's player uid, so a member whose unit the reply lacks shows none and moves no
    // other member's unit.
    std::vector<int> uids;
    for (const p_guild_member& m : tmp_Member_List)
        uids.push_back(m.guild_member_uid);
    tmp_Member_Unit_List.clear();
    for (const p_unit* unit : guild_rules::UnitsOfMembers(uids, tmp_Unit_List))
        tmp_Member_Unit_List.push_back(unit ? std::optional<p_unit>(*unit) : std::nullopt);
}

void Have_Guild_Page_Ctr::Guild_Member_List_Change() {
    engine::UIPopupList* selector = guild_Member_List_Popup_List;
    const int order = selector ? selector->index() : -1;
    // A missing selector gives -1 and ends here too, which is why the code below can use selector
    // without a test. Any index out of range resets the saved order to 0 and leaves the rows as
    // they are.
    if (order < 0 || order >= guild_rules::kMemberOrders) {
        engine::PlayerPrefs::SetInt(kSortSetting, 0);
        return;
    }
    SetLabel(selector->gameObject(), "Label", Text(kSortKeys[order]));
    Destroy_Guild_Member_List();
    // The order of these steps matters: units are matched again after the sort, and the rows are
    // built last, because each row takes its member and its unit by the same index.
    guild_rules::SortMembers(tmp_Member_List, static_cast<guild_rules::MemberOrder>(order));
    MatchMemberUnits();
    Init_Guild_Multi_Function_Page();
    engine::PlayerPrefs::SetInt(kSortSetting, order);
}

void Have_Guild_Page_Ctr::FadePage(float to) {
    GameObject* page = ManagementPage();
    auto* panel = page ? page->GetComponent<engine::UIPanel>() : nullptr;
    // A fade started over a running one replaces it, so a page shown again is not hidden at the end
    // of the earlier fade-out.
    if (pageFade_ && pageFade_->IsActive())
        pageFade_->Kill();
    pageFade_.reset();
    if (!panel)
        return;
    auto fade = engine::DOFade(panel, to, 0.2f);
    if (to <= 0.0f) {
        // The page may be destroyed during the 0.2 seconds of the fade, so the completion step
        // holds a Ref and does nothing if the page is gone.
        engine::Ref<GameObject> hide(page);
        fade->OnComplete([hide] {
            if (GameObject* p = hide.get())
                p->SetActive(false);
        });
    }
    pageFade_ = fade;
}

// Builds the management page from the working lists and shows it. It serves both the first opening
// and each change of sort order, so everything in it must bear being run again on an open page.
void Have_Guild_Page_Ctr::Init_Guild_Multi_Function_Page() {
    GameObject* page = ManagementPage();
    if (!page)
        return;
    page->SetLayerRecursively(engine::LayerMask::NameToLayer("TOP_GUI"));
    // Starting from zero lets the fade-in run in full each time, even when the page was already
    // visible.
    if (auto* panel = page->GetComponent<engine::UIPanel>())
        panel->SetAlpha(0.0f);
    FadePage(1.0f);
    // Hidden while the management page is open; Destroy_Guild_Multi_Function_Page brings it back.
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(false);
    page->SetActive(true);
    SetLabel(page, "Guild_Member_Count_Spr/Label", std::to_string(tmp_Member_List.size()) + Text("PERSON"));
    Init_Multi_Info();
    const bool master = IsMaster();
    Show(page, "Guild_Member_Fire_Button", true);
    for (const char* button :
         {"Guild_Master_Succession_Button", "Guild_Second_Appointment_Button", "Guild_Second_Fire_Button"})
        Show(page, button, master);
    SetLabel(page, "Guild_Second_Appointment_Button/Label",
             Text(master ? "GUILD_SECOND_MASTER_CHOICE" : "GUILD_SECOND_MASTER_COMMISION"));
    // Dropping the references destroys nothing; the old row objects are removed by the walk over
    // the table's children below.
    memberRowList.clear();
    GameObject* table = Child(page, "Guild_Member_List_Scroll_View/Table");
    GameObject* shape = Child(table, "PF_Guild_Member");
    if (table) {
        // Every row left under the table goes; the hidden row template stays.
        for (int i = table->transform()->childCount() - 1; i >= 0; --i) {
            // The index runs from the last child down, so a row leaving the table does not shift
            // the ones still to be visited.
            GameObject* row = table->transform()->GetChild(i)->gameObject();
            if (row != shape)
                engine::Object::Destroy(row);
        }
    }
    if (table && shape) {
        shape->SetActive(false);
        for (size_t i = 0; i < tmp_Member_List.size(); ++i) {
            GameObject* row = engine::Instantiate(shape, table->transform());
            row->SetName("Member" + std::to_string(i));
            // The copy is made from a template that has just been switched off, so it has to be
            // switched on itself.
            row->SetActive(true);
            pf_Guild_Member_Ctr* ctr = row->GetComponent<pf_Guild_Member_Ctr>();
            if (!ctr)
                ctr = row->AddComponent<pf_Guild_Member_Ctr>();
            ctr->Init_PF_Guild_Member(
                tmp_Member_List[i], i < tmp_Member_Unit_List.size() ? tmp_Member_Unit_List[i] : std::nullopt);
            memberRowList.emplace_back(row);
        }
    }
    guild_search::LayOut(table);
    // BackOff finds this entry by the same text when the page closes, so the name must match in
    // all three places.
    BackOn("Click_Guild_Multi_Function_Page_Back_Button",
           &Have_Guild_Page_Ctr::Click_Guild_Multi_Function_Page_Back_Button);
}

// Shows either the guidance for the chosen mode or the member count, never both. With no mode
// chosen, guidance stays null and the count returns.
void Have_Guild_Page_Ctr::Init_Multi_Info() {
    GameObject* page = ManagementPage();
    if (!page)
        return;
    const char* guidance = nullptr;
    switch (m_Type) {
        case GuildMemberActionType::NONE:
            break;
        case GuildMemberActionType::MEMBER_FIRE:
            guidance = "GUILD_FIRE_MEMBER_CHOICE_NOTICE";
            break;
        case GuildMemberActionType::MASTER_SUCCESSION:
            guidance = "GUILD_MASTER_COMMISION_CHOICE_NOTICE";
            break;
        case GuildMemberActionType::SECOND_APPOINTMENT:
            guidance = IsMaster() ? "GUILD_SECOND_MASTER_APPOINT_CHOICE_NOTICE"
                                  : "GUILD_SECOND_MASTER_COMMISION_CHOICE_NOTICE";
            break;
        case GuildMemberActionType::SECOND_FIRE:
            guidance = "GUILD_SECOND_MASTER_FIRE_CHOICE_NOTICE";
            break;
    }
    Show(page, "Info_Spr", guidance != nullptr);
    Show(page, "Guild_Member_Count_Spr", guidance == nullptr);
    if (guidance)
        SetLabel(page, "Info_Spr/Label", Text(guidance));
}

// Turns off the highlights only. m_Type is left alone, so a caller that ends a mode clears it as
// well.
void Have_Guild_Page_Ctr::EffectOff() {
    GameObject* page = ManagementPage();
    for (const ModeButton& button : kModeButtons)
        Show(page, std::string(button.path) + "/Selected", false);
}

// Pressing the active mode's button again leaves the mode. From NONE, a press on the fire button
// sets MEMBER_FIRE and lights it; a press on succession then moves both the mode and the light; a
// second press on succession returns to NONE with nothing lit.
void Have_Guild_Page_Ctr::ToggleMode(GuildMemberActionType mode, GameObject* clicked) {
    ClickEffect(this, clicked);
    GameObject* page = ManagementPage();
    const bool off = m_Type == mode;
    m_Type = off ? GuildMemberActionType::NONE : mode;
    for (const ModeButton& button : kModeButtons)
        Show(page, std::string(button.path) + "/Selected", !off && button.mode == mode);
    Init_Multi_Info();
}

void Have_Guild_Page_Ctr::ClickMemberFire(GameObject* clicked) {
    ToggleMode(GuildMemberActionType::MEMBER_FIRE, clicked);
}
void Have_Guild_Page_Ctr::ClickMasterSuccession(GameObject* clicked) {
    ToggleMode(GuildMemberActionType::MASTER_SUCCESSION, clicked);
}
void Have_Guild_Page_Ctr::ClickSecondAppointment(GameObject* clicked) {
    ToggleMode(GuildMemberActionType::SECOND_APPOINTMENT, clicked);
}
void Have_Guild_Page_Ctr::ClickSecondFire(GameObject* clicked) {
    ToggleMode(GuildMemberActionType::SECOND_FIRE, clicked);
}

// Rows already destroyed elsewhere come back null from their Ref and are skipped. The others are
// switched off first, so they are out of sight whenever the destruction takes effect.
void Have_Guild_Page_Ctr::Destroy_Guild_Member_List() {
    for (engine::Ref<GameObject>& row : memberRowList)
        if (GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    memberRowList.clear();
}

// Closes the page but keeps its object: only the rows are destroyed, and the page itself fades out
// and is switched off, ready for Init_Guild_Multi_Function_Page to show again.
void Have_Guild_Page_Ctr::Destroy_Guild_Multi_Function_Page() {
    BackOff("Click_Guild_Multi_Function_Page_Back_Button");
    // The mode goes with its highlight, so the page opens again with no button lit.
    m_Type = GuildMemberActionType::NONE;
    EffectOff();
    Destroy_Guild_Member_List();
    if (SceneManager* sm = SceneManager::Ins(); sm && sm->quickMoveSetPanel)
        sm->quickMoveSetPanel->SetActive(true);
    // A page that is already hidden needs no fade, so UpdateInfoRoutine can call this without
    // knowing whether the page is open.
    GameObject* page = ManagementPage();
    if (!page || !page->activeSelf())
        return;
    FadePage(0.0f);
}

void Have_Guild_Page_Ctr::Click_Guild_Multi_Function_Page_Back_Button(GameObject*) {
    BackOff("Click_Guild_Multi_Function_Page_Back_Button");
    // Gives the top bar's back button its general action again. The action captures nothing from
    // this page and reads the back list when pressed, so it still works after the page is gone. An
    // empty list leads to the main scene.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->SetBackButtonAction([] {
            SceneManager* sm = SceneManager::Ins();
            if (!sm)
                return;
            if (sm->BackButtonList.empty()) {
                sm->LoadScene(SceneManager::S_MAIN_SCENE);
                return;
            }
            // Copied out of the list because running the entry may remove it from BackButtonList,
            // which would destroy the function while it is still being executed.
            const BackAction last = sm->BackButtonList.back();
            if (last.run)
                last.run(nullptr);
        });
    Destroy_Guild_Multi_Function_Page();
}
