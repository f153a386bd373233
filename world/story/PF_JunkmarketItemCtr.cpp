/*
 * Shows one item for sale and handles a touch on it. The cell has two modes: Init fills `good`
 * from an exchange offer, InitJunk fills `goods` and `priceRow` from the junk market tables, and
 * each clears the other's data so that OnClickItem can tell them apart. A touch passes checks for
 * stock, opening time (offers only), payment and bag room. What passes goes to a callback or, for
 * offers without one, to the side story's exchange; the cell itself takes no payment and adds no
 * item.
 */
#include "world/story/PF_JunkmarketItemCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/text/Format.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "world/story/SideStoryExchangeCtr.h"
#include "world/story/SideStorySceneManager.h"

using engine::GameObject;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

void ItemIcon(GameObject* root, const char* path, int itemId) {
    SceneManager* scene = SceneManager::Ins();
    // Without a scene manager or a sprite at the path, the icon keeps whatever it showed before.
    if (auto* sprite = Widget<engine::UISprite>(root, path); scene && sprite)
        scene->LoadSpriteItem(std::to_string(itemId), sprite);
}

// Outside the good's open time by the server's clock; a clock not yet set refuses nothing.
bool OutsideOpenTime(const r_exchange& good) {
    const SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return false;
    const engine::DateTime now = scene->server_Time;
    if (now == engine::DateTime())
        return false;
    // Both ends belong to the open time: an offer is still open at exactly close_time.
    return now < good.open_time || now > good.close_time;
}

// Whether `needed` of price type `priceType` can be paid; when not, the player is told, and for
// gold or gems asked whether to go and buy some.
bool CanPay(int priceType, float needed) {
    PopUpManager* popups = PopUpManager::Instance();
    const UserDataManager* users = UserDataManager::Ins();
    // Missing user data leaves this null and counts as a balance of zero below, so a price above
    // zero is refused.
    const UserData* user = users && users->userData ? &*users->userData : nullptr;
    if (priceType == InvenDataManager::kLunaItem) {
        if (needed <= static_cast<float>(user ? user->luna : 0))
            return true;
        if (popups)
            popups->Move_Go_Shop_Qustion(6);
        return false;
    }
    if (priceType == InvenDataManager::kGemItem) {
        // The two gem balances are added together, so 30 of one and 20 of the other pay a price of
        // 50.
        if (needed <= static_cast<float>(user ? user->lon + user->cash_lon : 0))
            return true;
        if (popups)
            popups->Move_Go_Shop_Qustion(1);
        return false;
    }
    // Other price types are paid in items, so the inventory's count of that item is the balance.
    // Without an inventory it is zero.
    const InvenDataManager* inventory = InvenDataManager::Ins();
    if (needed <= static_cast<float>(inventory ? inventory->inventroyItemCount(priceType) : 0))
        return true;
    std::string name;
    if (const InitGameManager* master = InitGameManager::Ins()) {
        if (const r_main_inventory_item* row = master->ItemRow(priceType))
            name = row->item_name;
    }
    if (popups)
        popups->displayerPopup_ReadyToTouch(
            Common::ReplaceAll(TextTranslator::GetText("GOODS_LAKE"), "#value", name));
    return false;
}

std::string N0(double value) {
    return engine::FormatNumber(value, "N0");
}

// A price the player cannot pay.
const engine::Color kLacking(255 / 255.0f, 73 / 255.0f, 73 / 255.0f, 1.0f);

}  // namespace

void PF_JunkmarketItemCtr::BindParts() {
    // The cell and its icon share one handler, so a touch on either starts the same purchase.
    auto click =
        engine::kit::WhileAlive(this, [](PF_JunkmarketItemCtr* c, GameObject* g) { c->OnClickItem(g); });
    engine::UIEventListener::Get(gameObject())->onClick = click;
    if (GameObject* icon = engine::kit::Child(gameObject(), "PF_Item"))
        engine::UIEventListener::Get(icon)->onClick = click;
}

