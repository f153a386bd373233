/*
 * Lets the player pick how many stored copies of a product to sell and passes the choice to the
 * scene. Awake builds the parts and hides the popup, InitData loads a product and its limits, and
 * the number buttons then move sellCount between minCount and haveCount. RefreshCount rewrites the
 * count and the total after each change. OnClickSell only sends the request and leaves the popup
 * open.
 */
#include "social/myroom/windows/SellPopUp.h"

#include <string>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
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

constexpr int kCloseSound = 922006;

}  // namespace

void SellPopUp::Awake() {
    using myroom_parts::Made;
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    productSprite = Part<engine::UISprite>(self, "SellPopUP/productSprite");
    productName = Part<engine::UILabel>(self, "SellPopUP/productName");
    productCount = Part<engine::UILabel>(self, "SellPopUP/NumPanel/productCount");
    productPrice = Part<engine::UILabel>(self, "SellPopUP/productPrice");
    haveCountTxt = Part<engine::UILabel>(self, "SellPopUP/haveCountTxt");
    Part<engine::UIGrid>(self, "SellPopUP/gridIcon");
    resIcon = Made(self, "SellPopUP/gridIcon/resIcon");
    charIcon = Made(self, "SellPopUP/gridIcon/charIcon");
    engine::Ref<SellPopUp> me = this;
    // Max and Min share one handler, which tells them apart by the name of the pressed object, so
    // renaming these objects would break them.
    for (const char* path : {"SellPopUP/NumPanel/MaxBtn", "SellPopUP/NumPanel/MinBtn"}) {
        engine::EventDelegate::Set(Part<engine::UIButton>(self, path)->onClick, [me](engine::GameObject* go) {
            if (SellPopUp* p = me.get())
                p->OnClickNumButton(go);
        });
    }
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "SellPopUP/NormalSell/SellBtn")->onClick,
                               [me](engine::GameObject*) {
                                   if (SellPopUp* p = me.get())
                                       p->OnClickSell();
                               });
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "SellPopUP/NormalSell/CancelBtn")->onClick,
                               [me](engine::GameObject*) {
                                   if (SellPopUp* p = me.get())
                                       p->ClosePopup();
                               });
    // Plus and minus listen for press and release instead of a click, because holding them has to
    // repeat the step until the button is let go.
    for (const bool plus : {true, false}) {
        const char* path = plus ? "SellPopUP/NumPanel/plus" : "SellPopUP/NumPanel/minus";
        Part<engine::UIButton>(self, path);
        engine::UIEventListener::Get(Made(self, path))->onPress = [me, plus](engine::GameObject*, bool down) {
            SellPopUp* p = me.get();
            if (!p)
                return;
            if (plus)
                p->OnPressPlus(down);
            else
                p->OnPressMinus(down);
        };
    }
    transform()->SetPosition(engine::Vector3::zero);
    // Comes last, once every part and callback is in place; the popup stays hidden until something
    // activates it.
    self->SetActive(false);
}

// Needs Awake to have run, since the labels and icons are used without a check. It does not
// activate the popup, so showing it is up to the caller.
void SellPopUp::InitData(const r_myroom_product& row) {
    resIcon->SetActive(false);
    charIcon->SetActive(false);
    productInfo = row;
    sellCount = 1;
    haveCount = 0;
    // Each product id in haveStructureList leads to a collection of stored copies, whose size is
    // the most that can be sold. With no manager or no entry for the product it stays 0.
    if (const MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        const auto stored = manager->haveStructureList.find(row.product_id);
        if (stored != manager->haveStructureList.end())
            haveCount = static_cast<int>(stored->second.size());
    }
    minCount = 1;
    unitPrice = row.sell_price;
    // The bracketed codes are label markup: the product name is bold in one colour, and the
    // translated text after it is plain in another.
    productName->SetText("[b][703cd0]" + row.product_name + "[/b][1e1d27]" +
                         TextTranslator::GetText("EQUIPMENT_SELL"));
    productSprite->SetSpriteName(std::to_string(row.product_id));
    productSprite->MakePixelPerfect();
    productSprite->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    // With nothing in storage both bounds become 0 and the popup closes, with its sound. The rest
    // still runs, so the labels show 0 and not the figures of the product before, and OnClickSell
    // refuses a count of 0.
    if (haveCount < sellCount) {
        sellCount = minCount = 0;
        ClosePopup();
    }
    RefreshCount();
    charIcon->SetActive(row.mition_count > 0);
    resIcon->SetActive(row.is_function > 0);
    if (auto* icons = engine::kit::Widget<engine::UIGrid>(gameObject(), "SellPopUP/gridIcon"))
        icons->Reposition();
    haveCountTxt->SetText(std::to_string(haveCount));
}

