/*
 * Draws the shop's cells from r_shop goods and starts the purchase when one is tapped. Each
 * InitData keeps a copy of its good, looks up the purchase state in the ShopDataManager list and
 * writes the labels, icons and marks; a later tap works on that copy and does nothing before there
 * is one. Prices, limits and claims are decided by shop_rules, and the cells show the result. A
 * purchase leaves through ShopSceneManager, either directly or by way of its detail popup, and the
 * cells do not update themselves after it.
 */
#include "features/shop/ShopCells.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/shop/ShopDataManager.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"
#include "features/shop/Shop_Page_Ctr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::LabelAt;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;
namespace rules = shop_rules;

namespace {

const UserData* Player() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? &*users->userData : nullptr;
}
// Without player data the level is 0, so a reward with an open_rank of 1 or more stays locked.
int Level() {
    return Player() ? Player()->player_level : 0;
}

// Returns a reference, so the empty list is static and outlives the call. Callers keep row
// pointers into the result only while they draw a cell.
const std::vector<p_shop>& Rows() {
    static const std::vector<p_shop> none;
    const ShopDataManager* shop = engine::Singleton<ShopDataManager>::Existing();
    return shop ? shop->data_p_Shop_List : none;
}

// Sale periods are checked against the scene manager's server_Time; the engine's own clock stands
// in only when there is no manager.
engine::DateTime Now() {
    const SceneManager* sm = engine::Singleton<SceneManager>::Existing();
    return sm ? sm->server_Time : engine::DateTime::Now();
}

