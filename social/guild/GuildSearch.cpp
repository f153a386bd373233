/*
 * Takes a player without a guild from search filters to a join request through a chain of windows.
 * The menu sends the chosen filters, and GuildDataManager keeps the reply; the result window
 * copies, filters and sorts it into rows. A clicked row hands its own copy of the guild to the
 * information popup, which sends the request and then refreshes the guild data to see whether the
 * player is now a member. Each of these windows registers a back-key handler as "ClickClose" and
 * must take it off before it is destroyed.
 */
#include "social/guild/GuildSearch.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildCondition.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRowCard.h"
#include "social/guild/GuildScene_Manager.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;
using namespace guild_ui;

namespace {

// Closes a window the caller holds no reference to. Nothing tells which component registered the
// back-key handler, so the entry is popped for each component before the object goes. ClickClose
// itself is not run, so no closing sound plays. A window that is not open is ignored.
void DestroyNamed(const char* name, const char* backName) {
    GameObject* go = GameObject::Find(name);
    if (!go)
        return;
    for (engine::Component* c : go->GetComponents<engine::Component>())
        PopBack(c, backName);
    engine::Object::Destroy(go);
}

// These paths bind the clicks, identify the clicked box and locate its label, so one changed path
// must still suit all three uses.
constexpr const char* kConceptBox =
    "Search_Guild_Back_Spr/Info_Concept_Back_Panel/Search_Guild_Concept_Back_Spr";
constexpr const char* kMemberBox =
    "Search_Guild_Back_Spr/Info_Member_Back_Panel/Search_Guild_Member_Count_Back_Spr";
constexpr const char* kJoinBox =
    "Search_Guild_Back_Spr/Info_Join_Style_Back_Panel/Search_Guild_Join_Style_Back_Spr";

}  // namespace

// ---- search menu --------------------------------------------------------------------------------------

void pf_Search_Menu_Guild_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Search_Guild_Back_Spr/Search_Guild_Button"),
            engine::kit::WhileAlive(this, &pf_Search_Menu_Guild_Ctr::ClickSearch));
    OnClick(Child(gameObject(), "BG"), engine::kit::WhileAlive(this, &pf_Search_Menu_Guild_Ctr::ClickClose));
    BackOn("ClickClose", &pf_Search_Menu_Guild_Ctr::ClickClose);
    // The three boxes share one handler, which tells them apart by comparing the clicked object.
    for (const char* box : {kConceptBox, kMemberBox, kJoinBox})
        OnClick(Child(gameObject(), box),
                engine::kit::WhileAlive(this, &pf_Search_Menu_Guild_Ctr::ClickConditionBox));
}

void pf_Search_Menu_Guild_Ctr::ClickConditionBox(GameObject* box) {
    SoundManager::PlayEffect(922001);
    // The condition popup is a child of this menu that is shown again for each box, not a new
    // window.
    GameObject* popup = Child(gameObject(), "PF_Guild_condition");
    auto* condition = popup ? popup->GetComponent<PF_Guild_condition_Ctr>() : nullptr;
    if (!condition)
        return;
    GuildConditionKind kind;
    if (box && box == Child(gameObject(), kConceptBox))
        kind = GuildConditionKind::POLICY;
    else if (box && box == Child(gameObject(), kMemberBox))
        kind = GuildConditionKind::PEOPLE;
    else if (box && box == Child(gameObject(), kJoinBox))
        kind = GuildConditionKind::HOW;
    else {
        // An unknown or null box shows the popup with whatever it last held.
        popup->SetActive(true);
        return;
    }
    // Filled before it is shown. The callback brings back only the chosen index and the number of
    // items, from which ApplyCondition works out the filter.
    condition->InitPopup(
        kind, engine::kit::WhileAlive(this, [](pf_Search_Menu_Guild_Ctr* me, int index, int count) {
            me->ApplyCondition(index, count);
        }));
    popup->SetActive(true);
}

// The item count stands for the kind of filter: 5 is the member count, 4 the concept, and anything
// else the join style. With index 2 and count 5, the item's value goes to member_Count_Num and its
// text to the member box. The counts must therefore stay different, and a list that grows or
// shrinks needs a change here too.
void pf_Search_Menu_Guild_Ctr::ApplyCondition(int index, int itemCount) {
    using guild_rules::ChosenItem;
    const auto* item = ChosenItem(
        {GuildConditionKind::HOW, GuildConditionKind::PEOPLE, GuildConditionKind::POLICY}, index, itemCount);
    // A choice that matches no item leaves the filter and its label as they were.
    if (!item)
        return;
    const char* box = itemCount == 5 ? kMemberBox : itemCount == 4 ? kConceptBox : kJoinBox;
    (itemCount == 5 ? member_Count_Num : itemCount == 4 ? concept_Num : join_Style_Num) = item->value;
    SetLabel(gameObject(), std::string(box) + "/Label", Text(item->key));
}

