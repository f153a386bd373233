/*
 * Lists the products of the chosen tab in a fixed pool of entries that are reused while scrolling.
 * A tab click, a reopening or a refresh leads to FilterProducts, which rebuilds productList from
 * the scene's table and hands it to ShowList. ShowList fills the pool and starts a scroll routine
 * that moves entries and calls SetSlotData for rows coming into view. The pool must exist before
 * the list can show anything, so InitSetting makes it first.
 */
#include "social/myroom/windows/MyRoomShopManager.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/ProductionCtr.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kThemeType = 5;
// BackOn and BackOff must use the same name, or the back entry would outlive the window.
constexpr const char* kBackName = "MyRoomShop";

}  // namespace

// Products with no purchases left are dropped on every tab. Tab 0 takes every other type except
// themes and ignores `bottom`; the remaining tabs leave the choice to ListedUnderTab.
bool MyRoomShopManager::Listed(const r_myroom_product& row, int top, int bottom) {
    if (row.buy_count < 1)
        return false;
    return top == 0 ? row.product_type != kThemeType : ListedUnderTab(row, top, bottom);
}

void MyRoomShopManager::Awake() {
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    engine::Ref<MyRoomShopManager> me = this;
    for (int i = 0; i < kTopTabs; ++i)
        Part<engine::UISprite>(self, "TopTab/Tab" + std::to_string(i));
    BuildTabs(
        self, kTopTabs,
        [me](int i) {
            if (MyRoomShopManager* m = me.get())
                m->OnClickTopTab(i);
        },
        [me](int i) {
            if (MyRoomShopManager* m = me.get())
                m->OnClickBottomTab(i);
        });
    // The list's clip: a scroll view moves inside its panel, and drags nothing without one.
    Part<engine::UIPanel>(self, "Scroll View");
    scrollView = Part<engine::UIScrollView>(self, "Scroll View");
    scrollView->movement = engine::UIScrollView::Movement::Vertical;
    grid = Part<engine::UIGrid>(self, "Scroll View/Grid");
    grid->maxPerLine = 2;
    grid->cellHeight = 470.0f;
    nonTxt = Made(self, "nonTxt");
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "CloseBtn")->onClick, [me](engine::GameObject*) {
        if (MyRoomShopManager* m = me.get())
            m->CloseWindow();
    });
    transform()->SetPosition(engine::Vector3::zero);
    selectedTopTab->SetActive(false);
    self->SetActive(false);
}

void MyRoomShopManager::InitshopListObj() {
    // A filled pool makes a second call harmless, so InitSetting can call this at each opening.
    if (!itemPool.empty())
        return;
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject* entry = myroom_parts::FromTemplate("PF_MyRoom_Shop_List", grid->transform(),
                                                               "PF_MyRoom_Shop_List(Clone)");
        ProductionCtr* ctr = entry->AddComponent<ProductionCtr>();
        ctr->myRoomShopObject = gameObject();
        // An entry fills its cell, and a finger on it drags the list, as on the list's own background.
        entry->AddComponent<engine::UIWidget>()->SetDimensions(static_cast<int>(grid->cellWidth),
                                                               static_cast<int>(grid->cellHeight));
        entry->AddComponent<engine::UIDragScrollView>();
        itemPool.push_back(ctr);
    }
    selectedTop = 0;
    // Fills the new entries at once. If the window is still hidden, ShowList stops before starting
    // the scroll routine, and a later filter has to start it.
    FilterProducts();
    ShowBottomRow(0);
}

void MyRoomShopManager::RegisterBack() {
    BackOn(kBackName, &MyRoomShopManager::CloseWindow);
}

void MyRoomShopManager::InitSetting() {
    InitshopListObj();
    // Silences only the top tab's sound, and is switched back on once tab 0 has been chosen.
    tabSound = false;
    selectedTop = 1;  // so that tab 0 is not taken for a repeat
    bottomTabObj->SetActive(false);
    RegisterBack();
    OnClickTopTab(0);
    tabSound = true;
}

// Activated before filtering, because ShowList starts the scroll routine only in an active window.
// The selected tabs are left as they were.
void MyRoomShopManager::init() {
    gameObject()->SetActive(true);
    FilterProducts();
    RegisterBack();
}

void MyRoomShopManager::Refresh() {
    FilterProducts();
}

