#include "units/widgets/UnitCardCtr.h"

#include "app/scene/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};

}  // namespace

std::optional<std::string> UnitCardCtr::AttributeSprite(UnitAttribute attribute) {
    switch (attribute) {
        case UnitAttribute::EARTH: return "type_2_L";
        case UnitAttribute::WATER: return "type_1_L";
        case UnitAttribute::WIND: return "type_3_L";
        default: return std::nullopt;
    }
}

std::optional<std::string> UnitCardCtr::BranchSprite(int branch) {
    switch (branch) {
        case 130201: return "type_icon_4";
        case 130202: return "type_icon_5";
        case 130203: return "type_icon_6";
        default: return std::nullopt;
    }
}

std::string UnitCardCtr::NamePanelSprite(int rare) {
    switch (rare) {
        case 1: return "details_name_panel_n";
        case 2: return "details_name_panel_r";
        case 3: return "details_name_panel_s";
        default: return "details_name_panel_sr";
    }
}

engine::GameObject* UnitCardCtr::Child(const std::string& path) const {
    engine::Transform* found = gameObject()->transform()->Find(path);
    if (found == nullptr) {
        // A part missing from the template is an error of the template.
        engine::Debug::LogError(engine::Debug::Mark("UnitCardCtr", 1) + " template lacks " + path);
        return nullptr;
    }
    return found->gameObject();
}

engine::UISprite* UnitCardCtr::Sprite(const std::string& path) const {
    engine::GameObject* object = Child(path);
    return object != nullptr ? object->GetComponent<engine::UISprite>() : nullptr;
}

void UnitCardCtr::Portrait(engine::UISprite* target, char size, const p_unit& unit) const {
    SceneManager* scenes = SceneManager::Ins();
    if (scenes == nullptr || target == nullptr) return;
    const std::string id = std::to_string(unit.origin_id);
    if (size == 'S') {
        if (unit.link != 0) {
            scenes->LoadSpriteCard_S(15, "Card_S_L", id, target);
        } else {
            scenes->LoadSpriteCard_S(6, "Card_S", id, target);
        }
    } else if (unit.link != 0) {
        scenes->LoadSpriteCard_R(14, "Card_R_L", id, target);
    } else {
        scenes->LoadSpriteCard_R(7, "Card_R", id, target);
    }
}

void UnitCardCtr::Update_Player_L_Card(const p_unit& unit) {
    shown_ = unit;
    if (auto* portrait = Sprite("Unit_Spr")) {
        if (SceneManager* scenes = SceneManager::Ins()) scenes->LoadSpriteCard_L(3, "Card_L", std::to_string(unit.unit_id), portrait);
    }
    if (auto* attribute = Sprite("Attribute")) attribute->SetSpriteName(std::to_string(static_cast<int>(unit.attribute)));
    for (int k = 1; k <= 6; ++k) {
        if (auto* star = Child("Rare/Rare" + std::to_string(k))) star->SetActive(k <= unit.rare_type);
    }
    if (auto* frame = Sprite("Frame")) frame->SetSpriteName("card_frame_L_" + std::to_string(unit.rare_type));
    if (auto* level = Child("Level_Name_Label")) {
        if (auto* label = level->GetComponent<engine::UILabel>()) {
            label->SetText("Lv." + std::to_string(unit.unit_level) + " " + unit.name);
        }
    }
    Child("SurgeEnhance/Label");
}

