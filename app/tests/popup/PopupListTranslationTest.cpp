// The drop-down list takes the font of the text language current at its creation.
#include "app/popup/PopupListTranslationCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/TextTranslator.h"

namespace {

class PopupListTranslationTest : public PopupFixture {
  protected:
    void TearDown() override {
        TextTranslator::CurrentLanguage = TranslationLanguage::KR;
        PopupFixture::TearDown();
    }
};

TEST_F(PopupListTranslationTest, FontFollowsTheLanguageAtCreation) {
    struct Case {
        TranslationLanguage language;
        std::shared_ptr<const FontAsset> PrefabManager::*font;
    };
    for (Case c : {Case{TranslationLanguage::KR, &PrefabManager::Font_GodoM},
                   Case{TranslationLanguage::JP, &PrefabManager::TT_MaruFoPro_RegularFont}}) {
        TextTranslator::CurrentLanguage = c.language;
        engine::GameObject* go = engine::GameObject::Create("List");
        auto* list = go->AddComponent<engine::UIPopupList>();
        go->AddComponent<PopupListTranslationCtr>();
        auto expected = PrefabManager::Ins()->*c.font;
        EXPECT_EQ(list->fontName, expected ? expected->path : std::string());
        // A later change of language leaves the existing list alone.
        const std::string chosen = list->fontName;
        TextTranslator::CurrentLanguage =
            c.language == TranslationLanguage::KR ? TranslationLanguage::JP : TranslationLanguage::KR;
        EXPECT_EQ(list->fontName, chosen);
    }
}

}  // namespace
