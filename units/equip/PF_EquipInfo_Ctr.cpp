/*
 * Fills a card from a single master equipment row and destroys the card's object when it closes.
 * Awake ties the button to closing; the fill copies the row, registers the back key, then sets
 * labels and sprites on named children. Filling and closing use one back key name and must stay
 * paired. The two static lookups turn codes into sprite names and give an empty string for a code
 * they do not know.
 */
#include "units/equip/PF_EquipInfo_Ctr.h"

#include <array>
#include <string>

#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "units/equip/EquipPopupSupport.h"

using namespace equip_popup;

namespace {

constexpr const char* kBackName = "PF_EquipInfo_Ctr.Close";

}  // namespace

// Not interchangeable with PF_ItemCtr::Frame: rarity 5 is "equipment_frame_ssr" here and
// "equipment_frame_ur" there.
const char* PF_EquipInfo_Ctr::FrameOf(int rare) {
    switch (rare) {
        case 1:
            return "equipment_frame_n";
        case 2:
            return "equipment_frame_r";
        case 3:
            return "equipment_frame_s";
        case 4:
            return "equipment_frame_sr";
        case 5:
            return "equipment_frame_ssr";
        default:
            return "";
    }
}

const char* PF_EquipInfo_Ctr::BranchOf(int branch) {
    switch (branch) {
        case 130201:
            return "details_icon_arms";
        case 130202:
            return "details_icon_hunter";
        case 130203:
            return "details_icon_learning";
        default:
            return "";
    }
}

void PF_EquipInfo_Ctr::Awake() {
    engine::kit::BindClick(gameObject(), "Button", this, &PF_EquipInfo_Ctr::Close);
}

void PF_EquipInfo_Ctr::EquipDataUpdate(const r_equip& row) {
    row_ = row;
    BackOn(kBackName, &PF_EquipInfo_Ctr::Close);
    GameObject* root = gameObject();
    engine::kit::SetLabel(root, "Name", row.name);
    engine::kit::SetLabel(root, "Enhance", "");
    const std::array<int, 3> codes = {row.basic_option1, row.basic_option2, row.basic_option3};
    const std::array<float, 3> values = {row.basic_option1_value, row.basic_option2_value,
                                         row.basic_option3_value};
    // Children count from 1 and the arrays from 0, so i = 0 fills BasicOption1 and
    // BasicOptionValue1.
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string option = "BasicOption" + n;
        const std::string value = "BasicOptionValue" + n;
        engine::kit::SetLabel(root, (option + "/Label").c_str(), TextTranslator::GetStatName(codes[i]));
        // The value decides, not the code: exactly 0 hides both the name and the number, while a
        // negative value still shows.
        const bool shown = values[i] != 0.0f;
        engine::kit::SetLabel(root, (value + "/Label").c_str(),
                              shown ? engine::FormatNumber(values[i]) : std::string());
        engine::kit::Show(engine::kit::Child(root, option), shown);
        engine::kit::Show(engine::kit::Child(root, value), shown);
    }
    // The lookup never returns null, so reading its first character is a valid test for an empty
    // name.
    if (auto* branch = engine::kit::Widget<engine::UISprite>(root, "Branch");
        branch && *BranchOf(row.branch)) {
        branch->SetSpriteName(BranchOf(row.branch));
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(root, "Item"); frame && *FrameOf(row.rare)) {
        frame->SetSpriteName(FrameOf(row.rare));
    }
    if (auto* picture = engine::kit::Widget<engine::UISprite>(root, "Item/ItemSprite")) {
        if (SceneManager* scenes = Scenes()) {
            // Equipment ids start at 1,000,000; below are inventory items.
            if (row.equip_id > 999999) {
                scenes->LoadSpriteEquip(std::to_string(row.equip_id), picture);
            } else {
                scenes->LoadSpriteItem(std::to_string(row.equip_id), picture);
            }
        }
    }
}

void PF_EquipInfo_Ctr::Close() {
    // The back entry goes first, so the back key is not left pointing at a destroyed card.
    BackOff(kBackName);
    Tap();
    engine::Object::Destroy(gameObject());
}
