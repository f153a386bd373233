/*
 * Fills the panel's list for one of two tabs and carries out what its rows ask of the server. The
 * rows come from lists held by GuildDataManager: a routine awaits its calls there, then the old
 * rows are destroyed and new ones made, so Destroy_Guild_Messenger_List has to come before an Init
 * call. Rows keep no pointer to the panel and look it up once the server has answered. A rebuild
 * or a close destroys the very row whose routine is running, so the row routines check a reference
 * to themselves before their last write.
 */
#include "social/guild/GuildMessenger.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildEventManager.h"
#include "social/guild/GuildRowCard.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

// Looked up by object name at each use instead of being kept by the rows, since the panel may have
// been closed while a call was on its way; the callers take null as nothing to refresh.
pf_Guild_Messenger_Ctr* Messenger() {
    GameObject* panel = GameObject::Find("pf_Guild_Messenger(Clone)");
    return panel ? panel->GetComponent<pf_Guild_Messenger_Ctr>() : nullptr;
}

// Reads the invitation list as the manager holds it at this moment, so the reload must have been
// awaited first.
void RebuildMessenger() {
    if (pf_Guild_Messenger_Ctr* panel = Messenger()) {
        panel->Destroy_Guild_Messenger_List();
        panel->Init_PF_Guild_Messenger_Invitation();
    }
}

// A messenger row's guild name in the font of the text language.
void GuildNameFont(GameObject* row) {
    // Without a manager or a font the label keeps the font it has.
    PrefabManager* prefabs = PrefabManager::Ins();
    auto font = prefabs ? prefabs->FontLoadByTranslation() : nullptr;
    if (auto* label = font ? engine::kit::Widget<engine::UILabel>(row, "Guild_Name_Spr/Label") : nullptr)
        label->SetFontName(font->path);
}

// The deletion notice of a row `since` its record's time; past 72 hours the template's text stays.
void SetDeletionNotice(GameObject* row, const char* path, engine::DateTime since) {
    // Seconds over 3600 give hours with their fraction: a record 5,400 seconds old is passed on as
    // 1.5.
    if (auto notice = guild_rules::DeletionNotice((ServerNow() - since).TotalSeconds() / 3600.0))
        SetLabel(row, path, *notice);
}

// Rows of one template under the panel's table, each filled by `fill` with its index.
template <class Row, class Fill>
void MakeRows(GameObject* panel, std::string_view templatePath, size_t count, const char* name,
              std::vector<engine::Ref<GameObject>>& rows, Fill fill) {
    // Rows are appended to `rows`, never replaced, so the caller clears the old ones first. A
    // missing table or template adds none, and the panel then counts as empty.
    GameObject* table = Child(panel, "Guild_Messenger_Scroll_View/Table");
    PrefabRef shape = PrefabManager::LoadTemplate(templatePath);
    if (!table || !shape)
        return;
    for (size_t i = 0; i < count; ++i) {
        // The index goes into the object's name, so two invitations become "Invitation0" and
        // "Invitation1".
        Row* row = MakeRow<Row>(*shape, table, name + std::to_string(i));
        fill(*row, i);
        rows.push_back(row->gameObject());
    }
}

// The unit at `i` of a list the reply gives in the order of its rows; none past its end.
std::optional<p_unit> UnitAt(const std::optional<std::vector<p_unit>>& units, size_t i) {
    // With three rows and two units, rows 0 and 1 get theirs and row 2 gets nullopt instead of a
    // read past the end.
    return units && i < units->size() ? std::optional<p_unit>((*units)[i]) : std::nullopt;
}

constexpr std::string_view kRequestResultTemplate = "Prefab/P_Guild/pf_Guild_Request_Result";

}  // namespace

// ---- panel --------------------------------------------------------------------------------------------

