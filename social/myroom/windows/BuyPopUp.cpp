/*
 * Runs the purchase popup in two forms: a counted purchase, and the purchase of one copy already
 * put down in the room. placedStructure decides between them, for the panels shown and for the
 * path Buy takes. Counted purchases go through CoBuy on the data manager, placed ones through the
 * StructureCreator with a callback. The buying flag is raised before either starts and blocks
 * count changes, further purchases and Cancel until the result is in. Results arrive late, so the
 * popup and the scene are looked up again before they are used.
 */
#include "social/myroom/windows/BuyPopUp.h"

#include <algorithm>
#include <string>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/HoldRepeat.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kCancelSound = 922006;

// Counts the room's records of one product, leaving out the entry under uid 0. With matching
// records under 0, 5 and 9 the result is 2. Both purchase paths compare this number before and
// after a call to settle a lost reply.
int Owned(const TestManager& scene, int product_id) {
    int n = 0;
    for (const auto& [uid, record] : scene.room_product_List)
        n += uid != 0 && record->product_id == product_id ? 1 : 0;
    return n;
}

}  // namespace

void BuyPopUp::Awake() {
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    productName = Part<engine::UILabel>(self, "productName");
    productSprite = Part<engine::UISprite>(self, "productSprite");
    productCount = Part<engine::UILabel>(self, "NumPanel/productCount");
    productPrice = Part<engine::UILabel>(self, "productPrice");
    haveCountTxt = Part<engine::UILabel>(self, "haveCountTxt");
    numPanel = myroom_parts::Made(self, "NumPanel");
    normalMenu = myroom_parts::Made(self, "NormalBuy");
    locateMenu = myroom_parts::Made(self, "LocateBuy");
    resIcon = myroom_parts::Made(self, "gridIcon/resIcon");
    charIcon = myroom_parts::Made(self, "gridIcon/charIcon");
    Part<engine::UIGrid>(self, "gridIcon");
    engine::Ref<BuyPopUp> me = this;
    // Takes any action BindButtonClick accepts: the two count buttons need the clicked object,
    // because one handler tells them apart by name, while the others need only the popup.
    auto click = [this, self](const char* path, auto action) {
        engine::kit::BindButtonClick(Part<engine::UIButton>(self, path)->gameObject(), this, action);
    };
    click("NumPanel/MaxBtn", [](BuyPopUp* p, engine::GameObject* go) { p->OnClickNumButton(go); });
    click("NumPanel/MinBtn", [](BuyPopUp* p, engine::GameObject* go) { p->OnClickNumButton(go); });
    click("NormalBuy/BuyBtn", [](BuyPopUp* p) { p->Buy(); });
    click("NormalBuy/CancelBtn", [](BuyPopUp* p) { p->Cancel(true); });
    click("LocateBuy/BuyBtn", [](BuyPopUp* p) { p->Buy(); });
    click("LocateBuy/RelayBuyBtn", [](BuyPopUp* p) { p->RelayBuy(); });
    click("LocateBuy/CancelBtn", [](BuyPopUp* p) { p->Cancel(true); });
    for (const char* path : {"NumPanel/plus", "NumPanel/minus"}) {
        Part<engine::UIButton>(self, path);
        const bool plus = std::string(path).ends_with("plus");
        engine::UIEventListener::Get(myroom_parts::Made(self, path))->onPress =
            [me, plus](engine::GameObject*, bool down) {
                BuyPopUp* p = me.get();
                if (!p)
                    return;
                if (plus)
                    p->OnPressPlus(down);
                else
                    p->OnPressMinus(down);
            };
    }
    self->SetActive(false);
}

