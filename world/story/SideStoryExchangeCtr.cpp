/*
 * Runs the exchange shop of the side story: it lists the goods of one category, sells them and
 * resets the exchange for a price. init rebuilds the view from the master rows and the player's
 * rows, and an answered purchase or a completed reset runs it again to bring counts and currency
 * up to date. A purchase passes from ClickItem through ConfirmBuy and CoBuy to OnBuyResult; a
 * reset passes from ClickReset through ConfirmReset and CoReset to OnResetResult. The flags
 * buyInFlight and resetInFlight hold each kind to one call at a time.
 */
#include "world/story/SideStoryExchangeCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "world/story/PF_JunkmarketItemCtr.h"
#include "world/story/SideStorySceneManager.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

constexpr int kClickSound = 922001;
constexpr float kDim = 0.7f;
constexpr float kIconScale = 0.35f;

void WaitIndicator(bool on) {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(on, false);
}

void CurrencyIcon(engine::UISprite* sprite, int itemId, float scale) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene || !sprite)
        return;
    scene->LoadSpriteItem(std::to_string(itemId), sprite);
    // Fits the sprite to its picture before the scale is applied, so icons keep their proportions:
    // at 0.35 a picture 100 wide is drawn 35 wide.
    sprite->MakePixelPerfect();
    sprite->transform()->SetLocalScale({scale, scale, 0});
}

void CloseWithEffect(GameObject* go) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!go)
        return;
    // With no popup manager there is no effect to play, so the object is hidden at once.
    if (!popups)
        return Show(go, false);
    // The hiding happens when the effect ends, by which time the object may have been destroyed.
    // The Ref then yields null, where a plain pointer would dangle.
    engine::Ref<GameObject> ref(go);
    popups->StartCoroutine(popups->PopupCloseEffect(go, [ref] { Show(ref.get(), false); }));
}

void SceneCountUpdate() {
    if (SideStorySceneManager* scene = SideStorySceneManager::Ins())
        scene->ExchangeItemCountUpdate();
}

// The calls outlive the shop's object: they run on the shelter's manager and answer the shop only
// while it is there.
engine::Routine CoBuy(engine::Ref<SideStoryExchangeCtr> shop, int exchangeId) {
    // Not checked for null, because ConfirmBuy has just tested this manager and starts the
    // coroutine on it.
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    WaitIndicator(true);
    // Both live in the coroutine's frame, which lasts across co_await, so the callback may fill
    // them by reference while the call is awaited. answer stays empty if the call ends without
    // reporting a code.
    std::optional<int> answer;
    std::optional<RewardEquipPiece> piece;
    engine::Coroutine call = shelter->StartCoroutine(
        shelter->BuyExchange(exchangeId, [&answer, &piece](int code, std::optional<RewardEquipPiece> equip) {
            answer = code;
            piece = equip;
        }));
    co_await call;
    WaitIndicator(false);
    // However the call ended, the goods may be asked for again.
    if (SideStoryExchangeCtr* c = shop.get())
        c->buyInFlight = false;
    // No code means nothing to report. The indicator is already off and the flag already released,
    // so leaving here blocks nothing.
    if (!answer)
        co_return;
    // The answer is shown once the buy question has closed, as every call's answer waits for an open
    // popup.
    engine::WaitUntil closed([] {
        const PopUpManager* popups = PopUpManager::Instance();
        // A missing manager ends the wait as well; otherwise the coroutine would never get past
        // this point.
        return !popups || !popups->popupObject;
    });
    co_await closed;
    // Looked up afresh, since the shop may have gone while the popup was still open.
    if (SideStoryExchangeCtr* c = shop.get())
        c->OnBuyResult(*answer, piece);
}

engine::Routine CoReset(engine::Ref<SideStoryExchangeCtr> shop, int category) {
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    WaitIndicator(true);
    engine::Coroutine call = shelter->StartCoroutine(shelter->ResetExchange(category, [shop](int code) {
        // Turned off before the result is handled, so a message or refilled shop does not appear
        // under the indicator. The second call after co_await covers a reset that ends without
        // running this callback.
        WaitIndicator(false);
        if (SideStoryExchangeCtr* c = shop.get())
            c->OnResetResult(code);
    }));
    co_await call;
    WaitIndicator(false);
    // However the call ended, a later reset may be asked for again.
    if (SideStoryExchangeCtr* c = shop.get())
        c->resetInFlight = false;
}

}  // namespace