void UnitCardCtr::Update_Player_S_Card(const p_unit* unit) {
    if (unit == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_ = *unit;
    const int rare = ShownRarity(unit->rare_type);
    if (auto* portrait = Sprite("Unit_Spr")) {
        Portrait(portrait, 'S', *unit);
        portrait->SetDimensions(143, 210);
        SceneManager* scenes = SceneManager::Ins();
        const float scale = scenes != nullptr && scenes->s_currentScene == SceneManager::S_CARDINVEN_SCENE ? 1.5f : 1.0f;
        portrait->gameObject()->transform()->SetLocalScale({scale, scale, 1});
    }
    if (auto* attribute = Child("AttributeSprite")) attribute->SetActive(false);
    if (auto* branch = Sprite("Branch")) {
        if (auto name = BranchSprite(unit->branch)) branch->SetSpriteName(*name);
    }
    if (auto* frame = Sprite("FrameSprite")) frame->SetSpriteName("r_frame" + std::to_string(rare));
    if (auto* cavalier = Child("Cavalier")) cavalier->SetActive(unit->cavalier == 1);
    if (auto* grade = Child("Grade")) {
        // Marks "1".."N"; the other child is the panel.
        const int marks = static_cast<int>(grade->transform()->childCount()) - 1;
        for (int i = 1; i <= marks; ++i) {
            if (auto* mark = grade->transform()->Find(std::to_string(i))) mark->gameObject()->SetActive(i <= unit->grade);
        }
        if (auto* panel = grade->transform()->Find("Rare_Panel")) {
            if (auto* widget = panel->gameObject()->GetComponent<engine::UIWidget>()) {
                widget->SetAlpha(unit->grade >= 1 ? 1.0f : 0.0f);
            }
        }
    }
    if (auto* panel = Sprite("RareGrade")) panel->SetSpriteName(NamePanelSprite(rare));
    if (auto* level = Child("Level_Label")) {
        if (auto* label = level->GetComponent<engine::UILabel>()) label->SetText("Lv.[ffbc1c]" + std::to_string(unit->unit_level));
    }
    Child("SurgeEnhance/Label");
    if (auto* background = Sprite("Card_R_Bg_Spr")) background->SetSpriteName("r_card_bg_" + std::to_string(rare));
}

void UnitCardCtr::Update_Player_R_Card(const p_unit* unit, bool bright) {
    if (unit == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_ = *unit;
    const engine::Color tint = bright ? kWhite : kGrey;
    if (auto* portrait = Sprite("Unit_Spr")) {
        Portrait(portrait, 'R', *unit);
        portrait->SetDepth(unit->link != 0 ? 1 : 0);
        portrait->MakePixelPerfect();
        portrait->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 1});
        portrait->SetColor(tint);
    }
    if (auto* cavalier = Child("Cavalier")) {
        cavalier->SetActive(unit->cavalier == 1);
        if (auto* mark = cavalier->GetComponent<engine::UISprite>()) mark->SetColor(tint);
    }
    if (auto* attribute = Sprite("Attribute")) {
        attribute->gameObject()->SetActive(true);
        if (auto name = AttributeSprite(unit->attribute)) attribute->SetSpriteName(*name);
        attribute->SetColor(tint);
    }
    if (auto* frame = Sprite("Frame")) {
        frame->SetSpriteName("r_frame" + std::to_string(unit->rare_type));
        frame->SetColor(tint);
    }
    if (auto* level = Child("Level_Label")) {
        if (auto* label = level->GetComponent<engine::UILabel>()) {
            label->SetText("Lv.[ffbc1c]" + std::to_string(unit->unit_level));
            label->SetColor(tint);
        }
    }
    if (auto* branch = Sprite("Branch")) {
        if (auto name = BranchSprite(unit->branch)) branch->SetSpriteName(*name);
        branch->SetColor(tint);
    }
    if (auto* background = Sprite("Card_R_Bg_Spr")) {
        background->SetSpriteName("r_card_bg_" + std::to_string(unit->rare_type));
        background->SetColor(tint);
    }
}

void UnitCardCtr::Update_Player_H_Card(const p_unit* unit) {
    engine::GameObject* status = Child("Status");
    if (status == nullptr) return;
    if (unit == nullptr) {
        status->SetActive(false);
        return;
    }
    shown_ = *unit;
    status->SetActive(true);
    if (auto* frame = Sprite("Status/Frame")) frame->SetSpriteName("card_frame_H_" + std::to_string(unit->rare_type));
    if (auto* attribute = Sprite("Status/Attribute")) {
        const char* names[] = {"EARTH", "WATER", "WIND"};
        const int index = static_cast<int>(unit->attribute) - 130101;
        attribute->SetSpriteName(index >= 0 && index < 3 ? names[index] : "NEUTRAL");
    }
    for (int k = 1; k <= 6; ++k) {
        if (auto* star = Child("Status/ButtomInfo/Rare/Rare" + std::to_string(k))) star->SetActive(k <= unit->rare_type);
    }
    auto set_label = [this](const std::string& path, std::string text) {
        if (auto* object = Child(path)) {
            if (auto* label = object->GetComponent<engine::UILabel>()) label->SetText(std::move(text));
        }
    };
    set_label("Status/ButtomInfo/Level_Label", "Lv." + std::to_string(unit->unit_level));
    set_label("Status/ButtomInfo/ATK/Value_Label", std::to_string(unit->attack));
    set_label("Status/ButtomInfo/HP/Value_Label", std::to_string(unit->hp));
}
