/*
 * Places one tooltip object near an icon or anchor, writes its title and text and shows it. The
 * ShowTooltip overloads differ in where they start from and which texts they take; all of them end
 * in Place. A null icon or anchor leaves the tooltip as it was.
 */
#include "features/inventory/ItemTooltipCtr.h"

#include <algorithm>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::kit::SetLabel;

namespace {

// World units the item form moves the tooltip off its anchor, to the right and to the left.
constexpr float kRightOfAnchor = 0.39f;
constexpr float kLeftOfAnchor = 0.42f;
// In the tooltip's local units, while the two offsets above are added to a world position.
constexpr float kProductRaise = 200.0f;

}  // namespace

void ItemTooltipCtr::Awake() {
    FindParts();
    if (tooltip_)
        tooltip_->SetActive(false);
}

// Called before each use as well as from Awake, so showing or hiding does not depend on Awake
// having run.
void ItemTooltipCtr::FindParts() {
    if (!tooltip_)
        tooltip_ = engine::kit::Child(gameObject(), "ItemInfoToolTip");
}

void ItemTooltipCtr::Place(engine::Vector3 world, float raise, const std::string& title,
                           const std::string& text) {
    FindParts();
    engine::GameObject* tip = tooltip_.get();
    if (!tip)
        return;
    engine::Transform* t = tip->transform();
    t->SetPosition(world);
    // Reading the local position back after setting the world one converts the units. An x of 180
    // then becomes 130, and -150 becomes -130.
    engine::Vector3 local = t->localPosition();
    local.y += raise;
    local.x = std::clamp(local.x, -kMaxLocalX, kMaxLocalX);
    t->SetLocalPosition(local);
    SetLabel(tip, "Title/Label", title);
    SetLabel(tip, "TooltipLabel", text);
    tip->SetActive(true);
}

void ItemTooltipCtr::ShowTooltip(const r_main_inventory_item& item, engine::UISprite* icon) {
    if (!icon)
        return;
    Place(icon->transform()->position(), static_cast<float>(icon->height()), std::string(item.item_name),
          std::string(item.explanation));
}

void ItemTooltipCtr::ShowTooltip(const r_main_inventory_item& item, engine::GameObject* anchor) {
    if (!anchor)
        return;
    engine::Vector3 at = anchor->transform()->position();
    // An anchor at -1.0 puts the tooltip at -0.61 and one at 0.5 puts it at 0.08; exactly 0 goes
    // to the left.
    at.x += at.x < 0 ? kRightOfAnchor : -kLeftOfAnchor;
    Place(at, 0.0f, std::string(item.item_name), std::string(item.explanation));
}

void ItemTooltipCtr::ShowTooltip(const r_myroom_product& product, engine::GameObject* anchor) {
    if (!anchor)
        return;
    Place(anchor->transform()->position(), kProductRaise, std::string(product.product_name),
          std::string(product.comment));
}

void ItemTooltipCtr::HideTooltip() {
    FindParts();
    if (tooltip_)
        tooltip_->SetActive(false);
}
