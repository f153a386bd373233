// UILabel: a widget that shows text. The text keeps its markup ("[ff0000]", "[-]", "[b]"...); the
// printed size comes from the deterministic text metric over the visible text (TextMetric.h).
//
// Overflow: ShrinkContent lowers the font size until the text fits the rectangle; ClampContent wraps
// and drops lines past the height; ResizeFreely sizes the rectangle to the text; ResizeHeight wraps to
// the width and sizes the height. Sizes made from text are rounded up to even numbers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TextMetric.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
  public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Effect { None, Shadow, Outline, Outline8 };
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    enum class Alignment { Automatic, Left, Center, Right, Justified };

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // The text without its markup.
    std::string visibleText() const;

    const std::string& fontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    // The size the text printed at (smaller than fontSize once ShrinkContent shrank it).
    int finalFontSize() const { return finalFontSize_; }
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::Automatic;

    Overflow overflowMethod() const { return overflow_; }
    void SetOverflowMethod(Overflow o);
    int maxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int n);
    int spacingX() const { return spacingX_; }
    int spacingY() const { return spacingY_; }
    void SetSpacing(int x, int y);
    bool supportEncoding = true;  // markup is read (else shown as typed)

    bool applyGradient = false;
    Color gradientTop = Color::white;
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1.0f};
    Effect effectStyle = Effect::None;
    Color effectColor = Color::black;
    Vector2 effectDistance{1, 1};

    void SetWidth(int w) override;
    void SetHeight(int h) override;

    // The printed text's size and lines, from the metric.
    Vector2 printedSize() const { return printedSize_; }
    const std::vector<std::string>& printedLines() const { return printedLines_; }

    // Called whenever any label's text changes (after the change), so a program can print it.
    using TextChanged = std::function<void(UILabel& label, const std::string& previous)>;
    static TextChanged SetTextChangedHook(TextChanged hook);

    void MakePixelPerfect() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ProcessText();

    std::string text_;
    std::string fontName_;
    int fontSize_ = 16;
    int finalFontSize_ = 16;
    Overflow overflow_ = Overflow::ShrinkContent;
    int maxLineCount_ = 0;
    int spacingX_ = 0;
    int spacingY_ = 0;
    Vector2 printedSize_;
    std::vector<std::string> printedLines_;
    bool processing_ = false;
};

}  // namespace engine
