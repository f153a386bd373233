// The drop-down list takes the font of the text language current at its creation.
#include "app/popup/PopupListTranslationCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "engine/ui/UIPopupList.h"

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

namespace {

// The screens' drop-down lists (the start scene's language choice, the sort and filter lists of the
// unit and equipment screens, the guild's member sort) each show their choices in the language's font.
TEST_F(PopupListTranslationTest, TheScreensDropDownListsTakeTheLanguageFont) {
    struct Case {
        const char* where;
        bool scene;  // a scene, else an object template
        TranslationLanguage language;
    };
    const Case cases[] = {
        // The start scene's own start-up puts the stored language (Korean on a fresh install) back.
        {"StartScene", true, TranslationLanguage::KR},
        {"GuildScene", true, TranslationLanguage::JP},
        {"Prefab/Common/PF_UnitList_Page", false, TranslationLanguage::JP},
        {"Prefab/Common/pf_Main_Unit_Select", false, TranslationLanguage::JP},
        {"Prefab/MainInventory/PF_MainInventory", false, TranslationLanguage::JP},
        {"Prefab/MainInventory/PF_EquipmentPanel", false, TranslationLanguage::JP},
        {"Prefab/MainInventory/PF_EquipmentBatchSellorDisassemble", false, TranslationLanguage::JP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TextTranslator::CurrentLanguage = c.language;
        const std::string font = c.language == TranslationLanguage::JP
                                     ? PrefabManager::Ins()->TT_MaruFoPro_RegularFont->path
                                     : PrefabManager::Ins()->Font_GodoM->path;
        std::vector<engine::UIPopupList*> lists;
        if (c.scene) {
            std::string error;
            ASSERT_TRUE(engine().scenes().LoadSceneNow(c.where, &error)) << error;
            lists = engine::GameObject::FindObjectsOfType<engine::UIPopupList>(true);
        } else {
            auto tpl = engine().templates().LoadResource(c.where);
            ASSERT_TRUE(tpl);
            engine::GameObject* copy = engine::Instantiate(*tpl);
            ASSERT_TRUE(copy);
            lists = copy->GetComponentsInChildren<engine::UIPopupList>(true);
        }
        ASSERT_FALSE(lists.empty());
        for (engine::UIPopupList* list : lists) {
            // A list the screen keeps hidden takes its font when it is first shown.
            for (engine::Transform* t = list->transform(); t; t = t->parent())
                t->gameObject()->SetActive(true);
            EXPECT_EQ(list->fontName, font) << list->gameObject()->name();
        }
    }
}

}  // namespace
