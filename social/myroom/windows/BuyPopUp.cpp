#include "social/myroom/windows/BuyPopUp.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/HoldRepeat.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr int kCancelSound = 922006;

int Owned(const TestManager& scene, int product_id) {
    int n = 0;
    for (const auto& [uid, record] : scene.room_product_List) n += uid != 0 && record->product_id == product_id ? 1 : 0;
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
    auto click = [&](const char* path, auto action) {
        engine::EventDelegate::Set(Part<engine::UIButton>(self, path)->onClick, [me, action](engine::GameObject* go) {
            if (BuyPopUp* p = me.get()) action(*p, go);
        });
    };
    click("NumPanel/MaxBtn", [](BuyPopUp& p, engine::GameObject* go) { p.OnClickNumButton(go); });
    click("NumPanel/MinBtn", [](BuyPopUp& p, engine::GameObject* go) { p.OnClickNumButton(go); });
    click("NormalBuy/BuyBtn", [](BuyPopUp& p, engine::GameObject*) { p.Buy(); });
    click("NormalBuy/CancelBtn", [](BuyPopUp& p, engine::GameObject*) { p.Cancel(true); });
    for (const char* path : {"NumPanel/plus", "NumPanel/minus"}) {
        Part<engine::UIButton>(self, path);
        const bool plus = std::string(path).ends_with("plus");
        engine::UIEventListener::Get(myroom_parts::Made(self, path))->onPress = [me, plus](engine::GameObject*, bool down) {
            BuyPopUp* p = me.get();
            if (!p) return;
            if (plus) p->OnPressPlus(down);
            else p->OnPressMinus(down);
        };
    }
    self->SetActive(false);
}

void BuyPopUp::OnPopUp(int product_id) {
    TestManager* scene = TestManager::instance();
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    if (!row) return;
    resIcon->SetActive(false);
    charIcon->SetActive(false);
    buyCount = 1;
    selProductId = product_id;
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
    if (auto* icons = engine::FindChildComponent<engine::UIGrid>(gameObject(), "gridIcon")) icons->Reposition();
    numPanel->SetActive(true);
    normalMenu->SetActive(true);
    locateMenu->SetActive(false);
    if (maxBuyCount < buyCount) buyCount = minBuyCount = 0;
    RefreshCount();
    std::string have = "[da9fff]";
    if (row->product_type != 4) have += std::to_string(Owned(*scene, product_id));
    int limit = row->buy_count;
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        if (auto full = master->RefMyRoomProduct.find(product_id); full != master->RefMyRoomProduct.end()) {
            limit = full->second.buy_count;
        }
    }
    haveCountTxt->SetText(have + "[dbe4fc]/" + std::to_string(limit));
}

void BuyPopUp::RefreshCount() {
    productCount->SetText(std::to_string(buyCount));
    productPrice->SetText(SceneManager::GetCommaNum(unitPrice * buyCount));
}

void BuyPopUp::OnClickNumButton(engine::GameObject* button) {
    if (!button || buying) return;
    TestManager* scene = TestManager::instance();
    if (button->name() == "MaxBtn") {
        buyCount = maxBuyCount;
    } else if (button->name() == "MinBtn") {
        buyCount = minBuyCount;
    } else {
        return;
    }
    if (scene) scene->PlayBtnSound();
    RefreshCount();
}

void BuyPopUp::OnPressPlus(bool pressed) {
    StopCoroutine("CoHold");
    if (!pressed || buying) return;
    if (TestManager* scene = TestManager::instance()) scene->PlayBtnSound();
    engine::Ref<BuyPopUp> me = this;
    StartCoroutine("CoHold", myroom_parts::HoldRepeat([me] {
        BuyPopUp* p = me.get();
        if (!p || p->buyCount >= p->maxBuyCount) return false;
        ++p->buyCount;
        p->RefreshCount();
        return true;
    }));
}

void BuyPopUp::OnPressMinus(bool pressed) {
    StopCoroutine("CoHold");
    if (!pressed || buying) return;
    if (TestManager* scene = TestManager::instance()) scene->PlayBtnSound();
    engine::Ref<BuyPopUp> me = this;
    StartCoroutine("CoHold", myroom_parts::HoldRepeat([me] {
        BuyPopUp* p = me.get();
        if (!p || p->buyCount <= p->minBuyCount) return false;
        --p->buyCount;
        p->RefreshCount();
        return true;
    }));
}

void BuyPopUp::Buy() {
    TestManager* scene = TestManager::instance();
    if (!scene || buying) return;
    StopCoroutine("CoHold");
    const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    const int luna = env.luna ? env.luna() : 0;
    if (luna < unitPrice * buyCount) {
        engine::Ref<TestManager> room = scene;
        scene->OkPopUP(3, [room] {
            if (TestManager* m = room.get()) m->OffBuyPopUp();
        });
        return;
    }
    if (buyCount < 1) return;  // nothing left to buy
    buying = true;
    // The purchases run on the data manager, which outlives the popup and the room's back key.
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        manager->StartCoroutine(CoBuy(this, selProductId, buyCount));
    } else {
        buying = false;
    }
}

// One copy at a time, each on the server's word: a refused, lost or unreadable purchase stops the
// rest, and the notice counts the copies the room holds afterwards, not the amount asked for.
engine::Routine BuyPopUp::CoBuy(engine::Ref<BuyPopUp> popup, int product_id, int count) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    TestManager* scene = TestManager::instance();
    int granted = 0;
    for (int i = 0; i < count && manager && scene; ++i) {
        bool accepted = false;
        engine::Routine purchase = manager->SetPlayerMyRoomShopData(
            0, product_id, 1, 0, 0, 0, 0, std::function<void()>(), [&accepted](bool ok) { accepted = ok; });
        co_await std::move(purchase);
        scene = TestManager::instance();
        // A reply without a numbered copy sold nothing: the rest is not asked for.
        if (!scene || !accepted || manager->savedProductUid == 0) break;
        ++granted;
    }
    if (BuyPopUp* p = popup.get()) p->buying = false;
    scene = TestManager::instance();
    if (!scene || !popup.get()) co_return;
    if (granted < 1) {
        scene->OffBuyPopUp();
        scene->OkPopUP(10);  // nothing was bought: the player is told, the shop is back
        co_return;
    }
    scene->RemoveBack("OffBuyPopUp");
    MyRoomEnvironment::Ins().Sound(922012);
    scene->OnTradePopUp(product_id, granted);
    popup->gameObject()->SetActive(false);
}

void BuyPopUp::Cancel(bool tapped) {
    if (buying) return;
    StopCoroutine("CoHold");
    if (tapped) MyRoomEnvironment::Ins().Sound(kCancelSound);
    if (TestManager* scene = TestManager::instance()) scene->OffBuyPopUp();
}
