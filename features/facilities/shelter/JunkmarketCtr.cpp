/*
 * Runs a shop screen whose current category decides whether the grid shows the timed market's
 * slots or the offers of an exchange, and what a paid reset costs. ReturnMain is the way in: it
 * copies the market data from ShelterDataManager, sets the category and rebuilds the goods, the
 * merchant, the timer and the reset price. Purchases and resets are confirmed in a popup and go
 * out through SendRequest, which holds back further ones until the request ends. The reply
 * handlers first bring the page up to date, then show a reward or a notice, using the selection
 * stored at the click.
 */
#include "features/facilities/shelter/JunkmarketCtr.h"

#include <algorithm>
#include <cstdio>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/shelter/SpiritPopupCtr.h"
#include "units/InvenDataManager.h"
#include "world/story/PF_JunkmarketItemCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

const engine::Color kEnough(255 / 255.0f, 214 / 255.0f, 51 / 255.0f, 1.0f);
const engine::Color kLacking(255 / 255.0f, 73 / 255.0f, 73 / 255.0f, 1.0f);

// The sprite is looked up by the item's id written as decimal text. Without a scene manager or a
// sprite at the path, the picture stays as it was.
void ItemSprite(GameObject* root, const char* path, int itemId) {
    SceneManager* scene = SceneManager::Ins();
    if (auto* sprite = Widget<engine::UISprite>(root, path); scene && sprite)
        scene->LoadSpriteItem(std::to_string(itemId), sprite);
}

// Without an inventory the answer is 0, so a price above zero then counts as not affordable.
int Owned(int itemId) {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    return inventory ? inventory->inventroyItemCount(itemId) : 0;
}

}  // namespace

// A time already past is clamped to zero, and parts of a second are dropped. For example 93784
// seconds give 26:03:04: 93600 seconds make the 26 hours and the remaining 184 make 3 minutes and
// 4 seconds. The hours carry no leading zero.
std::string JunkmarketCtr::ResetTimerText(engine::TimeSpan remaining) {
    const int64_t seconds = std::max<int64_t>(0, remaining.Ticks() / engine::TimeSpan::TicksPerSecond);
    // Hours past a day are hours too: a market that renews in 26 hours must not read 2.
    char clock[32];
    std::snprintf(clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return "[FC7E65]" + std::string(clock) + " [818497]" + TextTranslator::GetText("RESET_EXCHANGE");
}

// Finds the price of the next reset from the number already made. The first three resets move the
// price up a step and it then stays at step 4: a count of 0 reads order 1, 2 reads 3, 3 reads 4
// and 7 still reads 4. No counter counts as 0; without master data or a matching row there is no
// price.
std::optional<r_exchange_reset> JunkmarketCtr::ResetCost(int category,
                                                         const std::optional<p_exchange_reset>& counter) {
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return std::nullopt;
    const int count = counter ? counter->reset_count : 0;
    const int order = count <= 3 ? count + 1 : 4;
    for (const r_exchange_reset& row : master->data_r_exchange_reset_list) {
        if (row.category == category && row.reset_order == order)
            return row;
    }
    return std::nullopt;
}

void JunkmarketCtr::BindParts() {
    GameObject* root = gameObject();
    downPanel = Child(root, "DownPanel");
    grid = Child(downPanel, "Scroll View/Grid");
    resetTimer = Child(downPanel, "Reset_Timer");
    resetPopup = Child(downPanel, "ResetPopup");
    spiritButton = Child(downPanel, "ButtonSpirit");
    spiritPopup = Child(downPanel, "SpiritPopup");
    spiritSection = Child(downPanel, "Spirit");
    figure = Child(root, "Anchor/Bg/Sd");
    amount = Child(root, "Anchor/Bg/amount");
    BindClick(downPanel, "Button_Reset", this, &JunkmarketCtr::ClickReset);
    BindClick(resetPopup, "ButtonReset", this, &JunkmarketCtr::ConfirmReset);
    BindClick(resetPopup, "LockSprite", this, &JunkmarketCtr::CloseResetPopup);
    BindClick(spiritButton, this, &JunkmarketCtr::OpenSpiritPopup);
    // ReturnMain takes a zero-based index and adds one to get the category, so one is taken off
    // the category value here and in the handler below.
    OnClick(spiritSection, "ButtonSpirit1", WhileAlive(this, [](JunkmarketCtr* me, GameObject*) {
                me->ReturnMain(static_cast<int>(JunkmarketCategory::HIGH_PIECE) - 1);
            }));
    OnClick(spiritSection, "ButtonSpirit2", WhileAlive(this, [](JunkmarketCtr* me, GameObject*) {
                me->ReturnMain(static_cast<int>(JunkmarketCategory::PIECE) - 1);
            }));
    // The cells placed in the grid are reused, and a missing controller is added to them. The
    // first one also serves as the template from which SetItemList makes further cells; with an
    // empty grid there is no template and the list cannot grow.
    if (grid) {
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            GameObject* cell = grid->transform()->GetChild(i)->gameObject();
            auto* ctr = cell->GetComponent<PF_JunkmarketItemCtr>();
            if (!ctr)
                ctr = cell->AddComponent<PF_JunkmarketItemCtr>();
            cells.emplace_back(ctr);
            if (i == 0)
                cellTemplate_ = cell;
        }
    }
}