// Fills the popup for one product and resets the count. An unknown product returns before anything
// is touched, so the earlier contents stay. placedStructure is left as it is, so the overload for
// a placed copy must set it before calling this one.
void BuyPopUp::OnPopUp(int product_id) {
    TestManager* scene = TestManager::instance();
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    if (!row)
        return;
    resIcon->SetActive(false);
    charIcon->SetActive(false);
    buyCount = 1;
    selProductId = product_id;
    // This limit comes from the scene's row, while the label further down prefers the master
    // table's buy_count. With 3 in the scene's row, 5 in the table and 2 owned, the label reads
    // 2/5 and the plus button stops at 3.
    maxBuyCount = row->buy_count;
    minBuyCount = 1;
    unitPrice = row->gold_price;
    productName->SetText("[b][703cd0]" + row->product_name + "[/b][1e1d27]" +
                         TextTranslator::GetText("GUILD_SHOP_BUY_QUESTION"));
    productSprite->SetSpriteName(std::to_string(product_id));
    productSprite->MakePixelPerfect();
    productSprite->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    charIcon->SetActive(row->mition_count > 0);
    resIcon->SetActive(row->is_function > 0);
    if (auto* icons = engine::kit::Widget<engine::UIGrid>(gameObject(), "gridIcon"))
        icons->Reposition();
    ShowForm();
    // With a limit of 0 the count and its minimum both drop to 0, so the minus button cannot go
    // lower and the price shows 0. Buy and RelayBuy refuse a count below 1.
    if (maxBuyCount < buyCount)
        buyCount = minBuyCount = 0;
    RefreshCount();
    std::string have = "[da9fff]";
    // For product type 4 the owned number is left out, so the label starts at the slash.
    if (row->product_type != 4)
        have += std::to_string(Owned(*scene, product_id));
    int limit = row->buy_count;
    // Without the master data, or without the product in it, the limit stays the one from the
    // scene's row.
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        if (auto full = master->RefMyRoomProduct.find(product_id); full != master->RefMyRoomProduct.end()) {
            limit = full->second.buy_count;
        }
    }
    haveCountTxt->SetText(have + "[dbe4fc]/" + std::to_string(limit));
}

// With a placed copy the count panel is hidden, so the count stays at the 1 that OnPopUp set and
// the purchase covers just that copy.
void BuyPopUp::ShowForm() {
    const bool placing = placedStructure.get() != nullptr;
    numPanel->SetActive(!placing);
    normalMenu->SetActive(!placing);
    locateMenu->SetActive(placing);
}

void BuyPopUp::OnPopUp(StructureSelector* structure) {
    // Stored before the other overload runs, because ShowForm reads it there. Passing null only
    // clears it, which brings the counted form back at the next opening.
    placedStructure = structure;
    if (!structure)
        return;
    TestManager* scene = TestManager::instance();
    // A copy without its product's row cannot be bought: it goes, and the popup with it.
    if (!structure->productData || !scene || !scene->MasterRow(structure->data->product_id)) {
        Cancel(false);
        return;
    }
    OnPopUp(structure->data->product_id);
    if (buyCount < 1)
        Cancel(false);  // nothing left to buy: the copy put down goes
}

void BuyPopUp::RefreshCount() {
    productCount->SetText(std::to_string(buyCount));
    productPrice->SetText(SceneManager::GetCommaNum(unitPrice * buyCount));
}

void BuyPopUp::OnClickNumButton(engine::GameObject* button) {
    if (!button || buying)
        return;
    TestManager* scene = TestManager::instance();
    if (button->name() == "MaxBtn") {
        buyCount = maxBuyCount;
    } else if (button->name() == "MinBtn") {
        buyCount = minBuyCount;
    } else {
        return;
    }
    if (scene)
        scene->PlayBtnSound();
    RefreshCount();
}

// Press and release both arrive here. The running repeat is stopped first in either case, so a
// release ends it and a new press cannot leave two repeats changing the count.
void BuyPopUp::OnPressPlus(bool pressed) {
    StopCoroutine("CoHold");
    if (!pressed || buying)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    engine::Ref<BuyPopUp> me = this;
    StartCoroutine("CoHold", myroom_parts::HoldRepeat([me] {
                       BuyPopUp* p = me.get();
                       // The limit is tested before the step: at 3 of 3 the callback returns false
                       // and the count stays 3.
                       if (!p || p->buyCount >= p->maxBuyCount)
                           return false;
                       ++p->buyCount;
                       p->RefreshCount();
                       return true;
                   }));
}

