#include "social/guild/GuildRequestPage.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildPlayerSearch.h"
#include "social/guild/GuildRowCard.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"
#include "social/guild/Have_Guild_Page_Ctr.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

pf_Guild_Request_Invitation_List_Ctr* RequestPage() {
    GameObject* page = GameObject::Find("pf_Guild_Request_Invitation_List(Clone)");
    return page ? page->GetComponent<pf_Guild_Request_Invitation_List_Ctr>() : nullptr;
}

void RefreshHavePage() {
    if (GuildScene_Manager* scene = GuildScene_Manager::Ins(); scene && scene->Have_Guild_Page_Ctr)
        scene->Have_Guild_Page_Ctr->Init_Have_Guild_Page();
}

void Style(GameObject* tab, bool active) {
    if (auto* sprite = tab ? tab->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(active ? "guild_tab" : "guild_tab_b");
    if (auto* label = tab ? engine::kit::Widget<engine::UILabel>(tab, "Label") : nullptr) {
        label->SetColor(active ? engine::Color{0.28f, 0.20f, 0.49f, 1}
                               : engine::Color{0.56f, 0.55f, 0.69f, 1});
        label->effectStyle = active ? engine::UILabel::Effect::Outline8 : engine::UILabel::Effect::None;
    }
}

// The hint below the search box on the search tab, in the middle of the list on the others.
void PlaceHint(GameObject* root, float y) {
    if (GameObject* hint = Child(root, "Non_List_Spr"))
        hint->transform()->SetLocalPosition({0, y, 0});
}

using guild_search::LayOut;

constexpr const char* kSearchInput = "SearchPage/Search_Input";
constexpr const char* kSearchTable = "SearchPage/Guild_Invitation_Search_List_Scroll_View/Table";

// A list tab of players: the records oldest first (equal times keep the server's order), each with
// its own player's unit by player uid (none when the reply lacks it), the count, the empty hint and
// one row each. The tab's table, where the rows stand.
template <class Ctr, class Record, class TimeOf, class UidOf, class Fill>
GameObject* FillPlayerTab(GameObject* root, const std::vector<Record>& records,
                          const std::optional<std::vector<p_unit>>& units, const char* emptyKey,
                          std::string_view templatePath, const char* rowName, std::vector<Record>& shown,
                          std::vector<std::optional<p_unit>>& shownUnits,
                          std::vector<engine::Ref<GameObject>>& rows, TimeOf timeOf, UidOf uidOf, Fill fill) {
    shown = records;
    PlaceHint(root, 0);
    std::stable_sort(shown.begin(), shown.end(),
                     [&timeOf](const Record& a, const Record& b) { return timeOf(a) < timeOf(b); });
    SetLabel(root, "Guild_Request_Invitation_List_Count_Spr/Label",
             std::to_string(shown.size()) + Text("PERSON"));
    SetLabel(root, "Non_List_Spr/Label", Text(emptyKey));
    Show(root, "Non_List_Spr", shown.empty());
    std::vector<int> uids;
    for (const Record& r : shown)
        uids.push_back(uidOf(r));
    static const std::vector<p_unit> none;
    shownUnits.clear();
    for (const p_unit* u : guild_rules::UnitsOfMembers(uids, units ? *units : none))
        shownUnits.push_back(u ? std::optional<p_unit>(*u) : std::nullopt);
    GameObject* table = Child(root, "Guild_Request_Invitation_List_Scroll_View/Table");
    PrefabRef shape = PrefabManager::LoadTemplate(templatePath);
    for (size_t i = 0; table && shape && i < shown.size(); ++i) {
        auto* row = MakeRow<Ctr>(*shape, table, rowName + std::to_string(i));
        fill(*row, shown[i], shownUnits[i]);
        rows.push_back(row->gameObject());
    }
    return table;
}

const guild_search::Widgets& SearchWidgets() {
    static const guild_search::Widgets widgets{"SearchPage/Search_Nickname_Button",
                                               "SearchPage/Search_ID_Button", kSearchInput, "Non_List_Spr"};
    return widgets;
}

}  // namespace

// ---- page ---------------------------------------------------------------------------------------------