void pf_Search_Menu_Guild_Ctr::ClickSearch(GameObject* clicked) {
    SoundManager::PlayEffect(922012);
    ClickEffect(this, clicked);
    // The flag is raised before the coroutine starts, so a second press while the reply is awaited
    // sends nothing.
    if (searching_)
        return;
    searching_ = true;
    StartCoroutine(SearchRoutine());
}

engine::Routine pf_Search_Menu_Guild_Ctr::SearchRoutine() {
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // The result is not returned here; the list window reads it from GuildDataManager, so it must
    // be complete before that window is filled.
    co_await guild->Search_p_guild(concept_Num, member_Count_Num, join_Style_Num);
    Wait(false);
    searching_ = false;
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    if (!scene)
        co_return;
    // A new search replaces the earlier result window instead of stacking another over it.
    if (search_List_Object)
        engine::Object::Destroy(search_List_Object.get());
    search_List_Object = scene->MakeWindow("PF_Search_List_Guild");
    if (auto* list =
            search_List_Object ? search_List_Object->GetComponent<pf_Search_List_Guild_Ctr>() : nullptr) {
        // The first call prepares the filtered copy from which the second builds the rows, so they
        // cannot be swapped.
        list->Init_tmp_p_Guild_List();
        list->Init_Search_Guild_List();
    }
}

void pf_Search_Menu_Guild_Ctr::ClickClose(GameObject*) {
    // Taken off first, so the back key no longer points at a window about to be destroyed.
    BackOff("ClickClose");
    SoundManager::PlayEffect(922006);
    engine::Object::Destroy(gameObject());
}

// ---- result window ------------------------------------------------------------------------------------

void pf_Search_List_Guild_Ctr::BindParts() {
    OnClick(Child(gameObject(), "BG"), engine::kit::WhileAlive(this, &pf_Search_List_Guild_Ctr::ClickClose));
    BackOn("ClickClose", &pf_Search_List_Guild_Ctr::ClickClose);
}

void pf_Search_List_Guild_Ctr::Init_tmp_p_Guild_List() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    tmp_p_Guild_List.clear();
    tmp_Master_Unit_List.clear();
    // Both lists were cleared above, so without a reply the window comes up with no rows and shows
    // its empty label.
    if (!guild || !guild->data_p_guild_search_List)
        return;
    for (const p_guild& g : *guild->data_p_guild_search_List)
        if (g.guild_member_count < max_Member_Count)
            tmp_p_Guild_List.push_back(g);
    // Smallest guilds come first, and the stable sort keeps the reply's order among equals: counts
    // 5, 3, 5 become 3, then the two fives as they came.
    std::stable_sort(tmp_p_Guild_List.begin(), tmp_p_Guild_List.end(), [](const auto& a, const auto& b) {
        return a.guild_member_count < b.guild_member_count;
    });
    if (guild->data_p_guild_master_Main_Unit_List)
        tmp_Master_Unit_List = *guild->data_p_guild_master_Main_Unit_List;
    // Guilds the player has already applied to are dropped, so they cannot be requested again from
    // this list. Erasing keeps the sorted order.
    if (guild->data_p_guild_request_List)
        for (const p_guild_request& r : *guild->data_p_guild_request_List)
            std::erase_if(tmp_p_Guild_List,
                          [&](const p_guild& g) { return g.guild_uid == r.target_guild_uid; });
}

void pf_Search_List_Guild_Ctr::Init_Search_Guild_List() {
    GameObject* table = Child(gameObject(), "Search_List_Guild_Back_Spr/Search_List_Scroll_View/Table");
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Guild_List"));
    int made = 0;
    // A missing table or template ends the loop at once. Nothing is made then, and the empty label
    // shows just as for an empty list.
    for (size_t i = 0; table && shape && i < tmp_p_Guild_List.size(); ++i) {
        const p_guild& g = tmp_p_Guild_List[i];
        auto* ctr = MakeRow<pf_Guild_List_Ctr>(*shape, table, "Guild" + std::to_string(i));
        std::optional<p_unit> master;
        // Finds the unit belonging to the guild's master. If several match, the last one wins; if
        // none does, the row is given an empty optional.
        for (const p_unit& u : tmp_Master_Unit_List)
            if (u.player_uid == g.guild_master_uid)
                master = u;
        ctr->Init_PF_Guild_List(g, master);
        ++made;
    }
    Show(gameObject(), "Search_List_Guild_Back_Spr/Empty_Label", made == 0);
}

