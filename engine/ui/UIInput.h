// UIInput: a text field. The value shows on its label (the placeholder when empty and not selected).
// The character limit counts UTF-16 units, as the platform does: typing or setting never exceeds it
// and never splits a surrogate pair (an emoji takes two units or is left out whole).
// While selected, text typed on the keyboard (Input::inputString) is inserted, Backspace deletes one
// character and Return submits.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UILabel;

class UIInput : public Component, public UIEventHandler {
  public:
    // The frame's Update has work only while the field is selected.
    using UpdateOnRequest = UIInput;

    enum class Validation { None, Integer, Float, Alphanumeric, Username, Name };
    enum class InputType { Standard, AutoCorrect, Password };

    Ref<GameObject> label;   // the UILabel the value shows on
    int characterLimit = 0;  // UTF-16 units; 0 = none
    Validation validation = Validation::None;
    InputType inputType = InputType::Standard;
    Color activeTextColor = Color::white;
    EventDelegate::List onChange;
    EventDelegate::List onSubmit;
    // Custom per-character check: (text so far, insert position, character as UTF-8) -> kept character
    // or "" to drop it. Used instead of `validation` when set.
    std::function<std::string(const std::string&, int, const std::string&)> onValidate;

    const std::string& value() const { return value_; }
    // Validates and truncates to the limit; onChange runs when the value changed.
    void SetValue(std::string v);
    const std::string& defaultText() const { return defaultText_; }
    void SetDefaultText(std::string text);

    // Inserts typed text at the end, character by character, stopping at the limit.
    void Insert(std::string_view text);
    // Deletes the last character.
    void DoBackspace();
    void Submit();
    void RemoveFocus() { SetSelected(false); }

    bool isSelected() const;
    void SetSelected(bool selected);

    static UIInput* current();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnSelect(bool selected) override;
    void OnKey(KeyCode key) override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    std::string Validate(std::string_view text) const;
    std::string ValidateChar(const std::string& soFar, const std::string& ch) const;
    void UpdateLabel();
    void ExecuteOnChange();

    std::string value_;
    std::string defaultText_;
    Color defaultColor_ = Color::white;
};

}  // namespace engine
