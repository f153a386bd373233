/*
 * PlayBuffList picks the buffs that get an icon, counts the pages and starts Paging, which fills
 * the slots, refreshes them every frame and turns the page when its time is up. The slots and
 * shownList hold plain pointers, so a shown buff must stay alive until a new list replaces it.
 * ShowArray and HideArray fade only the panel's alpha, and paging goes on behind it.
 */
#include "battle/presentation/BuffIconArrayCtr.h"

#include <cmath>

#include "battle/buffs/IBuff.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

void BuffIconArrayCtr::Awake() {
    // Slots already built by Setting are kept.
    if (slots.empty())
        BuildSlots(6);
}

void BuffIconArrayCtr::BuildSlots(int count) {
    slots.assign(static_cast<size_t>(count), BuffIconSlot{});
    // With fewer children than slots the rest keep null widgets, which is why the slot code tests
    // each one.
    for (int i = 0; i < count && i < transform()->childCount(); ++i) {
        engine::GameObject* child = engine::kit::ChildAt(gameObject(), i);
        BuffIconSlot& s = slots[static_cast<size_t>(i)];
        s.icon = child->GetComponent<engine::UISprite>();
        s.coolTime = engine::kit::Widget<engine::UISprite>(child, "CoolTime");
        s.coolTimeLabel = engine::kit::Widget<engine::UILabel>(child, "CoolTime/Label");
    }
}

void BuffIconArrayCtr::Setting(bool large) {
    BuildSlots(large ? 10 : 4);
    // The panel is looked up only here, so until Setting has run the fades and alpha changes do
    // nothing.
    panel = GetComponent<engine::UIPanel>();
    if (panel) {
        panel->SetAlpha(0);
        panel->sortingLayerName = "BattleUnit";
        panel->sortingOrder = 100;
    }
}

void BuffIconArrayCtr::PlayBuffList(const std::vector<IBuff*>& buffs) {
    // The old paging reads shownList, so it stops before the list is rebuilt.
    StopCoroutine(paging_);
    paging_ = {};
    shownList.clear();
    for (IBuff* b : buffs) {
        if (b->GetBuffTime() == BuffTimeKind::LIMIT || b->GetPassiveIconShow())
            shownList.push_back(b);
    }
    currentPage = 1;
    // Rounds up: 9 buffs give (9 + 3) / 4 = 3 pages, and an empty list gives 0.
    pageCount = (static_cast<int>(shownList.size()) + kPageStep - 1) / kPageStep;
    if (pageCount >= 1) {
        if (gameObject()->activeInHierarchy())
            paging_ = StartCoroutine(Paging());
        if (panel)
            panel->SetAlpha(1);
    } else {
        if (panel)
            panel->SetAlpha(0);
        for (auto& s : slots)
            EmptySlot(s);
    }
}

void BuffIconArrayCtr::FillPage() {
    // Page 2 starts at index 4, so a row of 10 then shows indices 4 to 13 as far as the list
    // reaches.
    const size_t first = static_cast<size_t>((currentPage - 1) * kPageStep);
    for (size_t k = 0; k < slots.size(); ++k) {
        if (first + k < shownList.size()) {
            SetSlot(slots[k], shownList[first + k]);
        } else {
            EmptySlot(slots[k]);
        }
    }
}

void BuffIconArrayCtr::SetSlot(BuffIconSlot& slot, IBuff* buff) {
    slot.buff = buff;
    if (slot.icon) {
        slot.icon->SetSpriteName(std::string(BuffDefineName(buff->GetBuffDefine())));
        slot.icon->SetAlpha(1);
    }
    if (slot.coolTimeLabel) {
        slot.coolTimeLabel->SetText(engine::FormatNumber(buff->GetBuffDurationTime(), "N0"));
        // A buff without a time limit keeps its label, but invisible.
        slot.coolTimeLabel->SetAlpha(buff->GetBuffTime() == BuffTimeKind::LIMIT ? 1.0f : 0.0f);
    }
    slot.shown = true;
    RefreshSlot(slot);
}

void BuffIconArrayCtr::EmptySlot(BuffIconSlot& slot) {
    slot.buff = nullptr;
    slot.shown = false;
    if (slot.icon)
        slot.icon->SetAlpha(0);
}

void BuffIconArrayCtr::RefreshSlot(BuffIconSlot& slot) {
    if (!slot.shown || !slot.buff)
        return;
    const float left = slot.buff->GetBuffDurationTime();
    if (left != 0) {
        if (slot.coolTimeLabel)
            slot.coolTimeLabel->SetText(engine::FormatNumber(left, "N0"));
    } else if (slot.coolTime) {
        slot.coolTime->SetAlpha(0);
    }
}

engine::Routine BuffIconArrayCtr::Paging() {
    float elapsed = 0;
    // Filled before the first wait, so the icons do not lag a frame behind the list.
    FillPage();
    while (true) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        if (elapsed >= kPageTime) {
            currentPage = currentPage >= pageCount ? 1 : currentPage + 1;
            elapsed = 0;
            FillPage();
        } else {
            for (auto& s : slots)
                RefreshSlot(s);
        }
    }
}

void BuffIconArrayCtr::Fade(float to) {
    // A fade still running would pull the alpha against the new one.
    if (fade_)
        fade_->Kill();
    if (!panel)
        return;
    fade_ = engine::DOFade(panel, to, 0.3f);
    // Runs on unscaled time, so the fade takes 0.3 s at any battle speed.
    fade_->SetUpdate(true);
}

void BuffIconArrayCtr::ShowArray() {
    Fade(1);
}

void BuffIconArrayCtr::HideArray() {
    Fade(0);
}
