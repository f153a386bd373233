/*
 * Draws one member's row in the guild lists and carries out what a touch on it means.
 * Init_PF_Guild_Member stores copies of the member and the main unit, and the later clicks work
 * from these. A touch on the row opens a profile or, on the management page, asks the question
 * that belongs to the page's current mode. The four routines at the end send the change through
 * GuildDataManager, wait for its code, bring the page in line with the manager's lists and
 * announce what was accepted.
 */
#include "social/guild/GuildMemberCtr.h"
#include "app/sound/SoundManager.h"
#include "boot/Common.h"
#include "engine/ui/ScreenKit.h"

#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRowCard.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"
#include "social/guild/Have_Guild_Page_Ctr.h"
#include "social/profile/PF_ProfileCtr.h"
#include "social/profile/pf_OthersProfile_Ctr.h"

using engine::GameObject;
using namespace guild_ui;
using Mode = Have_Guild_Page_Ctr::GuildMemberActionType;

namespace {

// Null without a guild scene or when the scene holds no page, so callers test it each time instead
// of keeping it.
Have_Guild_Page_Ctr* Page() {
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    return scene ? scene->Have_Guild_Page_Ctr.get() : nullptr;
}

// Without a row of the player's own the role falls back to MEMBER, so a list that is not there yet
// does not make the player a leader.
int MyRole() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild_member* me = guild ? guild->MyMemberRow() : nullptr;
    return me ? me->guild_classes : guild_role::MEMBER;
}

// Declining does nothing beyond the popup itself; the work hangs on the yes handler.
void Question(const std::string& message, std::function<void(GameObject*)> yes) {
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopUp_YesORNo(message, std::move(yes), [](GameObject*) {});
}

// The popup needs the page, the chat line needs a hook that has been set; either may be absent
// without stopping the other.
void Announce(const std::string& text, bool toChat) {
    if (Have_Guild_Page_Ctr* page = Page())
        page->GuildPopup(text);
    if (toChat)
        if (auto& line = GuildChatHooks::Ins().systemMessage)
            line(text, 2);
}

// The page again from the lists the accepted call left.
void Rebuild() {
    if (Have_Guild_Page_Ctr* page = Page()) {
        // The management page is taken down before Init_tmp_Lists and made again after it, so its
        // new rows come from the refreshed lists. Rows standing on the old page may go with it, so
        // callers copy what they still need from a row beforehand.
        page->Init_Have_Guild_Page();
        page->Destroy_Guild_Multi_Function_Page();
        page->Init_tmp_Lists();
        page->Init_Guild_Multi_Function_Page();
    }
}

}  // namespace

void pf_Guild_Member_Ctr::BindParts() {
    OnClick(gameObject(), engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::ClickRow));
    // The unit card has its own touch, which opens the small menu instead of what the row does; a
    // row without a card just lacks it.
    if (GameObject* card = Child(gameObject(), "PF_UnitCard_S"))
        OnClick(card, engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::ClickUnitCard));
}

// Climbs the given number of parents; 0 gives the row's own object, and running out of parents
// gives null.
GameObject* pf_Guild_Member_Ctr::Above(int levels) const {
    engine::Transform* at = transform();
    for (int i = 0; i < levels && at; ++i)
        at = at->parent();
    return at ? at->gameObject() : nullptr;
}

// Names the largest unit that applies and drops the rest: 90061 seconds is 1 day, 1 hour and 1
// minute and shows as 1 day. Up to ten full minutes count as connected, so 659 seconds still reads
// CONNECTED and 660 reads 11 minutes. A negative span, a connect time ahead of the clock used
// here, counts as connected too.
std::string pf_Guild_Member_Ctr::LastConnectText(double secondsSince) {
    if (secondsSince < 0)
        return Text("CONNECTED");
    const auto total = static_cast<long long>(secondsSince);
    // Each remainder strips the larger unit first, so hours stay within 0 to 23 and minutes within
    // 0 to 59.
    const long long days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60;
    if (days >= 1)
        return std::to_string(days) + Text("FEW_DAYS_AGO");
    if (hours >= 1)
        return std::to_string(hours) + Text("FEW_HOURS_AGO");
    if (minutes > 10)
        return std::to_string(minutes) + Text("FEW_MINUTS_AGO");
    return Text("CONNECTED");
}

