/*
 * Fills the parts of a unit card's template from a player's unit or a master row. The Update
 * methods each serve one card layout and write sprites and labels by part path. TemplatePart looks
 * a path up and logs a missing one, and the callers skip null parts, so one gap doesn't stop the
 * rest of the card. Portrait, SetIcons and SetSmallFrame hold steps that several layouts share,
 * with the small name functions turning codes into sprite names. Many of the methods also keep a
 * copy of the row they drew, and cards are written to be filled again with another unit.
 */
#include "units/widgets/UnitCardCtr.h"

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
// The tint of a card that isn't bright; Update_Player_R_Card puts it on every part it draws.
const engine::Color kGrey{0.4f, 0.4f, 0.4f, 1};

// The tag sits after "Lv.", so it colours the number alone: level 21 gives "Lv.[ffbc1c]21".
std::string Level(int level) {
    return "Lv.[ffbc1c]" + std::to_string(level);
}

}  // namespace

// The sprite numbers don't follow the attribute codes: EARTH is 2 and WATER is 1. No value means
// that callers leave the icon as it is.
std::optional<std::string> UnitCardCtr::AttributeSprite(UnitAttribute attribute) {
    switch (attribute) {
        case UnitAttribute::EARTH:
            return "type_2_L";
        case UnitAttribute::WATER:
            return "type_1_L";
        case UnitAttribute::WIND:
            return "type_3_L";
        default:
            return std::nullopt;
    }
}

// Codes 130201 to 130203 map to icons 4 to 6; any other code gives no name and the icon is left
// alone.
std::optional<std::string> UnitCardCtr::BranchSprite(int branch) {
    switch (branch) {
        case 130201:
            return "type_icon_4";
        case 130202:
            return "type_icon_5";
        case 130203:
            return "type_icon_6";
        default:
            return std::nullopt;
    }
}

// Everything outside 1 to 3 takes the "sr" panel, which includes 0 and negative values as well as
// 4 and up.
std::string UnitCardCtr::NamePanelSprite(int rare) {
    switch (rare) {
        case 1:
            return "details_name_panel_n";
        case 2:
            return "details_name_panel_r";
        case 3:
            return "details_name_panel_s";
        default:
            return "details_name_panel_sr";
    }
}

// The range check also guards the array index. Rarity 3 gives "s_frame_sr" and "s_frame_sr_bg".
std::optional<std::pair<std::string, std::string>> UnitCardCtr::SmallFrameSprites(int rare) {
    static const char* const kNames[] = {"s_frame_n", "s_frame_r", "s_frame_sr", "s_frame_ssr", "s_frame_ur"};
    if (rare < 1 || rare > 5)
        return std::nullopt;
    const std::string frame = kNames[rare - 1];
    return std::make_pair(frame, frame + "_bg");
}

void UnitCardCtr::Deserialize(const nlohmann::json& fields) {
    namespace ui = engine::ui_fields;
    if (auto it = fields.find("rareStars"); it != fields.end() && it->is_array()) {
        // Paths are matched to stars by position. Extra paths are ignored, and a shorter list
        // leaves the remaining stars unset. A path that finds no object stores null, which the
        // dictionary card checks for before use.
        for (size_t i = 0; i < rareStars.size() && i < it->size(); ++i) {
            const auto& path = (*it)[i];
            if (!path.is_string())
                throw engine::AssetError("field 'rareStars': expected texts");
            engine::GameObject* star = ui::ResolvePath(*this, path.get<std::string>());
            rareStars[i] = star != nullptr ? star->GetComponent<engine::UISprite>() : nullptr;
        }
    }
    // Optional: without the field secondMark keeps its value.
    if (engine::GameObject* mark = ui::ReadObject(fields, "secondMark", *this)) {
        secondMark = mark->GetComponent<engine::UISprite>();
    }
}

// Still returns null after logging, so every caller has to check before using the part.
engine::GameObject* UnitCardCtr::TemplatePart(const std::string& path) const {
    engine::GameObject* found = engine::kit::Child(gameObject(), path);
    if (found == nullptr) {
        // A part missing from the template is an error of the template.
        engine::Debug::LogError("UnitCardCtr: template lacks " + path);
    }
    return found;
}

// Sets all six stars, on or off, so a card that showed 5 and now shows 3 loses the last two. A
// count of 0 hides them all, and one above 6 shows six.
void UnitCardCtr::ShowStars(const std::string& prefix, int count) const {
    for (int k = 1; k <= 6; ++k) {
        if (auto* star = TemplatePart(prefix + std::to_string(k)))
            star->SetActive(k <= count);
    }
}

