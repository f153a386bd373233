/*
 * Shows the stored products in a scrolling list built from a fixed pool of entries. The room's
 * records (is_location 0) decide which products are listed, while the stacks in haveStructureList
 * give each one's count and the copy to place next, so code that moves a copy must keep both in
 * step. MakePrefab has to run before the window can open, as OnEnable does nothing with an empty
 * pool. A change of tab or stock goes through RefreshListNew, which rebuilds productList and calls
 * ShowList to fill the entries and restart the scroll routine.
 */
#include "social/myroom/windows/InventoryCtr.h"

#include <algorithm>
#include <set>
#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/InventoryItemScript.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kTheme = 5;
// BackOn and BackOff must be given the same name, or closing would leave the back action
// registered.
constexpr const char* kBackName = "InventoryCtr";

}  // namespace

// Top tab 0 takes every row with a non-zero tab_number and ignores the bottom tab; the other tabs
// leave the decision to ListedUnderTab.
bool InventoryCtr::Listed(const r_myroom_product& row, int top, int bottom) {
    return top == 0 ? row.tab_number != 0 : ListedUnderTab(row, top, bottom);
}

void InventoryCtr::Awake() {
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    engine::Ref<InventoryCtr> me = this;
    productList.clear();
    BuildTabs(
        self, kTopTabs,
        [me](int i) {
            if (InventoryCtr* w = me.get())
                w->OnClickTopTab(i);
        },
        [me](int i) {
            if (InventoryCtr* w = me.get())
                w->OnClickBottomTab(i);
        });
    nonTxt = Made(self, "nonTxt");
    nonTxtText = Part<engine::UILabel>(self, "nonTxt/Label");
    scrollView = Part<engine::UIScrollView>(self, "Scroll View");
    scrollView->movement = engine::UIScrollView::Movement::Vertical;
    grid = Part<engine::UIGrid>(self, "Scroll View/Grid");
    // ShowList relies on two entries per line: its factor of 10 is the 20 pooled entries divided
    // by this.
    grid->maxPerLine = 2;
    grid->cellHeight = 470.0f;
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "CloseBtn")->onClick, [me](engine::GameObject*) {
        if (InventoryCtr* w = me.get())
            w->CloseWindow();
    });
    transform()->SetPosition(engine::Vector3::zero);
    isOpened = false;
}

void InventoryCtr::MakePrefab() {
    itemPool.clear();
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject* entry = myroom_parts::FromTemplate("PF_MyRoom_Inven_List", grid->transform(),
                                                               "PF_MyRoom_Inven_List(Clone)");
        InventoryItemScript* item = entry->AddComponent<InventoryItemScript>();
        item->inventory = this;
        itemPool.push_back(item);
    }
    // Hidden only after the pool is complete; the next activation is then the first that OnEnable
    // lets through.
    gameObject()->SetActive(false);
}

void InventoryCtr::OnEnable() {
    TestManager* scene = TestManager::instance();
    if (itemPool.empty() || !scene || !scene->sceneDone)
        return;
    BackOn(kBackName, &InventoryCtr::CloseWindow);
    selectedTop = 1;  // so that tab 0 is not taken for a repeat
    // The stacks must be rebuilt before the first list is shown, because SetSlotData takes its
    // counts from them.
    InitData();
    OnClickTopTab(0);
    selectedTopTab->transform()->SetLocalPosition(topTab[0]->transform()->localPosition());
    RefreshListNew();
    // Set last, so that choosing tab 0 above makes no click sound; CloseWindow clears it for the
    // next opening.
    isOpened = true;
}

void InventoryCtr::InitData() {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    TestManager* scene = TestManager::instance();
    if (!manager || !scene)
        return;
    // Emptied before refilling, so that copies placed or sold since the last opening are not
    // counted again. The uid pushed last is on top and is the one BatchItem places first.
    for (auto& [id, stack] : manager->haveStructureList)
        stack = {};
    for (const auto& [uid, record] : scene->room_product_List) {
        if (record->is_location == 0)
            manager->haveStructureList[record->product_id].push(uid);
    }
}