void pf_Guild_Messenger_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Back_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Messenger_Ctr::OnBackClick));
    OnClick(Child(gameObject(), "Invitation_Management_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Messenger_Ctr::OnInvitationModeClick));
    OnClick(Child(gameObject(), "Request_Management_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Messenger_Ctr::OnRequestModeClick));
    BackOn("Close", &pf_Guild_Messenger_Ctr::Close);
}

void pf_Guild_Messenger_Ctr::Close() {
    // The back entry leads to a method of this object, so it is taken off before the object is
    // destroyed.
    BackOff("Close");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Messenger_Ctr::OnBackClick(GameObject*) {}

void pf_Guild_Messenger_Ctr::OnInvitationModeClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    // loading_ is shared by both tabs: while either list is on its way, a click on the other tab
    // does nothing beyond its click effect.
    if (mode == MessengerMode::Invitation || loading_)
        return;
    loading_ = true;
    StartCoroutine(ShowInvitations());
}

engine::Routine pf_Guild_Messenger_Ctr::ShowInvitations() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->Confirm_p_guild_invitation();
    // The mode changes only now, so the old tab keeps its rows and its mode during the wait. It
    // must change before the Init call, which writes the heading and the empty label only for the
    // mode in force.
    mode = MessengerMode::Invitation;
    Destroy_Guild_Messenger_List();
    Init_PF_Guild_Messenger_Invitation();
    Wait(false);
    loading_ = false;
}

void pf_Guild_Messenger_Ctr::OnRequestModeClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (mode == MessengerMode::Request || loading_)
        return;
    // Unlike the invitation tab, this one switches at once and clears the old rows, so the list is
    // blank until the answer comes.
    mode = MessengerMode::Request;
    Destroy_Guild_Messenger_List();
    loading_ = true;
    StartCoroutine(ShowRefusals());
}

engine::Routine pf_Guild_Messenger_Ctr::ShowRefusals() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    engine::Routine load = guild->Get_p_guild_request_refuse();
    co_await std::move(load);
    engine::Routine confirm = guild->Confirm_p_guild_request_refuse();
    co_await std::move(confirm);
    // The tab may have changed while the list was on its way.
    if (mode == MessengerMode::Request) {
        // Cleared once more although the click did so already: Init only appends, and any row
        // added during the wait would otherwise stay beside the new ones.
        Destroy_Guild_Messenger_List();
        Init_PF_Guild_Messenger_Request();
    }
    Wait(false);
    loading_ = false;
}

void pf_Guild_Messenger_Ctr::Init_PF_Guild_Messenger_Invitation() {
    if (mode == MessengerMode::Invitation)
        SetLabel(gameObject(), "Guild_Messenger_State_Info_Spr/Label", Text("GUILD_INVITATION_REPLY"));
    if (const GuildDataManager* guild = GuildDataManager::Ins();
        guild && guild->data_p_guild_invitation_List) {
        // The reply lists the inviting masters' units in the order of the invitations.
        const auto& received = *guild->data_p_guild_invitation_List;
        // The rows are made and filled before this call returns, so the references into the
        // manager's lists are not held across a wait.
        MakeRows<pf_Guild_Invitation_Status_Ctr>(
            gameObject(), PrefabManager::PathOf("PF_Guild_Invitation_Status"), received.size(), "Invitation",
            rows_, [&](pf_Guild_Invitation_Status_Ctr& row, size_t i) {
                row.Init_PF_Guild_Invitation_Status(received[i],
                                                    UnitAt(guild->data_p_guild_invitation_Main_Unit_List, i));
            });
    }
    // Runs even when there is no list, so that the empty label is brought up to date as well.
    LayOutRows(MessengerMode::Invitation);
}

void pf_Guild_Messenger_Ctr::Init_PF_Guild_Messenger_Request() {
    if (mode == MessengerMode::Request)
        SetLabel(gameObject(), "Guild_Messenger_State_Info_Spr/Label", Text("GUILD_REQUEST_REFUSE_LIST"));
    if (const GuildDataManager* guild = GuildDataManager::Ins();
        guild && guild->data_p_guild_request_refuse_List) {
        // As with the invitations, the refusing masters' units come in the order of the refusals.
        const auto& refused = *guild->data_p_guild_request_refuse_List;
        MakeRows<pf_Guild_Request_Result_Ctr>(
            gameObject(), kRequestResultTemplate, refused.size(), "Refusal", rows_,
            [&](pf_Guild_Request_Result_Ctr& row, size_t i) {
                row.Init_PF_Guild_Request_Result(refused[i],
                                                 UnitAt(guild->data_p_guild_refuse_master_Main_Unit_List, i));
            });
    }
    LayOutRows(MessengerMode::Request);
}

