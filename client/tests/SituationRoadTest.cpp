// The development server's scenarios for situations a fresh account cannot reach at once, each played
// from the sign-in to where its situation shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kLobby = "object:UI Root/AnchorCenter/MainBtns";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kResult = "UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)";
const std::string kInfo = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet";
const std::string kChat = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/Chat";
const std::string kBlackList = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/BlackList";
const std::string kIncubate = "UI Root/AnchorCenter/Incubate_Page";

struct Situation {
    const char* name;
    const char* scenario;
    // After the sign-in: from the lobby, or along the play road's battle from its auto on.
    bool battle;
    std::vector<std::string> steps;
    std::vector<std::string> shows;  // in the transcript, in order
};

std::string NameOf(const testing::TestParamInfo<Situation>& info) {
    return info.param.name;
}

class SituationRoad : public testing::TestWithParam<Situation> {};

TEST_P(SituationRoad, ItsScenarioPutsThePlayerWhereItHappens) {
    const Situation& s = GetParam();
    std::vector<std::string> steps =
        s.battle ? client_test::RoadStepsUpTo("", "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton")
                 : client_test::RoadStepsUpTo("--tutorial", kLobby);
    ASSERT_FALSE(steps.empty());
    if (s.battle)
        steps.insert(steps.begin(), {"--battle-seed", "1"});
    steps.insert(steps.end(), s.steps.begin(), s.steps.end());
    const client_test::Played run = client_test::PlaySteps(std::string("situation_") + s.scenario,
                                                           {"--scenario", s.scenario}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript, s.shows);
}

const std::string kMarket =
    "UI Root/AnchorCenter/Shelter_Page/Junkmarket_Page(Clone)/DownPanel/Scroll View/Grid/Item_0";
const std::string kUnit = "UI Root/UnitInfoPage/UnitInfo/Bottom";
const std::string kRankUp = kResult + "/BattleResult_RankUp/OutPanel";
const std::string kOpened = kResult + "/Panel/ContentsOpenNotice/Panel/Buttons/Move";
const std::string kContinent =
    "UI Root/AnchorCenter/PF_ContinentPanel/ScrollView/ContinentSprite/ContinentRoot/Continent_1/Tag";
const std::string kGacha = "UI Root/AnchorCenter/PF_GachaManager(Clone)";
const std::string kDecks = "UI Root/HeroDeckMain_Page/Top/DeckPage/DeckSelectButton_Set";
const std::string kStation = "UI Root/StationPanel/ScrollView/StationBGSprite/Station1";
const std::string kArea = "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101";
const std::string kStart = "UI Root/ReadyToBattle/BattleStartButton_l";
const std::string kRoomButtons = "UI Root/AnchorCenter/RoomButtons";
const std::string kGift = "UI Root/Window";
const std::string kCharItems = "UI Root/Window/CharPlace/Scroll View/Grid/CharItem(Clone)";
const std::string kGachaNext = kGacha + "/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonNext";
const std::string kCards = kGacha + "/Gacha/GachaResult/UIPanel/Reward";
const std::string kWear = "UI Root/PF_Tutorial_Equipment_Wear(Clone)";
const std::string kWave = "UI Root/AnchorCenter/Battle_Obj/PF_StageStart(Clone)/BattleWave";
const std::string kMessage = kTop + "/pfPopUpMsg(Clone)/common_popup/lb_message";

