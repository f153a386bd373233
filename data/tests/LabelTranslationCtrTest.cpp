/*
 * Checks that a label made from a template shows its keyword's text and the language's font, and
 * that it can keep its own instead. Each label is built from inline JSON, so the classes must be
 * registered first.
 */
#include "data/LabelTranslationCtr.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/EngineClasses.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"

namespace {

class LabelTranslationCtrTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterEngineClasses(engine::ComponentRegistry::Global());
        RegisterDataClasses();
        // Stands in for the language's font. It is static and outlives the test, so TearDown
        // clears it.
        LabelTranslationCtr::fontForLanguage = [] { return std::string("Font_GodoM"); };
    }
    void TearDown() override {
        LabelTranslationCtr::fontForLanguage = nullptr;
        EngineFixture::TearDown();
    }

    // fields is pasted in as raw JSON and must be a complete object.
    engine::UILabel* Make(const char* fields) {
        auto json = nlohmann::json::parse(R"({"name":"lb","components":[
            {"class":"UILabel","fields":{"text":"template text","font":"TemplateFont"}},
            {"class":"LabelTranslationCtr","fields":)" +
                                          std::string(fields) + "}]}");
        auto t = engine::Template::Parse(json, "lb", "inline");
        return engine::Instantiate(*t)->GetComponent<engine::UILabel>();
    }
};

TEST_F(LabelTranslationCtrTest, KeyTextOnEnableAndLanguageFontUnlessKept) {
    // Before any master data the lookup shows the key itself.
    engine::UILabel* label = Make(R"({"keyword":"POPUP_TO_LACK_GOLD"})");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "POPUP_TO_LACK_GOLD");
    EXPECT_EQ(label->fontName(), "Font_GodoM");

    // Switching the object off and on must bring the keyword's text back over the change.
    label->SetText("changed");
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "POPUP_TO_LACK_GOLD");

    // An empty keyword leaves the template's text, and Davir leaves its font.
    engine::UILabel* kept = Make(R"({"keyword":"","Davir":true})");
    EXPECT_EQ(kept->text(), "template text");
    EXPECT_EQ(kept->fontName(), "TemplateFont");
}

}  // namespace