// Size 'S' picks the small pictures and any other letter the R ones; linked units have their own
// sets. With no scene manager the old picture stays.
void UnitCardCtr::Portrait(engine::UISprite* target, char size, int id, bool linked) {
    SceneManager* scenes = SceneManager::Ins();
    if (scenes == nullptr || target == nullptr)
        return;
    const std::string text = std::to_string(id);
    if (size == 'S') {
        if (linked) {
            scenes->LoadSpriteCard_S(15, "Card_S_L", text, target);
        } else {
            scenes->LoadSpriteCard_S(6, "Card_S", text, target);
        }
    } else if (linked) {
        scenes->LoadSpriteCard_R(14, "Card_R_L", text, target);
    } else {
        scenes->LoadSpriteCard_R(7, "Card_R", text, target);
    }
}

// A code without a sprite name leaves that icon showing what it showed before.
void UnitCardCtr::SetIcons(const std::string& attributePath, const std::string& branchPath,
                           UnitAttribute attribute, int branch) const {
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(TemplatePart(attributePath), "")) {
        if (auto name = AttributeSprite(attribute))
            sprite->SetSpriteName(*name);
    }
    if (auto* sprite = engine::kit::Widget<engine::UISprite>(TemplatePart(branchPath), "")) {
        if (auto name = BranchSprite(branch))
            sprite->SetSpriteName(*name);
    }
}

void UnitCardCtr::SetSmallFrame(const std::string& framePath, const std::string& backPath, int rare) const {
    // Both parts are looked up before the rarity is checked, so a missing part is logged even when
    // nothing would be written.
    engine::UISprite* frame = engine::kit::Widget<engine::UISprite>(TemplatePart(framePath), "");
    engine::UISprite* back = engine::kit::Widget<engine::UISprite>(TemplatePart(backPath), "");
    auto names = SmallFrameSprites(rare);
    if (!names)
        return;  // another rarity leaves both as they are
    if (frame != nullptr)
        frame->SetSpriteName(names->first);
    if (back != nullptr)
        back->SetSpriteName(names->second);
}

// The portrait goes by unit_id here, where the S and R cards for a player's unit use origin_id.
void UnitCardCtr::Update_Player_L_Card(const p_unit& unit) {
    shown_ = unit;
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->LoadSpriteCard_L(3, "Card_L", std::to_string(unit.unit_id), portrait);
    }
    // The sprite is named by the bare attribute code, such as "130101", not by the names of
    // AttributeSprite.
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(TemplatePart("Attribute"), ""))
        attribute->SetSpriteName(std::to_string(static_cast<int>(unit.attribute)));
    ShowStars("Rare/Rare", unit.rare_type);
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("Frame"), ""))
        frame->SetSpriteName("card_frame_L_" + std::to_string(unit.rare_type));
    engine::kit::SetLabel(TemplatePart("Level_Name_Label"), "",
                          "Lv." + std::to_string(unit.unit_level) + " " + unit.name);
    // Called for its check alone: a template without this label is logged, and no text is written
    // to it.
    TemplatePart("SurgeEnhance/Label");
}

// A null unit hides the whole card. Filling it again does not switch it back on, so the caller
// must do that.
void UnitCardCtr::Update_Player_S_Card(const p_unit* unit) {
    if (unit == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_ = *unit;
    // One shown rarity feeds the frame, the name panel and the background, so that the three
    // agree.
    const int rare = ShownRarity(unit->rare_type);
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        Portrait(portrait, 'S', unit->origin_id, unit->link != 0);
        portrait->SetDimensions(143, 210);
        SceneManager* scenes = SceneManager::Ins();
        // The inventory scene draws the same 143 by 210 picture half as large again. The scale is
        // set either way, so a card filled again elsewhere returns to 1.
        const float scale =
            scenes != nullptr && scenes->s_currentScene == SceneManager::S_CARDINVEN_SCENE ? 1.5f : 1.0f;
        portrait->gameObject()->transform()->SetLocalScale({scale, scale, 1});
    }
    if (auto* attribute = TemplatePart("AttributeSprite"))
        attribute->SetActive(false);
    if (auto* branch = engine::kit::Widget<engine::UISprite>(TemplatePart("Branch"), "")) {
        if (auto name = BranchSprite(unit->branch))
            branch->SetSpriteName(*name);
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("FrameSprite"), ""))
        frame->SetSpriteName("r_frame" + std::to_string(rare));
    if (auto* cavalier = TemplatePart("Cavalier"))
        cavalier->SetActive(unit->cavalier == 1);
    if (auto* grade = TemplatePart("Grade")) {
        // Marks "1".."N"; the other child is the panel.
        const int marks = static_cast<int>(grade->transform()->childCount()) - 1;
        // With six children there are five marks: grade 2 shows "1" and "2" and hides "3" to "5".
        // Adding another child beside the panel would shift this count.
        for (int i = 1; i <= marks; ++i) {
            engine::kit::Show(grade, std::to_string(i), i <= unit->grade);
        }
    }
    if (auto* panel = TemplatePart("Grade/Rare_Panel")) {
        // The panel is faded out rather than switched off, so the object stays active at grade 0.
        engine::kit::SetWidgetAlpha(panel, unit->grade >= 1 ? 1.0f : 0.0f);
    }
    if (auto* panel = engine::kit::Widget<engine::UISprite>(TemplatePart("RareGrade"), ""))
        panel->SetSpriteName(NamePanelSprite(rare));
    engine::kit::SetLabel(TemplatePart("Level_Label"), "", Level(unit->unit_level));
    TemplatePart("SurgeEnhance/Label");
    if (auto* background = engine::kit::Widget<engine::UISprite>(TemplatePart("Card_R_Bg_Spr"), ""))
        background->SetSpriteName("r_card_bg_" + std::to_string(rare));
}