INSTANTIATE_TEST_SUITE_P(
    Scenarios, SituationRoad,
    testing::Values(
        // 200 gold against goods of 300: the junk market asks to go and buy gold instead.
        Situation{"short_purse",
                  "short_purse",
                  false,
                  {"--press", "UI Root/AnchorCenter/buttonShelter", "--press", kMarket, "--until",
                   "object:" + kTop + "/pfCommonPopup(Clone)"},
                  {"Gold_Label \"200\"", "OriginPrice \"300\"",
                   "popup pfCommonPopup(Clone) under " + kTop + ": \"골드가 부족합니다. 구매하러 갈까요?\""}},
        // Level 40 opens the third supply slot, which the lobby announces once.
        Situation{
            "level_40",
            "level_40",
            false,
            {"--until", "object:" + kTop + "/pfPopUpNonButtonMsg1(Clone)"},
            {"popup pfPopUpNonButtonMsg1(Clone) under " + kTop + ": \"세 번째 보급 슬롯이 열렸습니다.\""}},
        // Level 60 on the device's first lobby: the third slot's notice, and once it is touched away the
        // fourth's.
        Situation{
            "level_60",
            "level_60",
            false,
            {"--wait", "object:" + kTop + "/pfPopUpNonButtonMsg1(Clone)", "--press",
             kTop + "/pfPopUpNonButtonMsg1(Clone)", "--until",
             "label:" + kTop +
                 "/pfPopUpNonButtonMsg1(Clone)/common_popup/lb_message=네 번째 보급 슬롯이 열렸습니다."},
            {"popup pfPopUpNonButtonMsg1(Clone) under " + kTop + ": \"세 번째 보급 슬롯이 열렸습니다.\"",
             "press " + kTop + "/pfPopUpNonButtonMsg1(Clone)",
             "popup pfPopUpNonButtonMsg1(Clone) under " + kTop + ": \"네 번째 보급 슬롯이 열렸습니다.\""}},
        // Three capsules of the level's 72 against the first area's 6: its row refuses the ready screen.
        Situation{"capsule_short",
                  "capsule_short",
                  false,
                  {"--press", "UI Root/AnchorCenter/MainBtns/buttonCamaign", "--press", kContinent, "--wait",
                   "scene:MainStoryScene", "--press", kStation, "--press", kArea, "--until",
                   "label:" + kTop + "/pfPopUpMsg(Clone)/common_popup/lb_message=에너지 캡슐이 부족합니다."},
                  {"AP/AP_Label \"3/72\"", "32110101/FoodInfo/Label \"6\"", "press " + kArea,
                   "popup pfPopUpMsg(Clone) under " + kTop + ": \"에너지 캡슐이 부족합니다.\""}},
        // A main deck of empty slots: the ready screen's start is refused in words.
        Situation{
            "deck_empty",
            "deck_empty",
            false,
            {"--press", "UI Root/AnchorCenter/MainBtns/buttonCamaign", "--press", kContinent, "--wait",
             "scene:MainStoryScene", "--press", kStation, "--press", kArea, "--press", kStart, "--until",
             "label:" + kTop + "/pfPopUpMsg(Clone)/common_popup/lb_message=덱에 보유한 유닛이 없습니다."},
            {"press " + kStart,
             "popup pfPopUpMsg(Clone) under " + kTop + ": \"덱에 보유한 유닛이 없습니다.\""}},
        // The cleared stages open the gate's dungeon button and the unit page's link tab.
        Situation{"stage_cleared_dungeon",
                  "stage_cleared",
                  false,
                  {"--press", "UI Root/AnchorCenter/MainBtns/buttonExploration", "--press",
                   "UI Root/AnchorCenter/Gate_Page/Buttons/Dungeon_Button", "--wait", "scene:DungeonScene"},
                  {"scene DungeonScene"}},
        Situation{
            "stage_cleared_link",
            "stage_cleared",
            false,
            {"--press", kQuick + "/Deck_Button_Obj/Deck_Button", "--wait", "scene:CardInvenScene", "--press",
             "UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R", "--press",
             kUnit + "/Button/buttonLink", "--until", "object:" + kUnit + "/Link"},
            {"press " + kUnit + "/Button/buttonLink", "end reached object:" + kUnit + "/Link (exit 0)"}},
        // Five experience short of level 13: the victory's count passes it, 12 to 13, thirty capsules more.
        Situation{"level_up_near",
                  "level_up_near",
                  true,
                  {"--until", "label:" + kRankUp + "/Rank/After_Labe=13"},
                  {"Rank/Previous_Label \"12\"", "Rank/After_Labe \"13\"", "AddFood/Label \"30\""}},
        // The same victory on to the lobby: the rank-up's touch uncovers the reward popup, whose touch and
        // the confirmation lead out of the battle; the top bar reads the level the server's read after the
        // battle holds.
        Situation{
            "level_up_near_lobby",
            "level_up_near",
            true,
            {"--wait", "label:" + kRankUp + "/Rank/After_Labe=13", "--press",
             kResult + "/BattleResult_RankUp/Black_Spr", "--press",
             kResult + "/PF_RewardPopup(Clone)/BlackBG", "--press", kResult + "/Panel/ConfirmButton",
             "--wait", "scene:MainStoryScene", "--press", kQuick + "/Home_Button_Obj/Home_Button", "--wait",
             "scene:MainScene", "--until", "label:" + kInfo + "/Title_Spr02/Level_Label=Rank.13"},
            {"call api/Battle/Arrange_BattleResultEX: result 1",
             "call api/Common/getUserDataEndBattleEX: result 1", "Rank/After_Labe \"13\"",
             "press " + kResult + "/BattleResult_RankUp/Black_Spr",
             "press " + kResult + "/PF_RewardPopup(Clone)/BlackBG",
             "press " + kResult + "/Panel/ConfirmButton", kInfo + "/Title_Spr02/Level_Label \"Rank.13\"",
             "scene MainScene", "end reached label:" + kInfo + "/Title_Spr02/Level_Label=Rank.13 (exit 0)"}},
        // The incubation page's first equipment cell is the recipe of one piece, the deep-sea spear of
        // tier 3: one creation is asked for, and the piece made shows in the page's reward popup.
        Situation{"incubation_one_piece",
                  "supply",
                  false,
                  {"--press", "UI Root/AnchorCenter/MainBtns/buttonExploration", "--press",
                   "UI Root/AnchorCenter/Gate_Page/Buttons/Cultivation_Button", "--wait",
                   "object:" + kIncubate + "/UperUI/Bottom/EquButtons", "--press",
                   kIncubate + "/UperUI/Bottom/EquButtons/Equ_List/Table/EquCell (0)", "--press",
                   kIncubate + "/UperUI/Bottom/Create_Button", "--press",
                   kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button", "--until",
                   "object:" + kIncubate + "/GetRewardPopup/Reward/Grid/PF_Item(Clone)"},
                  {"press " + kIncubate + "/UperUI/Bottom/EquButtons/Equ_List/Table/EquCell (0)",
                   "\"장비를 1회 제작하시겠습니까?\"", "request POST api/Unit/Create_IncubateEX",
                   "template PF_Item(Clone) under " + kIncubate + "/GetRewardPopup/Reward/Grid",
                   kIncubate + "/GetRewardPopup/Reward/Grid/PF_Item(Clone)/Tier/Label \"T3\""}},
        // Three blocked players: the chat window's black list shows a row each and counts 3 of 50.
        Situation{
            "black_list",
            "black_list",
            false,
            {"--press", kInfo + "/Title_Spr02/buttonChat", "--press", kChat + "/Title/buttonBlackList",
             "--until", "label:" + kBlackList + "/Count/labelCount=[D1B6FF]3[E2E2F3]/50"},
            {"LabelRank \"Rank 07\"", "LabelName \"Bob\"", "LabelRank \"Rank 15\"", "LabelName \"Carol\"",
             "LabelRank \"Rank 22\"", "LabelName \"Dave\"", "Count/labelCount \"[D1B6FF]3[E2E2F3]/50\""}},
        // The battle's refresh opens three contents: a page each, the last leading to the link's scene.
        Situation{"contents_open",
                  "contents_open",
                  true,
                  {"--press", kResult + "/PF_RewardPopup(Clone)/BlackBG", "--press", kOpened, "--press",
                   kOpened, "--press", kOpened, "--until", "scene:CardInvenScene"},
                  {"press " + kOpened, "press " + kOpened, "press " + kOpened, "scene CardInvenScene"}},
        // Five equipment slots for the bag's five pieces: the battle's start asks to make room first and
        // starts nothing.
        Situation{
            "bag_full",
            "bag_full",
            false,
            {"--press", "UI Root/AnchorCenter/MainBtns/buttonCamaign", "--press", kContinent, "--wait",
             "scene:MainStoryScene", "--press", "UI Root/StationPanel/ScrollView/StationBGSprite/Station1",
             "--press", "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101", "--press",
             "UI Root/ReadyToBattle/BattleStartButton_l", "--until",
             "object:" + kTop + "/pfCommonPopup(Clone)"},
            {"press UI Root/ReadyToBattle/BattleStartButton_l",
             "popup pfCommonPopup(Clone) under " + kTop +
                 ": \"장비 가방이 가득 찼습니다. 인벤토리로 갈까요?\"",
             "end reached object:" + kTop + "/pfCommonPopup(Clone) (exit 0)"}},
        // Four main decks: the deck editor's right arrow walks them, each by its name.
        Situation{"four_decks",
                  "four_decks",
                  false,
                  {"--press", kQuick + "/Deck_Button_Obj/Deck_Button", "--wait", "scene:CardInvenScene",
                   "--press", "UI Root/UnitListPage/Bottom/Setting", "--press", kDecks + "/RightBtn",
                   "--wait", "label:" + kDecks + "/DeckName/Txt=덱 2", "--press", kDecks + "/RightBtn",
                   "--wait", "label:" + kDecks + "/DeckName/Txt=덱 3", "--press", kDecks + "/RightBtn",
                   "--until", "label:" + kDecks + "/DeckName/Txt=덱 4"},
                  {"DeckName/Txt \"덱 1\"", "DeckName/Txt \"덱 2\"", "DeckName/Txt \"덱 3\"",
                   "end reached label:" + kDecks + "/DeckName/Txt=덱 4 (exit 0)"}},
        // 3,000 diamonds against the ten-draw's 3,000 (gacha 11): the draw asks, is charged, and the first
        // new unit's next button opens the banner of that unit's newly open story.
        Situation{"gacha_ten",
                  "gacha_ten",
                  false,
                  {"--press", kQuick + "/Equ_Gacha_Button_Obj/Equ_Gacha_Button", "--press",
                   kGacha + "/Gacha/Gacha/UI/Buttons/11", "--press",
                   kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button", "--press",
                   kGacha + "/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonNext", "--until",
                   "object:" + kTop + "/pfCharacterStoryOpenNew(Clone)"},
                  {"FreeDia/Label \"3,000\"", "\"10회 모집합니다.\"", "call api/Gacha/CGachaEX: result 0",
                   "FreeDia/Label \"0\"", "template pfCharacterStoryOpenNew(Clone) under " + kTop}},
        // The growing unit's limit break open, with its 100 pieces: born an N and broken twice (rarity
        // 3), its step to rarity 4 asks the 15 of that rarity's "r_unit_limitbreak" row, is accepted and
        // leaves 85, against the 20 of rarity 5's row; its maximum level goes from rarity 3's 70 to 4's 80.
        Situation{
            "unit_growth_limit_break",
            "unit_growth",
            false,
            {"--press", kQuick + "/Deck_Button_Obj/Deck_Button", "--wait", "scene:CardInvenScene", "--press",
             "UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R", "--press",
             kUnit + "/Button/buttonLimitBreak", "--press", kUnit + "/LimitBreak/LimitBreak/ButtonLimitBreak",
             "--press", kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button", "--until",
             "object:UI Root/UnitInfoPage/UnitInfo/LimitBreakResult/PF_UnitInfo_Result/Effect/Limit"},
            {"LimitBreak/Piece/Label \"[45BEFF]100[FFFFFF]/15\"", "\"한계 돌파할까요?\"",
             "call api/Unit/UnitLimitBreakExcuteEX: result 1",
             "LimitBreak/Piece/Label \"[45BEFF]85[FFFFFF]/20\"", "MaxLv/Label \"70\"",
             "MaxLv/Label2 \"80\""}},
        // The heroine in the room at 180 affinity, 20 short of level 2 (200): the bouquet's 40 raise her to
        // 220, 20 of level 2's 400, and her second episode, whose level condition is 2, is announced.
        Situation{
            "room_gift_story",
            "room_five,myroom",
            false,
            {"--press", kQuick + "/MyRoom_Button_Obj/MyRoom_Button", "--wait", "scene:MyRoom", "--press",
             kRoomButtons + "/btn_menu", "--press", "UI Root/AnchorCenter/MyRoomMenu/Background/ButtonGift",
             "--press", kGift + "/Gift/Background/Scroll View/Grid/PF_MyRoomGiftItem/PresentButton",
             "--press", "UI Root/RoomChar_5006", "--press", kGift + "/GiftPop/Background/PresentButton",
             "--until", "object:" + kTop + "/pfCharacterStoryOpenNew(Clone)"},
            {"RoomChar_5006/Affinity/Gauge/Label \"180/200\"", "call api/MyRoom/GiveUnitGiftEX: result 1",
             "RoomChar_5006/Affinity/Label \"2\"", "RoomChar_5006/Affinity/Gauge/Label \"20/400\"",
             "pfCharacterStoryOpenNew(Clone)/common_popup/CharacterName \"세레나\"",
             "pfCharacterStoryOpenNew(Clone)/common_popup/StoryName \"2화 세레나의 약속 개방\""}},
        // Five characters on the floor: the placement window's sixth unit, on no floor, brings up the
        // notice instead of a sixth choice.
        Situation{
            "room_sixth_character",
            "room_five,myroom",
            false,
            {"--press", kQuick + "/MyRoom_Button_Obj/MyRoom_Button", "--wait", "scene:MyRoom", "--press",
             kRoomButtons + "/btn_menu", "--press",
             "UI Root/AnchorCenter/MyRoomMenu/Background/ButtonCharacter", "--wait",
             "object:" + kCharItems + "#6", "--press", kCharItems + "#4", "--until", "object:Test/CharPopup"},
            {"UI Root/RoomChar_5001/Affinity/Label", "UI Root/RoomChar_5002/Affinity/Label",
             "UI Root/RoomChar_5003/Affinity/Label", "UI Root/RoomChar_5004/Affinity/Label",
             "UI Root/RoomChar_5006/Affinity/Label", "press " + kCharItems + "#4",
             "end reached object:Test/CharPopup (exit 0)"}},
        // The ten-draw's units reviewed to the end: the card row comes up with the new unit's figure
        // playing on its card and each owned unit turned into the pieces of its rarity: 110001 and
        // 110006 (SR, rarity 3) into 80, 110003 (R, 2) into 20 and 110004 (N, 1) into 10.
        Situation{"gacha_ten_cards",
                  "gacha_ten",
                  false,
                  {"--press", kQuick + "/Equ_Gacha_Button_Obj/Equ_Gacha_Button",
                   "--press", kGacha + "/Gacha/Gacha/UI/Buttons/11",
                   "--press", kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button",
                   "--press", kGachaNext,
                   "--wait",  "object:" + kTop + "/pfCharacterStoryOpenNew(Clone)",
                   "--press", kTop + "/pfCharacterStoryOpenNew(Clone)",
                   "--press", kGacha + "/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonSkip",
                   "--press", kGachaNext,
                   "--press", kGachaNext,
                   "--wait",  "object:" + kCards,
                   "--wait",  "clip:" + kCards + "/Card1/Box=Idle",
                   "--until", "object:" + kGacha + "/Gacha/GachaResult/UIPanel/ButtonRoot/buttonReBuy"},
                  {"call api/Gacha/CGachaEX: result 0", kCards + "/Card0/PF_UnitCard_S/Piece/Label \"x80\"",
                   kCards + "/Card2/PF_UnitCard_S/Piece/Label \"x20\"",
                   kCards + "/Card3/PF_UnitCard_S/Piece/Label \"x10\"",
                   kCards + "/Card5/PF_UnitCard_S/Piece/Label \"x80\"",
                   "press " + kGacha + "/Gacha/GachaResult/PF_UnitInfo_Result/UI/buttonSkip",
                   "shown " + kCards, "reached clip:" + kCards + "/Card1/Box=Idle"}},
        // The equipment wear tutorial from the lobby's notice: its piece's highlight opens the select popup,
        // whose highlighted equip button wears it; the accepted change moves the tutorial on to the
        // equipment enhancement.
        Situation{"tutorial_equip_wear",
                  "tutorial_equip_wear",
                  false,
                  {"--press", kTop + "/pfPopUpMsg(Clone)", "--wait", "object:" + kWear + "/Contents/Equip",
                   "--press", kWear + "/Contents/Equip", "--wait", "object:" + kWear + "/Contents/Equip_Btn",
                   "--press", kWear + "/Contents/Equip_Btn", "--until",
                   "object:UI Root/PF_Tutorial_Equipment_Enhance(Clone)"},
                  {"press " + kWear + "/Contents/Equip", "EquipSelectPopup/PopupBG/Equip_Btn/Label \"장착\"",
                   "press " + kWear + "/Contents/Equip_Btn", "call api/Equip/EquipChangeOneEX: result 1",
                   "request POST api/Tutorial/TutorialProgressEX",
                   "template PF_Tutorial_Equipment_Enhance(Clone) under UI Root"}},
        // The first clear of the first continent's last area (32110802, station 321108's last): back on the
        // map, the content-open row's announcements come one after another, each with its continent's
        // name: the hard and the very hard modes of 310101 ("새벽의 항구") and the continent 310102 ("붉은
        // 협곡", open).
        Situation{
            "last_area_announce",
            "last_area,announce",
            false,
            {"--press", "UI Root/AnchorCenter/MainBtns/buttonCamaign",
             "--press", kContinent,
             "--wait",  "scene:MainStoryScene",
             "--press", "UI Root/StationPanel/ScrollView/StationBGSprite/Station8",
             "--press", "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110802",
             "--press", kStart,
             "--wait",  "object:" + kWave,
             "--wait",  "hidden:" + kWave,
             "--press", "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton",
             "--press", kResult + "/PF_RewardPopup(Clone)/BlackBG",
             "--press", kResult + "/Panel/ConfirmButton",
             "--wait",  "label:" + kMessage + "=새벽의 항구의 하드 모드가 개방되었습니다.",
             "--press", kTop + "/pfPopUpMsg(Clone)",
             "--wait",  "label:" + kMessage + "=새벽의 항구의 베리 하드 모드가 개방되었습니다.",
             "--press", kTop + "/pfPopUpMsg(Clone)",
             "--until", "label:" + kMessage + "=붉은 협곡 대륙이 개방되었습니다."},
            {"battle end win", "call api/Battle/Arrange_BattleResultEX: result 1",
             "call api/Common/GetContentOpenEX: result 1",
             "popup pfPopUpMsg(Clone) under " + kTop + ": \"새벽의 항구의 하드 모드가 개방되었습니다.\"",
             "popup pfPopUpMsg(Clone) under " + kTop + ": \"새벽의 항구의 베리 하드 모드가 개방되었습니다.\"",
             "popup pfPopUpMsg(Clone) under " + kTop + ": \"붉은 협곡 대륙이 개방되었습니다.\""}},
        // The search's content switch off: the menu's search button says it is not ready.
        Situation{"dungeon_closed",
                  "dungeon_closed",
                  false,
                  {"--press", kQuick + "/Menu_Button_Obj/Plate", "--press",
                   "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Contents/Search_Btn", "--until",
                   "label:" + kTop + "/pfPopUpMsg(Clone)/common_popup/lb_message=준비 중입니다."},
                  {"press UI Root/pf_Menu_Popup(Clone)/Back_Spr/Contents/Search_Btn", "\"준비 중입니다.\""}}),
    NameOf);