void pf_Guild_Messenger_Ctr::LayOutRows(MessengerMode shownFor) {
    GameObject* table = Child(gameObject(), "Guild_Messenger_Scroll_View/Table");
    if (auto* grid = table ? table->GetComponent<engine::UITable>() : nullptr) {
        engine::Ref<GameObject> view(Child(gameObject(), "Guild_Messenger_Scroll_View"));
        // The handler is set before Reposition so that this very layout already finds it. It holds
        // a Ref and not a plain pointer, because the table keeps the handler after this method has
        // returned and the view may be gone by a later call.
        grid->onReposition = [view] {
            if (GameObject* v = view.get())
                if (auto* scroll = v->GetComponent<engine::UIScrollView>())
                    scroll->ResetPosition();
        };
        grid->Reposition();
    }
    // Hidden first in either case, then shown only if the rows belong to the tab in force and none
    // were made. Filling the list for the other mode therefore leaves it hidden.
    Show(gameObject(), "Empty_Label", false);
    if (mode == shownFor)
        Show(gameObject(), "Empty_Label", rows_.empty());
}

void pf_Guild_Messenger_Ctr::Destroy_Guild_Messenger_List() {
    for (auto& row : rows_)
        if (GameObject* go = row.get()) {
            // Switched off before being destroyed, so an old row is already inactive when its
            // successors are laid out right after.
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    rows_.clear();
}

// ---- received invitation row --------------------------------------------------------------------------

void pf_Guild_Invitation_Status_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Accept_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Status_Ctr::OnAcceptClick));
    OnClick(Child(gameObject(), "Refuse_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Status_Ctr::OnRefuseClick));
}

void pf_Guild_Invitation_Status_Ctr::Init_PF_Guild_Invitation_Status(const p_guild_invitation& received,
                                                                     std::optional<p_unit> u) {
    // Called here as well as in Awake, so that filling the row does not depend on Awake having
    // run.
    Parts();
    // The row keeps its own copy of the record: its routines read the guild's uid from it after
    // the manager's list may have been replaced.
    invitation = received;
    unit = std::move(u);
    ShowRowCard(gameObject(), "PF_UnitCard_R", unit, CardSize::Large);
    GuildNameFont(gameObject());
    SetLabel(gameObject(), "Guild_Name_Spr/Label", received.invitation_guild_name);
    SetDeletionNotice(gameObject(), "Guild_Invitation_Refuse_Time_Spr/Label", received.invitation_time);
}

void pf_Guild_Invitation_Status_Ctr::OnAcceptClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    // One flag covers accept and refuse, so an invitation gets a single answer at a time. It is
    // set before the routine starts, which stops a second press from sending again.
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(AcceptInvitation());
}

void pf_Guild_Invitation_Status_Ctr::OnRefuseClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(RefuseInvitation());
}

