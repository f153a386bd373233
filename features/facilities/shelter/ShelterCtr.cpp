/*
 * Runs the shelter page: four tabs over one junk market screen, which is built on the first
 * opening and reused afterwards. Opening the page and pressing a tab both start ShowSection, which
 * waits for a junk market fetch before handing the tab's index to that screen. From opening until
 * the fetch ends the page is fully transparent. The back button and a failed first fetch leave
 * through the same Close.
 */
#include "features/facilities/shelter/ShelterCtr.h"

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "features/facilities/shelter/JunkmarketCtr.h"
#include "world/story/ShelterDataManager.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {
constexpr const char* kBackName = "ShelterPage";
}

// Runs at each opening, so the tabs always start at the first one. The press handler sits on
// Sprite_b, the sprite of an unselected tab.
void ShelterCtr::FindWidgets() {
    for (int i = 0; i < 4; ++i) {
        GameObject* tab = Child(gameObject(), "Tab/" + std::to_string(i));
        Show(tab, "Sprite", i == 0);
        Show(tab, "Sprite_b", i != 0);
        if (GameObject* target = Child(tab, "Sprite_b")) {
            engine::UIEventListener::Get(target)->onClick =
                WhileAlive(this, [i](ShelterCtr* me, GameObject*) { me->ClickTab(i); });
        }
    }
    selectedTab = 0;
    // The tabs are reset above each time, but the screen and the panel below are made just once.
    if (junkmarket)
        return;
    PrefabManager* prefabs = PrefabManager::Ins();
    // The loaded template stays in PrefabManager, so it is loaded only while none is held there.
    // Without one, an empty object takes its place and gets its JunkmarketCtr below.
    if (prefabs && !prefabs->Junkmarket_Page)
        prefabs->Junkmarket_Page = PrefabManager::LoadTemplate(PrefabManager::PathOf("Junkmarket_Page"));
    GameObject* page = prefabs && prefabs->Junkmarket_Page
                           ? engine::Instantiate(*prefabs->Junkmarket_Page, transform())
                           : GameObject::Create("Junkmarket_Page", transform());
    page->transform()->SetLocalScale({1, 1, 1});
    page->transform()->SetLocalPosition({0, 0, 0});
    auto* ctr = page->GetComponent<JunkmarketCtr>();
    junkmarket = ctr ? ctr : page->AddComponent<JunkmarketCtr>();
    // OpenShelter and ShowSection hide and reveal the page through this panel's alpha.
    if (!GetComponent<engine::UIPanel>())
        gameObject()->AddComponent<engine::UIPanel>();
}

void ShelterCtr::OpenShelter() {
    FindWidgets();
    BackOn(kBackName, [](ShelterCtr* me, GameObject* g) { me->Close(g); });
    // FindWidgets must have run first, as it adds this panel. ShowSection sets the alpha back to
    // 1.
    if (auto* panel = GetComponent<engine::UIPanel>())
        panel->SetAlpha(0);
    gameObject()->SetActive(true);
    StartCoroutine(ShowSection(0));
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(921007));
}

// The index counts from 0 while categories count from 1: index 2 reaches ReturnMain(2), which
// shows category 3, GUILD.
void ShelterCtr::ClickTab(int index) {
    for (int i = 0; i < 4; ++i) {
        GameObject* tab = Child(gameObject(), "Tab/" + std::to_string(i));
        Show(tab, "Sprite", i == index);
        Show(tab, "Sprite_b", i != index);
    }
    selectedTab = index;
    StartCoroutine(ShowSection(index));
}

engine::Routine ShelterCtr::ShowSection(int index) {
    if (junkmarket)
        junkmarket->UnitHide();
    // The page may be destroyed during the fetch, so this reference is checked before any member
    // is touched again.
    engine::Ref<ShelterCtr> self(this);
    if (ShelterDataManager* shelter = ShelterDataManager::Ins()) {
        // Named first: a temporary holding a handle must not sit in the co_await expression.
        engine::Routine fetch =
            shelter->Get_p_junkmarket(WhileAlive(this, [](ShelterCtr* me, int) { me->waiting = false; }));
        co_await std::move(fetch);
    }
    if (!self)
        co_return;
    // The first fetch of the page's life went unanswered (lost, or a reply that could not be read):
    // there is no market to show, and the player has been told the server could not be reached. The
    // page closes rather than stay open and transparent.
    if (waiting) {
        // This applies until a first reply has arrived. Later on waiting stays false, so a fetch
        // that fails then still goes on to show the section. With no ShelterDataManager at first
        // opening, nothing clears waiting and the page closes too.
        Close(nullptr);
        co_return;
    }
    if (auto* panel = GetComponent<engine::UIPanel>())
        panel->SetAlpha(1);
    if (junkmarket)
        junkmarket->ReturnMain(index);
    if (ShelterDataManager* shelter = ShelterDataManager::Ins(); shelter && shelter->isNewCheck_Market)
        shelter->ClearMarketBadge();
}

void ShelterCtr::Close(GameObject*) {
    BackOff(kBackName);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Off_BackButton();
    // The sound manager runs the routine, not this page, which is switched off just below.
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlayBGM(921002));
    gameObject()->SetActive(false);
    // Back in the lobby the shelter button's badge goes: the market has been seen.
    if (csLoadMainPage* lobby = csLoadMainPage::Ins())
        lobby->CheckShelter();
}
