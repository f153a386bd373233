// A label of an object template that takes its text from a text key each time it is enabled.
// Unless `Davir` is set, the label also gets the font of the current text language when the
// component is created.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UILabel;
}

class LabelTranslationCtr : public engine::Component {
  public:
    LabelTranslationCtr() = default;
    // For a component added in code: the font choice must be known before Awake, which runs at once.
    explicit LabelTranslationCtr(bool keepFont) : Davir(keepFont) {}

    std::string keyword;  // text key; empty means the template's text stays
    bool Davir = false;   // true keeps the template's font

    // The label font for the current language ("" for none). The template registry fills it in,
    // since fonts belong to a later module.
    static inline std::function<std::string()> fontForLanguage;

    void Awake() override;
    void OnEnable() override;
    void Deserialize(const nlohmann::json& fields) override;

    engine::UILabel* label() const { return label_; }

  private:
    engine::UILabel* label_ = nullptr;
};

// Registers data's component classes by name.
void RegisterDataClasses();