void pf_Guild_Member_Ctr::Init_PF_Guild_Member(const p_guild_member& m, std::optional<p_unit> unit) {
    Parts();
    // Stored as copies, so the row keeps its member when the manager's lists are replaced; it
    // shows newer data only after another call of this method.
    member = m;
    main_Unit = std::move(unit);
    GameObject* root = gameObject();
    SetLabel(root, "User_Level_Txt", "Rank." + std::to_string(m.player_level));
    SetLabel(root, "Guild_Member_Name_Label", m.player_name);
    SetLabel(root, "TotalAttackPoint/NumLabel", engine::FormatNumber(m.total_attack_point, "N0"));
    const engine::DateTime now = ServerNow();
    // Worked out once from the server's clock; the text does not advance while the row stays open.
    SetLabel(root, "Guild_Last_Connect_Txt", LastConnectText((now - m.connect_datetime).TotalSeconds()));
    const bool leader = m.guild_classes == guild_role::MASTER || m.guild_classes == guild_role::SECOND_MASTER;
    // The icon is hidden for ordinary members, and its sprite is picked only for the two leading
    // roles.
    Show(root, "GuildGradeIcon1", leader);
    if (auto* icon = leader ? engine::kit::Widget<engine::UISprite>(root, "GuildGradeIcon1") : nullptr)
        icon->SetSpriteName(m.guild_classes == guild_role::MASTER ? "guild_master_icon_2" : "guild_master_s");
    // The unit shown is the member's own (paired by player uid), or none.
    ShowRowCard(root, "PF_UnitCard_S", main_Unit, CardSize::Small);
}

void pf_Guild_Member_Ctr::ClickRow(GameObject*) {
    SoundManager::PlayEffect(922001);
    // Row, table, scroll view, page: the management page acts on the member, the list shows them.
    GameObject* where = Above(3);
    if (!where || where->name() != "Guild_Multi_Function_Page") {
        OpenProfile();
        return;
    }
    Have_Guild_Page_Ctr* page = Page();
    // The member's change on its way takes no second question.
    if (!page || acting_.busy())
        return;
    // The role is read at the touch, not when the row was made, since it may have changed in
    // between.
    const int role = MyRole();
    using guild_rules::MemberAction;
    switch (page->Get_M_Type()) {
        case Mode::NONE:
            return;
        case Mode::MEMBER_FIRE:
            // Tested before MayAct because a refusal by MayAct ends the touch silently, while this
            // case tells the player why.
            if (member.guild_classes == guild_role::SECOND_MASTER) {
                Message(Text("GUILD_NOT_SECOND_MASTER_FIRE"));
                return;
            }
            if (!guild_rules::MayAct(role, MemberAction::MEMBER_FIRE, member.guild_classes))
                return;
            // The guild's own question, under its title.
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->PopUp_YesORNo(
                    Text("COMMON_FIRE1"),
                    "[923aff]" + member.player_name + "\n[2c3242]" + Text("EXILEISM_24_HOUR"),
                    engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::OnMemberFireYes));
            break;
        case Mode::MASTER_SUCCESSION:
            // A role that may not do this gets no question and no message.
            if (!guild_rules::MayAct(role, MemberAction::MASTER_SUCCESSION, member.guild_classes))
                return;
            Question(member.player_name + Text("GUILD_MASTER_COMMISION_QUESTION"),
                     engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::OnMasterSuccessionYes));
            break;
        case Mode::SECOND_APPOINTMENT: {
            if (member.guild_classes == guild_role::SECOND_MASTER) {
                Message(Text("POPUP_ALREADY_SECOND_MASTER_PLAYER"));
                return;
            }
            if (!guild_rules::MayAct(role, MemberAction::SECOND_APPOINTMENT, member.guild_classes))
                return;
            // Counts the second masters in the manager's current list, not on the screen; an
            // absent list counts as 0. With two of them the question ends in "2/3)"; with three
            // the appointment stops here.
            int seconds = 0;
            if (const GuildDataManager* guild = GuildDataManager::Ins();
                guild && guild->data_p_guild_member_List)
                for (const p_guild_member& m : *guild->data_p_guild_member_List)
                    if (m.guild_classes == guild_role::SECOND_MASTER)
                        ++seconds;
            if (seconds >= 3) {
                // The mode is left as well, so a further touch on a row does nothing until a mode
                // is chosen again.
                page->Set_M_Type(Mode::NONE);
                page->EffectOff();
                page->Init_Multi_Info();
                Message(Text("POPUP_NO_MORE_SECOND_MASTER"));
                return;
            }
            Question(
                member.player_name + Text("SECOND_MASTER_APPOINT_QUESTION") + std::to_string(seconds) + "/3)",
                engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::OnSecondAppointmentYes));
            break;
        }
        case Mode::SECOND_FIRE:
            // The reverse of the appointment's test: here the member must already be a second
            // master.
            if (member.guild_classes != guild_role::SECOND_MASTER) {
                Message(Text("POPUP_NOT_SECOND_MASTER"));
                return;
            }
            if (!guild_rules::MayAct(role, MemberAction::SECOND_FIRE, member.guild_classes))
                return;
            Question(member.player_name + Text("GUILD_SECOND_MASTER_FIRE_QUESTION"),
                     engine::kit::WhileAlive(this, &pf_Guild_Member_Ctr::OnSecondFireYes));
            break;
    }
    // Reached once a question has been put; the cases that return early leave the effect as it is.
    page->EffectOff();
}

