/*
 * Keeps a field's text valid while it is typed, set from code or loaded, and mirrors it on a
 * label. SetValue, Insert and Deserialize pass text through ValidateChar one code point at a time,
 * so a character is judged against the text already kept. A real change then stores the value,
 * refreshes the label and runs onChange, in that order, so handlers see both up to date. Frame
 * updates are requested only while the field holds UICamera's selection, and selection also
 * decides whether an empty field shows its placeholder.
 */
#include "engine/ui/UIInput.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/Utf16.h"

namespace engine {
namespace {
// The field whose onSubmit or onChange is running, null otherwise. One pointer serves all fields
// and doubles as the re-entry lock for both events.
UIInput* gCurrent = nullptr;
}

UIInput* UIInput::current() {
    return gCurrent;
}

// Returns the character to append, possibly changed in case, or an empty string to drop it. The
// position given to onValidate counts UTF-16 units, so after one emoji it is 2.
std::string UIInput::ValidateChar(const std::string& soFar, const std::string& ch) const {
    int pos = static_cast<int>(Utf16Length(soFar));
    if (onValidate)
        return onValidate(soFar, pos, ch);
    if (validation == Validation::None)
        return ch;
    if (ch.size() != 1)
        return {};  // only ASCII passes the built-in kinds
    char c = ch[0];
    bool digit = c >= '0' && c <= '9';
    bool lower = c >= 'a' && c <= 'z';
    bool upper = c >= 'A' && c <= 'Z';
    switch (validation) {
        case Validation::None:
            return ch;
        case Validation::Integer:
            if (digit)
                return ch;
            // A minus sign counts only as the first character: "1-2" keeps "12", because the sign
            // arrives when pos is already 1.
            if (c == '-' && pos == 0 && soFar.find('-') == std::string::npos)
                return ch;
            return {};
        case Validation::Float:
            if (digit)
                return ch;
            if (c == '-' && pos == 0 && soFar.find('-') == std::string::npos)
                return ch;
            // One decimal point is accepted at any position, even first, so ".5" passes while
            // "1.2.3" becomes "1.23".
            if (c == '.' && soFar.find('.') == std::string::npos)
                return ch;
            return {};
        case Validation::Alphanumeric:
            return digit || lower || upper ? ch : std::string();
        case Validation::Username:
            if (upper)
                return std::string(1, static_cast<char>(c - 'A' + 'a'));
            return digit || lower ? ch : std::string();
        case Validation::Name: {
            // Empty text acts as if a space came before it, so the first letter takes the
            // word-start rule. "john SMITH" becomes "John Smith". After an apostrophe either case
            // is kept, so "O'Brien" and "O'brien" both stay as typed.
            char last = soFar.empty() ? ' ' : soFar.back();
            if (lower && last == ' ')
                return std::string(1, static_cast<char>(c - 'a' + 'A'));
            if (upper && last != ' ' && last != '\'')
                return std::string(1, static_cast<char>(c - 'A' + 'a'));
            if (lower || upper)
                return ch;
            if (c == ' ' && last != ' ' && !soFar.empty())
                return ch;
            if (c == '\'' && last != ' ' && last != '\'' && !soFar.empty())
                return ch;
            return {};
        }
    }
    return {};
}

std::string UIInput::Validate(std::string_view text) const {
    std::string out;
    // Passing the growing result, not the source text, lets rules such as "one decimal point" see
    // only the characters that were kept.
    for (const std::string& ch : ui_text::CodePoints(text))
        out += ValidateChar(out, ch);
    if (characterLimit > 0)
        out = ui_text::TruncateUtf16(out, static_cast<size_t>(characterLimit));
    return out;
}

void UIInput::SetValue(std::string v) {
    std::string validated = Validate(v);
    // The comparison uses the validated text, so input that reduces to the current value touches
    // neither the label nor onChange.
    if (validated == value_)
        return;
    value_ = std::move(validated);
    UpdateLabel();
    ExecuteOnChange();
}

void UIInput::SetDefaultText(std::string text) {
    defaultText_ = std::move(text);
    UpdateLabel();
}

void UIInput::Insert(std::string_view text) {
    // Edits go to a copy that is committed once at the end, so a batch of several characters runs
    // onChange at most once.
    std::string out = value_;
    const auto limit = static_cast<size_t>(characterLimit > 0 ? characterLimit : 0);
    size_t units = Utf16Length(out);
    for (const std::string& ch : ui_text::CodePoints(text)) {
        // A backspace inside the text removes the last whole code point, all its UTF-8 bytes, and
        // the unit count is taken again because that may free one or two units.
        if (ch == "\b") {
            auto points = ui_text::CodePoints(out);
            if (!points.empty()) {
                out.resize(out.size() - points.back().size());
                units = Utf16Length(out);
            }
            continue;
        }
        if (limit > 0 && units >= limit)
            break;
        std::string kept = ValidateChar(out, ch);
        if (kept.empty())
            continue;
        size_t add = Utf16Length(kept);
        // With a limit of 3 and "ab" present, an emoji would make 2 + 2 = 4 units, so insertion
        // stops and "ab" stays.
        if (limit > 0 && units + add > limit)
            break;  // a pair that does not fit stays out whole
        out += kept;
        units += add;
    }
    // Rejected characters, or a character typed and erased in the same batch, leave the text equal
    // and raise no event.
    if (out == value_)
        return;
    value_ = std::move(out);
    UpdateLabel();
    ExecuteOnChange();
}

// Going through Insert gives deletion the same label refresh and onChange; on an empty field
// nothing happens.
void UIInput::DoBackspace() {
    Insert("\b");
}

void UIInput::Submit() {
    // A submit requested from inside any field's onChange or onSubmit is ignored, which stops
    // handlers from triggering each other endlessly.
    if (gCurrent)
        return;
    gCurrent = this;
    EventDelegate::Execute(onSubmit, gameObject());
    gCurrent = nullptr;
}

bool UIInput::isSelected() const {
    return UICamera::selectedObject() == gameObject();
}

void UIInput::SetSelected(bool selected) {
    if (selected) {
        UICamera::SetSelectedObject(gameObject());
    } else if (isSelected()) {
        // Clears the selection only if this field holds it, so deselecting one field can't take
        // focus from another.
        UICamera::SetSelectedObject(nullptr);
    }
}

void UIInput::ExecuteOnChange() {
    // A handler that calls SetValue still changes the value and label, but no nested onChange
    // runs.
    if (gCurrent)
        return;
    gCurrent = this;
    EventDelegate::Execute(onChange, gameObject());
    gCurrent = nullptr;
}

void UIInput::UpdateLabel() {
    UILabel* l = label ? label->GetComponent<UILabel>() : nullptr;
    if (!l)
        return;
    // The placeholder is shown unmasked even for passwords, in the colour Start took from the
    // label.
    if (value_.empty() && !isSelected()) {
        l->SetText(defaultText_);
        l->SetColor(defaultColor_);
        return;
    }
    std::string shown = value_;
    if (inputType == InputType::Password) {
        // One asterisk per code point, not per byte, so a two-byte letter shows a single asterisk.
        shown.assign(ui_text::CodePoints(value_).size(), '*');
    }
    l->SetText(shown);
    l->SetColor(activeTextColor);
}

void UIInput::Start() {
    if (UILabel* l = label ? label->GetComponent<UILabel>() : nullptr) {
        // The label's own text serves as placeholder when none was given. It and the colour must
        // be read before UpdateLabel below, which overwrites both.
        if (defaultText_.empty())
            defaultText_ = l->text();
        defaultColor_ = l->color();
    }
    UpdateLabel();
}

void UIInput::OnEnable() {
    // A selection made while the field was off reached no OnSelect.
    RequestUpdate(isSelected());
}

void UIInput::Update() {
    // A selection can also end without an OnSelect here (the field was off, or the event system was
    // reset).
    if (!isSelected()) {
        RequestUpdate(false);
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty())
        Insert(typed);
}

// Asks for the actual selection instead of relying on the argument. The label is redrawn because
// an empty field switches between placeholder and blank text here.
void UIInput::OnSelect(bool /*selected*/) {
    RequestUpdate(isSelected());
    UpdateLabel();
}

void UIInput::OnKey(KeyCode key) {
    if (!isSelected())
        return;
    if (key == KeyCode::Backspace) {
        DoBackspace();
    } else if (key == KeyCode::Return) {
        Submit();
    } else if (key == KeyCode::Escape) {
        // Escape only gives up the selection; the typed value stays and onSubmit does not run.
        RemoveFocus();
    }
}

void UIInput::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    label = ReadObject(f, "label", *this);
    Read(f, "characterLimit", characterLimit);
    ReadEnum(f, "validation", validation,
             {{"None", Validation::None},
              {"Integer", Validation::Integer},
              {"Float", Validation::Float},
              {"Alphanumeric", Validation::Alphanumeric},
              {"Username", Validation::Username},
              {"Name", Validation::Name}});
    ReadEnum(f, "inputType", inputType,
             {{"Standard", InputType::Standard},
              {"AutoCorrect", InputType::AutoCorrect},
              {"Password", InputType::Password}});
    Read(f, "activeTextColor", activeTextColor);
    Read(f, "defaultText", defaultText_);
    std::string v;
    // Must come after characterLimit and validation, which Validate uses. The value is stored
    // without running onChange, and Start puts it on the label.
    if (Read(f, "value", v))
        value_ = Validate(v);
}

}  // namespace engine
