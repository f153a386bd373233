/*
 * Fills equipment tooltips with the values of a piece or a master row and places them beside the
 * touched icon. A fill runs in a fixed order: CommonStart clears the earlier content, a fill
 * method writes the options and sets the height, and Finish writes the tier and shows the object.
 * PlaceNear has to follow, because it reads the height the fill has set. Found widgets are kept in
 * w_, which the tooltips share with the equipment panel variant that binds them under an inner
 * panel. PF_Normal_Info_Ctr stands apart and fills a fixed information panel without placing it.
 */
#include "features/inventory/ToolTipCtr.h"

#include <algorithm>
#include <string>

#include "app/popup/PopupActions.h"
#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::SetLabel;
using engine::kit::Show;
using engine::kit::Widget;
using popup_actions::Scenes;

namespace {

// A label's text and whether it shows, when the template has it.
void Put(engine::GameObject* group, const std::string& path, const std::string& text, bool shown = true) {
    auto* label = Widget<engine::UILabel>(group, path);
    if (!label)
        return;
    label->SetText(text);
    label->gameObject()->SetActive(shown);
}

// A read-only view that may be null; the fills then print 0 for the stats instead of stopping.
const InvenDataManager* Inventory() {
    return engine::Singleton<InvenDataManager>::Existing();
}

// The area type of the stage being prepared or fought; 1 with neither.
int RewardAreaType() {
    const BattleDataManager* battle = engine::Singleton<BattleDataManager>::Existing();
    if (battle && battle->readyArea)
        return static_cast<int>(battle->readyArea->area_type);
    if (battle && battle->battleArea)
        return static_cast<int>(battle->battleArea->area_type);
    return 1;
}

// Tells whether a piece of this row can come with random options. Outside area rewards a rarity of
// 2 or more is enough. For an area reward the first drop row for area and part decides: chances of
// 100, 0, 0, 0, 0 say no, and 70, 30, 0, 0, 0 say yes. With no matching row the answer is no.
bool RandomOptions(const r_equip& row, bool areaReward) {
    if (!areaReward)
        return row.rare >= 2;
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder)
        return false;
    const int area = RewardAreaType();
    for (const auto& r : holder->data_r_area_reward_equip_rare_probability) {
        if (r.area_type == area && r.parts == row.parts)
            return r.rare5 > 0 || r.rare4 > 0 || r.rare3 > 0 || r.rare2 > 0;
    }
    return false;
}

}  // namespace

// Null when there is no scene manager, no tooltip object or no such component on it, so callers
// test the result.
ToolTipCtr* ToolTipCtr::OfScene() {
    SceneManager* scenes = Scenes();
    engine::GameObject* go = scenes ? scenes->equipToolTip.get() : nullptr;
    return go ? go->GetComponent<ToolTipCtr>() : nullptr;
}

void ToolTipCtr::Awake() {
    Parts();
    // The tooltip begins hidden, and a fill switches it on.
    gameObject()->SetActive(false);
}

// Looks the option widgets up under root but the tier and the stars under the component's own
// object, since a derived class may pass an inner panel as root. Missing widgets stay null and are
// tested where they are used.
void ToolTipCtr::FindWidgets(engine::GameObject* root) {
    w_.name = Widget<engine::UILabel>(root, "Name/Label");
    w_.enhance = Widget<engine::UILabel>(root, "Name/Enhance");
    // Templates differ in where the enchant objects sit: directly under the root, or inside its
    // "Table" child.
    const auto under = [root](const std::string& path) {
        engine::GameObject* go = engine::kit::Child(root, path);
        return go ? go : engine::kit::Child(root, "Table/" + path);
    };
    w_.enchantNameObject = under("EnchantOption");
    w_.enchantValueObject = under("EnchantOptionValue");
    w_.enchantName = Widget<engine::UILabel>(w_.enchantNameObject, "Label");
    w_.enchantValue = Widget<engine::UILabel>(w_.enchantValueObject, "Label");
    w_.parts = Widget<engine::UISprite>(root, "Parts");
    w_.background = Widget<engine::UISprite>(root, "buttonClose");
    w_.backSprite = engine::kit::Child(root, "BackSprite");
    w_.normal = engine::kit::Child(root, "NormalOption");
    w_.specialA = engine::kit::Child(root, "SP_Option_A");
    w_.special = engine::kit::Child(root, "SP_Option");
    w_.tier = Widget<engine::UILabel>(gameObject(), "Tier/Label");
    for (int i = 0; i < kStars; ++i) {
        // The children are named from 1 and the array counts from 0, so "SpEnhance/1" lands in
        // slot 0. Each star is hidden until a fill lights it.
        w_.stars[static_cast<size_t>(i)] =
            engine::kit::Child(gameObject(), "SpEnhance/" + std::to_string(i + 1));
        Show(w_.stars[static_cast<size_t>(i)], false);
    }
}

