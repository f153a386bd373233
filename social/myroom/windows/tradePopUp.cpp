/*
 * Fills and closes a small notice about a purchase. Awake finds or makes the parts and must run
 * before OnPopUp, which writes to them directly; it leaves the object inactive. OnPopUp sets the
 * contents without activating the object, and OffPopUp passes the closing to TestManager.
 */
#include "social/myroom/windows/tradePopUp.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

void tradePopUp::Awake() {
    icon = myroom_parts::Part<engine::UISprite>(gameObject(), "icon");
    productName = myroom_parts::Part<engine::UILabel>(gameObject(), "productName");
    engine::Ref<tradePopUp> me = this;
    auto* background = myroom_parts::Part<engine::UIButton>(gameObject(), "BlackBackGround");
    engine::EventDelegate::Set(background->onClick, [me](engine::GameObject*) {
        if (tradePopUp* p = me.get())
            p->OffPopUp();
    });
    gameObject()->SetActive(false);
}

void tradePopUp::OnPopUp(int product_id, int count, int asked) {
    icon->SetSpriteName(std::to_string(product_id));
    icon->MakePixelPerfect();
    icon->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    TestManager* scene = TestManager::instance();
    // Without a scene or a master row the name stays empty and the count is still shown.
    const r_myroom_product* row = scene ? scene->MasterRow(product_id) : nullptr;
    std::string text = "[c99dff]" + (row ? std::string(row->product_name) : std::string()) + "[ffffff]x" +
                       std::to_string(count);
    // With asked 5 and count 3, {0} becomes 2. The default of 0 adds no line for a count of zero
    // or more.
    if (asked > count) {
        std::string missing = TextTranslator::GetText("MYROOM_BUY_PARTIAL");
        if (const size_t at = missing.find("{0}"); at != std::string::npos)
            missing.replace(at, 3, std::to_string(asked - count));
        text += "\n[ff4545]" + missing + "[-]";
    }
    productName->SetText(text);
    openFriendsOnClose = false;
}

void tradePopUp::OffPopUp() {
    // The friend window after a purchase has no caller that asks for it; the flag stays false.
    if (TestManager* scene = TestManager::instance())
        scene->OffTradePopUp();
}