// The merchant's background is moved out of the way rather than deactivated; ReturnMain puts it
// back at its fixed place.
void JunkmarketCtr::UnitHide() {
    Parts();
    if (GameObject* bg = Child(gameObject(), "Anchor/Bg"))
        bg->transform()->SetLocalPosition({4000, 0, 0});
}

// Shows the category numbered index + 1, so 0 gives category value 1. It is used for the first
// display as well as for a rebuild after a purchase or an expired timer, so each step has to work
// when repeated.
void JunkmarketCtr::ReturnMain(int index) {
    Parts();
    // The page works on a copy. If the manager holds no market data, the copy from the last call
    // stays in use.
    if (ShelterDataManager* shelter = ShelterDataManager::Ins(); shelter && shelter->PlayerJunkmarketData)
        junkmarketData = *shelter->PlayerJunkmarketData;
    curCategory = static_cast<JunkmarketCategory>(index + 1);
    // SetItemList adds to this count, so without the reset a second call would count the same
    // goods twice.
    goodsCount = 0;
    SetItemList();
    SetGuideUnit();
    if (GameObject* bg = Child(gameObject(), "Anchor/Bg"))
        bg->transform()->SetLocalPosition({350, 230, 0});
    // The screen is activated before RestartTimer, because the countdown is a coroutine of this
    // object and ends when the screen is hidden.
    gameObject()->SetActive(true);
    const bool market = curCategory == JunkmarketCategory::JUNKMARKET;
    if (market)
        RestartTimer();
    Show(amount, !market);
    const bool pieces =
        curCategory == JunkmarketCategory::HIGH_PIECE || curCategory == JunkmarketCategory::PIECE;
    Show(spiritButton, pieces);
    Show(resetPopup, false);
    Show(spiritPopup, false);
    SetResetCost();
}