void ToolTipCtr::BindParts() {
    FindWidgets(gameObject());
    // The size takes in both the sprite's and the tooltip's own scale: a background 400 wide at
    // scales 0.5 and 1 counts as 200. Without a background the earlier values stay.
    if (w_.background) {
        const auto* frame = w_.background->transform();
        height_ =
            static_cast<float>(w_.background->height()) * frame->localScale().y * transform()->localScale().y;
        width_ =
            static_cast<float>(w_.background->width()) * frame->localScale().x * transform()->localScale().x;
    }
}

void ToolTipCtr::HideTooltip() {
    gameObject()->SetActive(false);
}

// height_ keeps the exact value while the sprite gets a whole number, with any fraction dropped.
void ToolTipCtr::SetHeight(float height) {
    height_ = height;
    // The background grows with what it holds; placement reads the size back.
    if (w_.background)
        w_.background->SetHeight(static_cast<int>(height));
}

// Clears what an earlier fill may have left: option groups, enhancement text and stars all go
// dark. Each fill must therefore switch on the group it uses.
void ToolTipCtr::CommonStart(const std::string& name, int tier) {
    Parts();
    if (w_.name) {
        w_.name->SetText(name);
        const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
        // Tiers count from 1 and the colour list from 0, so tier 3 takes entry 2. A tier outside
        // the list leaves the label's colour as it is.
        if (holder && tier >= 1 && tier <= static_cast<int>(holder->NameTop.size())) {
            // One flat colour: top and bottom both take the top entry.
            w_.name->applyGradient = true;
            w_.name->gradientTop = holder->NameTop[static_cast<size_t>(tier - 1)].ToColor();
            w_.name->gradientBottom = w_.name->gradientTop;
        }
    }
    Show(w_.normal, false);
    Show(w_.specialA, false);
    Show(w_.special, false);
    if (w_.enhance)
        w_.enhance->gameObject()->SetActive(false);
    for (engine::GameObject* star : w_.stars)
        Show(star, false);
}

void ToolTipCtr::Finish(int tier) {
    if (w_.tier)
        w_.tier->SetText("T" + std::to_string(tier));
    gameObject()->SetActive(true);
}