std::optional<r_exchange_reset> SideStoryExchangeCtr::NextResetPrice(
    const std::vector<r_exchange_reset>& prices, const std::optional<p_exchange_reset>& record) {
    if (prices.empty())
        return std::nullopt;
    // Counts from the resets already made: no record asks for reset_order 1, and a reset_count of
    // 2 asks for order 3.
    const int next = (record ? record->reset_count : 0) + 1;
    for (const r_exchange_reset& row : prices) {
        if (row.reset_order == next)
            return row;
    }
    // Once the listed orders run out, the last row's price goes on applying. With rows 1, 2 and 3
    // and five resets made, order 6 is not found and row 3 is returned. The list cannot be empty
    // here, as that case left at the top.
    return prices.back();
}

void SideStoryExchangeCtr::BindParts() {
    GameObject* go = gameObject();
    lockSprite = Child(go, "LockSprite");
    scrollView = Child(go, "BackSprite/ScrollView");
    table = Widget<engine::UITable>(go, "BackSprite/ScrollView/Table");
    buttonReset = Child(go, "BackSprite/Button_Reset");
    priceIcon = Widget<engine::UISprite>(buttonReset, "Price");
    resetPriceLabel = Widget<engine::UILabel>(buttonReset, "ResetPrice");
    amountIcon = Widget<engine::UISprite>(go, "BackSprite/Amount/Sprite");
    amountLabel = Widget<engine::UILabel>(go, "BackSprite/Amount/Label");
    resetPopup = Child(go, "BackSprite/ResetPopup");
    engine::kit::BindClick(lockSprite, this, &SideStoryExchangeCtr::ClickBack);
    engine::kit::BindClick(buttonReset, this, &SideStoryExchangeCtr::ClickReset);
    engine::kit::BindClick(Child(resetPopup, "BackSprite/ButtonReset"), this,
                           &SideStoryExchangeCtr::ConfirmReset);
    // The reset popup has a LockSprite of its own: this one closes the popup alone, while the
    // shop's, bound above, closes the shop.
    engine::kit::BindClick(Child(resetPopup, "LockSprite"), this, &SideStoryExchangeCtr::CloseResetPopup);
}

int SideStoryExchangeCtr::Owned() const {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    // The currency counted is the one the next reset costs, so the result is 0 while resetPrice is
    // empty.
    return inventory && resetPrice ? inventory->inventroyItemCount(resetPrice->cost_type) : 0;
}

// OnBuyResult and OnResetResult pass false to refill a shop that is already open without playing
// its opening effect again.
void SideStoryExchangeCtr::init(bool withOpenEffect) {
    Parts();
    // init runs again after purchases and resets, so the lists are emptied first; the goods would
    // otherwise pile up.
    goods.clear();
    resetPrices.clear();
    if (const InitGameManager* holder = InitGameManager::Ins()) {
        for (const r_exchange& row : holder->data_r_exchange_list) {
            if (row.category == kCategory)
                goods.push_back(row);
        }
        for (const r_exchange_reset& row : holder->data_r_exchange_reset_list) {
            if (row.category == kCategory)
                resetPrices.push_back(row);
        }
    }
    const ShelterDataManager* shelter = ShelterDataManager::Ins();
    // Read again on every init, before the price is chosen and the goods are set up, because both
    // use it.
    resetRecord.reset();
    if (const p_exchange_reset* row = shelter ? shelter->ResetRow(kCategory) : nullptr)
        resetRecord = *row;
    resetPrice = NextResetPrice(resetPrices, resetRecord);

    engine::Transform* rows = table ? table->transform() : nullptr;
    // The first child serves as a row and as the pattern for extra ones. With 2 children and 4
    // goods, two rows are reused and two cloned.
    GameObject* itemTemplate = rows ? engine::kit::ChildAt(rows->gameObject(), 0) : nullptr;
    for (size_t i = 0; rows && i < goods.size(); ++i) {
        const int index = static_cast<int>(i);
        GameObject* item = index < rows->childCount()
                               ? rows->GetChild(index)->gameObject()
                               : (itemTemplate ? engine::Instantiate(itemTemplate, rows) : nullptr);
        if (!item)
            continue;
        item->transform()->SetParent(rows, false);
        item->transform()->SetLocalScale({1, 1, 1});
        // Left empty when the player has no exchange row for this good.
        std::optional<p_exchange> bought;
        if (const p_exchange* row = shelter ? shelter->ExchangeRow(goods[i].exchange_id) : nullptr)
            bought = *row;
        auto* widget = engine::kit::EnsureWidget<PF_JunkmarketItemCtr>(item, "");
        widget->Init(goods[i], bought, resetRecord, nullptr);
        item->SetActive(true);
    }
    // If no reset price exists, the icons and amounts are left as they are, and ClickReset does
    // nothing.
    if (resetPrice) {
        CurrencyIcon(priceIcon, resetPrice->cost_type, kIconScale);
        CurrencyIcon(amountIcon, resetPrice->cost_type, kIconScale);
        if (resetPriceLabel)
            resetPriceLabel->SetText(std::to_string(resetPrice->cost_amount));
        if (amountLabel)
            amountLabel->SetText(std::to_string(Owned()));
    }
    // Rows beyond the goods are switched off and kept for reuse. The index starts at the number of
    // goods, so with none at all every row goes dark.
    for (int i = static_cast<int>(goods.size()); rows && i < rows->childCount(); ++i)
        rows->GetChild(i)->gameObject()->SetActive(false);

    BackOn(kBackShop, [](SideStoryExchangeCtr* c, GameObject* g) { c->ClickBack(g); });
    Show(gameObject(), true);
    if (withOpenEffect) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->PopupOpenEffect(gameObject(), kDim);
    }
    if (table) {
        // Follows the filling and hiding of rows, so the layout is made from the final set.
        table->Reposition();
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(table);
    }
}