void pf_Search_List_Guild_Ctr::ClickClose(GameObject*) {
    BackOff("ClickClose");
    SoundManager::PlayEffect(922006);
    engine::Object::Destroy(gameObject());
}

// ---- guild row ----------------------------------------------------------------------------------------

void pf_Guild_List_Ctr::BindParts() {
    OnClick(gameObject(), engine::kit::WhileAlive(this, &pf_Guild_List_Ctr::ClickRow));
}

void pf_Guild_List_Ctr::Init_PF_Guild_List(const p_guild& g, std::optional<p_unit> masterUnit) {
    Parts();
    // The row keeps its own copy, so a later click does not depend on the window's list staying
    // unchanged.
    guild = g;
    master_Unit = std::move(masterUnit);
    ShowRowCard(gameObject(), "PF_UnitCard_S", master_Unit, CardSize::Small);
    SetLabel(gameObject(), "Guild_Name", g.guild_name);
    SetLabel(gameObject(), "Guild_Master_Name_Label", g.guild_master_name);
    // The search reply carries no rank, so every row shows the same open-ended one.
    SetLabel(gameObject(), "Guild_Ranking_Txt", "9999" + Text("COMMON_ABOVE"));
    SetLabel(gameObject(), "Guild_Member_Count_Txt",
             Text("PERSON_COUNT") + " " + std::to_string(g.guild_member_count) + Text("PERSON"));
    // The bracketed prefix is a colour code for the label. Any style other than 1 or 2 leaves the
    // template's text in place.
    if (g.guild_join_style == 1)
        SetLabel(gameObject(), "Guild_Join_Style_Spr/Label", "[6890d9]" + Text("GUILD_FREE_JOIN"));
    else if (g.guild_join_style == 2)
        SetLabel(gameObject(), "Guild_Join_Style_Spr/Label", "[d9c868]" + Text("GUILD_APPLICATION_JOIN"));
}

void pf_Guild_List_Ctr::ClickRow(GameObject*) {
    SoundManager::PlayEffect(922012);
    GuildScene_Manager* scene = GuildScene_Manager::Ins();
    GameObject* popup = scene ? scene->MakeWindow("PF_Guild_Info") : nullptr;
    // The false makes this the joinable form of the popup, whose button sends a request.
    if (auto* info = popup ? popup->GetComponent<pf_Guild_Info_Ctr>() : nullptr)
        info->Init_PF_Guild_Info_Ctr(guild, false);
}

// ---- guild information --------------------------------------------------------------------------------

namespace {
constexpr const char* kInfo = "Guild_Info_Back_Spr/";
}