// The day's entries of the day-of-week dungeon used up (`daily_spent`): choosing the stage is refused in
// words by the entry check, the ready screen does not open, no entry is posted, so nothing is charged,
// and the page is back on its continents, ready for another choice, once the message is touched away.
// The dungeon of the server's day is played.
TEST(DayOfWeekDungeonRoad, AnEntryPastTheDaysCountIsRefusedInWordsAndPostsNothing) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--tutorial", kLobby);
    ASSERT_FALSE(steps.empty());
    const client_test::DungeonStage today = client_test::TodaysDungeonStage();
    const std::string& stage = today.stage;
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    const std::string& continent = today.continent;
    steps.insert(steps.end(),
                 {"--press", "UI Root/AnchorCenter/MainBtns/buttonExploration", "--press",
                  "UI Root/AnchorCenter/Gate_Page/Buttons/Dungeon_Button", "--wait", "scene:DungeonScene",
                  "--press", continent, "--press", stage, "--wait", "object:" + message, "--press", message,
                  "--wait", "hidden:" + message, "--until", "object:" + continent});
    const client_test::Played run = client_test::PlaySteps(
        "situation_daily_spent", {"--scenario", "daily_spent,stage_cleared"}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript, {"press " + stage, "call api/Mission/Check_p_daily_questEX: result -2",
                         "popup pfPopUpMsg(Clone) under " + kTop + ": \"오늘의 입장 횟수를 모두 썼습니다.\"",
                         "end reached object:" + continent + " (exit 0)"});
    EXPECT_EQ(run.transcript.find("shown UI Root/Dungeon_Page/ReadyToBattle"), std::string::npos)
        << "the ready screen stays closed\n"
        << run.transcript;
    EXPECT_EQ(run.Posts("api/Battle/PreviousWork_inBattleEX"), 0u) << "no entry is sent";
}