void JunkmarketCtr::SetItemList() {
    if (curCategory == JunkmarketCategory::JUNKMARKET) {
        for (size_t n = 0; n < cells.size(); ++n) {
            PF_JunkmarketItemCtr* cell = cells[n].get();
            if (!cell)
                continue;
            // The market has nine slots and the cell index reads the slot arrays directly, so
            // cells beyond the ninth, made earlier for a longer exchange list, are hidden before
            // the arrays are touched.
            if (n >= 9) {
                cell->gameObject()->SetActive(false);
                continue;
            }
            if (junkmarketData.slot_id[n] != 0)
                ++goodsCount;
            // Slots are numbered from 1 towards the cell and the server request, while the arrays
            // count from 0; OnGoodsReply takes the one off again.
            cell->InitJunk(junkmarketData.slot_id[n], junkmarketData.slot_sold[n],
                           junkmarketData.slot_sale[n], static_cast<int>(n) + 1,
                           WhileAlive(this, [](JunkmarketCtr* me, const r_junkmarket_list& goods, int slot) {
                               me->ClickItem(goods, slot);
                           }));
        }
        // Up to six goods fit the low plate; the seventh switches to the high one. A slot with id
        // 0 is empty and was not counted.
        if (auto* plate = Widget<engine::UISprite>(downPanel, "plate"))
            plate->SetHeight(goodsCount > 6 ? 1400 : 900);
        Show(resetTimer, true);
        Show(spiritSection, false);
    } else {
        const bool pieces =
            curCategory == JunkmarketCategory::HIGH_PIECE || curCategory == JunkmarketCategory::PIECE;
        Show(spiritSection, pieces);
        std::vector<r_exchange> offers;
        if (const InitGameManager* master = InitGameManager::Ins()) {
            for (const r_exchange& row : master->data_r_exchange_list) {
                if (row.category == static_cast<int>(curCategory))
                    offers.push_back(row);
            }
        }
        ShelterDataManager* shelter = ShelterDataManager::Ins();
        const std::optional<p_exchange_reset> counter =
            shelter && shelter->ResetRow(static_cast<int>(curCategory))
                ? std::optional(*shelter->ResetRow(static_cast<int>(curCategory)))
                : std::nullopt;
        for (size_t i = 0; i < offers.size(); ++i) {
            // Cells are added one at a time as the list outgrows them: with nine cells and twelve
            // offers, copies are made at i = 9, 10 and 11. They stay in `cells` for later calls.
            if (i >= cells.size() && cellTemplate_ && grid) {
                GameObject* copy = engine::Instantiate(cellTemplate_.get(), grid->transform());
                copy->transform()->SetLocalScale({1, 1, 1});
                auto* ctr = copy->GetComponent<PF_JunkmarketItemCtr>();
                if (!ctr)
                    ctr = copy->AddComponent<PF_JunkmarketItemCtr>();
                cells.emplace_back(ctr);
            }
            // Without a template or a grid no cell was added, so offers beyond the existing cells
            // are left out instead of reading past the end.
            if (i >= cells.size() || !cells[i])
                continue;
            const p_exchange* row = shelter ? shelter->ExchangeRow(offers[i].exchange_id) : nullptr;
            // An offer without a row of the player's own is passed on as nullopt, so the cell can
            // tell it from one with a recorded row.
            cells[i]->Init(offers[i], row ? std::optional(*row) : std::nullopt, counter, gameObject());
            cells[i]->onBuyOffer =
                WhileAlive(this, [](JunkmarketCtr* me, const r_exchange& offer) { me->ClickItem(offer); });
            cells[i]->onRefreshOwner = WhileAlive(this, [](JunkmarketCtr* me) { me->PageRefresh(); });
            cells[i]->gameObject()->SetActive(true);
        }
        // Cells left over from a longer list are hidden, not destroyed: with four offers and nine
        // cells, cells 4 to 8 go dark and can be used again.
        for (size_t i = offers.size(); i < cells.size(); ++i) {
            if (cells[i])
                cells[i]->gameObject()->SetActive(false);
        }
        Show(resetTimer, false);
    }
    // The layout is done last, once it is settled which cells are shown.
    if (auto* table = grid ? grid->GetComponent<engine::UIGrid>() : nullptr)
        table->Reposition();
}

// Builds the merchant's figure and picks the spoken line. If the same unit is already shown and
// its figure is valid, both are left as they are, so a rebuild after a purchase does not restart
// the animation.
void JunkmarketCtr::SetGuideUnit() {
    engine::SkeletonAnimation* sd = figure ? figure->GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (sdUnitId == junkmarketData.sd_unit_id && sd && sd->valid())
        return;
    sdUnitId = junkmarketData.sd_unit_id;
    // The merchant sits above the goods, facing them.
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    // If the figure or its data is missing, this part is skipped, but the text below is still set
    // for the new unit.
    if (SkeletonDataAssetPtr data = sd && assets ? assets->Unit_Sd(sdUnitId) : nullptr) {
        data->scale = 0.5f;
        // Set before the data: the figure takes its skin and facing when it is built from it.
        sd->initialSkinName = "Char_1";
        sd->initialFlipX = true;
        sd->loop = true;
        ApplySkeletonDataAsset(sd, data);
        sd->SetAnimation(0, "2_Sit", true);
    }
    const InitGameManager* master = InitGameManager::Ins();
    // The placeholder text stays unless the unit has a shelter row and a voice whose id equals
    // that row's market_text. The loop does not stop at a match, so with duplicates the last one
    // counts.
    std::string line = TextTranslator::GetText("NONE_DATA");
    if (master) {
        const r_shelter* shelter = master->ShelterOfUnit(sdUnitId);
        auto voices = master->data_r_voice_list.find(sdUnitId);
        if (shelter && voices != master->data_r_voice_list.end()) {
            for (const auto& voice : voices->second) {
                if (voice && voice->voice_id == shelter->market_text)
                    line = voice->voice_text;
            }
        }
    }
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Anchor/Bg/Textbox/Label"))
        label->SetText(line);
}