void pf_Guild_Info_Ctr::BindParts() {
    OnClick(Child(gameObject(), std::string(kInfo) + "Guild_Info_Request_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Info_Ctr::ClickRequest));
    OnClick(Child(gameObject(), "BG"), engine::kit::WhileAlive(this, &pf_Guild_Info_Ctr::ClickClose));
    BackOn("ClickClose", &pf_Guild_Info_Ctr::ClickClose);
}

void pf_Guild_Info_Ctr::Init_PF_Guild_Info_Ctr(const p_guild& g, bool viewOnly) {
    Parts();
    guild = g;
    const std::string back = kInfo;
    SetLabel(gameObject(), back + "Guild_Name_Back_Panel/Guild_Name_Txt", g.guild_name);
    SetLabel(gameObject(), back + "Guild_Name_Back_Panel/Guild_Level", "Lv." + std::to_string(g.guild_level));
    SetLabel(gameObject(), back + "Guild_Master_Name_Back_Panel/Guild_Master_Name_Txt", g.guild_master_name);
    // The number becomes part of the text key, so 2 gives "GUILD_CONCEPT2". Outside 1 to 3 no key
    // is built and the label stays as it is.
    if (g.guild_concept >= 1 && g.guild_concept <= 3)
        SetLabel(gameObject(), back + "Guild_Concept_Back_Panel/id_panel/Txt",
                 Text("GUILD_CONCEPT" + std::to_string(g.guild_concept)));
    SetLabel(gameObject(), back + "Guild_Ranking_People/People_Txt",
             std::to_string(g.guild_member_count) + Text("PERSON"));
    SetLabel(gameObject(), back + "Guild_Comment_Back_Panel/TxtBG/Label", g.guild_comment);
    if (g.guild_join_style == 1 || g.guild_join_style == 2)
        SetLabel(gameObject(), back + "Guild_Info_Request_Button/Label",
                 Text(g.guild_join_style == 1 ? "GUILD_JOIN" : "GUILD_JOIN_APPLICATION"));
    // Runs after the join-style text has been set, so "COMMON_OK" is the label that remains, and
    // the button is bound to closing the popup.
    if (viewOnly) {
        SetLabel(gameObject(), back + "Guild_Info_Request_Button/Label", Text("COMMON_OK"));
        OnClick(Child(gameObject(), back + "Guild_Info_Request_Button"),
                engine::kit::WhileAlive(this, &pf_Guild_Info_Ctr::ClickClose));
    }
}

void pf_Guild_Info_Ctr::ClickRequest(GameObject* clicked) {
    ClickEffect(this, clicked);
    // One request on its way at a time.
    if (sending_)
        return;
    sending_ = true;
    StartCoroutine(RequestRoutine());
}

engine::Routine pf_Guild_Info_Ctr::RequestRoutine() {
    // The popup may be closed while the server is answering; this reference shows afterwards
    // whether it still exists.
    engine::Ref<pf_Guild_Info_Ctr> self(this);
    // This local hides the member of the same name, so the guild being requested is written
    // this->guild below.
    GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        co_return;
    Wait(true);
    // Starts as a failure, so a call that ends without running the callback is not taken for
    // success. The separate heard flag tells that case from a failure that was reported.
    int code = GuildDataManager::kCallFailed;
    bool heard = false;
    // The callback writes to this coroutine's locals by reference, which stay alive because the
    // call is awaited.
    co_await guild->Request_p_guild(this->guild.guild_uid, [&code, &heard](int c) {
        code = c;
        heard = true;
        switch (c) {
            // Success says nothing yet: whether the player joined or only applied is known after
            // the refresh below.
            case 1:
                break;
            case -1:
                Message(Text("ALREADY_REQUEST_GUILD"));
                break;
            case -2:
                Message(Text("POPUP_GUILD_CLOSE"));
                break;
            case -4:
                Message(Text("POPUP_ALREADY_GUILD_MEMBER"));
                break;
            case -5:
                Message(Text("POPUP_GUILD_WITHDRAWAL_24_NOT_AGAIN"));
                break;
            case -6:
                Message(Text("GUILD_MEMBER_MAX_CANT_JOIN"));
                break;
            case GuildDataManager::kCallFailed:
                break;  // the road told the player
            default:
                Message(Text("GUILD_JOIN_REQUEST_REFUSED"));
                break;
        }
    });
    // Only an accepted request reloads the guild data. The membership test below relies on it to
    // see a join that took effect at once.
    if (code == 1)
        co_await guild->GetGuildData();
    // Ended before the liveness test, so the early return cannot leave the wait state on.
    Wait(false);
    if (!self)
        co_return;
    // After an accepted request, a filled member list means the player is in the guild already,
    // while an empty one means the application still awaits an answer.
    const bool joined = guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty();
    if (!heard) {
        // A refused request time: its own popup restarts the client.
    } else if (!guild->Get_Request_Bool()) {
        DestroyNamed("pf_Search_List_Guild(Clone)", "ClickClose");
    } else if (!joined) {
        // The player has applied but is not a member, so the search windows stay open for other
        // guilds.
        Message(this->guild.guild_name + Text("GUILD_JOIN_REQUEST_TXT"));
    } else {
        if (auto& connect = GuildChatHooks::Ins().guildConnect)
            connect(true);
        // Init_Guild_Page reads the refreshed member list and swaps the non-member view for the
        // guild page.
        if (GuildScene_Manager* scene = GuildScene_Manager::Ins(); scene && scene->guild_Page_Ctr)
            scene->guild_Page_Ctr->Init_Guild_Page();
        // Both search windows serve players without a guild, so the result list and the menu under
        // it are closed together.
        DestroyNamed("pf_Search_List_Guild(Clone)", "ClickClose");
        DestroyNamed("pf_Search_Menu_Guild(Clone)", "ClickClose");
    }
    // Reached after refusals as well as successes, so the popup closes whatever the answer was and
    // another attempt starts from a new one.
    BackOff("ClickClose");
    engine::Object::Destroy(gameObject());
}

void pf_Guild_Info_Ctr::ClickClose(GameObject*) {
    BackOff("ClickClose");
    SoundManager::PlayEffect(922006);
    engine::Object::Destroy(gameObject());
}