// Works from the owned piece, so the lines show its real options. Parts below 9 use the normal
// group with three sub options and an enchant; parts from 9 up use the special group with a skill
// text and stars.
void ToolTipCtr::FillFromPiece(const p_equip& piece) {
    CommonStart(piece.equip_name, piece.tier);
    Show(w_.backSprite, false);
    Show(w_.enchantNameObject, false);
    Show(w_.enchantValueObject, false);
    const InvenDataManager* inventory = Inventory();
    const float main = inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f;
    // A piece that was never enhanced gets an empty text rather than "+0"; level 5 gives "+5".
    if (w_.enhance)
        w_.enhance->SetText(piece.enhance_lv < 1 ? std::string() : "+" + std::to_string(piece.enhance_lv));
    if (piece.parts < 9) {
        if (w_.enhance)
            w_.enhance->gameObject()->SetActive(true);
        Put(w_.normal, "MainName", TextTranslator::GetStatName(piece.basic_option[0]));
        Put(w_.normal, "MainVal", engine::FormatNumber(main));
        for (size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            const int code = piece.sub_option[i];
            // A code of 0 marks an empty slot: no stat is asked for, and both of its lines are
            // hidden below. EquipSubStat counts slots from 1, so index 0 asks for slot 1.
            const float value = code == 0 || !inventory
                                    ? 0.0f
                                    : inventory->EquipSubStat(piece, static_cast<int>(i) + 1, true);
            Put(w_.normal, "Option_name_" + n, TextTranslator::GetStatName(code), code != 0);
            Put(w_.normal, "Option_value_" + n, TextTranslator::FormatStatValue(code, value), code != 0);
        }
        if (piece.enchant_option == 0) {
            SetHeight(kPlainHeight);
        } else {
            // These three were hidden at the start of the fill, so they appear only for an
            // enchanted piece, together with the taller background.
            Show(w_.backSprite, true);
            Show(w_.enchantNameObject, true);
            Show(w_.enchantValueObject, true);
            if (w_.enchantName) {
                w_.enchantName->SetText("[c2cdff]" + TextTranslator::GetText("COMMON_ENCHANT") +
                                        "[ff6969]:" + TextTranslator::GetStatName(piece.enchant_option));
            }
            if (w_.enchantValue) {
                w_.enchantValue->SetText(TextTranslator::FormatStatValue(
                    piece.enchant_option, static_cast<float>(piece.enchant_option_value)));
            }
            SetHeight(kEnchantHeight);
        }
        Show(w_.normal, true);
    } else {
        SetHeight(kSpecialHeight);
        Put(w_.special, "Option_name_1", TextTranslator::GetStatName(piece.basic_option[0]));
        Put(w_.special, "Option_value_1", engine::FormatNumber(main));
        // The skill text is written through the mutable instance, as Inventory() hands out a const
        // pointer.
        if (InvenDataManager* writer = InvenDataManager::Ins())
            writer->SpSkillExplain(piece, Widget<engine::UILabel>(w_.special, "Explane"), nullptr);
        // Keeps the loop within the star array: a negative level lights none, and a level above
        // kStars lights all of them.
        const int stars = std::clamp(piece.enhance_lv, 0, kStars);
        for (int i = 0; i < stars; ++i)
            Show(w_.stars[static_cast<size_t>(i)], true);
        Show(w_.special, true);
    }
    if (w_.parts)
        w_.parts->SetSpriteName(std::to_string(piece.parts) + "s");
    Finish(piece.tier);
}

// Reads the main stat from the master row alone, for equipment that isn't an owned piece yet.
void ToolTipCtr::MasterMainOption(const r_equip& row) {
    const InvenDataManager* inventory = Inventory();
    Put(w_.normal, "MainName", TextTranslator::GetStatName(row.basic_option1));
    Put(w_.normal, "MainVal", engine::FormatNumber(inventory ? inventory->EquipMainStat(row, 1) : 0.0f));
}

// A master row has no rolled sub options, so this fill shows a placeholder text on the three name
// lines, or nothing if the row can't have random options. The value lines stay hidden in both
// cases.
void ToolTipCtr::EquipDataUpdate(const r_equip& row, bool areaReward) {
    CommonStart(row.name, row.tier);
    MasterMainOption(row);
    const bool random = RandomOptions(row, areaReward);
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        // Without random options every name line goes, so no earlier fill's lines stay behind.
        Put(w_.normal, "Option_name_" + n,
            random ? TextTranslator::GetText("RANDOM_OPTION_INSERT") : std::string(), random);
        Show(w_.normal, "Option_value_" + n, false);
    }
    Show(w_.backSprite, false);
    Show(w_.enchantNameObject, false);
    Show(w_.enchantValueObject, false);
    SetHeight(kPlainHeight);
    Show(w_.normal, true);
    Finish(row.tier);
}

