/*
 * Fills, opens and closes the shop's purchase popups from a good and the player's purchase rows.
 * InitData or Init_Check_Buy_Panel keeps a copy of the good, registers the back-key action and
 * writes the labels; the buy buttons then hand that copy to ShopSceneManager, which runs the
 * purchase and closes the popup when it ends. Prices, discounts and bonuses are judged by
 * shop_rules, where a missing purchase row means the good was never bought. Widgets are found by
 * path and child index, so the code depends on the layout of the popup objects.
 */
#include "features/shop/ShopPopups.h"

#include <cmath>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/IntRange.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "features/shop/ShopCells.h"
#include "features/shop/ShopDataManager.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::SetSprite;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;
namespace rules = shop_rules;

namespace {

// The player's purchase rows, or an empty list while no ShopDataManager exists. The empty list is
// static because a reference is returned, and one to a local would dangle.
const std::vector<p_shop>& Rows() {
    static const std::vector<p_shop> none;
    const ShopDataManager* shop = engine::Singleton<ShopDataManager>::Existing();
    return shop ? shop->data_p_Shop_List : none;
}

// Null without a UserDataManager or before its user data is set; ClickBuy then treats a diamond or
// gold price as not affordable.
const UserData* Player() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? &*users->userData : nullptr;
}

// Relies on the popup's child order: child 1 is handed over as the window and child 0 as the dim
// layer, the same pairing OnBuyFailedPopup uses.
void OpenEffect(GameObject* popup, float dim) {
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect(popup, dim, engine::kit::ChildAt(popup, 1), engine::kit::ChildAt(popup, 0));
}

// Closes the owner's popup with the shared close effect; hidden at once while it is not shown.
template <class Owner>
void CloseEffect(Owner* owner) {
    GameObject* popup = owner->gameObject();
    PopUpManager* pm = PopUpManager::Instance();
    if (!pm || !popup->activeInHierarchy()) {
        popup->SetActive(false);
        return;
    }
    // The effect ends later, when the owner may already be destroyed, so the callback looks it up
    // through a Ref instead of keeping the raw pointer.
    engine::Ref<Owner> self(owner);
    owner->StartCoroutine(pm->PopupCloseEffect(
        popup,
        [self] {
            if (Owner* me = self.get())
                me->gameObject()->SetActive(false);
        },
        engine::kit::ChildAt(popup, 1), engine::kit::ChildAt(popup, 0)));
}

// The composition of ordinary goods, one row a content entry with an item id above 0.
void FillComposition(GameObject* popup, const r_shop& good, const std::map<int, std::string>& names,
                     int bonus) {
    GameObject* grid = Child(popup, "Composition/Grid");
    if (!grid)
        return;
    // Runs over the rows the grid has, not over the contents, so rows left from a longer good
    // shown before are switched off. With 2 contents and 5 rows, rows 2 to 4 are hidden.
    for (int i = 0; i < grid->transform()->childCount(); ++i) {
        GameObject* row = grid->transform()->GetChild(i)->gameObject();
        const bool shown = i < static_cast<int>(good.items.size()) && good.items[i].item_id > 0;
        row->SetActive(shown);
        if (!shown)
            continue;
        const auto name = names.find(good.items[i].item_id);
        auto* pair = row->GetComponent<ShopPairValue>();
        if (!pair)
            pair = row->AddComponent<ShopPairValue>();
        // The bonus is added per entry: a count of 10 with a bonus of 3 reads x13. An id without a
        // known name keeps its row, with the name left blank.
        pair->SetValue(" · " + (name != names.end() ? name->second : std::string()),
                       "x" + std::to_string(good.items[i].count + bonus));
    }
}

// The monthly composition: the first two contents and the daily items, without a bonus.
void FillFixedCharge(GameObject* popup, const r_shop& good, const std::map<int, std::string>& names) {
    // An item id below 1 hides both labels of the row; the loop below passes 0 to blank a slot
    // that has no content.
    auto row = [&](int i, int item, int count) {
        const std::string base = "FixedCharge/" + std::to_string(i);
        const bool shown = item >= 1;
        Show(popup, base + "/Name", shown);
        Show(popup, base + "/Count", shown);
        if (!shown)
            return;
        const auto name = names.find(item);
        SetLabel(popup, base + "/Name", " · " + (name != names.end() ? name->second : std::string()));
        SetLabel(popup, base + "/Count", "x" + std::to_string(count));
    };
    // Rows 0 and 1 belong to the contents and rows 2 and 3 to the daily items, so a good with one
    // content leaves row 1 hidden instead of moving the daily items up.
    for (int i = 0; i < 2; ++i) {
        if (i < static_cast<int>(good.items.size()))
            row(i, good.items[i].item_id, good.items[i].count);
        else
            row(i, 0, 0);
    }
    row(2, good.daily_item_1, good.daily_item_1_amount);
    row(3, good.daily_item_2, good.daily_item_2_amount);
}