void pf_Guild_Request_Invitation_List_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Invitation_Search_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnSearchTabClick));
    OnClick(Child(gameObject(), "Request_Management_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnRequestTabClick));
    OnClick(Child(gameObject(), "Invitation_Management_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnInvitationTabClick));
    OnClick(Child(gameObject(), "SearchPage/Search_Nickname_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnNicknameKindClick));
    OnClick(Child(gameObject(), "SearchPage/Search_ID_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnIdKindClick));
    OnClick(Child(gameObject(), "SearchPage/Search_Btn_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Invitation_List_Ctr::OnSearchButtonClick));
    if (auto* input = engine::kit::Widget<engine::UIInput>(gameObject(), kSearchInput);
        input && !input->label)
        input->label = Child(gameObject(), std::string(kSearchInput) + "/Label");
    BackOn("ClosePage", &pf_Guild_Request_Invitation_List_Ctr::ClosePage);
    Init_PF_Guild_Request_Invitation_List_SearchMod();
}

std::string pf_Guild_Request_Invitation_List_Ctr::ConnectText(double secondsSince) {
    const auto total = std::max<long long>(0, static_cast<long long>(secondsSince));
    const long long days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60;
    if (days >= 1)
        return std::to_string(days) + Text("FEW_DAYS_AGO");
    if (hours >= 1)
        return std::to_string(hours) + Text("FEW_HOURS_AGO");
    if (minutes >= 1)
        return std::to_string(minutes) + Text("FEW_MINUTS_AGO");
    return std::to_string(total % 60) + Text("FEW_SECONDS_AGO");
}

void pf_Guild_Request_Invitation_List_Ctr::SetBadges() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    Show(gameObject(), "Request_Management_Button/Sprite",
         guild && guild->data_p_guild_request_List && !guild->data_p_guild_request_List->empty());
    Show(gameObject(), "Invitation_Management_Button/Sprite",
         guild && guild->data_p_guild_invitation_List && !guild->data_p_guild_invitation_List->empty());
}

void pf_Guild_Request_Invitation_List_Ctr::Init_PF_Guild_Request_Invitation_List_SearchMod() {
    mode = RequestInvitationMode::Search;
    Show(gameObject(), "SearchPage", true);
    const bool byId = searchKind == guild_rules::SearchKind::ID;
    if (auto* input = engine::kit::Widget<engine::UIInput>(gameObject(), kSearchInput))
        input->SetDefaultText(Text(byId ? "FRIEND_ID_SEARCH" : "NICKNAME_SEARCH"));
    SetLabel(gameObject(), "Non_List_Spr/Label",
             Text(byId ? "ID_SEARCH_DEFAULT_TXT" : "NICK_SEARCH_DEFAULT_TXT"));
    PlaceHint(gameObject(), -325);
    Show(gameObject(), "Non_List_Spr", true);
    Style(Child(gameObject(), "Invitation_Search_Button"), true);
    Style(Child(gameObject(), "Request_Management_Button"), false);
    Style(Child(gameObject(), "Invitation_Management_Button"), false);
    Show(gameObject(), "Guild_Request_Invitation_List_Scroll_View", false);
    SetBadges();
}

void pf_Guild_Request_Invitation_List_Ctr::Init_PF_Guild_Request_Invitation_List_RequestMod() {
    mode = RequestInvitationMode::Request;
    SetLabel(gameObject(), "Guild_Request_Invitation_List_Guide_Spr/Label", Text("GUILD_APPLICANT_LIST"));
    Style(Child(gameObject(), "Invitation_Search_Button"), false);
    Style(Child(gameObject(), "Request_Management_Button"), true);
    Style(Child(gameObject(), "Invitation_Management_Button"), false);
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->data_p_guild_request_List) {
        SetLabel(gameObject(), "Guild_Request_Invitation_List_Count_Spr/Label", "0" + Text("PERSON"));
        SetBadges();
        return;
    }
    // Each request with its own applicant's unit; a request whose unit the reply lacks shows none.
    GameObject* table = FillPlayerTab<pf_Guild_Request_Player_Ctr>(
        gameObject(), *guild->data_p_guild_request_List, guild->data_p_guild_request_player_Main_Unit_List,
        "EMPTY_GUILD_REQUEST_MEMBER_TXT", PrefabManager::PathOf("PF_Guild_Request_Player"), "Request",
        shownRequests, requestUnits, rows_, [](const p_guild_request& r) { return r.request_time; },
        [](const p_guild_request& r) { return r.request_player_uid; },
        [](pf_Guild_Request_Player_Ctr& row, const p_guild_request& r, const std::optional<p_unit>& u) {
            row.Init_PF_Guild_Request_Player(r, u);
        });
    LayOut(table);
    SetBadges();
}

void pf_Guild_Request_Invitation_List_Ctr::Destroy_Guild_Request_Invitation_List() {
    for (auto& row : rows_)
        if (GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Object::Destroy(go);
        }
    rows_.clear();
}

void pf_Guild_Request_Invitation_List_Ctr::OnSearchTabClick(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    ClickEffect(this, clicked);
    if (mode == RequestInvitationMode::Search)
        return;
    Destroy_Guild_Request_Invitation_List();
    Init_PF_Guild_Request_Invitation_List_SearchMod();
}

void pf_Guild_Request_Invitation_List_Ctr::OnRequestTabClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (mode == RequestInvitationMode::Request)
        return;
    Show(gameObject(), "SearchPage", false);
    Show(gameObject(), "Guild_Request_Invitation_List_Scroll_View", true);
    Destroy_Guild_Request_Invitation_List();
    Init_PF_Guild_Request_Invitation_List_RequestMod();
}

void pf_Guild_Request_Invitation_List_Ctr::OnInvitationTabClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (mode == RequestInvitationMode::Invitation)
        return;
    Show(gameObject(), "SearchPage", false);
    Show(gameObject(), "Guild_Request_Invitation_List_Scroll_View", true);
    Destroy_Guild_Request_Invitation_List();
    Init_PF_Guild_Request_Invitation_List_InvitationMod();
}

void pf_Guild_Request_Invitation_List_Ctr::Init_PF_Guild_Request_Invitation_List_InvitationMod() {
    mode = RequestInvitationMode::Invitation;
    SetLabel(gameObject(), "Guild_Request_Invitation_List_Guide_Spr/Label", Text("GUILD_INVITEE_LIST"));
    Style(Child(gameObject(), "Invitation_Search_Button"), false);
    Style(Child(gameObject(), "Request_Management_Button"), false);
    Style(Child(gameObject(), "Invitation_Management_Button"), true);
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild || !guild->data_my_p_guild_invitation_List) {
        SetLabel(gameObject(), "Guild_Request_Invitation_List_Count_Spr/Label", "0" + Text("PERSON"));
        SetBadges();
        return;
    }
    // Each invitation with its own invitee's unit, by player uid.
    GameObject* table = FillPlayerTab<pf_Guild_Invitation_Player_Ctr>(
        gameObject(), *guild->data_my_p_guild_invitation_List,
        guild->data_my_p_guild_invitation_Main_Unit_List, "EMPTY_GUILD_INVITATION_MEMBER_TXT",
        PrefabManager::PathOf("PF_Guild_Invitation_Player"), "Invitation", shownInvitations, invitationUnits,
        rows_, [](const my_p_guild_invitation& i) { return i.invitation_time; },
        [](const my_p_guild_invitation& i) { return i.target_player_uid; },
        [](pf_Guild_Invitation_Player_Ctr& row, const my_p_guild_invitation& i,
           const std::optional<p_unit>& u) { row.Init_PF_Guild_Invitation_Player(i, u); });
    LayOut(table);
    SetBadges();
}

void pf_Guild_Request_Invitation_List_Ctr::OnNicknameKindClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    guild_search::ResetInput(gameObject(), SearchWidgets(), guild_rules::SearchKind::NickName);
    if (searchKind != guild_rules::SearchKind::NickName)
        Init_PF_Guild_Invitation_Search_NickName();
}

void pf_Guild_Request_Invitation_List_Ctr::OnIdKindClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    guild_search::ResetInput(gameObject(), SearchWidgets(), guild_rules::SearchKind::ID);
    if (searchKind != guild_rules::SearchKind::ID)
        Init_PF_Guild_Invitation_Search_ID();
}

void pf_Guild_Request_Invitation_List_Ctr::Init_PF_Guild_Invitation_Search_NickName() {
    searchKind = guild_rules::SearchKind::NickName;
    Destroy_Guild_Request_Invitation_List();
    guild_search::ShowKind(gameObject(), SearchWidgets(), searchKind);
}

void pf_Guild_Request_Invitation_List_Ctr::Init_PF_Guild_Invitation_Search_ID() {
    searchKind = guild_rules::SearchKind::ID;
    Destroy_Guild_Request_Invitation_List();
    guild_search::ShowKind(gameObject(), SearchWidgets(), searchKind);
}

void pf_Guild_Request_Invitation_List_Ctr::OnSearchButtonClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (searching_)
        return;
    // Earlier results go even when this input is refused.
    Destroy_Guild_Request_Invitation_List();
    const std::string text = guild_search::InputText(gameObject(), SearchWidgets());
    if (const std::string error = guild_rules::SearchInputError(searchKind, text); !error.empty()) {
        Message(Text(error));
        return;
    }
    searching_ = true;
    StartCoroutine(SearchPlayers(text));
}

engine::Routine pf_Guild_Request_Invitation_List_Ctr::SearchPlayers(std::string text) {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild) {
        searching_ = false;
        co_return;
    }
    Wait(true);
    if (searchKind == guild_rules::SearchKind::ID)
        searchedId = std::stoi(text);
    engine::Routine search = guild_search::Search(searchKind, std::move(text));
    co_await std::move(search);
    searchedId = 0;
    if (guild->Get_InvitationSearch_Bool())
        Init_pf_Guild_Invitation_Search_List();
    Wait(false);
    searching_ = false;
}