// Reads the reset counter and the price that follows from it again, so it has to run after each
// change of category or counter. Without a price row the labels keep their old content, and
// ClickReset ignores presses because resetCostRow is empty.
void JunkmarketCtr::SetResetCost() {
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    const int category = static_cast<int>(curCategory);
    resetRow =
        shelter && shelter->ResetRow(category) ? std::optional(*shelter->ResetRow(category)) : std::nullopt;
    resetCostRow = ResetCost(category, resetRow);
    if (!resetCostRow)
        return;
    ItemSprite(downPanel, "Button_Reset/Price", resetCostRow->cost_type);
    ItemSprite(gameObject(), "Anchor/Bg/amount/Sprite", resetCostRow->cost_type);
    const int owned = Owned(resetCostRow->cost_type);
    if (auto* label = Widget<engine::UILabel>(downPanel, "Button_Reset/ResetPrice")) {
        label->SetText(std::to_string(resetCostRow->cost_amount));
        // Holding exactly the price is enough: with a price of 50, 50 owned shows the "enough"
        // colour and 49 the other.
        label->SetColor(owned < resetCostRow->cost_amount ? kLacking : kEnough);
    }
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Anchor/Bg/amount/Label"))
        label->SetText(std::to_string(owned));
}

// ---- the reset timer ------------------------------------------------------------------------------

void JunkmarketCtr::RestartTimer() {
    // The previous countdown is stopped first; otherwise two loops would write to the same label,
    // the older one with an outdated reset time.
    if (timer_)
        StopCoroutine(timer_);
    timer_ = StartCoroutine(ResetTimer());
}

// Counts down to the reset time read at the start, so a new time takes effect through a restart
// and not within the running loop. The remaining time is computed anew from the server time each
// second, so inexact waits do not add up.
engine::Routine JunkmarketCtr::ResetTimer() {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        co_return;
    const engine::DateTime resetTime = junkmarketData.reset_time;
    engine::TimeSpan remaining = resetTime - scene->server_Time;
    // A row with time ahead allows one new question when it expires.
    if (remaining.Ticks() > 0)
        askedOnExpiry_ = false;
    while (true) {
        if (remaining.Ticks() <= 0) {
            // A server that has not renewed yet answers a row that has expired too: it is asked once,
            // and the countdown then rests at zero until a row with a time ahead is shown.
            if (askedOnExpiry_) {
                if (auto* label = Widget<engine::UILabel>(resetTimer, "Timer"))
                    label->SetText(ResetTimerText(engine::TimeSpan::Zero));
                co_return;
            }
            // Set before the request, so that the countdown started by ReturnMain below finds it.
            // If the new row has expired too, that countdown shows 0:00:00 and ends instead of
            // asking again; if it lies ahead, the flag is cleared.
            askedOnExpiry_ = true;
            Notice("JUNKMARKET_TIMEOUT");
            if (ShelterDataManager* shelter = ShelterDataManager::Ins())
                co_await shelter->Get_p_junkmarket({});
            // The handle is dropped before ReturnMain, which calls RestartTimer: with the handle
            // still set, this routine would stop itself while running.
            timer_ = {};
            // If the player has moved to another category meanwhile, the new data is kept by the
            // manager but the page is not switched back.
            if (curCategory == JunkmarketCategory::JUNKMARKET)
                ReturnMain(0);
            co_return;
        }
        remaining = resetTime - scene->server_Time;
        if (auto* label = Widget<engine::UILabel>(resetTimer, "Timer"))
            label->SetText(ResetTimerText(remaining));
        co_await engine::WaitForSeconds{1.0f};
        remaining = resetTime - scene->server_Time;
    }
}

