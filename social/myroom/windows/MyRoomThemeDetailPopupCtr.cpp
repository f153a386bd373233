/*
 * Shows a theme's products with a single button that closes the popup. SetData fills the texts and
 * slots, OnPopup then opens the popup and starts the list's recycling, and ClosePopup stops the
 * recycling and folds the popup away. The button and the back action both end in ClosePopup.
 */
#include "social/myroom/windows/MyRoomThemeDetailPopupCtr.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr const char* kBackName = "MyRoomThemeDetailPopup";

}  // namespace

void MyRoomThemeDetailPopupCtr::Awake() {
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    title = Part<engine::UILabel>(self, "title");
    txt = Part<engine::UILabel>(self, "txt");
    FindSlots(self);
    // The click handler can outlive this component, so it holds a Ref and checks it before the
    // call.
    engine::Ref<MyRoomThemeDetailPopupCtr> me = this;
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "Btn")->onClick, [me](engine::GameObject*) {
        if (MyRoomThemeDetailPopupCtr* p = me.get())
            p->ClosePopup();
    });
    self->SetActive(false);
}

// Needs the labels bound in Awake. Without a theme product the name is empty, but the rest of the
// text and the slots are still filled.
void MyRoomThemeDetailPopupCtr::SetData(int theme_id) {
    counts.Count(theme_id);
    const std::string name =
        counts.themeProduct ? std::string(counts.themeProduct->product_name) : std::string();
    title->SetText(name);
    txt->SetText("[b27aff]" + name + "[d3d8eb]" + TextTranslator::GetText("MYROOM_BUY_LIST_TXT"));
    FillSlots();
}

void MyRoomThemeDetailPopupCtr::OnPopup() {
    if (TestManager* scene = TestManager::instance()) {
        engine::Ref<MyRoomThemeDetailPopupCtr> me = this;
        scene->BackOn(kBackName, [me] {
            if (MyRoomThemeDetailPopupCtr* p = me.get())
                p->ClosePopup();
        });
    }
    fold_.Open(gameObject(), 1.0f);
    StartRecycle(*this);
}

void MyRoomThemeDetailPopupCtr::ClosePopup() {
    if (TestManager* scene = TestManager::instance())
        scene->BackOff(kBackName);
    StopRecycle(*this);
    fold_.Close(gameObject());
}
