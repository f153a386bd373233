/*
 * Writes one piece's texts, colours and icon into labels found by path under a column that the
 * caller owns. FillPieceColumn and FillSetLine fill separate labels of that column, so either may
 * run first; the set line only prints a SetShown that was counted beforehand. Nothing is kept
 * between calls. The singletons are looked up as already existing and tested before use, so a
 * missing one costs a colour, a number or a sound, not the whole column.
 */
#include "units/equip/EquipPieceColumn.h"

#include "app/sound/SoundManager.h"
#include "boot/Common.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"
#include "units/InvenDataManager.h"
#include "units/equip/PF_EquipCtr.h"

namespace equip_popup {

using engine::GameObject;

namespace {

const engine::Color kSetComplete{32 / 255.0f, 174 / 255.0f, 1.0f, 1.0f};
const engine::Color kSetIncomplete{136 / 255.0f, 138 / 255.0f, 166 / 255.0f, 1.0f};

}  // namespace

// Tiers count from 1 and the tables from 0, so tier 3 reads entry 2. Both tables are measured
// because their lengths may differ, and every test comes before the first write, so the label
// never gets half a gradient.
void TierGradient(engine::UILabel* name, int tier) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!name || !holder || tier < 1 || tier > static_cast<int>(holder->NameTop.size()) ||
        tier > static_cast<int>(holder->NameBottom.size())) {
        return;
    }
    name->applyGradient = true;
    name->gradientTop = holder->NameTop[static_cast<size_t>(tier - 1)].ToColor();
    name->gradientBottom = holder->NameBottom[static_cast<size_t>(tier - 1)].ToColor();
}

void FillPieceColumn(GameObject* column, const p_equip& piece) {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    engine::kit::SetLabel(column, "Name", piece.equip_name);
    TierGradient(engine::kit::Widget<engine::UILabel>(column, "Name"), piece.tier);
    if (auto* icon = engine::kit::Widget<PF_EquipCtr>(column, "PF_Equip"))
        icon->init(&piece, {});
    const int main = piece.basic_option[0];
    engine::kit::SetLabel(column, "Equip_Option/MainStat_Title", TextTranslator::GetStatName(main));
    engine::kit::SetLabel(
        column, "Equip_Option/MainStat_Txt",
        TextTranslator::FormatStatValue(main, inventory ? inventory->EquipMainStat(piece, 1, 0) : 0.0f));
    // Slots run from 1 to 3 because the label names and EquipSubStat count that way; only the
    // piece's own arrays need slot - 1.
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string title = "Equip_Option/SubStat_Title_" + std::to_string(slot);
        const std::string value = "Equip_Option/SubStat_Txt_" + std::to_string(slot);
        const int code = piece.sub_option[static_cast<size_t>(slot - 1)];
        const int level = piece.sub_option_lv[static_cast<size_t>(slot - 1)];
        // A slot is empty only when both its code and its level are below 1. Code 5 at level 0
        // still shows its name and value, but in the grey tag; at level 1 the tag turns green. An
        // empty slot's value label is blanked so that text from a piece shown earlier does not
        // stay.
        if (level < 1 && code < 1) {
            engine::kit::SetLabel(column, title.c_str(),
                                  "[888aa6]" + TextTranslator::GetText("NOT_SUBOPTION"));
            engine::kit::SetLabel(column, value.c_str(), "");
            continue;
        }
        const std::string tag = level >= 1 ? "[3EDFB0]" : "[888aa6]";
        const float amount = inventory ? inventory->EquipSubStat(piece, slot, true) : 0.0f;
        engine::kit::SetLabel(column, title.c_str(), tag + TextTranslator::GetStatName(code));
        engine::kit::SetLabel(column, value.c_str(),
                              tag + "(+" + TextTranslator::FormatStatValue(code, amount) + ")");
    }
}

// With a row, a count of 2 and a condition of 4 give "(2/4)". Without one, the count and bonus are
// cleared for the same reason as an empty sub stat.
void FillSetLine(GameObject* column, const equip_rules::SetShown& shown) {
    const std::string prefix = "Equip_Option/";
    if (shown.row != nullptr) {
        engine::kit::SetLabel(column, (prefix + "SetOption_Title").c_str(),
                              Common::ReplaceAll(TextTranslator::GetText("SET"), "#", shown.row->set_name));
        engine::kit::SetLabel(
            column, (prefix + "SetOption_Count").c_str(),
            "(" + std::to_string(shown.count) + "/" + std::to_string(shown.row->condition) + ")");
        engine::kit::SetLabel(column, (prefix + "SetOption_Txt").c_str(), shown.row->option_name);
    } else {
        engine::kit::SetLabel(column, (prefix + "SetOption_Title").c_str(), TextTranslator::GetText("NONE"));
        engine::kit::SetLabel(column, (prefix + "SetOption_Count").c_str(), "");
        engine::kit::SetLabel(column, (prefix + "SetOption_Txt").c_str(), "");
    }
    for (const char* part : {"SetOption_Title", "SetOption_Count", "SetOption_Txt"}) {
        engine::kit::SetLabelColor(column, prefix + part, shown.complete ? kSetComplete : kSetIncomplete);
    }
}

bool EquipChangeAccepted(int code) {
    // Must stay ahead of the general test: kCallFailed would otherwise fall into it and bring up a
    // second message for a failure already reported.
    if (code == InvenDataManager::kCallFailed)
        return false;
    if (code != 1) {
        ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
        return false;
    }
    if (SoundManager* sound = engine::Singleton<SoundManager>::Existing())
        sound->PlaySFX2(922014);
    return true;
}

// The option is not tested for 0 here, so the caller decides whether a piece without an
// enchantment gets this line.
std::string EnchantLine(const p_equip& piece) {
    return TextTranslator::GetStatName(piece.enchant_option) + " : " +
           TextTranslator::FormatStatValue(piece.enchant_option,
                                           static_cast<float>(piece.enchant_option_value));
}

}  // namespace equip_popup