// The total is always worked out afresh from the unit price: 1200 each with 3 chosen gives 3600.
// Every change of sellCount has to be followed by this call.
void SellPopUp::RefreshCount() {
    productCount->SetText(std::to_string(sellCount));
    productPrice->SetText(SceneManager::GetCommaNum(unitPrice * sellCount));
}

void SellPopUp::OnClickNumButton(engine::GameObject* button) {
    if (!button)
        return;
    TestManager* scene = TestManager::instance();
    const std::string& name = button->name();
    if (name == "plus" && sellCount < haveCount) {
        ++sellCount;
    } else if (name == "minus" && sellCount > minCount) {
        --sellCount;
    } else if (name == "MaxBtn") {
        sellCount = haveCount;
    } else if (name == "MinBtn") {
        sellCount = minCount;
    } else {
        // A name that matches nothing, or a step already at its bound, leaves without sound or
        // refresh.
        return;
    }
    if (scene)
        scene->PlayBtnSound();
    RefreshCount();
}

// Called for both press and release. The running repeat is stopped first in either case, so a
// release ends it and a second press cannot leave two running at once.
void SellPopUp::OnPressPlus(bool pressed) {
    StopCoroutine("CoHoldPlus");
    if (!pressed)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    engine::Ref<SellPopUp> me = this;
    StartCoroutine("CoHoldPlus", myroom_parts::HoldRepeat([me] {
                       SellPopUp* p = me.get();
                       // The bound is tested before each step, so sellCount never passes
                       // haveCount: with 5 in storage, the step at 5 returns false and changes
                       // nothing. A popup that is gone also returns false.
                       if (!p || p->sellCount >= p->haveCount)
                           return false;
                       ++p->sellCount;
                       p->RefreshCount();
                       return true;
                   }));
}

// The mirror of OnPressPlus under its own routine name, so stopping one repeat leaves the other
// alone.
void SellPopUp::OnPressMinus(bool pressed) {
    StopCoroutine("CoHoldMinus");
    if (!pressed)
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    engine::Ref<SellPopUp> me = this;
    StartCoroutine("CoHoldMinus", myroom_parts::HoldRepeat([me] {
                       SellPopUp* p = me.get();
                       // Stops at minCount, which is 1 normally and 0 when InitData found no
                       // stored copies.
                       if (!p || p->sellCount <= p->minCount)
                           return false;
                       --p->sellCount;
                       p->RefreshCount();
                       return true;
                   }));
}

void SellPopUp::OnClickSell() {
    TestManager* scene = TestManager::instance();
    // A count below 1 occurs when InitData found nothing to sell; no request is made then.
    if (!scene || !productInfo || sellCount < 1)
        return;
    scene->SellItem(productInfo->product_id, sellCount);
}

void SellPopUp::ClosePopup() {
    // Both repeats are ended before hiding, so that closing with a button still held does not
    // leave the count moving.
    StopCoroutine("CoHoldPlus");
    StopCoroutine("CoHoldMinus");
    MyRoomEnvironment::Ins().Sound(kCloseSound);
    gameObject()->SetActive(false);
}