// The scale is set even when no manager is there to load the picture, so the size does not depend
// on the loading.
void LoadIcon(GameObject* root, std::string_view path, int imageId, float scale) {
    engine::UISprite* sprite = Widget<engine::UISprite>(root, path);
    if (!sprite)
        return;
    if (SceneManager* sm = engine::Singleton<SceneManager>::Existing())
        sm->LoadNormalSprBundle(SceneManager::SprBundleKind::SHOP_ICON, imageId, sprite, true);
    sprite->transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace

namespace shop_cells {

std::string PriceText(int priceType, int amount) {
    return priceType == rules::MONEY ? SceneManager::GetCommaMoney(amount)
                                     : SceneManager::GetCommaNum(amount);
}

// A null result means that the price has no icon, and the caller hides the icon object. Money
// prices take this path.
const char* PriceIcon(int priceType) {
    switch (priceType) {
        case rules::DIAMONDS:
            return "710105";
        case rules::GOLD:
            return "710104";
        default:
            return nullptr;
    }
}

}  // namespace shop_cells

// ---- a good -------------------------------------------------------------------------------------

void PF_Shop_Item_Ctr::Awake() {
    BindClick(gameObject(), this, &PF_Shop_Item_Ctr::Click_Item);
}

// Asks for the band's own switch, not whether it can be seen, so the answer also holds while the
// cell or its page is hidden.
bool PF_Shop_Item_Ctr::BandShown() const {
    GameObject* band = Child(gameObject(), "Band");
    return band && band->activeSelf();
}

// There is one band for all kinds, so the last call wins. The SALE text is read from good_, which
// must be set before: an item_sell_sign of 30 gives "30%".
void PF_Shop_Item_Ctr::SetBand(int kind) {
    GameObject* band = Child(gameObject(), "Band");
    std::string text;
    switch (kind) {
        case FIRST:
            text = TextTranslator::GetText("FIRST_BUY") + " 200%";
            break;
        case LIMIT:
            text = TextTranslator::GetText("COMMON_LIMIT");
            break;
        case SALE:
            text = std::to_string(good_ ? good_->item_sell_sign : 0) + "%";
            break;
        case HOT:
            text = "HOT";
            break;
        default:
            Show(band, false);
            return;
    }
    Show(band, true);
    SetLabel(gameObject(), "Band/Label", text);
}

// The hot mark ranks lowest and only fills a free band. It has to be set after InitData, which
// hides the band at its start.
void PF_Shop_Item_Ctr::SetHotBand() {
    if (!BandShown())
        SetBand(HOT);
}

// Writes the whole cell, and the order of steps settles which band is seen: LIMIT is set first,
// FIRST overwrites it, and SALE is used only when the band is still free. A good with reset_type 1
// and a first-purchase bonus therefore shows the FIRST band.
void PF_Shop_Item_Ctr::InitData(const r_shop& good) {
    GameObject* root = gameObject();
    good_ = good;
    const p_shop* row = rules::PurchaseRow(Rows(), good.shop_id);
    // The marks below are only ever switched on where they apply, so those of an earlier good must
    // be cleared first.
    for (const char* part : {"Band", "SoldOut", "Limited", "Daily", "Weekly", "Monthly"})
        Show(root, part, false);
    const bool itemTab = good.category == rules::ITEMS_1 || good.category == rules::ITEMS_2;
    const bool limited = good.reset_type >= 1;
    SetSprite(root, "", limited ? "charging_panel_2" : "charging_panel");
    if (engine::UILabel* bonus = LabelAt(root, "Bonus"))
        bonus->SetColor(limited ? engine::Color::FromBytes(250, 225, 133)
                                : engine::Color::FromBytes(174, 141, 255));
    if (!limited) {
        Show(root, "BuyAbleCount", false);
    } else {
        if (good.open_rank > 0) {
            // An open_rank of 10 gives "Rank10", and while the rank is not reached the condition
            // words are added. On the two item tabs such a good stays visible under its SoldOut
            // cover; in other categories the cell disappears.
            std::string condition = "Rank" + std::to_string(good.open_rank);
            if (!rules::RankOpen(good, Level())) {
                if (itemTab)
                    Show(root, "SoldOut", true);
                else
                    root->SetActive(false);
                if (const char* word = rules::RankWord(good.open_rank_type))
                    condition += TextTranslator::GetText(word);
                condition += TextTranslator::GetText("BUYABLE_NEW_LINE");
            }
            // The Condition label gets the text without its line breaks, while the SoldOut cover
            // keeps them.
            std::string oneLine;
            for (char ch : condition)
                if (ch != '\n')
                    oneLine += ch;
            SetLabel(root, "Condition", oneLine);
            SetLabel(root, "SoldOut/Label", condition);
        }
        // Comes after the rank check on purpose of the shared label: for a good that is both sold
        // out and rank-locked, the sold-out text replaces the rank text on SoldOut/Label.
        if (rules::SoldOut(row) && Child(root, "SoldOut")) {
            if (itemTab)
                Show(root, "SoldOut", true);
            else
                root->SetActive(false);
            SetLabel(root, "SoldOut/Label", TextTranslator::GetText("BUY_COUNT_MAX_NEW_LINE"));
        }
        Show(root, "BuyAbleCount", true);
        // With 3 purchases left and a possible_amount of 5, the two labels read "3" and "/5".
        SetLabel(root, "BuyAbleCount/Count", std::to_string(rules::PurchasesLeft(good, row)));
        SetLabel(root, "BuyAbleCount/Max", "/" + std::to_string(good.possible_amount));
    }
    Show(root, "RemainCount", good.reset_type > 0);
    if (good.reset_type > 0) {
        static const char* const kMarks[] = {"Limited", "Daily", "Weekly", "Monthly"};
        // reset_type counts from 1 and the array from 0, so type 2 shows kMarks[1], Daily. The
        // bound keeps larger types from reading past the array; they get no mark.
        if (good.reset_type <= 4)
            Show(root, kMarks[good.reset_type - 1], true);
        if (good.reset_type == 1)
            SetBand(LIMIT);
        if (good.category <= 19) {
            if (engine::UILabel* remain = LabelAt(root, "RemainCount")) {
                remain->alignment = engine::UILabel::Alignment::Left;
                remain->transform()->SetLocalPosition({65, 0, 0});
            }
        }
    }
    const std::string name = good.item_name.str();
    SetLabel(root, "ItemName", name);
    SetLabel(root, "ItemTxt", name);
    LoadIcon(root, "ItemSpr", good.image_id, 0.8f);
    SetLabel(root, "RemainCount",
             std::to_string(rules::PurchasesLeft(good, row)) + TextTranslator::GetText("COMMON_COUNT") + " " +
                 TextTranslator::GetText("COMMON_BUYABLE"));
    // Kept in the cell because Click_Item compares the player's balance with this amount.
    price_ = rules::EffectivePrice(good, row);
    const int bonus = rules::Bonus(good, row);
    if (rules::FirstBonus(good, row))
        SetBand(FIRST);
    const char* icon = shop_cells::PriceIcon(good.price_type);
    // Cells come in two layouts. One with a Prices child shows either Prices/0 alone or the pair
    // of old and reduced price: 100 reduced to 80 puts "100" in Prices/1 and "80" in Prices/2. The
    // other has a single Price label and shows the one of four icon objects whose number equals
    // price_type.
    if (Child(root, "Prices")) {
        for (const char* p : {"Prices/0", "Prices/1", "Prices/2"})
            Show(root, p, false);
        auto price = [&](const char* path, int amount) {
            Show(root, path, true);
            SetLabel(root, path, shop_cells::PriceText(good.price_type, amount));
            const std::string iconPath = std::string(path) + "/Icon";
            Show(root, iconPath, icon != nullptr);
            if (icon)
                SetSprite(root, iconPath, icon);
        };
        if (const std::optional<int> discount = rules::DiscountShown(good, row)) {
            price("Prices/1", good.price_amount);
            price("Prices/2", *discount);
        } else {
            price("Prices/0", good.price_amount);
        }
    } else {
        for (int type = 0; type <= 3; ++type)
            Show(root, "PriceIcon" + std::to_string(type), type == good.price_type);
        SetLabel(root, "Price", SceneManager::GetCommaNum(price_));
    }
    SetLabel(root, "Bonus",
             bonus > 0 ? "(+" + SceneManager::GetCommaNum(bonus) + " " +
                             TextTranslator::GetText("SHOP_BOUNUS") + ")"
                       : "");
    if (!BandShown() && good.item_sell_sign > 0)
        SetBand(SALE);
    if (good.category == rules::RECOMMENDED)
        Show(root, "ShineEffect", false);
}

// Checks the sale period, then the balance, and only then chooses the way to buy. The two item
// tabs ask a yes-or-no question here, and other categories open the detail popup. Money prices
// have no balance to check.
void PF_Shop_Item_Ctr::Click_Item(GameObject*) {
    if (!good_)
        return;
    const r_shop good = *good_;
    // A good whose sale ended while the page was open is not sold; the redraw takes it off.
    if (!rules::OnSale(good, Now())) {
        if (ShopSceneManager* shop = ShopSceneManager::Ins(); shop && shop->shop_Page_Ctr)
            shop->shop_Page_Ctr->PageRefresh();
        return;
    }
    const UserData* player = Player();
    // Both diamond balances count together, and missing player data counts as too little. With 300
    // and 150 a price of 450 passes and 451 brings the message.
    if (good.price_type == rules::DIAMONDS && (!player || player->lon + player->cash_lon < price_)) {
        PopUpManager::MessageOf("NOT_ENOUGH_GEM");
        return;
    }
    if (good.price_type == rules::GOLD && (!player || player->luna < price_)) {
        PopUpManager::MessageOf("CARDINVEN_ENHANCE_ERROR_3");
        return;
    }
    ShopSceneManager* shop = ShopSceneManager::Ins();
    if (good.category == rules::ITEMS_1 || good.category == rules::ITEMS_2) {
        if (PopUpManager* pm = PopUpManager::Instance()) {
            // The answer may come after the page has been redrawn and this cell destroyed;
            // WhileAlive ties the callback to the cell's life.
            pm->PopUp_YesORNo(
                good.item_name.str() + TextTranslator::GetText("SHOP_BUY_QUESTION"),
                WhileAlive(this, [](PF_Shop_Item_Ctr* me, GameObject*) { me->Buy_Confirmed(); }), {});
        }
        return;
    }
    if (shop)
        shop->OnDetailPopup(good);
}

void PF_Shop_Item_Ctr::Buy_Confirmed() {
    // The shop is looked up again, since time has passed between the question and the answer.
    // Money goods then go through the store purchase, the others through BuyItem.
    ShopSceneManager* shop = ShopSceneManager::Ins();
    if (!shop || !good_)
        return;
    if (good_->price_type == rules::MONEY)
        shop->BuyWithStore(*good_, ShopSceneManager::Via::Cell);
    else
        shop->BuyItem(*good_, "", ShopSceneManager::Via::Cell);
}

// ---- a monthly good -----------------------------------------------------------------------------

void PF_Shop_Fixed_Charge_Ctr::Awake() {
    // The click handler holds a Ref to the cell and reads good_ at the tap, so it opens the good
    // that the latest InitData set, not one captured here.
    engine::Ref<PF_Shop_Fixed_Charge_Ctr> self(this);
    OnClick(gameObject(), "BuyBtn", [self](GameObject*) {
        PF_Shop_Fixed_Charge_Ctr* me = self.get();
        ShopSceneManager* shop = ShopSceneManager::Ins();
        if (me && me->good_ && shop)
            shop->OnDetailPopup(*me->good_);
    });
}

// Draws one of two monthly designs, chosen by shop_id. For another id the panel, the colours and
// the info blocks stay as they were, and only the period, name, icon and price are written.
void PF_Shop_Fixed_Charge_Ctr::InitData(const r_shop& good) {
    GameObject* root = gameObject();
    good_ = good;
    const p_shop* row = rules::PurchaseRow(Rows(), good.shop_id);
    // A good may list fewer items than the block has lines; a missing one counts as 0 instead of
    // reading past the list.
    auto count = [&](size_t i) { return i < good.items.size() ? good.items[i].count : 0; };
    auto pcs = [](int n) { return SceneManager::GetCommaNum(n) + TextTranslator::GetText("COMMON_PCS"); };
    struct Look {
        const char* bg;
        engine::Color top, bottom, period;
        const char* button;
        const char* block;
    };
    std::optional<Look> look;
    if (good.shop_id == rules::kMonthly1)
        look = Look{"monthly_panel",
                    engine::Color::FromBytes(244, 241, 255),
                    engine::Color::FromBytes(207, 245, 255),
                    engine::Color::FromBytes(124, 143, 224),
                    "monthly_btn1",
                    "Info1"};
    if (good.shop_id == rules::kMonthly2)
        look = Look{"monthly_panel2",
                    engine::Color::FromBytes(244, 238, 254),
                    engine::Color::FromBytes(200, 161, 226),
                    engine::Color::FromBytes(159, 102, 205),
                    "monthly_btn2",
                    "Info2"};
    if (look) {
        const std::string block = look->block;
        Show(root, "Info1", block == "Info1");
        Show(root, "Info2", block == "Info2");
        SetSprite(root, "", look->bg);
        if (engine::UILabel* name = LabelAt(root, "ItemName")) {
            name->gradientTop = look->top;
            name->gradientBottom = look->bottom;
        }
        if (engine::UILabel* period = LabelAt(root, "RemainPeriod/Label"))
            period->SetColor(look->period);
        SetSprite(root, "BuyBtn", look->button);
        SetLabel(root, block + "/0", pcs(count(0)));
        SetLabel(root, block + "/1", pcs(count(1)));
        SetLabel(root, block + "/2", pcs(good.daily_item_1_amount));
        if (block == "Info2") {
            Show(root, "Info2/3", good.daily_item_2_amount >= 1);
            if (good.daily_item_2_amount >= 1)
                SetLabel(root, "Info2/3", pcs(good.daily_item_2_amount));
        }
    }
    // When period is true, row is known to be non-null, and the label below relies on that. A
    // shelf_life of 12 is written as the number 12 between the translated caption and the day
    // word.
    const bool period = row && row->shelf_life > 0;
    Show(root, "RemainPeriod", period);
    if (period)
        SetLabel(root, "RemainPeriod/Label",
                 TextTranslator::GetText("REMAINING_PERIOD") + " : " + std::to_string(row->shelf_life) +
                     TextTranslator::GetText("COMMON_DAY"));
    SetLabel(root, "ItemName", good.item_name.str());
    LoadIcon(root, "ItemSpr", good.image_id, 1.0f);
    for (int type = 0; type <= 3; ++type)
        Show(root, "PriceIcon" + std::to_string(type), type == good.price_type);
    SetLabel(root, "Price", SceneManager::GetCommaNum(good.price_amount));
}

// ---- a rank-up reward ---------------------------------------------------------------------------

void PF_RankUp_Item_Ctr::Awake() {
    BindClick(gameObject(), "Btn", this, &PF_RankUp_Item_Ctr::Click_Get);
}

// Locked and Claimed share the grey button, and only Claimed adds the SoldOut cover. The panel and
// button pictures also depend on the track, paid or not.
void PF_RankUp_Item_Ctr::Apply(Look look, bool paid) {
    GameObject* root = gameObject();
    look_ = look;
    const bool on = look == Look::Claimable;
    SetSprite(root, "", std::string(paid ? "rankup_panel2" : "rankup_panel1") + (on ? "_on" : ""));
    // Click_Get reads this sprite name back to refuse a tap, so "rankup_get_btn_b" must be the
    // same in both places.
    SetSprite(root, "Btn", on ? (paid ? "rankup_get_btn2" : "rankup_get_btn1") : "rankup_get_btn_b");
    if (engine::UILabel* label = LabelAt(root, "Btn/Txt")) {
        label->effectStyle = on ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None;
        label->SetColor(on ? engine::Color::white : engine::Color::FromBytes(166, 166, 166));
        if (on)
            label->effectColor =
                paid ? engine::Color::FromBytes(35, 23, 55) : engine::Color::FromBytes(18, 40, 46);
    }
    Show(root, "SoldOut", look == Look::Claimed);
}

void PF_RankUp_Item_Ctr::InitData(const r_shop& reward) {
    GameObject* root = gameObject();
    reward_ = reward;
    passOwned_ = rules::PassOwned(Rows());
    SetLabel(root, "ItemName", reward.item_name.str());
    LoadIcon(root, "ItemSpr", reward.image_id, 0.7f);
    Show(root, "SoldOut", false);
    const bool paid = reward.price_type == rules::PAID_TRACK;
    Show(root, "PaidIcon", paid);
    // The count below takes the first item, so an empty list has to end here, before a look is
    // applied.
    if (reward.items.empty()) {
        SetLabel(root, "ItemCount", "");
        return;
    }
    SetLabel(root, "ItemCount", "X" + std::to_string(reward.items.front().count));
    // The order decides the look: a paid reward without the pass is locked whatever the level, and
    // a claimed one is never offered again for its level. Otherwise the level decides: at level 20
    // an open_rank of 15 or 20 is claimable and 25 is locked.
    if (paid && !passOwned_) {
        Apply(Look::Locked, paid);
    } else if (rules::RewardClaimed(Rows(), reward)) {
        Apply(Look::Claimed, paid);
    } else {
        Apply(Level() >= reward.open_rank ? Look::Claimable : Look::Locked, paid);
    }
}

// The level is compared again at the tap, and the grey button stands for both locked and claimed.
// The claim is sent as a purchase of the reward, and the look stays until the next InitData.
void PF_RankUp_Item_Ctr::Click_Get(GameObject*) {
    if (!reward_ || Level() < reward_->open_rank ||
        engine::kit::SpriteName(gameObject(), "Btn") == "rankup_get_btn_b")
        return;
    PopUpManager::PlaySound(922001);
    if (ShopSceneManager* shop = ShopSceneManager::Ins())
        shop->BuyItem(*reward_, "", ShopSceneManager::Via::Cell);
}

// ---- two-label rows -----------------------------------------------------------------------------

void ShopPairValue::SetValue(const std::string& a, const std::string& b) {
    SetLabel(gameObject(), "label_0", a);
    SetLabel(gameObject(), "label_1", b);
}

// Either label is replaced as a whole, so an empty string clears the text of an earlier use.
void PF_Shop_Contents_Ctr::SetTxt(const std::string& front, const std::string& back) {
    SetLabel(gameObject(), "frontTxt", front);
    SetLabel(gameObject(), "backTxt", back);
}