void pf_Guild_Member_Ctr::OpenProfile() {
    // One window per row. ClickUnitCard stores its menu in the same reference, so an open menu
    // also keeps the profile from opening.
    if (profile_Object.get())
        return;
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    PrefabManager* prefabs = PrefabManager::Ins();
    GameObject* anchor = scene ? scene->anchorCenter.get() : nullptr;
    if (anchor && prefabs && prefabs->PF_OthersProfile) {
        // Made out of sight; it moves into place once the member's record is in.
        GameObject* window = engine::Instantiate(*prefabs->PF_OthersProfile, anchor->transform(),
                                                 {10000, 0, 0}, anchor->transform()->localScale());
        // Kept before the window is filled, so a second touch finds it and makes no other.
        profile_Object = engine::Ref<GameObject>(window);
        auto* profile = window->GetComponent<pf_OthersProfile_Ctr>();
        // Works with a prefab that carries the component and with one that does not.
        if (!profile)
            profile = window->AddComponent<pf_OthersProfile_Ctr>();
        const GuildDataManager* guild = GuildDataManager::Ins();
        const p_guild* mine = guild ? guild->MyGuild() : nullptr;
        std::optional<pf_OthersProfile_Ctr::Card> card;
        if (main_Unit)
            card = pf_OthersProfile_Ctr::Card{main_Unit->origin_id, main_Unit->rare_type, main_Unit->branch};
        // Without an own guild the profile gets uid 0 and an empty name; without a main unit it
        // gets no card.
        profile->Init(
            member.guild_member_uid,
            pf_OthersProfile_Ctr::Guild{mine ? mine->guild_uid : 0, mine ? mine->guild_name : std::string()},
            card);
    }
    // Runs even when no window could be made, but not when one was already open.
    if (Have_Guild_Page_Ctr* page = Page())
        page->EffectOff();
}