// Shares the routine name "CoHold" with OnPressPlus, so pressing one button also ends a repeat
// left over from the other.
void BuyPopUp::OnPressMinus(bool pressed) {
    StopCoroutine("CoHold");
    if (!pressed || buying)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    engine::Ref<BuyPopUp> me = this;
    StartCoroutine("CoHold", myroom_parts::HoldRepeat([me] {
                       BuyPopUp* p = me.get();
                       if (!p || p->buyCount <= p->minBuyCount)
                           return false;
                       --p->buyCount;
                       p->RefreshCount();
                       return true;
                   }));
}

void BuyPopUp::Buy() {
    TestManager* scene = TestManager::instance();
    if (!scene || buying)
        return;
    // Ends a held plus or minus, so the count cannot move between the price check and the
    // purchase.
    StopCoroutine("CoHold");
    const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    const int luna = env.luna ? env.luna() : 0;
    // The whole order must be affordable: 4 copies at 300 need 1200, so 1000 luna is refused
    // before anything is sent. A count of 0 costs 0, passes here and is caught by the next check.
    if (luna < unitPrice * buyCount) {
        engine::Ref<TestManager> room = scene;
        scene->OkPopUP(3, [room] {
            if (TestManager* m = room.get())
                m->OffBuyPopUp();
        });
        return;
    }
    if (buyCount < 1)
        return;  // nothing left to buy
    if (placedStructure.get()) {
        BuyPlaced(false);
        return;
    }
    buying = true;
    // The purchases run on the data manager, which outlives the popup and the room's back key.
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        manager->StartCoroutine(CoBuy(this, selProductId, buyCount));
    } else {
        buying = false;
    }
}

// One copy at a time, each on the server's word: a refused, lost or unreadable purchase stops the
// rest (its reason or the network's word is shown), so nothing is asked for twice. After a lost reply
// the room has been read again, and the copies it holds beyond those of before count as bought.
engine::Routine BuyPopUp::CoBuy(engine::Ref<BuyPopUp> popup, int product_id, int count) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    TestManager* scene = TestManager::instance();
    // The number owned before the first purchase is the baseline for working out what a lost reply
    // really brought.
    const int before = scene ? Owned(*scene, product_id) : 0;
    int granted = 0;
    for (int i = 0; i < count && manager && scene; ++i) {
        // Starts as Lost, so a call that ends without reporting is treated like a lost reply and
        // not as a success.
        MyRoomDataManager::CallEnd end = MyRoomDataManager::CallEnd::Lost;
        engine::Routine purchase =
            manager->SetPlayerMyRoomShopData(0, product_id, 1, 0, 0, 0, 0, std::function<void()>(),
                                             [&end](MyRoomDataManager::CallEnd e) { end = e; });
        co_await std::move(purchase);
        // Fetched again after the wait, since the room may have been left meanwhile; the loop then
        // stops.
        scene = TestManager::instance();
        // With 2 owned before and 2 granted so far, a lost third reply and a room now holding 5
        // gives 5 - 2 = 3. If it holds 4, granted stays 2. The max keeps a lower reading from
        // taking back confirmed copies.
        if (scene && end.kind == MyRoomDataManager::CallEnd::Lost)
            granted = std::max(granted, Owned(*scene, product_id) - before);
        if (!scene || !end)
            break;
        ++granted;
    }
    // Cleared before the exits below, so that a popup that still exists accepts input again
    // however the order ended.
    if (BuyPopUp* p = popup.get())
        p->buying = false;
    scene = TestManager::instance();
    if (!scene || !popup.get())
        co_return;
    if (granted < 1) {
        scene->OffBuyPopUp();
        co_return;
    }
    scene->BackOff("OffBuyPopUp");
    MyRoomEnvironment::Ins().Sound(922012);
    // Gets both the granted and the requested number, since an order that stopped early, say 2 of
    // 5, still ends here as a success.
    scene->OnTradePopUp(product_id, granted, count);
    popup->gameObject()->SetActive(false);
}