void InventoryCtr::OnClickTopTab(int tab) {
    if (tab == selectedTop || tab < 0 || tab >= kTopTabs)
        return;
    TestManager* scene = TestManager::instance();
    if (isOpened && scene)
        scene->PlayBtnSound();
    MarkTop(tab);
    // Must be set before the list is refreshed, here or through OnClickBottomTab, since Listed
    // reads it.
    selectedTop = tab;
    for (int i = 0; i < kTopTabs; ++i) {
        engine::UILabel* label = topTxt[static_cast<size_t>(i)];
        if (i == tab) {
            SetLabelColor(label, selectedTabColor, selOutCol);
        } else {
            SetLabelColor(label, normalTabColor);
        }
    }
    scrollView->gameObject()->SetActive(true);
    panelTopOffset = tab < 2 ? -321 : -421;
    // Set before RefreshListNew, because ShowList passes the cell height on to the scroll routine.
    grid->cellHeight = tab == 1 ? 560.0f : 470.0f;
    bottomTabObj->SetActive(tab >= 2);
    // Starts the new top tab on its first bottom tab. Tab 0 does not use the bottom tab, and
    // skipping the call also keeps the opening silent, as OnClickBottomTab plays its sound without
    // looking at isOpened.
    if (tab != 0)
        OnClickBottomTab(0);
    ShowBottomRow(tab);
    // Tab 5 has no list: the scroll view is hidden and the notice shown in its place. Leaving it
    // for another tab shows the scroll view again.
    if (tab == 5) {
        scrollView->gameObject()->SetActive(false);
        nonTxt->SetActive(true);
        nonTxtText->SetText(TextTranslator::GetText("MYROOM_NON_HAVE"));
        return;
    }
    RefreshListNew();
}

void InventoryCtr::OnClickBottomTab(int tab) {
    if (tab < 0 || tab >= kBottomTabs)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    MarkBottom(tab);
    RefreshListNew();
}

void InventoryCtr::RefreshListNew() {
    productList.clear();
    TestManager* scene = TestManager::instance();
    if (scene) {
        scene->CheckProductBuyCount();
        // A set gives each product one entry however many copies are stored: three copies of
        // product 12 and one of product 7 make two entries, 7 and then 12.
        std::set<int> stored;
        for (const auto& [uid, record] : scene->room_product_List) {
            if (record->is_location == 0)
                stored.insert(record->product_id);
        }
        // The set keeps the ids ascending: the list's order.
        for (int id : stored) {
            const r_myroom_product* row = scene->MasterRow(id);
            // A product without a master row is left out, as there would be nothing to show for
            // it.
            if (row && Listed(*row, selectedTop, selectedBottom))
                productList.push_back(*row);
        }
    }
    if (selectedTop == 5)
        productList.clear();
    nonTxtText->SetText(TextTranslator::GetText("MYROOM_NON_HAVE"));
    nonTxt->SetActive(productList.empty());
    ShowList();
}

// Fills the pool with the first rows, at most 20, and starts at the top; the scroll routine calls
// SetSlotData for later rows. With three products, 17 entries stay hidden.
void InventoryCtr::ShowList() {
    for (const auto& entry : itemPool) {
        if (entry)
            entry->gameObject()->SetActive(false);
    }
    for (size_t i = 0; i < itemPool.size() && i < productList.size(); ++i)
        SetSlotData(static_cast<int>(i));
    grid->Reposition();
    scrollView->ResetPosition();
    // The running routine was made for the old row count and cell height, so it is stopped even
    // when the window is inactive and no new one is started.
    StopCoroutine("CoRecycleScroll");
    if (!gameObject()->activeInHierarchy())
        return;
    engine::Ref<InventoryCtr> me = this;
    // The pool's 20 entries at two per line make 10 lines, so the last distance is the height of
    // the whole pool: 10 × 470 = 4700, or 5600 on tab 1.
    RecycleScroll scroll(
        kPoolSize, static_cast<int>(productList.size()), grid->cellHeight, grid->cellHeight * 10.0f,
        [me](int entry, float dy) {
            InventoryCtr* w = me.get();
            if (!w || static_cast<size_t>(entry) >= w->itemPool.size() ||
                !w->itemPool[static_cast<size_t>(entry)])
                return;
            engine::Transform* at = w->itemPool[static_cast<size_t>(entry)]->transform();
            at->SetLocalPosition(at->localPosition() + engine::Vector3{0, dy, 0});
        },
        [me](int d) {
            if (InventoryCtr* w = me.get())
                w->SetSlotData(d);
        });
    StartCoroutine("CoRecycleScroll", RecycleScroll::Run(std::move(scroll), scrollView.get()));
}