void pf_Guild_Request_Invitation_List_Ctr::Init_pf_Guild_Invitation_Search_List() {
    guild_search::Found found = guild_search::LastFound();
    for (GameObject* row : guild_search::MakeCandidateRows(
             Child(gameObject(), kSearchTable), found,
             engine::kit::WhileAlive(this, [](pf_Guild_Request_Invitation_List_Ctr* page) {
                 page->Invitation_Search_List_SortTable();
             })))
        rows_.push_back(row);
    searchResults = std::move(found.results);
    searchUnits = std::move(found.units);
    if (!searchResults.empty())
        Show(gameObject(), "Non_List_Spr", false);
    Invitation_Search_List_SortTable();
}

void pf_Guild_Request_Invitation_List_Ctr::Invitation_Search_List_SortTable() {
    LayOut(Child(gameObject(), kSearchTable));
}

void pf_Guild_Request_Invitation_List_Ctr::ClosePage(GameObject*) {
    BackOff("ClosePage");
    engine::Object::Destroy(gameObject());
}

// ---- request row --------------------------------------------------------------------------------------

void pf_Guild_Request_Player_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Accept_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Player_Ctr::OnAcceptClick));
    OnClick(Child(gameObject(), "Refuse_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Request_Player_Ctr::OnRefuseClick));
}

void pf_Guild_Request_Player_Ctr::Init_PF_Guild_Request_Player(const p_guild_request& r,
                                                               std::optional<p_unit> u) {
    Parts();
    request = r;
    unit = std::move(u);
    GameObject* root = gameObject();
    SetLabel(root, "User_Rank_Txt", "Rank." + std::to_string(r.request_player_level));
    SetLabel(root, "Request_Player_Member_Name_Label", r.request_player_name);
    SetLabel(root, "One_Word_Txt", r.request_player_one_word);
    SetLabel(root, "Request_Player_Member_ID_Label", "ID:" + std::to_string(r.request_player_id));
    SetLabel(
        root, "Guild_Last_Connect_Txt",
        pf_Guild_Request_Invitation_List_Ctr::ConnectText((ServerNow() - r.connect_datetime).TotalSeconds()));
    ShowRowCard(root, "PF_UnitCard_S", unit, CardSize::Small);
}

void pf_Guild_Request_Player_Ctr::OnAcceptClick(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    ClickEffect(this, clicked);
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(AcceptRequest());
}

void pf_Guild_Request_Player_Ctr::OnRefuseClick(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    ClickEffect(this, clicked);
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(RefuseRequest());
}

engine::Routine pf_Guild_Request_Player_Ctr::AcceptRequest() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->RequestAccept_p_guild(request.target_guild_uid, request.request_player_uid);
    RefreshHavePage();
    if (pf_Guild_Request_Invitation_List_Ctr* page = RequestPage()) {
        page->Destroy_Guild_Request_Invitation_List();
        page->Init_PF_Guild_Request_Invitation_List_RequestMod();
    }
    Wait(false);
    sending_ = false;
}