// Empty unless the good has a term and its purchase row has days left. Callers hide the label on
// an empty line, and the detail popup also uses it to tell a new period from an extension.
std::string RemainLine(const r_shop& good, const p_shop* row) {
    if (!row || good.term <= 0 || row->shelf_life <= 0)
        return {};
    return TextTranslator::GetText("SERVICE_REMAINING_PERIOD") + " " + std::to_string(row->shelf_life) +
           TextTranslator::GetText("COMMON_DAY");
}

}  // namespace

namespace shop_popups {

std::map<int, std::string> ItemNames() {
    std::map<int, std::string> names;
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return names;
    // emplace keeps the first name of an id, so an inventory item wins over a MyRoom product with
    // the same id. The popups rebuild their dictionary while it is empty, so a call made before
    // the master data exists is tried again at the next InitData.
    for (const r_main_inventory_item& item : holder->RefMainInventoryItem)
        names.emplace(item.item_id, item.item_name.str());
    for (const auto& [id, product] : holder->RefMyRoomProduct)
        if (product.type_detail == 99)
            names.emplace(product.product_id, product.product_name.str());
    return names;
}

// Called from the popups' OnDestroy, so the back key is not left with an action for a popup that
// is gone. The name is the one the popups register through BackOn.
void RemoveBack(const void* owner) {
    if (SceneManager* sm = engine::Singleton<SceneManager>::Existing())
        sm->RemoveBackAction(owner, "Close");
}

int DaysUntilReset(int resetType, engine::DateTime now) {
    switch (resetType) {
        case 2:
            return 1;
        case 3:
            return 8 - static_cast<int>(now.DayOfWeek());
        case 4:
            // Today counts as a day, hence the + 1: on day 12 of a 30-day month this gives 30 - 12
            // + 1 = 19, and on the last day 1.
            return engine::DateTime::DaysInMonth(now.Year(), now.Month()) - now.Day() + 1;
        default:
            return 0;
    }
}

// The sale price as a percentage of the list price, less 100: 500 of 1000 gives 50 - 100 = -50. A
// list price of 0 returns early because it would be the divisor.
int DiscountRate(int price, int sale) {
    if (price == 0)
        return 0;
    // A price the master data holds may be far from the sale's: the rate is held at int's bounds.
    return engine::SaturatedAdd(
        engine::SaturatedInt(static_cast<float>(sale) / static_cast<float>(price) * 100.0f), -100);
}

}  // namespace shop_popups

// ---- detail -------------------------------------------------------------------------------------

void Buy_Detail_Popup_Ctr::Awake() {
    BindClick(gameObject(), "BG/Btn", this, &Buy_Detail_Popup_Ctr::ClickBuy);
    OnClick(gameObject(), "BlackBg",
            WhileAlive(this, [](Buy_Detail_Popup_Ctr* me, GameObject*) { me->Close(); }));
}

