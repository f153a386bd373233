#include "social/guild/GuildRequestPage.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRules.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"
#include "social/guild/Have_Guild_Page_Ctr.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

void ClickEffect(engine::Component* on, GameObject* button) {
    if (!button) return;
    if (EffectManager* effects = EffectManager::Ins()) on->StartCoroutine(effects->ClickButton(button));
}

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
}

}  // namespace

// ---- page ---------------------------------------------------------------------------------------------

void pf_Guild_Request_Invitation_List_Ctr::Awake() {
    if (found_) return;
    found_ = true;
    OnClick(Child(gameObject(), "Invitation_Search_Button"), Bind(this, &pf_Guild_Request_Invitation_List_Ctr::OnSearchTabClick));
    OnClick(Child(gameObject(), "Request_Management_Button"), Bind(this, &pf_Guild_Request_Invitation_List_Ctr::OnRequestTabClick));
    PushBack(this, "ClosePage", Bind(this, &pf_Guild_Request_Invitation_List_Ctr::ClosePage));
    Init_PF_Guild_Request_Invitation_List_SearchMod();
}

std::string pf_Guild_Request_Invitation_List_Ctr::ConnectText(double secondsSince) {
    const auto total = std::max<long long>(0, static_cast<long long>(secondsSince));
    const long long days = total / 86400, hours = total % 86400 / 3600, minutes = total % 3600 / 60;
    if (days >= 1) return std::to_string(days) + Text("FEW_DAYS_AGO");
    if (hours >= 1) return std::to_string(hours) + Text("FEW_HOURS_AGO");
    if (minutes >= 1) return std::to_string(minutes) + Text("FEW_MINUTS_AGO");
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
    SetLabel(gameObject(), "Non_List_Spr/Label", Text("ID_SEARCH_DEFAULT_TXT"));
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
    shownRequests = *guild->data_p_guild_request_List;
    std::stable_sort(shownRequests.begin(), shownRequests.end(),
                     [](const auto& a, const auto& b) { return a.request_time < b.request_time; });
    SetLabel(gameObject(), "Guild_Request_Invitation_List_Count_Spr/Label",
             std::to_string(shownRequests.size()) + Text("PERSON"));
    SetLabel(gameObject(), "Non_List_Spr/Label", Text("EMPTY_GUILD_REQUEST_MEMBER_TXT"));
    Show(gameObject(), "Non_List_Spr", shownRequests.empty());
    // Each request with its own applicant's unit; a request whose unit the reply lacks shows none.
    std::vector<int> uids;
    for (const p_guild_request& r : shownRequests) uids.push_back(r.request_player_uid);
    static const std::vector<p_unit> none;
    const auto paired = guild_rules::UnitsOfMembers(
        uids, guild->data_p_guild_request_player_Main_Unit_List ? *guild->data_p_guild_request_player_Main_Unit_List : none);
    requestUnits.clear();
    for (const p_unit* u : paired) requestUnits.push_back(u ? std::optional<p_unit>(*u) : std::nullopt);
    GameObject* table = Child(gameObject(), "Guild_Request_Invitation_List_Scroll_View/Table");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Guild_Request_Player"));
    for (size_t i = 0; table && shape && i < shownRequests.size(); ++i) {
        GameObject* row = engine::Instantiate(*shape, table->transform());
        row->SetName("Request" + std::to_string(i));
        auto* ctr = row->GetComponent<pf_Guild_Request_Player_Ctr>();
        if (!ctr) ctr = row->AddComponent<pf_Guild_Request_Player_Ctr>();
        ctr->Init_PF_Guild_Request_Player(shownRequests[i], requestUnits[i]);
        rows_.push_back(row);
    }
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
    Sound(922001);
    ClickEffect(this, clicked);
    if (mode == RequestInvitationMode::Search) return;
    Destroy_Guild_Request_Invitation_List();
    Init_PF_Guild_Request_Invitation_List_SearchMod();
}

void pf_Guild_Request_Invitation_List_Ctr::OnRequestTabClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    if (mode == RequestInvitationMode::Request) return;
    Show(gameObject(), "SearchPage", false);
    Show(gameObject(), "Guild_Request_Invitation_List_Scroll_View", true);
    Destroy_Guild_Request_Invitation_List();
    Init_PF_Guild_Request_Invitation_List_RequestMod();
}

void pf_Guild_Request_Invitation_List_Ctr::ClosePage(GameObject*) {
    PopBack(this, "ClosePage");
    engine::Object::Destroy(gameObject());
}

// ---- request row --------------------------------------------------------------------------------------

void pf_Guild_Request_Player_Ctr::Awake() {
    if (found_) return;
    found_ = true;
    OnClick(Child(gameObject(), "Accept_Btn"), Bind(this, &pf_Guild_Request_Player_Ctr::OnAcceptClick));
    OnClick(Child(gameObject(), "Refuse_Btn"), Bind(this, &pf_Guild_Request_Player_Ctr::OnRefuseClick));
}

void pf_Guild_Request_Player_Ctr::Init_PF_Guild_Request_Player(const p_guild_request& r, std::optional<p_unit> u) {
    Awake();
    request = r;
    unit = std::move(u);
    GameObject* root = gameObject();
    SetLabel(root, "User_Rank_Txt", "Rank." + std::to_string(r.request_player_level));
    SetLabel(root, "Request_Player_Member_Name_Label", r.request_player_name);
    SetLabel(root, "One_Word_Txt", r.request_player_one_word);
    SetLabel(root, "Request_Player_Member_ID_Label", "ID:" + std::to_string(r.request_player_id));
    const SceneManager* sm = SceneManager::Ins();
    const engine::DateTime now = sm ? sm->server_Time : engine::DateTime::Now();
    SetLabel(root, "Guild_Last_Connect_Txt",
             pf_Guild_Request_Invitation_List_Ctr::ConnectText((now - r.connect_datetime).TotalSeconds()));
    Show(root, "PF_UnitCard_S", unit.has_value());
}

void pf_Guild_Request_Player_Ctr::OnAcceptClick(GameObject* clicked) {
    Sound(922001);
    ClickEffect(this, clicked);
    if (sending_) return;
    sending_ = true;
    StartCoroutine(AcceptRequest());
}

void pf_Guild_Request_Player_Ctr::OnRefuseClick(GameObject* clicked) {
    Sound(922001);
    ClickEffect(this, clicked);
    if (sending_) return;
    sending_ = true;
    StartCoroutine(RefuseRequest());
}

engine::Routine pf_Guild_Request_Player_Ctr::AcceptRequest() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild) co_return;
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
    if (!guild) co_return;
    Wait(true);
    co_await guild->RequestRefuse_p_guild(request.target_guild_uid, request.request_player_uid);
    const int guildUid = guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty()
                             ? guild->data_p_guild_member_List->front().guild_uid
                             : guild->MyGuildUid();
    co_await guild->Get_p_guild_request(guildUid);
    co_await guild->Get_p_guild_member();
    RefreshHavePage();
    if (pf_Guild_Request_Invitation_List_Ctr* page = RequestPage()) {
        page->Destroy_Guild_Request_Invitation_List();
        page->Init_PF_Guild_Request_Invitation_List_RequestMod();
    }
    Wait(false);
    sending_ = false;
}