engine::Routine pf_Guild_Invitation_Status_Ctr::AcceptInvitation() {
    // Both outcomes below can destroy this row, by closing the panel or by rebuilding its list;
    // the reference tells at the end whether it is still there.
    engine::Ref<pf_Guild_Invitation_Status_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // Starts at a value other than 1, so an answer that never arrives counts as not joined.
    int code = 0;
    co_await guild->InvitationAccept_p_guild(invitation.invitation_guild_uid, [&code](int c) { code = c; });
    co_await guild->Get_p_guild_member();
    // Joined only on an accepted answer: a member list from before a refusal is no membership.
    const bool joined =
        code == 1 && guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty();
    if (joined) {
        // The new guild's data is loaded step by step. The chat comes before the notification that
        // tells listeners of it, and the guild list before the calls that pass OwnGuildUid.
        co_await guild->Get_my_p_guild_list();
        co_await guild->Get_p_guild_chat();
        if (GuildEventManager* bus = GuildEventManager::Ins())
            bus->PostNotification(GuildEventType::GUILD_CHATLOG_ALL, self.get(), {});
        co_await guild->Get_my_p_guild_invitation(OwnGuildUid());
        co_await guild->Get_p_guild_request(OwnGuildUid());
        co_await guild->Get_b_guild_boss();
        co_await guild->Get_p_guild_boss();
        if (auto& connect = GuildChatHooks::Ins().guildConnect)
            connect(true);
        if (pf_Guild_Messenger_Ctr* panel = Messenger())
            panel->Close();
    } else {
        // Not joined: the invitations are fetched again, so the panel shows what the server still
        // holds.
        co_await guild->Get_p_guild_invitation();
        RebuildMessenger();
    }
    // Done for both outcomes, after the loads above, so the page is set up from the new data.
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins(); scene && scene->guild_Page_Ctr)
        scene->guild_Page_Ctr->Init_Guild_Page();
    Wait(false);
    if (self)
        sending_ = false;
}

engine::Routine pf_Guild_Invitation_Status_Ctr::RefuseInvitation() {
    engine::Ref<pf_Guild_Invitation_Status_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // No answer handler is passed: whatever the result, the list is fetched again, and the
    // invitation stays in view if the server still lists it.
    co_await guild->InvitationRefuse_p_guild(invitation.invitation_guild_uid, {});
    co_await guild->Get_p_guild_invitation();
    RebuildMessenger();
    Wait(false);
    if (self)
        sending_ = false;
}

// ---- refused request row ------------------------------------------------------------------------------

void pf_Guild_Request_Result_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Delete_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Result_Ctr::OnDeleteClick));
}

void pf_Guild_Request_Result_Ctr::Init_PF_Guild_Request_Result(const p_guild_request_refuse& refused,
                                                               std::optional<p_unit> u) {
    Parts();
    refusal = refused;
    unit = std::move(u);
    ShowRowCard(gameObject(), "PF_UnitCard_R", unit, CardSize::Large);
    GuildNameFont(gameObject());
    SetLabel(gameObject(), "Guild_Name_Spr/Label", refused.request_refuse_guild_name);
    SetDeletionNotice(gameObject(), "Guild_Request_Refuse_Time_Spr/Label", refused.request_refuse_time);
}

void pf_Guild_Request_Result_Ctr::OnDeleteClick(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    ClickEffect(this, clicked);
    // A repeated press still gives its sound and effect but sends nothing while the first deletion
    // is on its way.
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(DeleteRefusal());
}

engine::Routine pf_Guild_Request_Result_Ctr::DeleteRefusal() {
    engine::Ref<pf_Guild_Request_Result_Ctr> self(this);
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // Preset to failure, so a call that ends without reporting a code leaves the notice in place.
    int code = GuildDataManager::kCallFailed;
    engine::Routine remove =
        guild->Delete_p_guild_request_refuse(refusal.request_refuse_id, [&code](int c) { code = c; });
    co_await std::move(remove);
    // Only a deleted notice leaves the panel; on any other answer (the call has said so) it stays.
    if (code == 1) {
        engine::Routine reload = guild->Get_p_guild_request_refuse();
        co_await std::move(reload);
        // The panel may have been closed during the reload; the manager's list is then up to date
        // all the same and there is nothing to redraw.
        if (pf_Guild_Messenger_Ctr* panel = Messenger()) {
            panel->Destroy_Guild_Messenger_List();
            panel->Init_PF_Guild_Messenger_Request();
        }
    }
    Wait(false);
    // The rebuild above has destroyed this row after a successful deletion; the flag matters for a
    // row that stayed and may be pressed again.
    if (self)
        sending_ = false;
}
