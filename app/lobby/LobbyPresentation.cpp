// The two timed presentations of the lobby: the banner rotation, every 3 seconds of real time, and
// the entrance of the main buttons after the top bar has slid in.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;

}  // namespace

// Builds one tab per banner id, then loops without an exit of its own; only an empty id list ends
// the routine from inside. The position is kept in the members bannerIndex and bannerIds, not in
// locals.
engine::Routine csLoadMainPage::CoBannerRoll() {
    bannerIndex = 0;
    int lastIndex = 0;
    const auto& hook = lobby::Services().bannerEventIds;
    bannerIds = hook ? hook() : std::vector<int>{};
    GameObject* banner = Center("TAP/buttonBanner");
    GameObject* table = engine::kit::Child(banner, "Table");
    GameObject* tabTemplate = engine::kit::Child(table, "Sprite");
    std::vector<engine::UISprite*> tabs;
    if (table) {
        for (size_t i = 0; i < bannerIds.size(); ++i) {
            GameObject* tab = nullptr;
            // Existing children are used first and clones fill the rest. With 1 child and 3 ids,
            // tab 0 is reused; each clone then raises childCount by one, so i = 1 and i = 2 both
            // find no child and are cloned.
            if (static_cast<int>(i) < table->transform()->childCount()) {
                tab = table->transform()->GetChild(static_cast<int>(i))->gameObject();
            } else if (tabTemplate) {
                tab = engine::Instantiate(tabTemplate, table->transform());
            }
            // A tab that cannot be had is skipped, so tabs may end up shorter than bannerIds; the
            // loop below checks its size for that reason.
            if (!tab)
                continue;
            tab->transform()->SetLocalPosition({0, 0, 0});
            tab->transform()->SetLocalScale({1, 1, 1});
            tab->SetActive(true);
            tabs.push_back(engine::kit::Widget<engine::UISprite>(tab, ""));
        }
        // Surplus tabs from a longer earlier list are hidden, not destroyed, and can be reused.
        // With 5 children and 3 ids, children 3 and 4 go dark.
        for (int i = static_cast<int>(bannerIds.size()); i < table->transform()->childCount(); ++i) {
            table->transform()->GetChild(i)->gameObject()->SetActive(false);
        }
        if (auto* layout = table->GetComponent<engine::UITable>())
            layout->Reposition();
    }
    if (!bannerIds.empty()) {
        lastIndex = static_cast<int>(bannerIds.size()) - 1;
        engine::Debug::LogDebug("csLoadMainPage: " + std::to_string(bannerIds.size()) + " lobby banners");
    }
    // This must leave before the loop, which reads bannerIds[bannerIndex] without a check.
    if (bannerIds.empty()) {
        if (table)
            table->SetActive(false);
        co_return;
    }
    if (table)
        table->SetActive(true);
    engine::WaitForSecondsRealtime pace{3.0f};
    for (;;) {
        if (SceneManager* scenes = SceneManager::Ins()) {
            scenes->LoadMainLobbySprite(bannerIds[bannerIndex],
                                        engine::kit::Widget<engine::UISprite>(banner, ""), false);
        }
        // All tabs are reset before the current one is lit, so the previous index need not be
        // remembered.
        for (engine::UISprite* tab : tabs) {
            if (tab)
                tab->SetSpriteName("banner_tab_b");
        }
        if (bannerIndex < static_cast<int>(tabs.size()) && tabs[bannerIndex])
            tabs[bannerIndex]->SetSpriteName("banner_tab");
        co_await pace;
        // With 3 banners lastIndex is 2, and the index runs 0, 1, 2, 0.
        if (++bannerIndex > lastIndex)
            bannerIndex = 0;
    }
}

// Staggers the entrance: the top bar starts after 0.1 s, dungeon and PvP at about 0.3 s, the other
// two main buttons and the banner at about 0.4 s. Each tween takes 0.5 s, so all is in place after
// roughly 0.9 s.
engine::Routine csLoadMainPage::CoMainButtonAppear() {
    const char* kButtons[] = {"MainBtns/buttonCamaign", "MainBtns/buttonExploration", "MainBtns/buttonPvP",
                              "MainBtns/buttonDungeon", "TAP/buttonBanner"};
    // Made transparent before the first wait, so the buttons are not seen at full strength ahead
    // of their entrance.
    for (const char* path : kButtons) {
        if (engine::UISprite* sprite = engine::kit::Widget<engine::UISprite>(Center(path), ""))
            sprite->SetAlpha(0.0f);
    }
    co_await engine::WaitForSeconds{0.1f};
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->AppearEffect();
    co_await engine::WaitForSeconds{0.2f};
    auto comeIn = [](GameObject* button) {
        if (!button)
            return;
        if (engine::UISprite* sprite = engine::kit::Widget<engine::UISprite>(button, ""))
            engine::DOFade(sprite, 1.0f, 0.5f);
        // The resting place is read before the button is shifted, because it is the target of the
        // move. A button at x = 200 jumps to 300 and slides back to 200.
        const engine::Vector3 place = button->transform()->localPosition();
        button->transform()->SetLocalPosition({place.x + 100, place.y, place.z});
        engine::DOLocalMove(button->transform(), place, 0.5f)->SetEase(engine::Ease::OutSine);
    };
    comeIn(Center("MainBtns/buttonDungeon"));
    comeIn(Center("MainBtns/buttonPvP"));
    co_await engine::WaitForSeconds{0.1f};
    comeIn(Center("MainBtns/buttonCamaign"));
    comeIn(Center("MainBtns/buttonExploration"));
    // The banner only fades in; it is not shifted like the main buttons.
    if (engine::UISprite* banner = engine::kit::Widget<engine::UISprite>(Center("TAP/buttonBanner"), ""))
        engine::DOFade(banner, 1.0f, 0.5f);
}