void ToolTipCtr::EquipDataUpdate(const r_equip& row, const r_fixed_pattern& pattern) {
    CommonStart(row.name, row.tier);
    const InvenDataManager* inventory = Inventory();
    if (row.parts < 9) {
        MasterMainOption(row);
        // Gathers the pattern's three separate fields so that the loop can index them; line i
        // takes codes[i - 1].
        const std::array<int, 3> codes = {pattern.sub_option1, pattern.sub_option2, pattern.sub_option3};
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            const int code = codes[static_cast<size_t>(i - 1)];
            const float value = inventory ? inventory->EquipSubStat(row, pattern, i) : 0.0f;
            // The first line always shows; the second and third only with a value other than 0.
            // Values of 12, 0 and 5 leave lines one and three.
            const bool shown = i == 1 || value != 0.0f;
            Put(w_.normal, "Option_name_" + n, TextTranslator::GetStatName(code), shown);
            Put(w_.normal, "Option_value_" + n, TextTranslator::FormatStatValue(code, value), shown);
        }
        Show(w_.backSprite, false);
        Show(w_.enchantNameObject, false);
        Show(w_.enchantValueObject, false);
        SetHeight(kPlainHeight);
        Show(w_.normal, true);
    } else {
        // Special parts show the main option and the skill text. The pattern's sub options aren't
        // used for them.
        SetHeight(kSpecialHeight);
        Put(w_.special, "Option_name_1", TextTranslator::GetStatName(row.basic_option1));
        Put(w_.special, "Option_value_1",
            engine::FormatNumber(inventory ? inventory->EquipMainStat(row, 1) : 0.0f));
        if (InvenDataManager* writer = InvenDataManager::Ins())
            writer->SpSkillExplain(row, Widget<engine::UILabel>(w_.special, "Explane"), nullptr);
        Show(w_.special, true);
    }
    Finish(row.tier);
}

// Moves the tooltip to the icon's world position first, then shifts it in local units, so the
// offsets are in interface units and not in world units.
void ToolTipCtr::PlaceNear(engine::Vector3 anchor, float height) {
    Parts();
    transform()->SetPosition(anchor);
    // Read back from the sprite because the fill may have changed it; placing before filling would
    // use the height of the earlier content.
    if (w_.background)
        height_ = static_cast<float>(w_.background->height());
    engine::Vector3 local = transform()->localPosition();
    // An icon in the upper part of the screen gets the tooltip below it, any other above it. With
    // a tooltip height of 200 and an icon height of 80 the upward shift is 200 + 40 + 15 = 255.
    if (transform()->position().y > 0.5f) {
        local.y -= 143.0f;
    } else {
        local.y += height_ + height / 2.0f + 15.0f;
    }
    // The farthest the centre may go before a side leaves the screen. For a screen width of 1280
    // and a tooltip width of 300 the edge is 640 - 150 = 490, so an x of 600 becomes 490. The
    // tooltip must not be wider than the screen, or the lower bound of the clamp would exceed the
    // upper one.
    const float edge = kScreenWidth / 2.0f - width_ / 2.0f;
    if (local.x > edge || local.x < -edge) {
        local.x = std::clamp(local.x, -edge, edge);
        local.z = 0;
    }
    transform()->SetLocalPosition(local);
    gameObject()->SetActive(true);
}

void ToolTipCtr::SetEquipInfo(const p_equip& piece, engine::Vector3 anchor, float height, float) {
    // While drag_ is set the request is dropped, and the tooltip keeps its content, place and
    // visibility.
    if (drag_)
        return;
    gameObject()->SetActive(true);
    FillFromPiece(piece);
    PlaceNear(anchor, height);
}

void ToolTipCtr::SetEquipInfo(const r_equip& row, engine::Vector3 anchor, float height, float,
                              bool areaReward) {
    if (drag_)
        return;
    // areaReward only affects whether the random option lines appear; the stats are read the same
    // way.
    gameObject()->SetActive(true);
    EquipDataUpdate(row, areaReward);
    PlaceNear(anchor, height);
}

void ToolTipCtr::SetEquipInfo(const r_equip& row, engine::Vector3 anchor, float height, float,
                              const r_fixed_pattern& pattern) {
    if (drag_)
        return;
    // Needs no activation of its own beforehand, as Finish switches the object on at the end of
    // the fill.
    EquipDataUpdate(row, pattern);
    PlaceNear(anchor, height);
}

// Binds the widgets under the inner panel instead of the component's own object, and measures the
// panel's "Background". If the panel is absent nothing is bound, and panel_ stays null for
// SetEquipInfo to test.
void ToolTipForEquipmentCtr::BindParts() {
    panel_ = engine::kit::Child(gameObject(), "EquipmentToolTip");
    if (!panel_)
        return;
    FindWidgets(panel_);
    if (const auto* back = Widget<engine::UISprite>(panel_, "Background")) {
        height_ = static_cast<float>(back->height()) * back->transform()->localScale().y *
                  panel_->transform()->localScale().y;
        width_ = static_cast<float>(back->width()) * back->transform()->localScale().x *
                 panel_->transform()->localScale().x;
    }
}