void InventoryCtr::SetSlotData(int d) {
    if (d < 0 || itemPool.empty())
        return;
    // Entries are reused in a ring: row 23 is shown by entry 3, which held row 3 before.
    InventoryItemScript* entry = itemPool[static_cast<size_t>(d) % itemPool.size()].get();
    if (!entry)
        return;
    if (static_cast<size_t>(d) >= productList.size()) {
        entry->gameObject()->SetActive(false);
        return;
    }
    const r_myroom_product& row = productList[static_cast<size_t>(d)];
    entry->gameObject()->SetActive(true);
    // InitItem comes before SetCount because it zeroes the count of ordinary products. SetCount
    // also has the last word on visibility: with a count of 0 it hides the entry switched on
    // above.
    entry->InitItem(row);
    int stored = 0;
    if (const MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        const auto stack = manager->haveStructureList.find(row.product_id);
        if (stack != manager->haveStructureList.end())
            stored = static_cast<int>(stack->second.size());
    }
    entry->SetCount(stored);
}

// The product id is not used; the whole list is rebuilt and scrolls back to its start.
void InventoryCtr::RefreshItem(int) {
    RefreshListNew();
}

void InventoryCtr::RefreshWithSound() {
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    RefreshListNew();
}

// Puts one copy back: the record's is_location makes the product listed again, and the push raises
// its count by one, so this must run once for each copy returned. The returned uid lands on top
// and is the next to be placed. A uid of 0 and themes are ignored; a theme's uid does not leave
// its stack in BatchItem.
void InventoryCtr::StorageItem(int product_uid, int product_id) {
    TestManager* scene = TestManager::instance();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (product_uid == 0 || !scene || !manager)
        return;
    const r_myroom_product* row = scene->MasterRow(product_id);
    if (row && row->product_type == kTheme)
        return;
    if (auto copy = scene->room_product_List.find(product_uid); copy != scene->room_product_List.end()) {
        copy->second->is_location = 0;
    }
    manager->haveStructureList[product_id].push(product_uid);
    RefreshListNew();
}

void InventoryCtr::BatchItem(const r_myroom_product& row) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    TestManager* scene = TestManager::instance();
    if (!manager || !scene)
        return;
    auto& stack = manager->haveStructureList[row.product_id];
    if (stack.empty())
        return;
    // Read before the pop, which removes it from the stack. A theme is not popped, so its count,
    // and with it its entry, stays.
    placingUid = stack.top();
    if (row.product_type != kTheme)
        stack.pop();
    // `row` may be the clicked entry's own productInfo, which the refresh below overwrites when it
    // refills the entries. Nothing may read `row` from here on; the uid kept in placingUid is used
    // instead.
    RepositionList();
    RefreshWithSound();
    manager->StorageGagu(placingUid, scene->floor);
}

void InventoryCtr::GiftItemClick(engine::GameObject* item) {
    giftObject = item;
    engine::Vector3 at = transform()->localPosition();
    at.x += 800.0f;
    transform()->SetLocalPosition(at);
}

// Undoes the opening: the back action is removed and the Relay pause lifted, and the window is
// hidden last.
void InventoryCtr::CloseWindow() {
    BackOff(kBackName);
    isOpened = false;
    Relay::SetPause(false);
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
    gameObject()->SetActive(false);
}
