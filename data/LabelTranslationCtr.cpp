/*
 * Puts translated text and a language-specific font on a label: Awake caches the label that
 * OnEnable later writes to, and Deserialize supplies the two fields that steer them.
 */
#include "data/LabelTranslationCtr.h"

#include <nlohmann/json.hpp>

#include "data/TextTranslator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Serialize.h"
#include "engine/ui/UILabel.h"

void LabelTranslationCtr::Awake() {
    label_ = GetComponent<engine::UILabel>();
    // An unset hook or an empty font name leaves the template's font in place.
    if (label_ && !Davir && fontForLanguage) {
        std::string font = fontForLanguage();
        if (!font.empty()) {
            label_->SetFontName(std::move(font));
        }
    }
}

void LabelTranslationCtr::OnEnable() {
    if (label_ && !keyword.empty()) {
        label_->SetText(TextTranslator::GetText(keyword));
    }
}

void LabelTranslationCtr::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "keyword", keyword);
    engine::ReadField(fields, "Davir", Davir);
}

void RegisterDataClasses() {
    engine::ComponentRegistry::Global().Register<LabelTranslationCtr>("LabelTranslationCtr");
}