// Moves only the inner panel, not the whole object, and doesn't go through PlaceNear.
void ToolTipForEquipmentCtr::SetEquipInfo(const r_equip& row, engine::UISprite* anchor) {
    EquipDataUpdate(row, false);
    if (panel_ && anchor) {
        panel_->transform()->SetPosition(anchor->transform()->position());
        engine::Vector3 local = panel_->transform()->localPosition();
        // Lifts the panel by the icon's full height and keeps it between -138 and 138 sideways: an
        // x of 200 ends at 138. These limits are fixed and don't follow the panel's width.
        local.y += static_cast<float>(anchor->height());
        local.x = std::clamp(local.x, -138.0f, 138.0f);
        panel_->transform()->SetLocalPosition(local);
    }
    gameObject()->SetActive(true);
}

void PF_Normal_Info_Ctr::Awake() {
    Show(engine::kit::Child(gameObject(), "None_Select"), false);
}

// Adds one plus sign per level, so level 2 puts "++" behind the name. The lower bound of 0
// matters, because a negative level turned into size_t would ask for an enormous string.
std::string PF_Normal_Info_Ctr::OptionNameWithLevel(int code, int level) {
    return TextTranslator::GetStatName(code) + std::string(static_cast<size_t>(std::max(level, 0)), '+');
}

// A null pointer means nothing is selected: the stored piece is dropped and the hint takes the
// place of the options. That branch returns before the final activation, so it leaves the object's
// own visibility unchanged.
void PF_Normal_Info_Ctr::SetInfo(const p_equip* shown) {
    GameObject* option = engine::kit::Child(gameObject(), "Option");
    if (!shown) {
        piece.reset();
        Show(option, false);
        Show(engine::kit::Child(gameObject(), "None_Select"), true);
        return;
    }
    // Kept as a copy, so the panel doesn't depend on the caller's piece after the call.
    piece = *shown;
    Show(engine::kit::Child(gameObject(), "None_Select"), false);
    Show(option, true);
    if (auto* icon = Widget<PF_ItemCtr>(option, "PF_Item")) {
        icon->SetImg(*shown);
        icon->SetTier(shown->tier);
    }
    SetLabel(option, "NameTxt", TextTranslator::GetText(shown->equip_name_tk));
    SetLabel(option, "Enhance", "+" + std::to_string(shown->enhance_lv));
    if (auto* branch = Widget<engine::UISprite>(option, "Branch"))
        branch->SetSpriteName(std::to_string(shown->branch));
    if (auto* parts = Widget<engine::UISprite>(option, "Parts"))
        parts->SetSpriteName(std::to_string(shown->parts) + "s");
    // The "Wear" mark shows only while a unit has the piece on, which is an equip_unit above 0.
    Show(option ? engine::kit::Child(option, "Wear") : nullptr, shown->equip_unit > 0);
    const InvenDataManager* inventory = Inventory();
    SetLabel(option, "MainOptionName", TextTranslator::GetStatName(shown->basic_option[0]));
    SetLabel(option, "MainOptionValue",
             engine::FormatNumber(inventory ? inventory->EquipMainStat(*shown, 1, 0) : 0.0f));
    // Name and value of an empty slot are hidden together, so lines from an earlier piece don't
    // remain. A slot with level 1 or more gets its value in a different colour and its plus signs
    // behind the name.
    for (size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const int code = shown->sub_option[i];
        const int level = shown->sub_option_lv[i];
        const float value =
            code == 0 || !inventory ? 0.0f : inventory->EquipSubStat(*shown, static_cast<int>(i) + 1, true);
        Put(option, "SubOptionName" + n, OptionNameWithLevel(code, level), code != 0);
        Put(option, "SubOptionValue" + n,
            std::string(level >= 1 ? "[00ffba]" : "[bfcfd7]") + TextTranslator::FormatStatValue(code, value),
            code != 0);
    }
    SetLabel(option, "EnchantOption/Val",
             shown->enchant_option < 1
                 ? std::string("-")
                 : TextTranslator::GetStatName(shown->enchant_option) + "  " +
                       TextTranslator::FormatStatValue(shown->enchant_option,
                                                       static_cast<float>(shown->enchant_option_value)));
    gameObject()->SetActive(true);
}
