/*
 * Lays out a label's text in its rectangle, or fits the rectangle to the text, depending on the
 * overflow mode. Setters that affect layout store their value and call ProcessText, which strips
 * markup, measures the text and records the final font size, printed size and lines. Since
 * ProcessText can resize the widget and resizing calls for a new layout, the processing_ flag
 * breaks that circle. A single hook shared by all labels reports changes made through SetText.
 */
#include "engine/ui/UILabel.h"

#include "engine/ui/TextMarkup.h"
#include "engine/ui/UIFields.h"

#include <cmath>

namespace engine {
namespace {

// A function-local static is built on first use, so the hook can be installed even during static
// initialisation of another source file.
UILabel::TextChanged& Hook() {
    static UILabel::TextChanged hook;
    return hook;
}

// Rounds up to a whole number, then to an even one: 20.3 rounds to 20, is raised to 21 because 20
// is too small, and ends at 22. An exact 20 stays 20.
int EvenCeil(float v) {
    int n = Mathf::RoundToInt(v);
    if (static_cast<float>(n) < v)
        ++n;
    return (n & 1) ? n + 1 : n;
}

}  // namespace

// Returns the replaced hook so the caller can restore it later or call it from the new one.
UILabel::TextChanged UILabel::SetTextChangedHook(TextChanged hook) {
    TextChanged previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void UILabel::SetText(std::string value) {
    if (value == text_)
        return;
    std::string previous = std::move(text_);
    text_ = std::move(value);
    // Layout comes before the hook, so the hook can read the printed size and lines of the new
    // text.
    ProcessText();
    if (Hook())
        Hook()(*this, previous);
}

std::string UILabel::visibleText() const {
    return supportEncoding ? TextMarkup::Strip(text_) : text_;
}

void UILabel::SetFontSize(int size) {
    fontSize_ = size < 1 ? 1 : size;
    ProcessText();
}

void UILabel::SetOverflowMethod(Overflow o) {
    overflow_ = o;
    ProcessText();
}

void UILabel::SetMaxLineCount(int n) {
    maxLineCount_ = n < 0 ? 0 : n;
    ProcessText();
}

void UILabel::SetSpacing(int x, int y) {
    spacingX_ = x;
    spacingY_ = y;
    ProcessText();
}

void UILabel::SetWidth(int w) {
    UIWidget::SetWidth(w);
    // While ProcessText or MakePixelPerfect is setting the size, no layout starts here; otherwise
    // ProcessText's own SetHeight would call it again without end.
    if (!processing_)
        ProcessText();
}

void UILabel::SetHeight(int h) {
    UIWidget::SetHeight(h);
    if (!processing_)
        ProcessText();
}

void UILabel::ProcessText() {
    processing_ = true;
    const std::string visible = visibleText();
    // A working copy: shrinking lowers s.fontSize, while fontSize_ keeps the requested size, so a
    // label that is enlarged later can return to it.
    TextSettings s{fontSize_, spacingX_, spacingY_};
    TextMeasure m;
    switch (overflow_) {
        case Overflow::ResizeFreely:
            // Measures with width 0 rather than the current width, since here the rectangle
            // follows the text.
            m = TextMetric::Measure(visible, s, 0.0f, maxLineCount_);
            SetDimensions(EvenCeil(m.width), EvenCeil(m.height));
            break;
        case Overflow::ResizeHeight:
            m = TextMetric::Measure(visible, s, static_cast<float>(width_), maxLineCount_);
            SetHeight(EvenCeil(m.height));
            break;
        case Overflow::ClampContent: {
            m = TextMetric::Measure(visible, s, static_cast<float>(width_), maxLineCount_);
            // Keep the lines that fit the height.
            int lines = static_cast<int>(m.lines.size());
            // Spacing lies only between lines. With size 16, spacing 4 and height 50, three lines
            // need 48 + 8 = 56, so two are kept at 32 + 4 = 36. The last remaining line is never
            // dropped, even when it is too tall.
            while (lines > 1 && lines * s.fontSize + (lines - 1) * s.spacingY > height_)
                --lines;
            if (lines < static_cast<int>(m.lines.size())) {
                // Measures again with the reduced line count so that the recorded size and lines
                // describe only what is kept.
                m = TextMetric::Measure(visible, s, static_cast<float>(width_), lines);
            }
            break;
        }
        case Overflow::ShrinkContent:
            // Largest size whose wrapped text fits both sides (down to 1).
            for (; s.fontSize > 1; --s.fontSize) {
                m = TextMetric::Measure(visible, s, static_cast<float>(width_), maxLineCount_);
                if (m.height <= static_cast<float>(height_) && m.width <= static_cast<float>(width_))
                    break;
            }
            // Needed for size 1, which the loop never measures: it ends there without testing the
            // fit, so at size 1 the text may still exceed the rectangle.
            m = TextMetric::Measure(visible, s, static_cast<float>(width_), maxLineCount_);
            break;
    }
    finalFontSize_ = s.fontSize;
    printedSize_ = {m.width, m.height};
    printedLines_ = std::move(m.lines);
    processing_ = false;
}

void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    // In this mode ProcessText already sizes the rectangle to the text.
    if (overflow_ == Overflow::ResizeFreely)
        return;
    TextMeasure m =
        TextMetric::Measure(visibleText(), {fontSize_, spacingX_, spacingY_}, 0.0f, maxLineCount_);
    // Holds back layout while width and height change one after the other; a single ProcessText
    // then runs on the finished rectangle.
    processing_ = true;
    // ResizeHeight keeps its width as the wrapping limit. The height set below is then replaced by
    // the wrapped height in ProcessText.
    if (overflow_ != Overflow::ResizeHeight)
        SetWidth(EvenCeil(m.width));
    SetHeight(EvenCeil(m.height));
    processing_ = false;
    ProcessText();
}

// Fields are written directly instead of through setters, so layout runs once at the end with
// everything loaded, and the text hook is not called.
void UILabel::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    UIWidget::Deserialize(f);
    Read(f, "text", text_);
    Read(f, "font", fontName_);
    // Both keys fill the same field; "fontName" is read last and so wins when both are present.
    Read(f, "fontName", fontName_);
    Read(f, "fontSize", fontSize_);
    // A size below 1 is reported here, unlike in SetFontSize, which raises it to 1.
    if (fontSize_ < 1)
        Fail("fontSize", "must be at least 1");
    static const std::initializer_list<std::pair<const char*, FontStyle>> kFontStyleNames = {
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic}};
    ReadEnum(f, "fontStyle", fontStyle, kFontStyleNames);
    static const std::initializer_list<std::pair<const char*, Alignment>> kAlignmentNames = {
        {"Automatic", Alignment::Automatic},
        {"Left", Alignment::Left},
        {"Center", Alignment::Center},
        {"Right", Alignment::Right},
        {"Justified", Alignment::Justified}};
    ReadEnum(f, "alignment", alignment, kAlignmentNames);
    static const std::initializer_list<std::pair<const char*, Overflow>> kOverflowMethodNames = {
        {"ShrinkContent", Overflow::ShrinkContent},
        {"ClampContent", Overflow::ClampContent},
        {"ResizeFreely", Overflow::ResizeFreely},
        {"ResizeHeight", Overflow::ResizeHeight}};
    ReadEnum(f, "overflowMethod", overflow_, kOverflowMethodNames);
    Read(f, "maxLineCount", maxLineCount_);
    Read(f, "spacingX", spacingX_);
    Read(f, "spacingY", spacingY_);
    Read(f, "supportEncoding", supportEncoding);
    Read(f, "applyGradient", applyGradient);
    Read(f, "gradientTop", gradientTop);
    Read(f, "gradientBottom", gradientBottom);
    static const std::initializer_list<std::pair<const char*, Effect>> kEffectStyleNames = {
        {"None", Effect::None},
        {"Shadow", Effect::Shadow},
        {"Outline", Effect::Outline},
        {"Outline8", Effect::Outline8}};
    ReadEnum(f, "effectStyle", effectStyle, kEffectStyleNames);
    Read(f, "effectColor", effectColor);
    Read(f, "effectDistance", effectDistance);
    ProcessText();
}

}  // namespace engine