void SideStoryExchangeCtr::ClickBack(GameObject* /*clicked*/) {
    SoundManager::PlayEffect(kClickSound);
    // Removed at once, while the closing effect may still be playing, so the back action does not
    // reach a shop that is on its way out.
    BackOff(kBackShop);
    CloseWithEffect(gameObject());
}

// ---- reset ----

void SideStoryExchangeCtr::ClickReset(GameObject* button) {
    if (button) {
        EffectManager::Click(button);
    }
    if (!resetPrice)
        return;
    // Owning exactly the price is enough: at a cost of 50, 50 opens the question and 49 brings the
    // message. This is only a first check, as the reset call can still answer with a refusal.
    if (Owned() >= resetPrice->cost_amount)
        OpenResetPopup();
    else
        PopUpManager::MessageOf("BUY_LAKE_MONEY");
}

void SideStoryExchangeCtr::OpenResetPopup() {
    if (!resetPopup || !resetPrice)
        return;
    if (auto* label = Widget<engine::UILabel>(resetPopup, "BackSprite/Count/Label"))
        label->SetText(std::to_string(Owned()));
    if (auto* label = Widget<engine::UILabel>(resetPopup, "BackSprite/Label")) {
        std::string text = TextTranslator::GetText("RESET_EXCHANGE_EXPLAIN");
        // The 6 is the length of the marker. The test for npos matters: std::string::replace
        // throws when the position lies beyond the end, so a text without the marker is shown
        // unchanged.
        if (size_t at = text.find("#value"); at != std::string::npos)
            text.replace(at, 6, std::to_string(resetPrice->cost_amount));
        label->SetText(text);
    }
    SceneManager* scene = SceneManager::Ins();
    for (const char* path : {"BackSprite/Sprite", "BackSprite/Count/Sprite"}) {
        if (auto* sprite = Widget<engine::UISprite>(resetPopup, path); scene && sprite)
            scene->LoadSpriteItem(std::to_string(resetPrice->cost_type), sprite);
    }
    if (scene) {
        // A separate name from the shop's entry, so closing the question leaves the shop's back
        // action registered.
        BackOn(kBackReset, [](SideStoryExchangeCtr* c, GameObject* g) { c->CloseResetPopup(g); });
    }
    Show(resetPopup, true);
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->PopupOpenEffect(resetPopup, kDim);
}

void SideStoryExchangeCtr::CloseResetPopup(GameObject* /*clicked*/) {
    // The argument is ignored, which lets OnResetResult call this with nullptr when no click was
    // involved.
    BackOff(kBackReset);
    SoundManager::PlayEffect(kClickSound);
    CloseWithEffect(resetPopup);
}

void SideStoryExchangeCtr::ConfirmReset(GameObject* /*clicked*/) {
    if (resetInFlight || !resetPrice)
        return;
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    if (!shelter)
        return;
    // Set before the coroutine starts: if the call ended at once, CoReset would clear the flag,
    // and setting it afterwards would leave resets blocked.
    resetInFlight = true;
    shelter->StartCoroutine(CoReset(engine::Ref<SideStoryExchangeCtr>(this), resetPrice->category));
}