void UnitCardCtr::Update_Gacha_Player_S_Card(const p_unit& unit) {
    shown_ = unit;
    // Always the unlinked art, whatever the link.
    Portrait(engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), ""), 'S', unit.origin_id, false);
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(TemplatePart("AttributeSprite"), "")) {
        attribute->SetSpriteName(std::to_string(static_cast<int>(unit.attribute)));
    }
    // Uses the unit's rarity as it is, and the "frame_s_" names instead of the "r_frame" ones of
    // the player's S card.
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("FrameSprite"), ""))
        frame->SetSpriteName("frame_s_" + std::to_string(unit.rare_type));
    ShowStars("Rare/Rare", unit.rare_type);
    engine::kit::SetLabel(TemplatePart("Level_Label"), "", "Lv." + std::to_string(unit.unit_level));
    TemplatePart("SurgeEnhance/Label");
}

void UnitCardCtr::Update_Friend_S_Card(const p_unit& unit) {
    shown_ = unit;
    Portrait(engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), ""), 'S', unit.origin_id,
             unit.link != 0);
    if (auto* panel = engine::kit::Widget<engine::UISprite>(TemplatePart("RareGrade"), ""))
        panel->SetSpriteName(NamePanelSprite(unit.rare_type));
    if (auto* background = engine::kit::Widget<engine::UISprite>(TemplatePart("Card_R_Bg_Spr"), "")) {
        // Rarities outside 1 to 3 share background 4, while the frame below takes the number
        // unchanged: rarity 5 gives "r_card_bg_4" with "r_frame5".
        const int shown = unit.rare_type >= 1 && unit.rare_type <= 3 ? unit.rare_type : 4;
        background->SetSpriteName("r_card_bg_" + std::to_string(shown));
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("FrameSprite"), ""))
        frame->SetSpriteName("r_frame" + std::to_string(unit.rare_type));
}

void UnitCardCtr::Update_Cafe_S_Card(const p_unit& unit) {
    shown_ = unit;
    Portrait(engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), ""), 'S', unit.origin_id,
             unit.link != 0);
    if (auto* attribute = TemplatePart("AttributeSprite"))
        attribute->SetActive(false);
    SetSmallFrame("FrameSprite", "Bg", unit.rare_type);
}

// Draws from the master table alone, for a unit given only by its id. An unknown id is logged and
// leaves the card as it was; shown_ is not updated in either case.
void UnitCardCtr::Update_Cafe_S_Card(int unit_id) {
    const r_unit* master = MasterUnit(unit_id);
    if (master == nullptr) {
        engine::Debug::LogError("UnitCardCtr: no master unit " + std::to_string(unit_id));
        return;
    }
    Portrait(engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), ""), 'S', unit_id, false);
    TemplatePart("AttributeSprite");
    SetSmallFrame("FrameSprite", "Bg", master->rare_type);
}

