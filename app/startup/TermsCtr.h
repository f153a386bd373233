// The terms agreement of the first sign-in on a device: the required terms (terms of service and
// privacy, one box), the promotion notices and the night promotion notices, and a box for all of
// them. Confirm works once the required box is checked; it stores the choices ("PrivacyTerm",
// "PromotionTerm", "NightPromotionTerm"), switches the promotion pushes and runs the continuation.
#pragma once

#include <cstdint>
#include <functional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class TermsCtr : public ScreenCtr<TermsCtr> {
  public:
    static constexpr const char* kPrivacyTerm = "PrivacyTerm";
    static constexpr const char* kPromotionTerm = "PromotionTerm";
    static constexpr const char* kNightPromotionTerm = "NightPromotionTerm";
    static constexpr int kClickSound = 922001;

    // The agreement flags, 0 or 1; all start at 0 in each run.
    int32_t required = 0;
    int32_t promotion = 0;
    int32_t nightPromotion = 0;
    int32_t all = 0;

    // Shows the panel, unless the required terms were accepted before (then nothing happens and the
    // continuation does not run).
    void init(std::function<void()> continuation);

    // Click handlers.
    void OnClickRequired(engine::GameObject* box);        // "Check1"
    void OnClickPromotion(engine::GameObject* box);       // "Check4"
    void OnClickNightPromotion(engine::GameObject* box);  // "Check5"
    void OnClickAll(engine::GameObject* box);             // "Check6"
    void OnClickDetail(engine::GameObject* link);         // "Check2/Label", "Check3/Label"
    void OnClickDetailClose(engine::GameObject* button);  // a detail panel's "buttonConfirm"
    void OnClickConfirm(engine::GameObject* button);      // "buttonConfirm"

    void RefreshRequired();
    void RefreshPromotion();
    void RefreshNightPromotion();
    void RefreshAll();

  private:
    void ShowMark(int box, bool on);

    void BindParts() override;
    std::function<void()> continuation_;
    engine::Ref<engine::GameObject> marks_[7];  // "Check1/Sprite" .. "Check6/Sprite" at 1..6
    engine::Ref<engine::UISprite> confirmSprite_;
    engine::Ref<engine::UILabel> confirmLabel_;
    engine::Ref<engine::GameObject> detail1_;
    engine::Ref<engine::GameObject> detail2_;
};