engine::Routine pf_Guild_Request_Player_Ctr::RefuseRequest() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->RequestRefuse_p_guild(request.target_guild_uid, request.request_player_uid);
    co_await guild->Get_p_guild_request(OwnGuildUid());
    co_await guild->Get_p_guild_member();
    RefreshHavePage();
    if (pf_Guild_Request_Invitation_List_Ctr* page = RequestPage()) {
        page->Destroy_Guild_Request_Invitation_List();
        page->Init_PF_Guild_Request_Invitation_List_RequestMod();
    }
    Wait(false);
    sending_ = false;
}

// ---- candidate row ------------------------------------------------------------------------------------

void pf_Guild_Invitation_Candidate_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Invitation_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Candidate_Ctr::OnInviteClick));
}

void pf_Guild_Invitation_Candidate_Ctr::Init_PF_Guild_Invitation_Candidate(
    const p_guild_invitation_search& found, std::optional<p_unit> u, std::function<void()> relayout) {
    Parts();
    relayout_ = std::move(relayout);
    result = found;
    unit = std::move(u);
    GameObject* root = gameObject();
    ShowRowCard(root, "PF_UnitCard_S", unit, CardSize::Small);
    SetLabel(root, "User_Rank_Txt", "Rank." + std::to_string(found.invitation_player_level));
    SetLabel(root, "Invitation_Candidate_Player_Name_Label", found.invitation_player_name);
    SetLabel(root, "Invitation_Candidate_Player_ID_Label", "ID:" + std::to_string(found.target_player_id));
    SetLabel(root, "One_Word_Txt", found.invitation_one_word);
    SetLabel(root, "Guild_Last_Connect_Txt",
             pf_Guild_Request_Invitation_List_Ctr::ConnectText(
                 (ServerNow() - found.connect_datetime).TotalSeconds()));
}

