#include "units/equip/SetEquipButtonCtr.h"

#include <string>

#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/cardinven/CardInvenServices.h"

using engine::GameObject;

namespace {

const engine::Color kOnColor{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kOffColor{188 / 255.0f, 191 / 255.0f, 214 / 255.0f, 1.0f};

}  // namespace

void SetEquipButtonCtr::BindParts() {
    engine::kit::OnClick(
        gameObject(), engine::kit::WhileAlive(this, [](SetEquipButtonCtr* me, GameObject*) { me->Click(); }));
}

void SetEquipButtonCtr::init(const r_equip_set* row, std::function<void(const r_equip_set*)> onSelect) {
    row_ = row ? std::optional<r_equip_set>(*row) : std::nullopt;
    onSelect_ = std::move(onSelect);
    Parts();
    // Sets 111 to 118 are named "SET_1" to "SET_8"; any other keeps the template's text.
    if (row_ && row_->set_id >= 111 && row_->set_id <= 118) {
        engine::kit::SetLabel(gameObject(), "Label",
                              TextTranslator::GetText("SET_" + std::to_string(row_->set_id - 110)));
    }
}

bool SetEquipButtonCtr::IsOn() const {
    const auto* sprite = GetComponent<engine::UISprite>();
    return sprite && sprite->spriteName() == kOnSprite;
}

void SetEquipButtonCtr::Click() {
    if (const auto& effect = CardInvenServices::Ins().clickButton)
        effect(gameObject());
    if (IsOn())
        return;
    if (onSelect_)
        onSelect_(row_ ? &*row_ : nullptr);
    ButtonOn();
}

void SetEquipButtonCtr::ButtonOn() {
    if (auto* sprite = GetComponent<engine::UISprite>())
        sprite->SetSpriteName(kOnSprite);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Label")) {
        label->applyGradient = true;
        label->SetColor(kOnColor);
    }
}

void SetEquipButtonCtr::ButtonOff() {
    if (auto* sprite = GetComponent<engine::UISprite>())
        sprite->SetSpriteName(kOffSprite);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "Label")) {
        label->applyGradient = false;
        label->SetColor(kOffColor);
    }
}