void Buy_Detail_Popup_Ctr::InitData(const r_shop& good) {
    GameObject* popup = gameObject();
    if (itemNameDic_.empty())
        itemNameDic_ = shop_popups::ItemNames();
    shopData_ = good;
    // The list price is the default and the discount branch below replaces it. ClickBuy compares
    // the balance with this value, so it must stay equal to the price shown.
    payPrice_ = good.price_amount;
    const p_shop* row = rules::PurchaseRow(Rows(), good.shop_id);
    BackOn("Close", [](Buy_Detail_Popup_Ctr* me, GameObject*) { me->Close(); });
    SetLabel(popup, "ItemName", good.item_name.str());
    if (engine::UISprite* icon = Widget<engine::UISprite>(popup, "ItemSpr"); icon && SceneManager::Ins())
        SceneManager::Ins()->LoadNormalSprBundle(SceneManager::SprBundleKind::SHOP_ICON, good.image_id, icon,
                                                 true);
    // The labels are numbered from 0 for reset types from 2 up, so type 3 writes to ItemTypeTxt/1.
    // The days are counted from the server's time, not the device's.
    if (good.reset_type >= 2 && SceneManager::Ins())
        SetLabel(
            popup, "ItemTypeTxt/" + std::to_string(good.reset_type - 2),
            std::to_string(shop_popups::DaysUntilReset(good.reset_type, SceneManager::Ins()->server_Time)) +
                TextTranslator::GetText("RESET_DAY_LATER"));
    const int bonus = rules::Bonus(good, row);
    const bool monthly = good.category == rules::MONTHLY;
    SetLabel(popup, "BottomTitle",
             TextTranslator::GetText(monthly ? "MONTHLY_FIXED_CHARGE" : "PRODUCT_COMPOSITION"));
    Show(popup, "FixedChargeType", monthly);
    // The badges are numbered by reset_type, so at most one stays on, and a monthly good shows
    // none.
    for (int i = 0; i <= 4; ++i)
        Show(popup, "ItemType/" + std::to_string(i), !monthly && i == good.reset_type);
    const std::string remain = RemainLine(good, row);
    Show(popup, "RemainTerm", !remain.empty());
    SetLabel(popup, "RemainTerm", remain);
    // The popup is reused between goods: a discounted good uses labels 1 and 2, any other uses
    // label 0. Without this reset a price of the previous good would stay visible.
    for (const char* p : {"Prices/0", "Prices/1", "Prices/2"})
        Show(popup, p, false);
    const char* icon = shop_cells::PriceIcon(good.price_type);
    auto price = [&](const char* path, int amount) {
        Show(popup, path, true);
        SetLabel(popup, path, shop_cells::PriceText(good.price_type, amount));
        const std::string iconPath = std::string(path) + "/Icon";
        Show(popup, iconPath, icon != nullptr);
        if (icon)
            SetSprite(popup, iconPath, icon);
    };
    // For a list price of 1000 and a sale price of 500 the badge reads -50%, Prices/1 shows 1000,
    // Prices/2 shows 500 and payPrice_ becomes 500.
    if (const std::optional<int> sale = rules::DiscountShown(good, row)) {
        Show(popup, "Sale", true);
        SetLabel(popup, "Sale/Label",
                 std::to_string(shop_popups::DiscountRate(good.price_amount, *sale)) + "%");
        payPrice_ = *sale;
        price("Prices/1", good.price_amount);
        price("Prices/2", *sale);
    } else {
        Show(popup, "Sale", false);
        price("Prices/0", good.price_amount);
    }
    Show(popup, "Composition", !monthly);
    Show(popup, "FixedCharge", monthly);
    Show(popup, "AddTerm", monthly);
    // A period still running turns the label into an extension by the good's term; otherwise the
    // term is given as a duration.
    if (monthly) {
        SetLabel(popup, "AddTerm",
                 remain.empty() ? std::to_string(good.term) + TextTranslator::GetText("DAY_DURATION")
                                : TextTranslator::GetText("REMAINING_PERIOD") + std::to_string(good.term) +
                                      TextTranslator::GetText("DAY_ADD"));
        FillFixedCharge(popup, good, itemNameDic_);
    } else {
        FillComposition(popup, good, itemNameDic_, bonus);
    }
    Show(popup, "BG/ShineEffect", !monthly);
    Show(popup, "BG/BackShine", monthly);
    popup->SetActive(true);
    OpenEffect(popup, 1.0f);
}

// Buys the good last given to InitData. A tap is ignored before that, without a shop, or while a
// purchase is being sent. The popup stays open here; EndOfPurchase closes it by way of
// Via::Detail.
void Buy_Detail_Popup_Ctr::ClickBuy(GameObject*) {
    ShopSceneManager* shop = ShopSceneManager::Ins();
    if (!shopData_ || !shop || shop->Buying())
        return;
    const r_shop good = *shopData_;
    const UserData* player = Player();
    auto lack = [](const char* key) {
        if (PopUpManager* pm = PopUpManager::Instance())
            pm->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
    };
    // Two balances count together for diamonds: lon 300 and cash_lon 200 cover a price of 500.
    // Store goods skip both checks, as the store does the charging.
    if (good.price_type == rules::DIAMONDS && (!player || player->lon + player->cash_lon < payPrice_))
        return lack("NOT_ENOUGH_GEM");
    if (good.price_type == rules::GOLD && (!player || player->luna < payPrice_))
        return lack("CARDINVEN_ENHANCE_ERROR_3");
    PopUpManager::PlaySound(922001);
    if (good.price_type == rules::MONEY)
        shop->BuyWithStore(good, ShopSceneManager::Via::Detail);
    else
        shop->BuyItem(good, "", ShopSceneManager::Via::Detail);
}

void Buy_Detail_Popup_Ctr::Close(bool withSound) {
    if (withSound)
        PopUpManager::PlaySound(922006);
    // The back action goes before the effect starts, so the back key cannot close the popup again
    // while the effect runs.
    BackOff("Close");
    CloseEffect(this);
}

// ---- check panel --------------------------------------------------------------------------------

void Check_Buy_Panel_Ctr::Awake() {
    BindClick(gameObject(), "CommonPopUp/yes_button", this, &Check_Buy_Panel_Ctr::Click_Yes_Button);
    OnClick(gameObject(), "CommonPopUp/no_button",
            WhileAlive(this, [](Check_Buy_Panel_Ctr* me, GameObject*) { me->Close(true); }));
}

