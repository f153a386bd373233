#include "samplecheck/TemplateParts.h"

#include <deque>
#include <string>

namespace samplecheck {

namespace {

// Parts that repeat under numbered objects, as stable texts: `pattern` holds "%" where the number goes.
std::vector<std::string_view> Numbered(std::vector<std::string_view> parts, std::string_view pattern,
                                       int first, int last, std::vector<std::string_view> each) {
    static std::deque<std::string> texts;  // kept in place for the program's life: the table views them
    for (int i = first; i <= last; ++i) {
        std::string prefix(pattern);
        prefix.replace(prefix.find('%'), 1, std::to_string(i));
        for (std::string_view part : each) {
            texts.push_back(prefix + std::string(part));
            parts.push_back(texts.back());
        }
    }
    return parts;
}

// The ready-to-battle screen: its four deck slots (figure, floor with its markers, ring and appear
// effect) and the repeat-battle popup its repeat button opens.
std::vector<std::string_view> ReadyScreenParts() {
    std::vector<std::string_view> parts = {
        "RepeatBattle",
        "RepeatBattle/Sprite",
        "RepeatCount/Label:UILabel",
        "RepeatSetting/LockSprite",
        "RepeatSetting/BackSprite/RepeatCount/labelRepeatCount:UILabel",
        "RepeatSetting/BackSprite/RepeatCount/buttonUp",
        "RepeatSetting/BackSprite/RepeatCount/buttonDown",
        "RepeatSetting/BackSprite/RepeatCount/buttonMax",
        "RepeatSetting/BackSprite/RepeatCount/buttonMin",
        "RepeatSetting/BackSprite/FoodCheck/labelCurFood:UILabel",
        "RepeatSetting/BackSprite/FoodCheck/labelAfterFood:UILabel",
        "RepeatSetting/BackSprite/ChallengeCheck/labelCurChallenge:UILabel",
        "RepeatSetting/BackSprite/ChallengeCheck/labelAfterChallenge:UILabel",
        "RepeatSetting/BackSprite/buttonSetting",
    };
    return Numbered(std::move(parts), "DeckPanel/UnitSlot/Slot%", 1, 4,
                    {":BoxCollider", "/PF_SpineUnit:SpineUnitCtr", "/Floor/Empty", "/Floor/Line_s",
                     "/Floor/Line_u:ParticleSystem"});
}

// A result screen's unit slot: its card with the level (the parts UnitCardCtr::Update_Player_R_Card
// fills) and the experience bar that counts up, level by level.
std::vector<std::string_view> ResultSlotParts(std::vector<std::string_view> own) {
    std::vector<std::string_view> parts = {
        "/PF_UnitCard_R:UnitCardCtr",
        "/PF_UnitCard_R/Unit_Spr:UISprite",
        "/PF_UnitCard_R/Frame:UISprite",
        "/PF_UnitCard_R/Attribute:UISprite",
        "/PF_UnitCard_R/Branch:UISprite",
        "/PF_UnitCard_R/Level_Label:UILabel",
        "/PF_UnitCard_R/Card_R_Bg_Spr:UISprite",
        "/PF_UnitCard_R/Cavalier:UISprite",
        "/UnitExpProgress:UIProgressBar",
        "/UnitExpProgress/EXP_AddLabel:UILabel",
        "/Level_Up_Label",
        "/Levelup_effect:ParticleSystem",
        "/WhiteSprite:UISprite",
    };
    parts.insert(parts.end(), own.begin(), own.end());
    return parts;
}

}  // namespace

const std::vector<TemplateParts>& TemplatePartsTable() {
    static const std::vector<TemplateParts> table = {
        {"Prefab/Common/PF_Help_Popup",
         {"popup/Title:UILabel", "popup/Tap/Left", "popup/Tap/Right", "popup/Help_Img:UISprite",
          "popup/Minor_List/Scroll View/Grid", "popup/TextBox/Scroll View/Table", "BGsprite"}},
        {"@ReadyToBattle", ReadyScreenParts()},
        {"@PF_ReadyToBattle", ReadyScreenParts()},
        // A normal unit's buff icon row: four slots, each an icon with its cool-time mark and label.
        {"Prefab/P_NeoBattle/PF_BattleUnit",
         Numbered({"BuffIconArray:UIPanel"}, "BuffIconArray/Slot%", 1, 4,
                  {":UISprite", "/CoolTime:UISprite", "/CoolTime/Label:UILabel"})},
        // The unit result screen (PF_UnitInfoResultCtr) of the gacha, the incubation and the limit break.
        {"@PF_UnitInfo_Result",
         {"Texture:BoxCollider", "Texture/Light", "Texture/Light_sr", "UI/buttonNext/Label", "UI/buttonSkip",
          "UI/SpriteRare/SReffect", "UI/Piece:UISprite", "UI/Piece/Label:UILabel",
          "UI/Text/LabelName:UILabel", "UI/Text/LabelText:UILabel", "UI/New", "Spine:SkeletonAnimation",
          "Effect/Input/N", "Effect/Input/SR", "Effect/Limit", "Effect/White"}},
        // The supply completion's five unit slots and the battle result's four.
        {"Prefab/P_Supply/pf_Complete_Window",
         Numbered({}, "BottomRoot/UnitSlots/Slot%", 0, 4, ResultSlotParts({}))},
        {"Prefab/P_NeoBattle/PF_BattleResult",
         Numbered({}, "Panel/CharacterPanel/EXP/UnitSlot/Slot%", 1, 4,
                  ResultSlotParts({"/UnitSprite:UISprite", "/MVP", "/UnitAffinityProgress:UIProgressBar",
                                   "/UnitAffinityProgress/Foreground/Heart",
                                   "/UnitAffinityProgress/Foreground/Heart/Heart_f:UISprite",
                                   "/UnitAffinityProgress/Foreground/Heart/Heart_e", "/StarPanel/Grid"}))},
        // A status effect's holder shows the effect's icon.
        {"Prefab/P_NeoBattle/PF_Buff", {"Sprite:UISprite"}},
        // A damage number: the value and the hit kind, each with its shadow.
        {"Prefab/P_NeoBattle/PF_DamageNumber2",
         {"Label:UILabel", "Label/Shadow:UILabel", "State:UILabel", "State/StateShadow:UILabel"}},
        {"Prefab/P_NeoBattle/PF_CriticalEffect", {"Mark:UISprite"}},
        // The pledge's presentation (UnitInfoPageCavalierCtr).
        {"Prefab/P_CardInvenScene/PF_CavalierResult",
         {"UIPanel/Title", "UIPanel/beam", "UIPanel/Ring", "UIPanel/star", "UIPanel/Label:UILabel",
          "UIPanel/Label2:UILabel", "UIPanel/Label3:UILabel", "UIPanel/Bottom/Dialogue/Teller_Label:UILabel",
          "UIPanel/Bottom/Dialogue/Content_Label:UILabel", "UIPanel/Bottom/Stat/Hp/Label:UILabel",
          "UIPanel/Bottom/Stat/Hp/Label2:UILabel", "UIPanel/Bottom/Stat/Attack/Label:UILabel",
          "UIPanel/Bottom/Stat/Attack/Label2:UILabel", "UIPanel/Bottom/Stat/Defence/Label:UILabel",
          "UIPanel/Bottom/Stat/Defence/Label2:UILabel", "BgPanel/UnitSpine", "BgPanel/Back_Spr"}},
        // A room character (TestChar): its figure, touch mark, voice bubble and affinity gauge.
        {"Prefab/MyRoom/MyRoomChar",
         {":BoxCollider", "PF_SpineUnit:SpineUnitCtr", "TouchMark", "VoiceBubble/Label:UILabel",
          "Affinity/Label:UILabel", "Affinity/Sprite", "Affinity/Gauge/Label:UILabel",
          "Affinity/Gauge/Progress Bar:UIProgressBar", "Affinity/Gauge/Max", "Affinity/Effect",
          "Affinity/LevelEffect"}},
        // The room's storage entry (InventoryItemScript) and shop entry (ProductionCtr).
        {"Prefab/MyRoom/StorageItem",
         {"itemName:UILabel", "NormalBG/icon:UISprite", "ThemeBG/themeIcon:UISprite", "countTxt:UILabel",
          "gridIcon:UIGrid", "gridIcon/resIcon", "gridIcon/charIcon", "InfoBtn:UIButton",
          "NormalBG/LotationBtn:UIButton", "NormalBG/SellBtn:UIButton", "ThemeBG/LotationBtn:UIButton"}},
        {"Prefab/MyRoom/PF_MyRoomShopProduction",
         {"produtionName:UILabel", "newIcon", "normalUI/normalIcon:UISprite",
          "normalUI/coinTxtNormal:UILabel", "normalUI/buttonBuyNormal/btnLabel:UILabel",
          "themeUI/themeIcon:UISprite", "themeUI/coinTxtTheme:UILabel", "gridIcon:UIGrid", "gridIcon/resIcon",
          "gridIcon/charIcon", "haveCountTxt1:UILabel", "haveCountTxt2:UILabel",
          "normalUI/buttonBuyNormal:UIButton", "themeUI/buttonBuyTheme:UIButton",
          "normalUI/buttonLocateNormal:UIButton", "themeUI/buttonLocateTheme:UIButton",
          "buttonDetail:UIButton"}},
        // A placed product (StructureSelector): its picture, harvest bubble, effects and upgrade bar.
        {"Prefab/MyRoom/structureTestVer",
         {"ImageRoot/Sprite:UISprite", "resourceRoot/resource/Max", "resourceRoot/resource/TXT:UILabel",
          "resourceRoot/resource/ICON:UISprite", "resourceRoot/Effect_Icon:UISprite",
          "resourceRoot/Reward_Effect", "Eff_LevelUp", "Eff_Land/0", "Eff_Land/1", "Eff_Land/2",
          "UpgradeBar:UISprite", "UpgradeComplete"}},
    };
    return table;
}

}  // namespace samplecheck
