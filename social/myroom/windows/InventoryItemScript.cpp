/*
 * Draws one entry of the storage list and passes its buttons on to the window or the scene. The
 * window fills an entry in two steps, InitItem for the product and then SetCount for the number
 * stored, and the second decides whether the entry is visible. Entries are reused as the list
 * scrolls, so productInfo can change between clicks and each handler reads it afresh. Placing goes
 * back through InventoryCtr::BatchItem, while selling and details go straight to the scene.
 */
#include "social/myroom/windows/InventoryItemScript.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kTheme = 5;
// Products with this type_detail are refused by OnClickPlace.
constexpr int kGiftDetail = 99;

}  // namespace

// InitItem and SetCount begin with the same call, so neither depends on Awake having run first.
void InventoryItemScript::Awake() {
    Parts();
}

void InventoryItemScript::BindParts() {
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    itemName = Part<engine::UILabel>(self, "itemName");
    normalUI = Made(self, "NormalBG");
    icon = Part<engine::UISprite>(self, "NormalBG/icon");
    themeUI = Made(self, "ThemeBG");
    themeIcon = Part<engine::UISprite>(self, "ThemeBG/themeIcon");
    countTxt = Part<engine::UILabel>(self, "countTxt");
    Part<engine::UIGrid>(self, "gridIcon");
    resIcon = Made(self, "gridIcon/resIcon");
    charIcon = Made(self, "gridIcon/charIcon");
    engine::Ref<InventoryItemScript> me = this;
    // Ties a child button to a member function; the Ref is tested at each click, so nothing is
    // called on an entry that is gone.
    auto bind = [&](const char* path, void (InventoryItemScript::*action)()) {
        engine::EventDelegate::Set(Part<engine::UIButton>(self, path)->onClick,
                                   [me, action](engine::GameObject*) {
                                       if (InventoryItemScript* e = me.get())
                                           (e->*action)();
                                   });
    };
    bind("InfoBtn", &InventoryItemScript::OnClickInfo);
    bind("NormalBG/LotationBtn", &InventoryItemScript::OnClickPlace);
    bind("NormalBG/SellBtn", &InventoryItemScript::OnClickSell);
    // Ordinary products and themes have separate panels, each with its own place button; both lead
    // to OnClickPlace, which tells the two apart by product_type.
    bind("ThemeBG/LotationBtn", &InventoryItemScript::OnClickPlace);
}

void InventoryItemScript::InitItem(const r_myroom_product& row) {
    Parts();
    // Both icons are switched off first, because the entry may have shown another product and the
    // theme branch does not set them.
    resIcon->SetActive(false);
    charIcon->SetActive(false);
    productInfo = row;
    if (row.product_type == kTheme) {
        normalUI->SetActive(false);
        themeUI->SetActive(true);
        // Sprites are named by product id: product 1203 uses the sprite "1203".
        themeIcon->SetSpriteName(std::to_string(row.product_id));
    } else {
        normalUI->SetActive(true);
        themeUI->SetActive(false);
        icon->SetSpriteName(std::to_string(row.product_id));
        icon->MakePixelPerfect();
        count = 0;
        charIcon->SetActive(row.mition_count > 0);
        resIcon->SetActive(row.is_function > 0);
        // Laid out after both icons have been switched on or off, so the grid arranges them in
        // their new state.
        if (auto* icons = engine::kit::Widget<engine::UIGrid>(gameObject(), "gridIcon"))
            icons->Reposition();
    }
    itemName->SetText(row.product_name);
}

void InventoryItemScript::SetCount(int n) {
    count = n;
    SetCount();
}

void InventoryItemScript::SetCount() {
    Parts();
    // A product with no stored copy left hides its whole entry; a later count of 1 or more shows
    // it again.
    if (count < 1) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    countTxt->SetText(TextTranslator::GetText("MYROOM_HAVE_COUNT") + " : " + std::to_string(count));
}

void InventoryItemScript::OnClickPlace() {
    InventoryCtr* window = inventory.get();
    TestManager* scene = TestManager::instance();
    // Also covers an entry that InitItem has not filled yet, which has no product to place.
    if (!window || !scene || !productInfo || productInfo->type_detail == kGiftDetail)
        return;
    if (productInfo->product_type != kTheme) {
        scene->PlayBtnSound();
        window->BatchItem(*productInfo);
        return;
    }
    // Copied because BatchItem refreshes the list and so can replace productInfo while the call is
    // still running.
    const r_myroom_product row = *productInfo;
    // An owned theme goes through BatchItem like furniture, but its uid stays on the stack.
    if (scene->CheckHaveProduct(row.product_id)) {
        window->BatchItem(row);
    } else {
        window->gameObject()->SetActive(false);  // the theme's purchase list takes over
    }
}

void InventoryItemScript::OnClickSell() {
    if (TestManager* scene = TestManager::instance(); scene && productInfo)
        scene->OnSellPopup(*productInfo);
}

// Chooses the details by kind. A row with is_function 1 is tested before the theme case and is
// shown together with one of its stored copies.
void InventoryItemScript::OnClickInfo() {
    TestManager* scene = TestManager::instance();
    if (!scene || !productInfo)
        return;
    const r_myroom_product row = *productInfo;
    if (row.is_function == 1) {
        const MyRoomDataManager* manager = MyRoomDataManager::Ins();
        // Stays null when no copy is stored or its record is not in the room's list; the popup is
        // opened either way.
        const p_myRoom_product* next = nullptr;
        if (manager) {
            const auto stack = manager->haveStructureList.find(row.product_id);
            if (stack != manager->haveStructureList.end() && !stack->second.empty()) {
                // The top of the stack is the copy BatchItem would place next, so the details
                // shown are those of the copy the player would get.
                const auto copy = scene->room_product_List.find(stack->second.top());
                if (copy != scene->room_product_List.end())
                    next = copy->second.get();
            }
        }
        scene->OnDetailInfo(row, next);
    } else if (row.product_type == kTheme) {
        scene->ThemeDetailPopupOpen(row.product_id);
    } else {
        scene->OnDetailInfo(row);
    }
}
