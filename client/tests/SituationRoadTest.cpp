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
        // The growing unit's limit break open, with its 100 pieces: the first level asks 5 of them
        // ("r_unit_limitbreak" level 1, its maximum level 40), is accepted and leaves 95.
        Situation{
            "unit_growth_limit_break",
            "unit_growth",
            false,
            {"--press", kQuick + "/Deck_Button_Obj/Deck_Button", "--wait", "scene:CardInvenScene", "--press",
             "UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R", "--press",
             kUnit + "/Button/buttonLimitBreak", "--press", kUnit + "/LimitBreak/LimitBreak/ButtonLimitBreak",
             "--press", kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button", "--until",
             "object:UI Root/UnitInfoPage/UnitInfo/LimitBreakResult/PF_UnitInfo_Result/Effect/Limit"},
            {"LimitBreak/Piece/Label \"[45BEFF]100[FFFFFF]/5\"", "\"한계 돌파할까요?\"",
             "call api/Unit/UnitLimitBreakExcuteEX: result 1",
             "LimitBreak/Piece/Label \"[45BEFF]95[FFFFFF]/5\"", "MaxLv/Label2 \"40\""}},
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

}  // namespace