void pf_Guild_Member_Ctr::ClickUnitCard(GameObject*) {
    // One open menu in the list: a touch while one is open only closes it.
    if (engine::Transform* table = transform()->parent()) {
        // Goes through the sibling rows, this one included, and skips those without an open
        // window. Only the first one found is closed, and the touch ends there, so opening another
        // member's menu takes a second touch.
        for (int i = 0; i < table->childCount(); ++i) {
            auto* row = table->GetChild(i)->gameObject()->GetComponent<pf_Guild_Member_Ctr>();
            GameObject* open = row ? row->profile_Object.get() : nullptr;
            if (!open)
                continue;
            // The reference may hold either kind of window: the menu made below or the profile
            // made by OpenProfile. Each has its own way of closing.
            if (auto* menu = open->GetComponent<PF_ProfileCtr>())
                menu->ProfileListClose();
            else if (auto* window = open->GetComponent<pf_OthersProfile_Ctr>())
                window->Close();
            // Cleared by hand, so the row counts as closed at once and does not depend on when the
            // window's object goes.
            row->profile_Object = engine::Ref<GameObject>();
            return;
        }
    }
    const UserDataManager* users = UserDataManager::Ins();
    // The player's own card opens no menu. The test stands after the loop, so touching that card
    // still closes a menu left open on another row.
    if (users && member.guild_member_uid == users->player_uid)
        return;
    SoundManager::PlayEffect(922001);
    PrefabManager* prefabs = PrefabManager::Ins();
    // The same ancestor that ClickRow looks at: the page above row, table and scroll view.
    GameObject* beside = Above(3);
    if (!prefabs || !prefabs->PF_Profile || !beside)
        return;
    GameObject* made = engine::Instantiate(*prefabs->PF_Profile, beside->transform(), {1500, 0, 0});
    profile_Object = engine::Ref<GameObject>(made);
    auto* menu = made->GetComponent<PF_ProfileCtr>();
    if (!menu)
        menu = made->AddComponent<PF_ProfileCtr>();
    // The menu acts on its player: the member of this row, in the player's own guild.
    const GuildDataManager* guild = GuildDataManager::Ins();
    const p_guild* mine = guild ? guild->MyGuild() : nullptr;
    menu->Init({member.guild_member_uid, member.player_name, mine ? mine->guild_uid : 0,
                mine ? mine->guild_name : std::string()});
}

// The hold is never read. As a parameter taken by value it lives in the routine's frame until the
// routine ends, so the press stays held for the whole call and the second reading of the guild.
engine::Routine pf_Guild_Member_Ctr::MemberFireRoutine([[maybe_unused]] engine::kit::OnePress::Hold hold) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    SoundManager::PlayEffect(922001);
    Wait(true);
    // Copied before the await: the rebuild may replace this row, and the announcement still needs
    // the name.
    const std::string name = member.player_name;
    // Starts as a failed call, so a result that is never reported, as after a refused request
    // time, is handled like a lost reply. The callback may write to this local by reference
    // because the routine's frame stays alive while it awaits.
    int code = GuildDataManager::kCallFailed;
    co_await guild->Guild_Member_Fire(member.guild_member_uid, [&code](int c) { code = c; });
    // Gives up the turn until no popup is open, so the outcome is not shown over one that is still
    // up.
    while (PopupOpen())
        co_yield nullptr;
    if (code != 1) {
        // Ended ahead of the messages; each refusal leaves through this branch, and the accepted
        // path ends its wait further down.
        Wait(false);
        switch (code) {
            case GuildDataManager::kCallFailed:
                // Told already; the guild was read again: the page shows whom the server keeps.
                Rebuild();
                break;
            case -1:
                Message(Text("GUILD_ROLE_REFUSED"));
                break;
            case -2:
                // The page is brought up to date when the message is answered. It is looked up
                // again then, since it may have gone in the meantime.
                Message(Text("POPUP_HAVE_NO_AUTHORITY_USE_FUNTION"), [] {
                    if (Have_Guild_Page_Ctr* page = Page())
                        page->Update_Info(nullptr);
                });
                break;
            case -3:
                Message(Text("POPUP_ANYMORE_NOT_GUILD_MEMBER"));
                break;
            case -4:
                Message(Text("GUILD_ROLE_REFUSED"));
                break;
            case -5:
                Message(Text("GUILD_NOT_SECOND_MASTER_FIRE"));
                break;
            case -6:
                Message(Text("GVE_OPEN_BAN_IMPOSSIBLE"));
                break;
            default:
                Message(Text("GUILD_ROLE_REFUSED"));
                break;
        }
        co_return;
    }
    // The guild is read before the rebuild, as the page is drawn from the manager's lists and
    // would otherwise show what they held before. The wait stays on through both steps.
    co_await guild->GetGuildData();
    Rebuild();
    Wait(false);
    // The guild's channel hears of the ban from the server itself, which accepted it.
    Announce(Common::ReplaceFirst(Text("GUILD_BAN"), "#1", name), false);
}