void SideStoryExchangeCtr::OnResetResult(int code) {
    // This runs inside the awaited call, before CoReset resumes and clears the flag itself, so a
    // new reset can already be asked for from here on.
    resetInFlight = false;
    // Told already; the shop shows the counts and the currency the account read again holds.
    if (code == ShelterDataManager::kReadAgain) {
        CloseResetPopup(nullptr);
        init(false);
        SceneCountUpdate();
        return;
    }
    // On a refusal the question stays open and the shop is not refilled.
    if (code != ShelterDataManager::kResetDone) {
        PopUpManager::MessageOf("BUY_LAKE_MONEY");
        return;
    }
    CloseResetPopup(nullptr);
    // Reads the player's reset record again and chooses the next price from it, so this must
    // follow the answer and not the click.
    init(false);
    SceneCountUpdate();
}

// ---- purchase ----

void SideStoryExchangeCtr::ClickItem(const r_exchange& shown) {
    // Kept because the yes button reports only the clicked object. ConfirmBuy takes the id from
    // here, and OnBuyResult the item and its amount.
    selectedGood = shown;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    // The question waits for an answer of unknown length, so its handler is tied to the shop's
    // lifetime and does nothing once the shop is gone.
    popups->PopUp_YesORNo_Buy(
        "'" + shown.item_name + "'", TextTranslator::GetText("JUNKMARKET_BUY"),
        engine::kit::WhileAlive(this, [](SideStoryExchangeCtr* c, GameObject* g) { c->ConfirmBuy(g); }));
}

void SideStoryExchangeCtr::ConfirmBuy(GameObject* /*clicked*/) {
    // One purchase at a time: a second confirmation while one is on its way buys nothing.
    if (!selectedGood || buyInFlight)
        return;
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    if (!shelter)
        return;
    // Raised ahead of StartCoroutine for the same reason as in ConfirmReset: CoBuy lowers it, and
    // that must be the later of the two writes.
    buyInFlight = true;
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(kClickSound, 1.0f));
    // Only the id travels into the coroutine, by value, so the purchase under way does not read
    // selectedGood from a shop that may have gone.
    shelter->StartCoroutine(CoBuy(engine::Ref<SideStoryExchangeCtr>(this), selectedGood->exchange_id));
}

RewardPopupCtr* SideStoryExchangeCtr::RewardPopup() {
    // The popup is sought in three steps: the one held from last time, then a clone already under
    // the UI root, then a new clone. The holder does not keep it alive, so an empty one simply
    // leads on to the search.
    if (GameObject* held = rewardPopup.get())
        return held->GetComponent<RewardPopupCtr>();
    SceneManager* scene = SceneManager::Ins();
    GameObject* root = scene && scene->uiRoot ? scene->uiRoot.get() : GameObject::Find("UI Root");
    if (!root)
        return nullptr;
    // Instantiated objects carry this suffix, so a popup created elsewhere is found by name and no
    // second one is made.
    GameObject* popup = engine::kit::Child(root, "PF_RewardPopup(Clone)");
    if (!popup) {
        PrefabManager* prefabs = PrefabManager::Ins();
        // The template is loaded on first need and kept in PrefabManager, where later calls find
        // it.
        if (prefabs && !prefabs->PF_RewardPopup)
            prefabs->PF_RewardPopup = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
        if (prefabs && prefabs->PF_RewardPopup)
            popup = engine::Instantiate(*prefabs->PF_RewardPopup, root->transform());
    }
    // Stored even when null; the next call then goes through the search again.
    rewardPopup = popup;
    return popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
}

void SideStoryExchangeCtr::OnBuyResult(int code, const std::optional<RewardEquipPiece>& equip) {
    // Refilled before the code is examined, so refusals such as LIMIT or LACK also bring the
    // counts up to date, and a reward popup opens after the shop behind it is current.
    init(false);
    SceneCountUpdate();
    switch (code) {
        case ShelterDataManager::ITEM:
            // An item reward is described by the chosen good itself, while the equipment case
            // below needs the piece that came back with the answer.
            if (RewardPopupCtr* popup = RewardPopup(); popup && selectedGood)
                popup->InitSingleReward(selectedGood->item_id, selectedGood->item_amount,
                                        RewardPopupCtr::ClickFn{});
            break;
        case ShelterDataManager::EQUIP:
            if (RewardPopupCtr* popup = RewardPopup(); popup && equip)
                popup->InitPopup(std::vector<RewardEquipPiece>{*equip}, RewardPopupCtr::ClickFn{});
            break;
        case ShelterDataManager::NOT_OPEN:
            PopUpManager::MessageOf("EXCHANGE_NOT_OPEN_TIME");
            break;
        case ShelterDataManager::LIMIT:
            PopUpManager::MessageOf("BUY_COUNT_MAX");
            break;
        case ShelterDataManager::LACK:
            PopUpManager::MessageOf("BUY_LAKE_MONEY");
            break;
        // Other codes show no message; the refill above is all that happens.
        default:
            break;
    }
}