// ---- reset ----------------------------------------------------------------------------------------

void JunkmarketCtr::ClickReset(GameObject*) {
    if (!resetCostRow)
        return;
    PopUpManager* popups = PopUpManager::Instance();
    if (curCategory == JunkmarketCategory::JUNKMARKET) {
        const UserDataManager* users = UserDataManager::Ins();
        // Both gem balances count together: 30 lon and 25 cash_lon cover a price of 50. Without
        // user data the sum is 0.
        const int gems = users && users->userData ? users->userData->lon + users->userData->cash_lon : 0;
        // A lack of gems leads to the question about going to the shop, while a lack of an
        // exchange item below gives just a notice. In both cases the reset popup stays closed.
        if (gems < resetCostRow->cost_amount) {
            if (popups)
                popups->Move_Go_Shop_Qustion(1);
            return;
        }
    } else if (Owned(resetCostRow->cost_type) < resetCostRow->cost_amount) {
        Notice("BUY_LAKE_MONEY");
        return;
    }
    if (auto* label = Widget<engine::UILabel>(resetPopup, "Count/Label"))
        label->SetText(std::to_string(Owned(resetCostRow->cost_type)));
    if (auto* label = Widget<engine::UILabel>(resetPopup, "Label")) {
        std::string text = TextTranslator::GetText("RESET_EXCHANGE_EXPLAIN");
        // The 6 is the length of "#value". The first occurrence is replaced by the price, and a
        // text without the placeholder is shown unchanged.
        if (size_t at = text.find("#value"); at != std::string::npos)
            text.replace(at, 6, std::to_string(resetCostRow->cost_amount));
        label->SetText(text);
    }
    ItemSprite(resetPopup, "Sprite", resetCostRow->cost_type);
    ItemSprite(resetPopup, "Count/Sprite", resetCostRow->cost_type);
    // The back key handler is registered under the same name that CloseResetPopup removes; with
    // different names it would outlive the popup.
    BackOn("JunkmarketReset", [](JunkmarketCtr* me, GameObject*) { me->CloseResetPopup(nullptr); });
    Show(resetPopup, true);
}

// Serves the popup's cancel area, the back key and OnResetReply alike, so the closing sound is
// also played when a reply arrives.
void JunkmarketCtr::CloseResetPopup(GameObject*) {
    BackOff("JunkmarketReset");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922006);
    Show(resetPopup, false);
}

// A second press is ignored while a request is out. The popup is not closed here but when the
// reply comes in OnResetReply.
void JunkmarketCtr::ConfirmReset(GameObject*) {
    if (requestOnItsWay_)
        return;
    ShelterDataManager* shelter = ShelterDataManager::Ins();
    if (!shelter)
        return;
    if (curCategory == JunkmarketCategory::JUNKMARKET) {
        SendRequest(shelter->Reset_gem_junkmarket(
            WhileAlive(this, [](JunkmarketCtr* me, int code) { me->OnResetReply(code, true); })));
    } else {
        SendRequest(shelter->ResetExchange(
            static_cast<int>(curCategory),
            WhileAlive(this, [](JunkmarketCtr* me, int code) { me->OnResetReply(code, false); })));
    }
}

void JunkmarketCtr::OnResetReply(int code, bool gems) {
    CloseResetPopup(nullptr);
    if (code == ShelterDataManager::kReadAgain) {  // told; the page shows what the server holds
        PageRefresh();
        return;
    }
    // The two requests report success with different codes, so `gems` tells which one to compare
    // with. Any other code, whatever its cause, ends in the notice about lacking means.
    const bool done = gems ? code == 1 : code == ShelterDataManager::kResetDone;
    if (done)
        PageRefresh();
    else
        Notice("BUY_LAKE_MONEY");
}

// ---- purchases ------------------------------------------------------------------------------------