engine::Routine pf_Guild_Member_Ctr::MasterSuccessionRoutine(
    [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    SoundManager::PlayEffect(922001);
    Wait(true);
    // Taken now for the announcement, which comes after the management page has been destroyed.
    const std::string name = member.player_name;
    int code = GuildDataManager::kCallFailed;
    co_await guild->Guild_Master_Succession(member.guild_member_uid, [&code](int c) { code = c; });
    Wait(false);
    // The call shows its own refusals; the page stays as it was and nothing is announced. A lost reply
    // has been told and the guild read again: the page shows who leads it now.
    if (code == GuildDataManager::kCallFailed)
        Rebuild();
    // A lost reply ends here as well: its page has been rebuilt above, but nothing is announced,
    // since kCallFailed is not 1.
    if (code != 1)
        co_return;
    if (Have_Guild_Page_Ctr* page = Page()) {
        page->Init_Have_Guild_Page();
        // Unlike in Rebuild, the management page is not made again: the player has just handed the
        // leadership over.
        page->Destroy_Guild_Multi_Function_Page();
    }
    // Found by its object name, as this class keeps no reference to the menu.
    if (GameObject* menu = GameObject::Find("pf_Guild_Menu_Normal(Clone)"))
        engine::Object::Destroy(menu);
    // The name takes the place of the first "#1" in the text row, and the line goes to the guild
    // chat as well as to the popup.
    Announce(Common::ReplaceFirst(Text("GUILD_MASTER_MANDATE"), "#1", name), true);
}

engine::Routine pf_Guild_Member_Ctr::SecondAppointmentRoutine(
    [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    SoundManager::PlayEffect(922001);
    Wait(true);
    const std::string name = member.player_name;
    int code = GuildDataManager::kCallFailed;
    co_await guild->Guild_Second_Appointment(member.guild_member_uid, [&code](int c) { code = c; });
    Wait(false);
    // This refusal is told here and leaves at once; once the message is answered the page updates
    // its information.
    if (code == -1) {
        Message(Text("POPUP_HAVE_NO_AUTHORITY_USE_FUNTION"), [] {
            if (Have_Guild_Page_Ctr* page = Page())
                page->Update_Info(nullptr);
        });
        co_return;
    }
    if (code == GuildDataManager::kCallFailed)
        Rebuild();
    // Success is taken from the manager's flag, not from the code, so the rebuild and the
    // announcement below depend on what the call left there.
    if (!guild->Get_Second_Appointment_Bool())
        co_return;
    Rebuild();
    Announce(Common::ReplaceFirst(Text("GUILD_SUBMASTER_MANDATE"), "#1", name), true);
}

// Follows the same course as the appointment, but goes by the code alone: 1 is success and
// anything else ends without an announcement.
engine::Routine pf_Guild_Member_Ctr::SecondFireRoutine([[maybe_unused]] engine::kit::OnePress::Hold hold) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    SoundManager::PlayEffect(922001);
    Wait(true);
    const std::string name = member.player_name;
    int code = GuildDataManager::kCallFailed;
    co_await guild->Guild_Second_Fire(member.guild_member_uid, [&code](int c) { code = c; });
    Wait(false);
    // A refused dismissal keeps the page and announces nothing; a lost one has been told and the
    // guild read again, which the page shows.
    if (code == GuildDataManager::kCallFailed)
        Rebuild();
    if (code != 1)
        co_return;
    Rebuild();
    // Shown as a popup on the page only; unlike an appointment, a dismissal sends no line to the
    // chat from here.
    Announce(Common::ReplaceFirst(Text("GUILD_SUBMASTER_FIRE"), "#1", name), false);
}