// Shared by the three modes. Callers set panelMode_ as well, because the yes button reads it to
// decide between buying and just closing.
void Check_Buy_Panel_Ctr::Open(const std::string& message) {
    gameObject()->SetActive(true);
    OpenEffect(gameObject(), 0.7f);
    SetLabel(gameObject(), "CommonPopUp/lb_common_message", message);
}

void Check_Buy_Panel_Ctr::Init_Check_Buy_Panel(const std::string& question, const r_shop& good,
                                               const r_unit& unit) {
    panelMode_ = PanelMode::Buy;
    shopData_ = good;
    unitData_ = unit;
    messageText_ = question;
    Open(question);
    BackOn("Close", [](Check_Buy_Panel_Ctr* me, GameObject*) { me->Close(true); });
}

void Check_Buy_Panel_Ctr::Dia_Lack_Panel() {
    panelMode_ = PanelMode::DiaLack;
    Open("[555555]" + TextTranslator::GetText("DIA_TO_LACK_BUY_QUESTION"));
}

void Check_Buy_Panel_Ctr::Gold_Lack_Panel() {
    panelMode_ = PanelMode::GoldLack;
    Open("[555555]" + TextTranslator::GetText("GOLD_TO_LACK_BUY_QUESTION"));
}

// In the two lack modes yes is a plain dismissal, without sound, effect or purchase. In Buy mode
// the panel stays up until EndOfPurchase closes it by way of Via::CheckPanel.
void Check_Buy_Panel_Ctr::Click_Yes_Button(GameObject*) {
    if (panelMode_ != PanelMode::Buy) {
        BackOff("Close");
        gameObject()->SetActive(false);
        return;
    }
    ShopSceneManager* shop = ShopSceneManager::Ins();
    if (!shopData_ || !shop || shop->Buying())
        return;
    PopUpManager::PlaySound(922001);
    // Gold goods go through the same purchase as diamond goods; the server's answer decides.
    if (shopData_->price_type == rules::MONEY)
        shop->BuyWithStore(*shopData_, ShopSceneManager::Via::CheckPanel);
    else
        shop->BuyItem(*shopData_, "", ShopSceneManager::Via::CheckPanel);
}

// EndOfPurchase passes false, which hides the panel at once and silently; the no button and the
// back key pass true.
void Check_Buy_Panel_Ctr::Close(bool effect) {
    BackOff("Close");
    if (!effect) {
        gameObject()->SetActive(false);
        return;
    }
    PopUpManager::PlaySound(922006);
    CloseEffect(this);
}

// ---- completion ---------------------------------------------------------------------------------

void Buy_Complete_Popup_Ctr::Awake() {
    BindClick(gameObject(), "BlackBg", this, &Buy_Complete_Popup_Ctr::Close);
}

void Buy_Complete_Popup_Ctr::InitData(const r_shop& good) {
    GameObject* popup = gameObject();
    if (itemNameDic_.empty())
        itemNameDic_ = shop_popups::ItemNames();
    shopData_ = good;
    const p_shop* row = rules::PurchaseRow(Rows(), good.shop_id);
    BackOn("Close", [](Buy_Complete_Popup_Ctr* me, GameObject* tapped) { me->Close(tapped); });
    SetLabel(popup, "Body",
             good.item_name.str() + "\n\n" + TextTranslator::GetText("BUY_COMPLETE_TXT_1") + "\n" +
                 TextTranslator::GetText("BUY_COMPLETE_TXT_2"));
    const bool monthly = good.category == rules::MONTHLY;
    SetLabel(popup, "BottomTitle",
             TextTranslator::GetText(monthly ? "MONTHLY_FIXED_CHARGE" : "PRODUCT_COMPOSITION"));
    Show(popup, "AddTerm", false);
    const std::string remain = RemainLine(good, row);
    Show(popup, "RemainTerm", !remain.empty());
    SetLabel(popup, "RemainTerm", remain);
    // Category 0 is the rank-up pass, which shows its own text in place of a composition; exactly
    // one of the three blocks below is on.
    const bool pass = good.category < 1;
    Show(popup, "Composition", !pass && !monthly);
    Show(popup, "FixedCharge", monthly);
    Show(popup, "RankUpPackageTxt", pass);
    if (monthly)
        FillFixedCharge(popup, good, itemNameDic_);
    else if (!pass)
        FillComposition(popup, good, itemNameDic_, 0);
    popup->SetActive(true);
    OpenEffect(popup, 1.0f);
}

void Buy_Complete_Popup_Ctr::Close(GameObject*) {
    PopUpManager::PlaySound(922006);
    BackOff("Close");
    CloseEffect(this);
}
