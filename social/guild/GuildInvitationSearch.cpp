/*
 * Runs the player search window and the panel of players it found. A press on the search button
 * drops the old results, tests the input and starts SearchPlayers, which awaits the server and, on
 * success, makes the result panel beside the window. The panel is handed nothing: it fills itself
 * from guild_search::LastFound, so it has to be made after the search has ended. The window keeps
 * a reference to the panel and closes it on a new search, a change of kind and its own closing.
 */
#include "social/guild/GuildInvitationSearch.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIInput.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildPlayerSearch.h"
#include "social/guild/GuildRequestPage.h"
#include "social/guild/GuildUi.h"

using engine::GameObject;
using guild_rules::SearchKind;
using namespace guild_ui;

namespace {

const guild_search::Widgets& Widgets() {
    static const guild_search::Widgets widgets{"Search_Nickname_Button", "Search_ID_Button", "Search_Input",
                                               "Non_List_Spr"};
    return widgets;
}

// Both the filling and the laying out of the rows look the table up by this path, so they work on
// the same object.
constexpr const char* kResultTable = "Guild_Invitation_Search_List_Scroll_View/Table";

}  // namespace

// ---- search panel -------------------------------------------------------------------------------------

void pf_Guild_Invitation_Search_Ctr::BindParts() {
    GameObject* root = gameObject();
    OnClick(Child(root, "Back_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Search_Ctr::ClosePanel));
    OnClick(Child(root, "Search_Nickname_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Search_Ctr::OnNicknameKindClick));
    OnClick(Child(root, "Search_ID_Button"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Search_Ctr::OnIdKindClick));
    OnClick(Child(root, "Search_Btn_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Search_Ctr::OnSearchButtonClick));
    // A label already set on the input is kept; the child is looked up only when there is none.
    if (auto* input = engine::kit::Widget<engine::UIInput>(root, "Search_Input"); input && !input->label)
        input->label = Child(root, "Search_Input/Label");
    BackOn("ClosePanel", &pf_Guild_Invitation_Search_Ctr::ClosePanel);
    guild_search::ShowKind(root, Widgets(), searchKind);
}

void pf_Guild_Invitation_Search_Ctr::OnNicknameKindClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    // The input is reset before the test for the same kind, so pressing the kind already chosen
    // still resets the text but leaves the results open.
    guild_search::ResetInput(gameObject(), Widgets(), SearchKind::NickName);
    if (searchKind == SearchKind::NickName)
        return;
    searchKind = SearchKind::NickName;
    CloseResults();
    guild_search::ShowKind(gameObject(), Widgets(), searchKind);
}

void pf_Guild_Invitation_Search_Ctr::OnIdKindClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    guild_search::ResetInput(gameObject(), Widgets(), SearchKind::ID);
    if (searchKind == SearchKind::ID)
        return;
    searchKind = SearchKind::ID;
    // The open results were found under the other kind, so they go with it.
    CloseResults();
    guild_search::ShowKind(gameObject(), Widgets(), searchKind);
}

void pf_Guild_Invitation_Search_Ctr::OnSearchButtonClick(GameObject* clicked) {
    ClickEffect(this, clicked);
    // One search at a time: the flag is set just before the routine starts and cleared at its end.
    if (searching_)
        return;
    // Earlier results go even when this input is refused.
    CloseResults();
    const std::string text = guild_search::InputText(gameObject(), Widgets());
    // The test returns the key of a text row, or an empty string when the input may be sent.
    if (const std::string error = guild_rules::SearchInputError(searchKind, text); !error.empty()) {
        Message(Text(error));
        return;
    }
    searching_ = true;
    StartCoroutine(SearchPlayers(text));
}

// The text is taken by value because the routine outlives the click handler that passes it. The
// window may be destroyed during the await, so self is tested before any member is touched
// afterwards.
engine::Routine pf_Guild_Invitation_Search_Ctr::SearchPlayers(std::string text) {
    engine::Ref<pf_Guild_Invitation_Search_Ctr> self(this);
    Wait(true);
    engine::Routine search = guild_search::Search(searchKind, std::move(text));
    co_await std::move(search);
    // The call has shown why when it found nobody or was refused.
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (self && guild && guild->Get_InvitationSearch_Bool()) {
        PrefabRef shape = PrefabManager::LoadTemplate(pf_Guild_Invitation_Search_List_Ctr::kTemplate);
        // The panel becomes a sibling of this window, not a child, so destroying the window would
        // not take it along; ClosePanel closes it explicitly.
        engine::Transform* parent = transform()->parent();
        if (GameObject* panel =
                shape ? engine::Instantiate(*shape, parent, engine::Vector3::zero, engine::Vector3::one)
                      : nullptr) {
            results_ = panel;
            if (auto* list = panel->GetComponent<pf_Guild_Invitation_Search_List_Ctr>())
                list->Init_pf_Guild_Invitation_Search_List();
        }
    }
    // Outside the test of self, so the wait that began above ends even when the window has gone.
    Wait(false);
    if (self)
        searching_ = false;
}

void pf_Guild_Invitation_Search_Ctr::CloseResults() {
    // Closing goes through the panel's own ClosePanel, which also takes off its back handler;
    // destroying the object here would skip that.
    if (GameObject* panel = results_.get())
        if (auto* list = panel->GetComponent<pf_Guild_Invitation_Search_List_Ctr>())
            list->ClosePanel(nullptr);
    results_ = nullptr;
}

void pf_Guild_Invitation_Search_Ctr::ClosePanel(GameObject*) {
    SoundManager::PlayEffect(922006);
    CloseResults();
    // The name must match the one given to BackOn in BindParts.
    BackOff("ClosePanel");
    engine::Object::Destroy(gameObject());
}

// ---- result panel -------------------------------------------------------------------------------------

void pf_Guild_Invitation_Search_List_Ctr::BindParts() {
    OnClick(Child(gameObject(), "Back_Button_Spr"),
            engine::kit::WhileAlive(this, &pf_Guild_Invitation_Search_List_Ctr::ClosePanel));
    BackOn("ClosePanel", &pf_Guild_Invitation_Search_List_Ctr::ClosePanel);
}

void pf_Guild_Invitation_Search_List_Ctr::Init_pf_Guild_Invitation_Search_List() {
    Parts();
    guild_search::Found found = guild_search::LastFound();
    // The rows are made before the lists are moved out of found; after the moves there would be
    // nothing to make them from. The callback lays the table out again when a row asks for it.
    guild_search::MakeCandidateRows(
        Child(gameObject(), kResultTable), found,
        engine::kit::WhileAlive(this, [](pf_Guild_Invitation_Search_List_Ctr* list) {
            list->Invitation_Search_List_SortTable();
        }));
    searchResults = std::move(found.results);
    searchUnits = std::move(found.units);
    SetLabel(gameObject(), "Non_List_Spr/Label", Text("EMPTY_GUILD_SEARCH_USER_POPUP_TXT"));
    // Reads the member list, which holds the results by now; found.results has been moved from.
    Show(gameObject(), "Non_List_Spr", searchResults.empty());
    Invitation_Search_List_SortTable();
}

void pf_Guild_Invitation_Search_List_Ctr::Invitation_Search_List_SortTable() {
    guild_search::LayOut(Child(gameObject(), kResultTable));
}

void pf_Guild_Invitation_Search_List_Ctr::ClosePanel(GameObject*) {
    BackOff("ClosePanel");
    engine::Object::Destroy(gameObject());
}