// Buys the placed copy and asks for another one to follow. Only the unit price is checked, because
// a single copy is paid for now; the luna for the next one is checked after the reply.
void BuyPopUp::RelayBuy() {
    TestManager* scene = TestManager::instance();
    if (!scene || buying || !placedStructure.get() || buyCount < 1)
        return;
    const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    if ((env.luna ? env.luna() : 0) < unitPrice) {
        engine::Ref<TestManager> room = scene;
        scene->OkPopUP(3, [room] {
            if (TestManager* m = room.get())
                m->OffBuyPopUp();
        });
        return;
    }
    BuyPlaced(true);
}

// The copy put down is bought on the server's word; the next copy of a relay buy is placed only once
// this one was granted, and only with the luna the player has after paying for it.
void BuyPopUp::BuyPlaced(bool relay) {
    TestManager* scene = TestManager::instance();
    StructureSelector* placed = placedStructure.get();
    StructureCreator* creator = scene ? scene->structureCreatorObj.get() : nullptr;
    if (!creator || !placed || placed->busy)
        return;
    buying = true;
    const int product_id = selProductId;
    // Taken before the call goes out, so the callback can tell a new copy from those already
    // owned.
    const int before = Owned(*scene, product_id);
    engine::Ref<BuyPopUp> me = this;
    gameObject()->SetActive(false);
    const bool sent =
        creator->BuyPlaced(placed, [me, product_id, relay, before](MyRoomDataManager::CallEnd end) {
            BuyPopUp* p = me.get();
            TestManager* room = TestManager::instance();
            if (!p || !room)
                return;
            p->buying = false;
            // Cleared before the result is handled, so a later Cancel no longer finds this copy
            // and cannot take it off the floor.
            p->placedStructure = nullptr;
            // A lost reply: the room read again holds the copy when the server made it.
            const bool granted =
                end || (end.kind == MyRoomDataManager::CallEnd::Lost && Owned(*room, product_id) > before);
            if (!granted) {
                room->OffBuyPopUp();  // the reason, or the network's word, is shown
                return;
            }
            // A relay goes on only after a confirmed reply. When the copy was found by counting
            // after a lost one, the purchase is reported as a single one and the series ends.
            if (!relay || !end) {
                room->BackOff("OffBuyPopUp");
                MyRoomEnvironment::Ins().Sound(922012);
                room->OnTradePopUp(product_id, 1);
                return;
            }
            // The popup keeps its own running limit through the series: from 2 it drops to 1 and
            // another copy may follow, from 1 it drops to 0 and the series stops with a message.
            --p->maxBuyCount;
            if (p->maxBuyCount < 1) {
                room->OkPopUP(2);
                room->OffBuyPopUp();
                return;
            }
            const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
            if ((env.luna ? env.luna() : 0) < p->unitPrice) {
                room->OkPopUP(3);
                room->OffBuyPopUp();
                return;
            }
            room->PlayBtnSound();
            room->BackOff("OffBuyPopUp");
            MenuMain::isOpenSki = false;
            const r_myroom_product* row = room->MasterRow(product_id);
            StructureCreator* c = room->structureCreatorObj.get();
            if (row && c)
                c->CreateStructure(*row);
        });
    if (!sent) {
        // Nothing can be bought for this copy: the popup lets it go instead of waiting for ever.
        buying = false;
        Cancel(false);
    }
}

// The tapped flag only decides whether the cancel sound plays; calls from the code itself pass
// false and stay silent.
void BuyPopUp::Cancel(bool tapped) {
    if (buying)
        return;
    StopCoroutine("CoHold");
    if (tapped)
        MyRoomEnvironment::Ins().Sound(kCancelSound);
    TestManager* scene = TestManager::instance();
    StructureSelector* placed = placedStructure.get();
    // Cleared while a local pointer keeps the copy for the steps below, so the popup has already
    // let go of it when the creator and scene are called.
    placedStructure = nullptr;
    if (placed && scene) {
        // The copy put down and not bought leaves the floor, with its previews.
        StructureCreator* creator = scene->structureCreatorObj.get();
        // Only the copy the creator still has selected is cancelled; if the selection has moved
        // on, the other structure is left alone.
        if (creator && creator->selectedStructure.get() == placed)
            creator->CancelBtnFunc(placed->gameObject());
    }
    if (scene)
        scene->OffBuyPopUp();
}
