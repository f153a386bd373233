/*
 * Compares a unit's current stats with an earlier snapshot and floats the differences up as
 * labels. DisplayValues clones a hidden label for each stat that changed and sorts the clones into
 * gains and losses; Display then joins the two lists, reveals the labels at intervals and destroys
 * the object. The lists are not emptied in between, so an object serves one DisplayValues call.
 */
#include "units/detail/PF_ChangeValueEffect_Ctr.h"

#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

using engine::GameObject;

void PF_ChangeValueEffect_Ctr::DisplayValues(const p_unit* unit, const UnitStatValues* before,
                                             float duration) {
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!unit || !before || !units)
        return;
    UnitStatValues change;
    change.SetFromUnit(*units, *unit);
    change.Subtract(*before);
    const std::pair<StatType, float> lines[] = {
        {StatType::ATTACK, change.attack},     {StatType::HP, change.hp},
        {StatType::DEFENCE, change.defence},   {StatType::ATTACK_SPEED, change.attack_speed},
        {StatType::CRITICAL, change.critical}, {StatType::CRITICAL_DAMAGE, change.critical_damage},
        {StatType::ACCURAY, change.accuracy},  {StatType::DODGE, change.dodge},
    };
    engine::Transform* self = gameObject()->transform();
    // The first child is the pattern for the labels; it stays hidden itself, and without it no
    // label is made.
    GameObject* shape = engine::kit::ChildAt(self->gameObject(), 0);
    if (shape)
        shape->SetActive(false);
    for (const auto& [stat, value] : lines) {
        if (value == 0 || !shape)
            continue;
        GameObject* label = engine::Instantiate(shape, self);
        if (!label)
            continue;
        label->transform()->SetLocalScale({1, 1, 1});
        if (auto* text = label->GetComponent<engine::UILabel>())
            text->SetText(TextTranslator::FormatStatChange(static_cast<int>(stat), value));
        (value > 0 ? increases_ : decreases_).emplace_back(label);
        // Hidden until its turn in Display, which places it before showing it.
        label->SetActive(false);
    }
    StartCoroutine(Display(duration));
}

engine::Routine PF_ChangeValueEffect_Ctr::Display(float duration) {
    offsetX_ = gameObject()->transform()->localPosition().x > 0 ? -140 : -50;
    shown_ = increases_;
    shown_.insert(shown_.end(), decreases_.begin(), decreases_.end());
    const int n = static_cast<int>(shown_.size());
    for (int i = 0; i < n; ++i) {
        if (GameObject* label = shown_[static_cast<size_t>(i)].get()) {
            engine::Transform* t = label->transform();
            // Earlier labels start higher, 30 apart: three labels start at 90, 60 and 30.
            t->SetLocalPosition({static_cast<float>(offsetX_), static_cast<float>((n - i) * 30), 0});
            // The rise of 50 counts from the place just set. It ends together with the fade, which
            // starts 0.5 s later and lasts `duration`.
            engine::DOLocalMoveY(t, 50, duration + 0.5f)->SetRelative();
            if (auto* text = label->GetComponent<engine::UILabel>())
                engine::DOFade(text, 0.0f, duration)->SetDelay(0.5f);
            label->SetActive(true);
        }
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{duration};
    engine::Object::Destroy(gameObject());
}