void PF_JunkmarketItemCtr::Init(const r_exchange& shown, const std::optional<p_exchange>& row,
                                const std::optional<p_exchange_reset>& reset, GameObject* page) {
    GameObject* go = gameObject();
    Parts();
    // Clearing the junk market data is what puts the cell in offer mode, since OnClickItem looks
    // at `goods` first.
    goods.reset();
    priceRow.reset();
    sale = 0;
    good = shown;
    bought = row;
    resetRecord = reset;
    junkmarketPage = page;
    // A cell shown without a page drops callbacks left by an earlier owner. A purchase then takes
    // the side story route at the end of OnClickItem.
    if (!page) {
        onBuyOffer = nullptr;
        onRefreshOwner = nullptr;
    }
    // No purchase record means nothing has been bought yet.
    const int count = bought ? bought->buy_count : 0;
    Show(engine::kit::Child(go, "PF_Item"), true);
    ItemIcon(go, "PF_Item/Icon", shown.item_id);
    if (auto* label = Widget<engine::UILabel>(go, "Label"))
        label->SetText(shown.item_name);
    const InvenDataManager* inventory = InvenDataManager::Ins();
    const int owned = inventory ? inventory->inventroyItemCount(shown.price_type) : 0;
    Show(engine::kit::Child(go, "OriginPrice"), true);
    if (auto* label = Widget<engine::UILabel>(go, "OriginPrice")) {
        label->SetText(N0(shown.price_amount));
        label->SetColor(owned < shown.price_amount ? kLacking : engine::Color::white);
    }
    Show(engine::kit::Child(go, "SalePrice"), false);
    Show(engine::kit::Child(go, "Sale"), false);
    // The amount badge is for stacks; a single item shows no number.
    Show(engine::kit::Child(go, "Item_Count"), shown.item_amount > 1);
    if (auto* label = Widget<engine::UILabel>(go, "Item_Count/Label"))
        label->SetText(N0(shown.item_amount));
    if (auto* price = Widget<engine::UISprite>(go, "Price")) {
        if (SceneManager* scene = SceneManager::Ins())
            scene->LoadSpriteItem(std::to_string(shown.price_type), price);
        price->MakePixelPerfect();
        price->transform()->SetLocalScale({kOfferPriceIconScale, kOfferPriceIconScale, 0});
    }
    // SoldOut reads `good` and `bought`, so both must already hold the new offer here.
    Show(engine::kit::Child(go, "SoldOut"), SoldOut());
    Show(engine::kit::Child(go, "BuyCount"), true);
    if (auto* label = Widget<engine::UILabel>(go, "BuyCount/Label")) {
        const std::string limit = std::to_string(shown.buy_limit_amount);
        // With a limit of 5 and 2 bought, the translated text has #value replaced by 5 and is
        // followed by "(2/5)".
        label->SetText(Common::ReplaceAll(TextTranslator::GetText("BUY_ABLE"), "#value", limit) + "(" +
                       std::to_string(count) + "/" + limit + ")");
    }
    go->SetActive(true);
}

// A record marked sold_out wins whatever its count. Otherwise the count decides: 5 bought of a
// limit of 5 is sold out, while a limit of 0 sets no cap. An offer without a record is not sold
// out.
bool PF_JunkmarketItemCtr::SoldOut() const {
    if (!good)
        return false;
    if (bought && bought->sold_out == 1)
        return true;
    return good->buy_limit_amount > 0 && bought && bought->buy_count >= good->buy_limit_amount;
}

// `sale` is the fraction taken off, not a percentage: 0.25 on a price of 200 gives 150, and 0
// leaves the price whole. The label and the payment check both use this result, so they agree on
// the amount.
float PF_JunkmarketItemCtr::SalePrice(float sale, int price) {
    return (1.0f - sale) * static_cast<float>(price);
}

void PF_JunkmarketItemCtr::InitJunk(int goodsId, int sold, float saleValue, int slotNumber, BuyGoods onBuy) {
    GameObject* go = gameObject();
    Parts();
    // Cleared before the early returns below, so a hidden slot, or one whose goods are not found,
    // has nothing left to sell when touched.
    good.reset();
    bought.reset();
    goods.reset();
    priceRow.reset();
    // Id 0 stands for an empty slot, which is hidden instead of filled.
    if (goodsId == 0) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    sale = saleValue;
    slotNum = slotNumber;
    soldOutGoods_ = sold != 0;
    onBuyGoods_ = std::move(onBuy);
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    // The loop does not stop at a match, so if an id appears twice the last row is used.
    for (const r_junkmarket_list& row : master->RefJunkmarketList) {
        if (row.market_id == goodsId)
            goods = row;
    }
    if (!goods)
        return;
    // The price is not stored with the goods: it is the row that agrees on type, tier, rare and
    // etc, the last one if several do. With no such row the cell shows 0, but OnClickGoods refuses
    // the touch because priceRow is empty.
    for (const r_junkmarket_price& row : master->RefJunkmarketPriceList) {
        if (row.goods_type == goods->goods_type && row.tier == goods->goods_tier &&
            row.rare == goods->goods_rare && row.etc == goods->goods_etc)
            priceRow = row;
    }
    const int price = priceRow ? priceRow->price : 0;
    const int owned = priceRow && InvenDataManager::Ins()
                          ? InvenDataManager::Ins()->inventroyItemCount(priceRow->price_type)
                          : 0;
    if (priceRow)
        ItemIcon(go, "Price", priceRow->price_type);
    Show(engine::kit::Child(go, "PF_Item"), true);
    ItemIcon(go, "PF_Item/Icon", goods->item_id);
    if (auto* label = Widget<engine::UILabel>(go, "Label"))
        label->SetText(goods->item_name);
    Show(engine::kit::Child(go, "Item_Count"), goods->item_count > 1);
    if (auto* label = Widget<engine::UILabel>(go, "Item_Count/Label"))
        label->SetText(N0(goods->item_count));
    if (auto* buy = Widget<engine::UISprite>(go, "Button_Buy"))
        buy->SetSpriteName("shelter_btn1");
    const engine::Color lacking = kLacking;
    // A sale swaps the plain price for the reduced one and the sale badge, so the two price
    // displays are not shown together.
    const bool onSale = sale > 0;
    Show(engine::kit::Child(go, "OriginPrice"), !onSale);
    Show(engine::kit::Child(go, "SalePrice"), onSale);
    Show(engine::kit::Child(go, "Sale"), onSale);
    if (onSale) {
        const float needed = SalePrice(sale, price);
        if (auto* label = Widget<engine::UILabel>(go, "SalePrice")) {
            label->SetText(N0(needed));
            label->SetColor(needed > static_cast<float>(owned) ? lacking : engine::Color::white);
        }
        // This is the label nested under SalePrice, which shows the full price beside the reduced
        // one. The top-level OriginPrice is hidden during a sale.
        if (auto* label = Widget<engine::UILabel>(go, "SalePrice/OriginPrice"))
            label->SetText(N0(price));
        // The fraction becomes a percentage for display: 0.25 is shown as 25 with a percent sign.
        if (auto* label = Widget<engine::UILabel>(go, "Sale/Value"))
            label->SetText(engine::ToText(sale * 100) + "%");
    } else if (auto* label = Widget<engine::UILabel>(go, "OriginPrice")) {
        label->SetText(N0(price));
        label->SetColor(owned < price ? lacking : engine::Color::white);
    }
    Show(engine::kit::Child(go, "SoldOut"), soldOutGoods_);
    // Market goods have no purchase count, just the sold flag, so the counter that Init shows is
    // hidden in case the cell is reused.
    Show(engine::kit::Child(go, "BuyCount"), false);
}