// The request runs on this screen, so hiding the screen ends it without its handler (and OnDisable
// lets the next press through).
void JunkmarketCtr::SendRequest(engine::Routine request) {
    // Set before the start, so that a request which finishes at once cannot leave the flag
    // standing after it was cleared.
    requestOnItsWay_ = true;
    // The lambda captures nothing and takes its values as parameters, because a coroutine copies
    // its parameters into its own frame, whereas captures would be gone with the temporary lambda
    // at the first suspension. The screen is looked up again after the wait, as it may have been
    // destroyed by then.
    StartCoroutine([](engine::Ref<JunkmarketCtr> self, engine::Routine inner) -> engine::Routine {
        co_await std::move(inner);
        if (JunkmarketCtr* c = self.get())
            c->requestOnItsWay_ = false;
    }(engine::Ref<JunkmarketCtr>(this), std::move(request)));
}

void JunkmarketCtr::OnDisable() {
    requestOnItsWay_ = false;
}

// Stores the goods and the one-based slot before asking, because the confirmation and later
// OnGoodsReply read them from the members.
void JunkmarketCtr::ClickItem(const r_junkmarket_list& goods, int slotNumber) {
    Select_item_info = goods;
    selectedSlot = slotNumber;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo_Buy(
        "'" + goods.item_name + "'", TextTranslator::GetText("JUNKMARKET_BUY"),
        WhileAlive(this, [](JunkmarketCtr* c, GameObject*) {
            // Checked when the player confirms, not when the popup opens, since another request
            // may have started in between.
            if (c->requestOnItsWay_ || !c->Select_item_info)
                return;
            ShelterDataManager* shelter = ShelterDataManager::Ins();
            if (!shelter)
                return;
            PopUpManager::PlaySound(922001);
            c->SendRequest(shelter->Buy_junkmarket(
                c->selectedSlot, c->Select_item_info->market_id,
                WhileAlive(c, [](JunkmarketCtr* me, int code, std::optional<p_equip> equip) {
                    me->OnGoodsReply(code, equip);
                })));
        }));
}

// The exchange counterpart of the overload above: the offer is kept in selectedOffer, and the
// reply goes to OnExchangeReply.
void JunkmarketCtr::ClickItem(const r_exchange& offer) {
    selectedOffer = offer;
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo_Buy(
        "'" + offer.item_name + "'", TextTranslator::GetText("JUNKMARKET_BUY"),
        WhileAlive(this, [](JunkmarketCtr* c, GameObject*) {
            if (c->requestOnItsWay_ || !c->selectedOffer)
                return;
            ShelterDataManager* shelter = ShelterDataManager::Ins();
            if (!shelter)
                return;
            PopUpManager::PlaySound(922001);
            c->SendRequest(shelter->BuyExchange(
                c->selectedOffer->exchange_id,
                WhileAlive(c, [](JunkmarketCtr* me, int code, std::optional<RewardEquipPiece> equip) {
                    me->OnExchangeReply(code, equip);
                })));
        }));
}

// Rebuilds the market first, so the reward popup appears over the current slots. Code 1 shows the
// selected item with its count, 2 the piece of equipment from the reply, and -1 a timeout notice;
// other codes end with the rebuild.
void JunkmarketCtr::OnGoodsReply(int code, const std::optional<p_equip>& equip) {
    ReturnMain(0);
    RewardPopupCtr* popup = RewardPopup();
    if (code == ShelterDataManager::kReadAgain) {
        // The reply was lost and the player told; the market as the server holds it now decides: a
        // slot it shows sold was bought.
        const ShelterDataManager* shelter = ShelterDataManager::Ins();
        // The range is tested before the index is used: slot 1 reads element 0 and slot 9 element
        // 8, while a selection of 0 would read in front of the array.
        const bool sold = shelter && shelter->PlayerJunkmarketData && selectedSlot >= 1 &&
                          selectedSlot <= 9 &&
                          shelter->PlayerJunkmarketData->slot_sold[selectedSlot - 1] == 1;
        if (sold && popup && Select_item_info)
            popup->InitSingleReward(Select_item_info->item_id, Select_item_info->item_count,
                                    RewardPopupCtr::ClickFn{});
        return;
    }
    if (code == 1 && popup && Select_item_info) {
        popup->InitSingleReward(Select_item_info->item_id, Select_item_info->item_count,
                                RewardPopupCtr::ClickFn{});
    } else if (code == 2 && popup && equip) {
        popup->InitPopup(std::vector<RewardEquipPiece>{{equip->equip_uid, equip->equip_id}},
                         RewardPopupCtr::ClickFn{});
    } else if (code == -1) {
        Notice("JUNKMARKET_TIMEOUT");
    }
}

