/*
 * Fills the labels of a product's detail popup. Awake finds the labels and has to run first,
 * because InitData writes through the pointers without a check. The two longer forms of InitData
 * start with the short one and then add the level title, the level and the effect; the short one
 * leaves those three labels as they were. Either button asks the current scene to close the popup.
 */
#include "social/myroom/scene/StructureDetailInfo.h"
#include "boot/Common.h"
#include "engine/ui/ScreenKit.h"

#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"

namespace {}  // namespace

void StructureDetailInfo::Awake() {
    engine::GameObject* self = gameObject();
    productName = myroom_parts::Part<engine::UILabel>(self, "productName");
    sizeTxt = myroom_parts::Part<engine::UILabel>(self, "sizeTxt");
    infoTxt = myroom_parts::Part<engine::UILabel>(self, "infoTxt");
    maxLvTitle = myroom_parts::Part<engine::UILabel>(self, "maxLvTitle");
    maxLvTxt = myroom_parts::Part<engine::UILabel>(self, "maxLvTxt");
    effectTxt = myroom_parts::Part<engine::UILabel>(self, "effectTxt");
    for (const char* name : {"btnObj", "black_bg"}) {
        engine::UIButton* button = myroom_parts::Part<engine::UIButton>(self, name);
        // The scene is looked up at the press, so a press with no scene does nothing.
        engine::EventDelegate::Set(button->onClick, [](engine::GameObject*) {
            if (TestManager* scene = TestManager::instance())
                scene->CloseDetailInfo();
        });
    }
}

std::string StructureDetailInfo::EffectText(std::string text) {
    text = Common::ReplaceAll(text, "#color", "ff835d");
    // Only a slash with a space on both sides breaks the line: "a / b" gives two lines, "1/2"
    // stays whole. Empty text still returns the leading colour tag.
    text = Common::ReplaceAll(text, " / ", "\n");
    return "[dbe4fc]" + text;
}

void StructureDetailInfo::InitData(const r_myroom_product& row) {
    productName->SetText(std::string(row.product_name));
    sizeTxt->SetText(std::to_string(row.width) + "x" + std::to_string(row.height));
    infoTxt->SetText(std::string(row.comment));
}

void StructureDetailInfo::InitData(const r_myroom_product& row, const r_myroom_product_level& last) {
    InitData(row);
    maxLvTitle->SetText(TextTranslator::GetText("MAX_LEVEL"));
    maxLvTxt->SetText(std::to_string(last.product_level));
    effectTxt->SetText(EffectText(std::string(last.comment)));
}

void StructureDetailInfo::InitData(const r_myroom_product& row, const r_myroom_product_level& last,
                                   const p_myRoom_product& owned) {
    InitData(row);
    maxLvTitle->SetText("Lv");
    maxLvTxt->SetText(std::to_string(owned.product_level) + " / " + std::to_string(last.product_level));
    TestManager* scene = TestManager::instance();
    // The effect follows the copy's own level, while `last` only gives the upper number: level 3
    // of 10 reads "3 / 10". Without a scene or a level row the effect stays empty.
    const r_myroom_product_level* level =
        scene ? scene->GetReward(owned.product_id, owned.product_level) : nullptr;
    effectTxt->SetText(EffectText(level ? TextTranslator::GetText(level->comment_tk.view()) : std::string()));
}