// The game time of the first transcript line that holds `mention`, or -1.
double StampOf(const std::string& transcript, const std::string& mention) {
    const size_t found = transcript.find(mention);
    if (found == std::string::npos)
        return -1;
    const size_t line = transcript.rfind('[', found);
    return line == std::string::npos ? -1 : std::stod(transcript.substr(line + 1));
}

// Four tries of the equipment recipe: the result panel lays out a card a piece, face down, and a tap on
// it, once the panel has come up with the create button, flips them all, the k-th 0.05 s after the
// first; each card's light comes on 0.5 s into its flip. The pieces are their master rows' own.
TEST(IncubationCardsRoad, ATapOnTheResultFlipsEveryCardOneAfterAnother) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--tutorial", kLobby);
    ASSERT_FALSE(steps.empty());
    const std::string counter = kIncubate + "/UperUI/Bottom/EquButtons/TryCounter/PlusButton";
    const std::string cards = kIncubate + "/EquipCompletePanel/UIPanel/Reward";
    steps.insert(steps.end(), {"--press", "UI Root/AnchorCenter/MainBtns/buttonExploration",
                               "--press", "UI Root/AnchorCenter/Gate_Page/Buttons/Cultivation_Button",
                               "--wait",  "object:" + kIncubate + "/UperUI/Bottom/EquButtons",
                               "--press", counter,
                               "--press", counter,
                               "--press", counter,
                               "--press", kIncubate + "/UperUI/Bottom/Create_Button",
                               "--press", kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button",
                               "--wait",  "object:" + cards + "/Card3",
                               "--wait",  "object:" + kIncubate + "/UperUI/Bottom/Create_Button",
                               "--press", kIncubate + "/EquipCompletePanel/BG",
                               "--wait",  "object:" + cards + "/Card0/FlipEffect",
                               "--until", "object:" + cards + "/Card3/FlipEffect"});
    const client_test::Played run =
        client_test::PlaySteps("situation_incubation_cards", {"--scenario", "supply"}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"\"장비를 4회 제작하시겠습니까?\"", "call api/Unit/Create_IncubateEX: result 3",
         // The tiers of 5002, 5003, 5005 and 5001 in the master rows.
         cards + "/Card0/PF_Item/Tier/Label \"T1\"", cards + "/Card1/PF_Item/Tier/Label \"T2\"",
         cards + "/Card2/PF_Item/Tier/Label \"T3\"", cards + "/Card3/PF_Item/Tier/Label \"T1\"",
         "press " + kIncubate + "/EquipCompletePanel/BG", "reached object:" + cards + "/Card0/FlipEffect",
         "end reached object:" + cards + "/Card3/FlipEffect (exit 0)"});
    ASSERT_EQ(run.Posts("api/Unit/Create_IncubateEX"), 1u);
    const nlohmann::json tries =
        run.posted.at("api/Unit/Create_IncubateEX").front().value("_count", nlohmann::json());
    EXPECT_TRUE(tries == 4 || tries == "4") << tries.dump();
    EXPECT_EQ(run.transcript.find("shown " + cards + "/Card4"), std::string::npos) << run.transcript;
    const double tap = StampOf(run.transcript, "press " + kIncubate + "/EquipCompletePanel/BG");
    const double first = StampOf(run.transcript, "reached object:" + cards + "/Card0/FlipEffect");
    const double last = StampOf(run.transcript, "end reached object:" + cards + "/Card3/FlipEffect");
    ASSERT_GE(tap, 0);
    // The tap's click lands as the touch is lifted, and the transcript sees a frame at a time (1/30 s).
    const double frame = 1.0 / 30;
    EXPECT_GE(first - tap, 0.5) << run.transcript;
    EXPECT_LE(first - tap, 0.5 + 3 * frame) << run.transcript;
    EXPECT_NEAR(last - first, 3 * 0.05, frame + 0.001) << run.transcript;
}

}  // namespace
