#include "social/myroom/windows/MyRoomThemeDetailPopupCtr.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/myroom/windows/WindowParts.h"

namespace {

constexpr const char* kBackName = "MyRoomThemeDetailPopup";

}  // namespace

void MyRoomThemeDetailPopupCtr::Awake() {
    using myroom_parts::Part;
    engine::GameObject* self = gameObject();
    title = Part<engine::UILabel>(self, "title");
    txt = Part<engine::UILabel>(self, "txt");
    scrollView = Part<engine::UIScrollView>(self, "Scroll View");
    grid = Part<engine::UIGrid>(self, "Scroll View/Grid");
    itemSlots.clear();
    for (int i = 0; i < kSlots; ++i) {
        itemSlots.push_back(Part<PF_MyRoomThemeItemCtr>(self, "Scroll View/Grid/item_" + std::to_string(i)));
    }
    engine::Ref<MyRoomThemeDetailPopupCtr> me = this;
    engine::EventDelegate::Set(Part<engine::UIButton>(self, "Btn")->onClick, [me](engine::GameObject*) {
        if (MyRoomThemeDetailPopupCtr* p = me.get())
            p->ClosePopup();
    });
    self->SetActive(false);
}

void MyRoomThemeDetailPopupCtr::SetData(int theme_id) {
    counts.Count(theme_id);
    const std::string name =
        counts.themeProduct ? std::string(counts.themeProduct->product_name) : std::string();
    title->SetText(name);
    txt->SetText("[b27aff]" + name + "[d3d8eb]" + TextTranslator::GetText("MYROOM_BUY_LIST_TXT"));
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        PF_MyRoomThemeItemCtr* slot = itemSlots[i].get();
        if (!slot)
            continue;
        const bool shown = i < counts.productList.size();
        slot->gameObject()->SetActive(shown);
        if (!shown)
            continue;
        const r_myroom_product& row = counts.productList[i];
        slot->SetData(row, counts.haveCount[row.product_id], counts.ToBuy(row.product_id));
    }
    grid->Reposition();
}

void MyRoomThemeDetailPopupCtr::OnPopup() {
    if (TestManager* scene = TestManager::instance()) {
        engine::Ref<MyRoomThemeDetailPopupCtr> me = this;
        scene->AddBack(kBackName, [me] {
            if (MyRoomThemeDetailPopupCtr* p = me.get())
                p->ClosePopup();
        });
    }
    fold_.Open(gameObject(), 1.0f);
    StopCoroutine("CoRecycleScroll");
    if (!(true))
        return;
    engine::Ref<MyRoomThemeDetailPopupCtr> me = this;
    RecycleScroll scroll(
        kSlots, static_cast<int>(counts.productList.size()), grid->cellHeight,
        grid->cellHeight * (kSlots / 2),
        [me](int slot, float dy) {
            MyRoomThemeDetailPopupCtr* p = me.get();
            if (!p || static_cast<size_t>(slot) >= p->itemSlots.size() ||
                !p->itemSlots[static_cast<size_t>(slot)])
                return;
            engine::Transform* at = p->itemSlots[static_cast<size_t>(slot)]->transform();
            at->SetLocalPosition(at->localPosition() + engine::Vector3{0, dy, 0});
        },
        [me](int d) {
            if (MyRoomThemeDetailPopupCtr* p = me.get())
                p->SetSlotData(d);
        });
    StartCoroutine("CoRecycleScroll", RecycleScroll::Run(std::move(scroll), scrollView));
}

void MyRoomThemeDetailPopupCtr::SetSlotData(int d) {
    if (d < 0 || itemSlots.empty())
        return;
    PF_MyRoomThemeItemCtr* slot = itemSlots[static_cast<size_t>(d) % itemSlots.size()].get();
    if (!slot)
        return;
    const bool shown = static_cast<size_t>(d) < counts.productList.size();
    slot->gameObject()->SetActive(shown);
    if (!shown)
        return;
    const r_myroom_product& row = counts.productList[static_cast<size_t>(d)];
    slot->SetData(row, counts.haveCount[row.product_id], counts.ToBuy(row.product_id));
}

void MyRoomThemeDetailPopupCtr::ClosePopup() {
    if (TestManager* scene = TestManager::instance())
        scene->RemoveBack(kBackName);
    StopCoroutine("CoRecycleScroll");
    grid->Reposition();
    scrollView->ResetPosition();
    fold_.Close(gameObject());
}