// Null hides the whole card, as on the S card. Otherwise each part gets its sprite and then the
// tint.
void UnitCardCtr::Update_Player_R_Card(const p_unit* unit, bool bright) {
    if (unit == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    shown_ = *unit;
    // The tint is written in both cases, so a card that was greyed turns white again when it is
    // filled with bright set.
    const engine::Color tint = bright ? kWhite : kGrey;
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        Portrait(portrait, 'R', unit->origin_id, unit->link != 0);
        // Written for unlinked units too, so that a card used earlier for a linked one drops back
        // to depth 0.
        portrait->SetDepth(unit->link != 0 ? 1 : 0);
        // Comes after Portrait because the size is taken from the sprite; the 0.7 scale then
        // shrinks the result.
        portrait->MakePixelPerfect();
        portrait->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 1});
        portrait->SetColor(tint);
    }
    if (auto* cavalier = TemplatePart("Cavalier")) {
        cavalier->SetActive(unit->cavalier == 1);
        if (auto* mark = cavalier->GetComponent<engine::UISprite>())
            mark->SetColor(tint);
    }
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(TemplatePart("Attribute"), "")) {
        // Switched on explicitly, in case the icon was hidden before this fill.
        attribute->gameObject()->SetActive(true);
        if (auto name = AttributeSprite(unit->attribute))
            attribute->SetSpriteName(*name);
        attribute->SetColor(tint);
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("Frame"), "")) {
        frame->SetSpriteName("r_frame" + std::to_string(unit->rare_type));
        frame->SetColor(tint);
    }
    if (auto* level = TemplatePart("Level_Label")) {
        if (auto* label = level->GetComponent<engine::UILabel>()) {
            label->SetText(Level(unit->unit_level));
            label->SetColor(tint);
        }
    }
    if (auto* branch = engine::kit::Widget<engine::UISprite>(TemplatePart("Branch"), "")) {
        if (auto name = BranchSprite(unit->branch))
            branch->SetSpriteName(*name);
        branch->SetColor(tint);
    }
    if (auto* background = engine::kit::Widget<engine::UISprite>(TemplatePart("Card_R_Bg_Spr"), "")) {
        background->SetSpriteName("r_card_bg_" + std::to_string(unit->rare_type));
        background->SetColor(tint);
    }
}

// A null unit hides only the "Status" part, and the card object itself stays active. A later unit
// switches the part on again.
void UnitCardCtr::Update_Player_H_Card(const p_unit* unit) {
    engine::GameObject* status = TemplatePart("Status");
    if (status == nullptr)
        return;
    if (unit == nullptr) {
        status->SetActive(false);
        return;
    }
    shown_ = *unit;
    status->SetActive(true);
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Status/Unit_Spr"), "")) {
        // The H picture loader is a routine; it runs on the card so that it ends with it.
        if (SceneManager* scenes = SceneManager::Ins()) {
            StartCoroutine(scenes->LoadSpriteCard_H(16, "Card_M", std::to_string(unit->unit_id), portrait));
        }
    }
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("Status/Frame"), ""))
        frame->SetSpriteName("card_frame_H_" + std::to_string(unit->rare_type));
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(TemplatePart("Status/Attribute"), "")) {
        const char* names[] = {"EARTH", "WATER", "WIND"};
        // Turns the code into an index: 130101 gives 0 (EARTH) and 130103 gives 2 (WIND). Codes
        // below or above fall outside 0 to 2 and are named "NEUTRAL".
        const int index = static_cast<int>(unit->attribute) - 130101;
        attribute->SetSpriteName(index >= 0 && index < 3 ? names[index] : "NEUTRAL");
    }
    ShowStars("Status/ButtomInfo/Rare/Rare", unit->rare_type);
    engine::kit::SetLabel(TemplatePart("Status/ButtomInfo/Level_Label"), "",
                          "Lv." + std::to_string(unit->unit_level));
    TemplatePart("Status/ButtomInfo/SurgeEnhance/Label");
    engine::kit::SetLabel(TemplatePart("Status/ButtomInfo/ATK/Value_Label"), "",
                          std::to_string(unit->attack));
    engine::kit::SetLabel(TemplatePart("Status/ButtomInfo/HP/Value_Label"), "", std::to_string(unit->hp));
}

// Origin id, attribute and branch come from the master row; level, rarity and link come from the
// slot.
void UnitCardCtr::ShowArenaSlot(int unit_id, int level, int rare, bool linked, const r_unit* master) {
    engine::GameObject* empty = TemplatePart("Empty");
    // An unset slot (id 0) and an id without a master row are treated alike: the "Empty" part is
    // shown and the other parts keep what they had.
    if (master == nullptr || unit_id == 0) {
        if (empty != nullptr)
            empty->SetActive(true);
        return;
    }
    if (empty != nullptr)
        empty->SetActive(false);
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        Portrait(portrait, 'S', master->origin_id, linked);
        portrait->MakePixelPerfect();
    }
    SetIcons("AttributeSprite", "ClassSprite", master->attribute, master->branch);
    // SetSmallFrame knows rarities 1 to 5; another value leaves both frame sprites unchanged.
    SetSmallFrame("FrameSprite", "BackSprite", ShownRarity(rare));
    engine::kit::SetLabel(TemplatePart("LabelLv"), "", Level(level));
}