void JunkmarketCtr::OnExchangeReply(int code, const std::optional<RewardEquipPiece>& equip) {
    PageRefresh();
    RewardPopupCtr* popup = RewardPopup();
    // Item rewards are taken from the stored offer, equipment from the reply, since the offer does
    // not tell which piece was made. A code without a case ends with the refresh alone.
    switch (code) {
        case ShelterDataManager::ITEM:
            if (popup && selectedOffer)
                popup->InitSingleReward(selectedOffer->item_id, selectedOffer->item_amount,
                                        RewardPopupCtr::ClickFn{});
            break;
        case ShelterDataManager::EQUIP:
            if (popup && equip)
                popup->InitPopup(std::vector<RewardEquipPiece>{*equip}, RewardPopupCtr::ClickFn{});
            break;
        case ShelterDataManager::NOT_OPEN:
            Notice("EXCHANGE_NOT_OPEN_TIME");
            break;
        case ShelterDataManager::LIMIT:
            Notice("BUY_COUNT_MAX");
            break;
        case ShelterDataManager::LACK:
            Notice("BUY_LAKE_MONEY");
            break;
        default:
            break;
    }
}

void JunkmarketCtr::OpenSpiritPopup() {
    Parts();
    if (!spiritPopup)
        return;
    auto* popup = spiritPopup->GetComponent<SpiritPopupCtr>();
    if (!popup)
        popup = spiritPopup->AddComponent<SpiritPopupCtr>();
    // The popup is told the kind of piece by number, 1 for HIGH_PIECE and 0 otherwise, and reports
    // the amount granted through the callback.
    popup->init(WhileAlive(this, [](JunkmarketCtr* me, int granted) { me->GetSpiritStone(granted); }),
                curCategory == JunkmarketCategory::HIGH_PIECE ? 1 : 0);
}

// Displays what the spirit popup granted and changes no holdings. The item is the one that resets
// of this category cost, taken from the first reset row of the category; without such a row
// nothing is shown.
void JunkmarketCtr::GetSpiritStone(int granted) {
    const InitGameManager* master = InitGameManager::Ins();
    RewardPopupCtr* popup = RewardPopup();
    if (!master || !popup)
        return;
    for (const r_exchange_reset& row : master->data_r_exchange_reset_list) {
        if (row.category == static_cast<int>(curCategory)) {
            popup->InitSingleReward(row.cost_type, granted, RewardPopupCtr::ClickFn{});
            return;
        }
    }
}

// Looks for the popup in three steps: the one already held, one that exists under the UI root, and
// last a new copy. It can return null, so callers test the result.
RewardPopupCtr* JunkmarketCtr::RewardPopup() {
    if (GameObject* held = rewardPopup.get())
        return held->GetComponent<RewardPopupCtr>();
    SceneManager* scene = SceneManager::Ins();
    GameObject* root = scene && scene->uiRoot ? scene->uiRoot.get() : GameObject::Find("UI Root");
    if (!root)
        return nullptr;
    // "(Clone)" is the ending an instantiated copy carries in its name, so a popup created by
    // another screen is found here and not made twice.
    GameObject* popup = Child(root, "PF_RewardPopup(Clone)");
    if (!popup) {
        PrefabManager* prefabs = PrefabManager::Ins();
        // The loaded template is kept in PrefabManager, so later calls do not load it again.
        if (prefabs && !prefabs->PF_RewardPopup)
            prefabs->PF_RewardPopup = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
        if (prefabs && prefabs->PF_RewardPopup)
            popup = engine::Instantiate(*prefabs->PF_RewardPopup, root->transform());
    }
    // Stored even when null, in which case the next call goes through the search again.
    rewardPopup = popup;
    return popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
}

// Takes a text key, not finished text; without a popup manager the notice is dropped.
void JunkmarketCtr::Notice(const char* key) {
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(key));
}

void JunkmarketCtr::OnDestroy() {
    figure = nullptr;
}
