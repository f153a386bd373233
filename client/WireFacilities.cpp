// The facilities in the composition root: the incubation scene's classes, the lobby's supply page,
// small supply buttons, completion window and shelter page, the unit picker's supply mode, the
// expedition list handed to the supply manager.
#include <utility>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "features/facilities/FacilityClasses.h"
#include "features/facilities/shelter/ShelterCtr.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "features/facilities/supply/pf_Complete_Window_Ctr.h"
#include "features/facilities/supply/pf_Detail_Window_Ctr.h"
#include "features/facilities/supply/pf_Small_Supply_Button_Ctr.h"
#include "units/cardinven/CardInvenServices.h"

namespace client {
namespace {

using engine::GameObject;

// The lobby's object at `path` under its centre anchor with the component, made on first use; the
// object is filled from `entry`'s template the first time.
template <class T>
T* LobbyPage(const char* path, const char* entry) {
    csLoadMainPage* lobby = csLoadMainPage::Ins();
    GameObject* holder =
        lobby && lobby->anchorCenter() ? engine::kit::Child(lobby->anchorCenter(), path) : nullptr;
    if (!holder)
        return nullptr;
    // Inactive objects are searched too, so a closed page is found again and not built a second
    // time.
    if (T* held = holder->GetComponentInChildren<T>(true))
        return held;
    PrefabManager* prefabs = PrefabManager::Ins();
    // An empty entry name means no template: the component then goes on the holder itself.
    PrefabRef* tpl = prefabs && *entry ? prefabs->Entry(entry) : nullptr;
    // Loads into the prefab manager's own slot, so the next user of this entry finds the template
    // there.
    if (tpl && !*tpl)
        *tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    // Stays the holder unless a template is instantiated, so a template that fails to load still
    // yields a page component, on a bare object.
    GameObject* page = holder;
    if (tpl && *tpl) {
        page = engine::Instantiate(**tpl, holder->transform(), engine::Vector3::zero, engine::Vector3::one);
        page->SetActive(true);
    }
    return page->AddComponent<T>();
}

Supply_Page_Ctr* LobbySupplyPage() {
    Supply_Page_Ctr* page = LobbyPage<Supply_Page_Ctr>("Supply_Page", "PF_Supply_Page");
    if (page) {
        // A page made from the template sits below its holder, and it stays invisible while that
        // holder is inactive, even if active itself.
        if (GameObject* holder =
                page->transform()->parent() ? page->transform()->parent()->gameObject() : nullptr)
            holder->SetActive(true);
    }
    return page;
}

pf_Complete_Window_Ctr* LobbyCompleteWindow() {
    csLoadMainPage* lobby = csLoadMainPage::Ins();
    GameObject* center = lobby ? lobby->anchorCenter() : nullptr;
    if (!center)
        return nullptr;
    // Searched under the whole centre anchor, inactive objects included, so the small buttons, the
    // collect-all service and the supply page share one window.
    if (auto* held = center->GetComponentInChildren<pf_Complete_Window_Ctr>(true))
        return held;
    PrefabManager* prefabs = PrefabManager::Ins();
    // The template is loaded on first need and kept in the manager; if it is still empty
    // afterwards, callers get nullptr.
    if (prefabs && !prefabs->PF_Complete_Window)
        prefabs->PF_Complete_Window =
            PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Complete_Window"));
    if (!prefabs || !prefabs->PF_Complete_Window)
        return nullptr;
    GameObject* made = engine::Instantiate(*prefabs->PF_Complete_Window, center->transform(),
                                           engine::Vector3::zero, engine::Vector3::one);
    auto* window = made->AddComponent<pf_Complete_Window_Ctr>();
    // Asks for the lobby again at closing time, as the one that opened the window may have been
    // replaced.
    window->onClosed = [] {
        if (csLoadMainPage* now = csLoadMainPage::Ins())
            now->InitSmallSupplyTable();
    };
    return window;
}

// False means there was no lobby, centre anchor or holder to put the page on. The tab is chosen
// before InitPageState runs.
bool OpenLobbySupplyPage(SupplyTab tab) {
    Supply_Page_Ctr* page = LobbySupplyPage();
    if (!page)
        return false;
    page->BackButtonRegisterAndTitle();
    page->SetTab(tab, false);
    page->InitPageState();
    // A missing completion window does not fail the opening: the page keeps the window it had and
    // the result is still true.
    if (pf_Complete_Window_Ctr* window = LobbyCompleteWindow())
        page->completeWindow = window;
    return true;
}

// Null when no supply page is current or its detail window is gone. The picker hooks below ask
// again on every call, so they follow whichever window is open then.
pf_Detail_Window_Ctr* OpenDetailWindow() {
    Supply_Page_Ctr* page = Supply_Page_Ctr::Current();
    return page ? page->pf_Detail_Window_Ctr_.get() : nullptr;
}

void AttachSupply(lobby::LobbyServices& services) {
    services.openSupplyPage = [] { return OpenLobbySupplyPage(SupplyTab::Near); };
    services.supplyDoneWaiting = [] {
        SupplyDataManager* supply = SupplyDataManager::Ins();
        return supply && !supply->data_p_supplyDoneList.empty();
    };
    services.completeSupplyAll = [] {
        if (pf_Complete_Window_Ctr* window = LobbyCompleteWindow())
            window->Complete_Supply_All();
    };
    // Can be called again for the same button: the component is reused, and its hooks, row and
    // timer are set anew. An unknown supply id leaves the button untouched.
    services.initSmallSupplyButton = [](GameObject* button, int supplyId) {
        InitGameManager* master = InitGameManager::Ins();
        if (!button || !master)
            return;
        const r_supply* row = master->SupplyRow(supplyId);
        if (!row)
            return;
        auto* ctr = button->GetComponent<pf_Small_Supply_Button_Ctr>();
        if (!ctr)
            ctr = button->AddComponent<pf_Small_Supply_Button_Ctr>();
        // Both hooks are set before the button is initialised and its timer started, so neither
        // step can run without them.
        ctr->openSupplyPage = [](int timeType) {
            csLoadMainPage* lobby = csLoadMainPage::Ins();
            if (!lobby)
                return;
            // The lobby's click handler goes first, because the tab is set on the page that is
            // current after it. timeType is cast unchecked, so its numbers must stay in step with
            // SupplyTab.
            lobby->ClickSupply(nullptr);
            if (Supply_Page_Ctr* page = Supply_Page_Ctr::Current())
                page->SetTab(static_cast<SupplyTab>(timeType), true);
        };
        ctr->collect = [](const p_supplyinfo& done) {
            if (pf_Complete_Window_Ctr* window = LobbyCompleteWindow())
                window->Complete_Supply(done);
        };
        ctr->Init_Small_Supply_Button(*row);
        ctr->StartTimer();
    };
    services.openShelter = [] {
        // The empty entry skips the template, so the ShelterCtr sits directly on the lobby's
        // "Shelter_Page" object.
        ShelterCtr* shelter = LobbyPage<ShelterCtr>("Shelter_Page", "");
        if (!shelter)
            return false;
        shelter->OpenShelter();
        return true;
    };

    // The unit picker's supply mode serves the detail window that is open.
    CardInvenServices& picker = CardInvenServices::Ins();
    // Without an open detail window the list is empty, which the picker sees as nothing chosen.
    picker.supplyChosenUids = [] {
        std::vector<int> uids;
        if (pf_Detail_Window_Ctr* window = OpenDetailWindow())
            for (const p_unit& unit : window->GetSupply_Unit_List())
                uids.push_back(unit.unit_uid);
        return uids;
    };
    picker.supplyInspect = [](const p_unit& unit, GameObject* tapped) {
        if (pf_Detail_Window_Ctr* window = OpenDetailWindow())
            window->InspectionSetSupply_Unit_List(unit, tapped);
    };
    picker.supplyToggle = [](const p_unit& unit) {
        if (pf_Detail_Window_Ctr* window = OpenDetailWindow())
            window->SetSupply_Unit_List(unit);
    };
    picker.supplyStart = [] {
        if (pf_Detail_Window_Ctr* window = OpenDetailWindow()) {
            window->Update_Unit_Slot();
            window->OnOff_Start_Button();
        }
    };
    // Needs no open window, unlike the hooks above.
    picker.supplyingUnitUids = [] { return supply::SupplyingUnitUids(); };

    // Every reply that carries the expedition list also rebuilds the finished ones.
    if (UserDataManager* users = UserDataManager::Ins()) {
        // Installed only if the user data manager already exists when StartFacilities runs; the
        // supply manager, in contrast, is looked up at each handoff.
        users->handoff["p_supplyinfo"] = [](const rows::RowList& list) {
            if (SupplyDataManager* supply = SupplyDataManager::Ins())
                supply->Set_data_p_Supplyinfo_List(list);
        };
    }
}

}  // namespace

void StartFacilities() {
    // The incubation scene's page and the facilities' widgets are named by the scene and templates.
    static bool registered = false;
    // std::exchange returns the old value: false on the first call, which registers the classes,
    // and true on later ones, which skip it. The services are attached on every call, replacing
    // the earlier hooks with equal ones.
    if (!std::exchange(registered, true))
        RegisterFacilityClasses();
    lobby::LobbyServices& services = lobby::Services();
    AttachSupply(services);
}

}  // namespace client