void pf_Guild_Invitation_Candidate_Ctr::OnInviteClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (sending_)
        return;
    if (!result.invite_guild) {
        Message(Text("POPUP_NOT_GUILD_STATE"));
        return;
    }
    const std::string question =
        "[8241ef]" + result.invitation_player_name + Text("GUILD_INVITATION_QUESTION");
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopUp_YesORNo(
            question, engine::kit::WhileAlive(this, &pf_Guild_Invitation_Candidate_Ctr::OnInviteConfirmYes),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Candidate_Ctr::OnInviteConfirmNo));
}

void pf_Guild_Invitation_Candidate_Ctr::OnInviteConfirmNo(GameObject*) {
    SoundManager::PlayEffect(922001);
}

void pf_Guild_Invitation_Candidate_Ctr::OnInviteConfirmYes(GameObject*) {
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(SendInvitation());
}

engine::Routine pf_Guild_Invitation_Candidate_Ctr::SendInvitation() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    int code = GuildDataManager::kCallFailed;
    Wait(true);
    co_await guild->Invitation_p_guild(OwnGuildUid(), result.target_player_uid, [&code](int c) { code = c; });
    if (code == 1)
        co_await guild->Get_my_p_guild_invitation(OwnGuildUid());
    while (PopupOpen())
        co_yield nullptr;
    switch (code) {
        case 1:
            break;
        case -1:
            Message(Text("GUILD_INVITATION_ERROR_1"));
            break;
        case -2:
            Message(Text("GUILD_INVITATION_ERROR_2"));
            break;
        case -3:
            Message(Text("GUILD_INVITATION_ERROR_3"));
            break;
        case -4:
            Message(Text("POPUP_NOT_GUILD_STATE"));
            break;
        case GuildDataManager::kCallFailed:
            break;  // the road told the player
        default:
            Message(Text("GUILD_INVITATION_REFUSED"));
            break;
    }
    // The row leaves the results whatever the answer; the completion shows only for an invitation sent.
    gameObject()->SetActive(false);
    if (auto relayout = relayout_)
        relayout();
    engine::Object::Destroy(gameObject());
    Wait(false);
    if (code == 1)
        Message(Text("GUILD_INVITATION_COMPLETE"));
}

// ---- sent invitation row ------------------------------------------------------------------------------

void pf_Guild_Invitation_Player_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Cancel_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Player_Ctr::OnCancelClick));
}

void pf_Guild_Invitation_Player_Ctr::Init_PF_Guild_Invitation_Player(const my_p_guild_invitation& sent,
                                                                     std::optional<p_unit> u) {
    Parts();
    invitation = sent;
    unit = std::move(u);
    GameObject* root = gameObject();
    ShowRowCard(root, "PF_UnitCard_S", unit, CardSize::Small);
    SetLabel(root, "User_Rank_Txt", "Rank." + std::to_string(sent.invitation_player_level));
    SetLabel(root, "Invitation_Player_Member_Name_Label", sent.invitation_player_name);
    SetLabel(root, "Invitation_Player_Member_ID_Label", "ID:" + std::to_string(sent.invitation_player_id));
    SetLabel(root, "Guild_Last_Connect_Txt",
             pf_Guild_Request_Invitation_List_Ctr::ConnectText(
                 (ServerNow() - sent.connect_datetime).TotalSeconds()));
}

void pf_Guild_Invitation_Player_Ctr::OnCancelClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(CancelInvitation());
}

engine::Routine pf_Guild_Invitation_Player_Ctr::CancelInvitation() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    co_await guild->InvitationCancel_p_guild(invitation.invitation_guild_uid, invitation.target_player_uid);
    co_await guild->Get_my_p_guild_invitation(OwnGuildUid());
    // The tab shows what the server holds now: a cancel that failed leaves its row.
    if (pf_Guild_Request_Invitation_List_Ctr* page = RequestPage()) {
        page->Destroy_Guild_Request_Invitation_List();
        page->Init_PF_Guild_Request_Invitation_List_InvitationMod();
    }
    Wait(false);
    sending_ = false;
}