// Leaves the card's active state alone, unlike the log version below, which switches the card on
// first.
void UnitCardCtr::Update_P_S_Card_Arena(const ArenaCardSlot& slot, const r_unit* master) {
    ShowArenaSlot(slot.unit_id, slot.unit_lv, slot.rare, slot.unit_link == 1, master);
}

void UnitCardCtr::Update_P_S_Card_Arena(const ArenaLogCardSlot& slot, const r_unit* master) {
    gameObject()->SetActive(true);
    ShowArenaSlot(slot.unit_id, slot.unit_lv, slot.rare, slot.unit_link, master);
}

// A missing unit hides the card here, where the slot versions show the "Empty" part instead.
void UnitCardCtr::Update_P_S_Card_Arena(const p_unit* unit) {
    if (unit == nullptr) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (auto* empty = TemplatePart("Empty"))
        empty->SetActive(false);
    // Only a link of 1 draws the linked art here.
    Portrait(engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), ""), 'S', unit->origin_id,
             unit->link == 1);
    SetIcons("AttributeSprite", "ClassSprite", unit->attribute, unit->branch);
    SetSmallFrame("FrameSprite", "BackSprite", unit->rare_type);
    engine::kit::SetLabel(TemplatePart("LabelLv"), "", Level(unit->unit_level));
}

// Draws a master unit at its birth rarity, with the unlinked picture and no level text. No copy of
// the row is kept.
void UnitCardCtr::Update_Ref_S_Card_Gacha(const r_unit& unit) {
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        Portrait(portrait, 'S', unit.origin_id, false);
        portrait->MakePixelPerfect();
    }
    SetIcons("AttributeSprite", "ClassSprite", unit.attribute, unit.branch);
    SetSmallFrame("FrameSprite", "BackSprite", ShownRarity(unit.birth_rare_type));
}

// Keeps its row in shownMaster_, so shown_ still holds whatever player unit was drawn before.
void UnitCardCtr::Update_Ref_R_Card(const r_unit& unit) {
    shownMaster_ = unit;
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        Portrait(portrait, 'R', unit.origin_id, false);
        portrait->SetDepth(0);
        portrait->MakePixelPerfect();
        portrait->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 1});
    }
    SetIcons("Attribute", "Branch", unit.attribute, unit.branch);
    const std::string rare = std::to_string(ShownRarity(unit.birth_rare_type));
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("Frame"), ""))
        frame->SetSpriteName("r_frame" + rare);
    if (auto* background = engine::kit::Widget<engine::UISprite>(TemplatePart("Card_R_Bg_Spr"), ""))
        background->SetSpriteName("r_card_bg_" + rare);
    // A master row has no level of its own to show, so the label is hidden.
    if (auto* level = TemplatePart("Level_Label"))
        level->SetActive(false);
}

void UnitCardCtr::Update_Dictionary_Units_R_Card(const p_unit& unit) {
    shown_ = unit;
    const int rare = ShownRarity(unit.rare_type);
    if (auto* portrait = engine::kit::Widget<engine::UISprite>(TemplatePart("Unit_Spr"), "")) {
        // The unlinked picture is used whatever the unit's link is.
        Portrait(portrait, 'R', unit.origin_id, false);
        portrait->MakePixelPerfect();
        portrait->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 1});
    }
    if (auto* attribute = engine::kit::Widget<engine::UISprite>(TemplatePart("Attribute"), ""))
        attribute->SetSpriteName(std::to_string(static_cast<int>(unit.attribute)));
    if (auto* frame = engine::kit::Widget<engine::UISprite>(TemplatePart("Frame"), ""))
        frame->SetSpriteName("r_frame" + std::to_string(rare));
    for (size_t k = 0; k < rareStars.size(); ++k) {
        // Stars count from 0 here, so rarity 3 lights indexes 0, 1 and 2. Stars that were never
        // bound are skipped.
        if (rareStars[k])
            rareStars[k]->gameObject()->SetActive(static_cast<int>(k) < rare);
    }
    if (auto* level = TemplatePart("Level_Label"))
        level->SetActive(false);
    if (secondMark)
        secondMark->gameObject()->SetActive(false);
    if (auto* background = engine::kit::Widget<engine::UISprite>(TemplatePart("Card_R_Bg_Spr"), ""))
        background->SetSpriteName("r_card_bg_" + std::to_string(rare));
}