void MyRoomShopManager::OnClickTopTab(int tab) {
    // A repeated click returns before any sound or filtering, so code that wants a tab rebuilt
    // must change selectedTop first.
    if (tab == selectedTop || tab < 0 || tab >= kTopTabs)
        return;
    TestManager* scene = TestManager::instance();
    if (tabSound && scene)
        scene->PlayBtnSound();
    MarkTop(tab);
    selectedTop = tab;
    for (int i = 0; i < kTopTabs; ++i) {
        engine::UILabel* label = topTxt[static_cast<size_t>(i)];
        label->SetColor(i == tab ? selectedTabColor : normalTabColor);
        label->effectStyle = i == tab ? engine::UILabel::Effect::Outline8 : engine::UILabel::Effect::None;
        if (auto* sprite = topTab[static_cast<size_t>(i)]->GetComponent<engine::UISprite>()) {
            sprite->SetSpriteName(i == tab ? "myroom_tab" : "myroom_tab_b");
        }
    }
    panelTopOffset = tab < 2 ? -310 : -390;
    // Set before filtering, since ShowList passes the cell height on to the scroll routine. Tab 1
    // uses taller cells.
    grid->cellHeight = tab == 1 ? 560.0f : 470.0f;
    bottomTabObj->SetActive(tab >= 2);
    if (tab != 0) {
        // The sub-tab row starts again at its first tab.
        selectedBottom = -1;
        OnClickBottomTab(0);
    }
    ShowBottomRow(tab);
    FilterProducts();
}

void MyRoomShopManager::OnClickBottomTab(int tab) {
    if (tab == selectedBottom || tab < 0 || tab >= kBottomTabs)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    MarkBottom(tab);
    FilterProducts();
}

void MyRoomShopManager::FilterProducts() {
    // Without a scene the list stays empty and the notice is shown.
    productList.clear();
    TestManager* scene = TestManager::instance();
    if (scene) {
        // Runs before the rows are tested, because Listed reads their buy_count.
        scene->CheckProductBuyCount();
        for (const auto& [id, row] : scene->ref_myroom_product_data) {
            if (Listed(row, selectedTop, selectedBottom))
                productList.push_back(row);
        }
    }
    nonTxt->SetActive(productList.empty());
    ShowList();
}

// Puts rows 0 to 19 into the entries of the same index and hides the spare ones, then lays out the
// grid and returns the scroll to its start, so each filter begins at the top.
void MyRoomShopManager::ShowList() {
    for (size_t i = 0; i < itemPool.size(); ++i) {
        ProductionCtr* entry = itemPool[i].get();
        if (!entry)
            continue;
        const bool shown = i < productList.size();
        entry->gameObject()->SetActive(shown);
        if (shown)
            entry->SetData(productList[i]);
    }
    grid->Reposition();
    scrollView->ResetPosition();
    // The old routine carries the former row count and cell height, so it is stopped even when no
    // new one follows.
    StopCoroutine("CoRecycleScroll");
    if (!gameObject()->activeInHierarchy())
        return;
    engine::Ref<MyRoomShopManager> me = this;
    RecycleScroll scroll(
        kPoolSize, static_cast<int>(productList.size()), grid->cellHeight, grid->cellHeight * 10.0f,
        [me](int entry, float dy) {
            MyRoomShopManager* m = me.get();
            // The pool is checked again on each call, because the routine runs on after ShowList
            // has returned.
            if (!m || static_cast<size_t>(entry) >= m->itemPool.size() ||
                !m->itemPool[static_cast<size_t>(entry)])
                return;
            engine::Transform* at = m->itemPool[static_cast<size_t>(entry)]->transform();
            at->SetLocalPosition(at->localPosition() + engine::Vector3{0, dy, 0});
        },
        [me](int d) {
            if (MyRoomShopManager* m = me.get())
                m->SetSlotData(d);
        });
    StartCoroutine("CoRecycleScroll", RecycleScroll::Run(std::move(scroll), scrollView));
}

// Row 23 goes to entry 3, as 23 mod 20 is 3. With 23 products the last row is 22, so entry 3 is
// hidden instead of keeping its former product.
void MyRoomShopManager::SetSlotData(int d) {
    if (d < 0 || itemPool.empty())
        return;
    ProductionCtr* entry = itemPool[static_cast<size_t>(d) % itemPool.size()].get();
    if (!entry)
        return;
    const bool shown = static_cast<size_t>(d) < productList.size();
    entry->gameObject()->SetActive(shown);
    if (shown)
        entry->SetData(productList[static_cast<size_t>(d)]);
}

// Removes the back entry, lifts the pause and tells the scene before hiding. The pool and the
// chosen tabs remain, so init can show the same tab again.
void MyRoomShopManager::CloseWindow() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff(kBackName);
    Relay::SetPause(false);
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
    gameObject()->SetActive(false);
}