void PF_JunkmarketItemCtr::OnClickGoods() {
    if (soldOutGoods_)
        return PopUpManager::MessageOf("BUY_COUNT_MAX");
    if (!goods || !priceRow)
        return;
    // CanPay has already told the player why, so a refusal needs no further message here.
    if (!CanPay(priceRow->price_type, SalePrice(sale, priceRow->price)))
        return;
    const auto& bag = BattleSceneServices::Ins().checkNormalEquipSlot;
    // Goods types above 2 need a free bag slot. When no slot check is installed, the purchase goes
    // on without one.
    if (goods->goods_type > 2 && bag && !bag(1))
        return AskForBagRoom();
    // slotNum goes along so that the receiver knows which slot was bought. The sold flag is not
    // touched here; InitJunk sets it when the slot is filled again.
    if (onBuyGoods_)
        onBuyGoods_(*goods, slotNum);
}

void PF_JunkmarketItemCtr::AskForBagRoom() {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    // Yes leads to the lobby's inventory, where the bag can be emptied.
    engine::Ref<PF_JunkmarketItemCtr> self(this);
    popups->PopUp_YesORNo(TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"),
                          [self](GameObject*) {
                              // The answer can come after the cell has gone, so the cell is
                              // reached through the Ref and tested before the coroutine starts on
                              // it.
                              SceneManager* scenes = SceneManager::Ins();
                              if (auto* me = self.get(); me && scenes)
                                  me->StartCoroutine(scenes->DeepMove(2));
                          },
                          {});
}

void PF_JunkmarketItemCtr::OnClickItem(GameObject* clicked) {
    // A null argument skips just the touch effect; the purchase steps below still run.
    if (clicked) {
        if (EffectManager* effects = EffectManager::Ins())
            StartCoroutine(effects->ClickButton_NoSound(gameObject()));
    }
    if (goods)
        return OnClickGoods();
    if (!good)
        return;
    if (SoldOut())
        return PopUpManager::MessageOf("BUY_COUNT_MAX");
    // Checked before the price, so a closed offer does not send the player off to buy currency for
    // it.
    if (OutsideOpenTime(*good)) {
        PopUpManager::MessageOf("EXCHANGE_NOT_OPEN_TIME");
        // The owner shows its list again, as the server's clock now has it.
        if (onRefreshOwner) {
            // Called through a copy because the refresh may fill this cell again, and Init without
            // a page clears onRefreshOwner, which would destroy the function while it is running.
            const auto refresh = onRefreshOwner;
            refresh();
        }
        return;
    }
    if (!CanPay(good->price_type, static_cast<float>(good->price_amount)))
        return;
    const auto& bag = BattleSceneServices::Ins().checkNormalEquipSlot;
    // For offers, equip_pattern above 0 marks what needs a bag slot, where market goods go by
    // goods_type.
    if (good->equip_pattern > 0 && bag && !bag(1))
        return AskForBagRoom();
    // An owner's callback takes precedence and ends the touch, so the side story's exchange does
    // not receive the same offer as well.
    if (onBuyOffer)
        return onBuyOffer(*good);
    // Without a callback, the offer is passed on only in the side story scene; elsewhere the touch
    // ends with no purchase.
    const SceneManager* scene = SceneManager::Ins();
    if (!scene || scene->s_currentScene != SceneManager::S_SIDE_STORY_SCENE)
        return;
    if (SideStorySceneManager* side = SideStorySceneManager::Ins(); side && side->sideStoryExchangeCtr)
        side->sideStoryExchangeCtr->ClickItem(*good);
}
