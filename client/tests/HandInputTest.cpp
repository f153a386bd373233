// The player's hand in the running client: the touch steps, the back key and the n-th copy of a
// template played on the program's own wiring against the development server, each with what it does
// on the screen; and the effect templates that ride on a touch or a lettering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"
#include "client/tests/WireClient.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"

namespace {

using client_test::ExpectInOrder;

class EffectTemplatesTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        client_test::WireClient(engine());
    }
    engine::GameObject* Make(const char* resource) {
        const auto t = engine().templates().LoadResource(resource);
        return t ? engine::Instantiate(*t) : nullptr;
    }
};

TEST_F(EffectTemplatesTest, ASmokePuffFlashesAtItsOriginAndTheVictoryLetteringSpeaksThePlayersLanguage) {
    engine::GameObject* smoke = Make("Prefab/P_NeoBattle/PF_SmokeEffect");
    ASSERT_NE(smoke, nullptr);
    engine::Transform* flash = smoke->transform()->Find("Flash");
    ASSERT_NE(flash, nullptr);
    flash->SetLocalPosition({30, 40, 0});
    Step();
    EXPECT_EQ(flash->localPosition(), engine::Vector3::zero) << "the flash sits at the puff's origin";
    RunSeconds(0.3);
    EXPECT_EQ(smoke->transform()->Find("Flash"), nullptr) << "and goes a quarter of a second later";
    EXPECT_FALSE(smoke->destroyPending()) << "the puff itself stays";

    struct Case {
        const char* language;
        bool korean, japanese;
    } const cases[] = {{"KR", true, false}, {"JP", false, true}, {"", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        engine::PlayerPrefs::SetString("Translation", c.language);
        engine::GameObject* banner = Make("Prefab/P_NeoBattle/PF_StageStart");
        ASSERT_NE(banner, nullptr);
        engine::Transform* victory = banner->transform()->Find("Victory");
        ASSERT_NE(victory, nullptr);
        victory->gameObject()->SetActive(false);
        victory->gameObject()->SetActive(true);
        EXPECT_EQ(victory->Find("koreanBeam")->gameObject()->activeSelf(), c.korean);
        EXPECT_EQ(victory->Find("japaneaseBeam")->gameObject()->activeSelf(), c.japanese);
        engine::Object::Destroy(banner);
        Step();
    }
}

}  // namespace

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";

// The play road's steps up to the lobby's main buttons, then `more` and `after`.
std::vector<std::string> FromTheLobby(const std::vector<std::string>& more,
                                      const std::vector<std::string>& after = {}) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "object:" + kCenter + "/MainBtns");
    if (steps.empty())
        return steps;
    steps.insert(steps.end(), more.begin(), more.end());
    steps.insert(steps.end(), after.begin(), after.end());
    return steps;
}

// `steps` played against a development server started with `serverArgs`: the run, which ended at its
// end (exit 0).
void PlayHand(const std::string& name, const std::vector<std::string>& serverArgs,
              const std::vector<std::string>& steps, client_test::Played& played, int maxGameSeconds = 300) {
    ASSERT_FALSE(steps.empty()) << "the road reaches the place the steps start at";
    played = client_test::PlaySteps(name, serverArgs, steps, maxGameSeconds);
    ASSERT_EQ(played.code, 0) << played.message << played.transcript;
}

TEST(HandInput, EveryPressLeavesTheTouchMarkWhereTheFingerWent) {
    const std::vector<std::string> steps = FromTheLobby({"--until", "object:" + kCenter + "/MainBtns"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("touch_mark", {}, steps, played));
    ExpectInOrder(played.transcript,
                  {"press " + kCenter + "/login/buttonGameStart", "template PF_TouchEffect(Clone)",
                   "press " + kTop + "/pfCommonPopup(Clone)/CommonPopUp/yes_button",
                   "template PF_TouchEffect(Clone)", "end reached"});
}

}  // namespace

namespace {

const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kOptions = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/OptionObj(Clone)";
const std::string kSoundSlider = kOptions + "/BG/GamePlay/Sound/SEItem/Slider";

// A slider of the options page drawn along by a finger in 0.3 s, on its tab.
struct SliderDrag {
    std::string tab, slider, by;
};

// The options page opened from the lobby's menu, each of `drags` made, then the back key that closes it.
std::vector<std::string> OnTheOptionsPage(const std::vector<SliderDrag>& drags) {
    std::vector<std::string> steps = {"--press", kQuick + "/Menu_Button_Obj/Plate", "--press",
                                      "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Others/Option_Btn"};
    for (const SliderDrag& drag : drags)
        steps.insert(steps.end(), {"--press", kOptions + "/BG/Tabs/" + drag.tab, "--drag", drag.slider,
                                   drag.by, "0", "0.3"});
    steps.insert(steps.end(), {"--back", "--until", "hidden:" + kOptions});
    return steps;
}

// The back key closes what the lobby opens, newest first: the attendance popup, the event panel after
// it and the finished expedition's window, then, with nothing open, it asks whether to quit and a
// second press takes the question away; the main menu and the options page close on it too. On the
// options page a finger drawn along a slider sets what it stands for.
TEST(HandInput, TheBackKeyClosesTheLobbysScreensAndTheOptionsSlidersFollowTheFinger) {
    const std::string complete = kCenter + "/pf_Complete_Window(Clone)";
    const std::string quit = kTop + "/pfCommonPopup_gameExit(Clone)";
    const std::string menu = "UI Root/pf_Menu_Popup(Clone)";
    const std::vector<std::string> steps =
        FromTheLobby({"--wait",
                      "object:" + kCenter + "/AttendanceCheck_Popup",
                      "--back",
                      "--wait",
                      "object:UI Root/PF_Event_Panel(Clone)",
                      "--back",
                      "--wait",
                      "hidden:UI Root/PF_Event_Panel(Clone)",
                      "--wait",
                      "object:" + complete + "/BottomRoot/UnitSlots/Slot0",
                      "--back",
                      "--wait",
                      "hidden:" + complete,
                      "--back",
                      "--wait",
                      "object:" + quit,
                      "--back",
                      "--wait",
                      "hidden:" + quit,
                      "--press",
                      kQuick + "/Menu_Button_Obj/Plate",
                      "--wait",
                      "object:" + menu,
                      "--back",
                      "--wait",
                      "hidden:" + menu},
                     OnTheOptionsPage({{"Tab1", kSoundSlider, "-100"},
                                       {"Tab3", kOptions + "/BG/Chatting/Alpha/Slider", "-150"}}));
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("back_key", {}, steps, played));
    ExpectInOrder(played.transcript,
                  {"] back", "hidden " + kCenter + "/AttendanceCheck_Popup", "] back",
                   "hidden UI Root/PF_Event_Panel(Clone)", "] back", "hidden " + complete, "] back",
                   "popup pfCommonPopup_gameExit(Clone) under " + kTop + ": \"게임을 종료하시겠습니까?\"",
                   "] back", "hidden " + quit, "popup pf_Menu_Popup(Clone)", "] back", "hidden " + menu,
                   // The finger goes down on the slider's middle, then draws it 100 of its 400 to the left.
                   "drag " + kOptions + "/BG/GamePlay/Sound/SEItem/Slider by (-100, 0) in 0.3 s",
                   kOptions + "/BG/GamePlay/Sound/SEItem/Label \"[3ffcee]50[-] / 100\"",
                   kOptions + "/BG/GamePlay/Sound/SEItem/Label \"[3ffcee]25[-] / 100\"",
                   kOptions + "/BG/Chatting/Alpha/Label \"[3db8c7]50[b9bdd3]/100\"",
                   kOptions + "/BG/Chatting/Alpha/Label \"[3db8c7]12[b9bdd3]/100\"", "] back",
                   "end reached hidden:" + kOptions});
    EXPECT_EQ(played.transcript.find("the client quit"), std::string::npos);
}

// With the menu open over the lobby, the attendance's reward that the lobby brings up meanwhile waits
// for the menu to close: the first back key closes the menu, the next the reward, then the attendance. On
// the options page a finger drawn 120 pixels along the sound slider moves the slider and leaves the
// lobby's figure behind the page where it was.
TEST(HandInput, TheBackKeyClosesTheMenuBeforeWhatCameBeneathItAndASliderDragLeavesTheLobbysFigure) {
    const std::string menu = "UI Root/pf_Menu_Popup(Clone)";
    const std::string attendance = kCenter + "/AttendanceCheck_Popup";
    const std::string reward = "UI Root/PF_RewardPopup(Clone)";
    const std::string& slider = kSoundSlider;
    const std::vector<std::string> steps = FromTheLobby(
        {"--press", kQuick + "/Menu_Button_Obj/Plate", "--wait", "object:" + menu, "--back", "--wait",
         "hidden:" + menu, "--wait", "object:" + reward, "--back", "--wait", "hidden:" + reward, "--back",
         "--wait", "hidden:" + attendance, "--wait", "object:" + kCenter + "/MainBG/111001"},
        OnTheOptionsPage({{"Tab1", slider, "120"}}));
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("slider_figure", {}, steps, played));
    const std::string& transcript = played.transcript;
    ExpectInOrder(transcript, {"shown " + attendance, "press " + kQuick + "/Menu_Button_Obj/Plate",
                               "shown " + menu, "] back", "hidden " + menu, "] back", "hidden " + reward,
                               "] back", "hidden " + attendance, "drag " + slider + " by (120, 0)",
                               kOptions + "/BG/GamePlay/Sound/SEItem/Label \"", "] back", "end reached"});
    // Each back key took one screen that showed.
    size_t at = 0;
    for (const std::string& gone : {menu, reward, attendance}) {
        const size_t back = transcript.find("] back", at);
        ASSERT_NE(back, std::string::npos);
        const size_t next = transcript.find("] back", back + 1);
        const size_t hidden = transcript.find("hidden " + gone, back);
        EXPECT_LT(hidden, next) << gone << " closes on its own back key";
        at = back + 1;
    }
    // The figure never changed behind the page.
    EXPECT_EQ(transcript.find("hidden " + kCenter + "/MainBG/111001"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("shown " + kCenter + "/MainBG/111002"), std::string::npos);
}

}  // namespace

namespace {

const std::string kBanner = kCenter + "/Battle_Obj/PF_StageStart(Clone)/BattleWave";
const std::string kAuto = "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton";

// In a battle a skill button held half a second opens the skill's tool tip; the back key resumes a
// paused battle, and on the result screen it confirms as its button does, back to the main-story scene.
TEST(HandInput, AHeldSkillOpensItsTipAndTheBackKeyResumesAPausedBattleAndConfirmsItsResult) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "hidden:" + kBanner);
    ASSERT_FALSE(steps.empty());
    const std::string pause = kCenter + "/BattlePause";
    const std::string result = kCenter + "/BattleResult/PF_BattleResult(Clone)";
    const std::string turnPanel = "UI Root/AnchorBottom/BattleTurnCtr";
    steps.insert(steps.end(), {"--hold",
                               turnPanel + "/Panel/Buttons/Skill2",
                               "0.7",
                               "--press",
                               "UI Root/AnchorTop/InfoPanel/TopLeft/PauseButton",
                               "--wait",
                               "object:" + pause,
                               "--back",
                               "--wait",
                               "hidden:" + pause,
                               "--press",
                               kAuto,
                               "--wait",
                               "object:" + kAuto + "/OnMark",
                               "--press",
                               result + "/PF_RewardPopup(Clone)/BlackBG",
                               "--wait",
                               "object:" + result + "/Panel/ConfirmButton",
                               "--back",
                               "--until",
                               "scene:MainStoryScene"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("back_battle", {}, steps, played));
    ExpectInOrder(
        played.transcript,
        {"hold " + turnPanel + "/Panel/Buttons/Skill2 for 0.7 s",
         turnPanel + "/SkillToolTip/Label1 \"[f3f2ff]", turnPanel + "/SkillToolTip/Label2 \"[2c3242]",
         "press UI Root/AnchorTop/InfoPanel/TopLeft/PauseButton", "shown " + pause, "] back",
         "hidden " + pause, "] battle end win", "shown " + result + "/Panel/ConfirmButton", "] back",
         "] scene MainStoryScene", "end reached scene:MainStoryScene (exit 0)"});
}

// The arena's opponents are copies of one row under one grid: the second is named by its count. In
// its battle the berserk mark, held, explains itself half a second on and hides again on release.
TEST(HandInput, TheSecondOpponentIsChallengedAndTheHeldBerserkMarkExplainsItself) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--arena", "scene:ArenaScene");
    ASSERT_FALSE(steps.empty());
    const std::string berserk = "UI Root/AnchorTop/InfoPanel/TopLeft/Berserk";
    const std::string versus = kCenter + "/Battle_Obj/PF_StageStart(Clone)/ArenaStart";
    steps.insert(steps.end(),
                 {"--press",
                  "UI Root/ArenaMainPanel/OpponentList/ScrollView/Grid/PF_OpponentListItem(Clone)#2/RightUI/"
                  "ChallengeButton",
                  "--press", "UI Root/ArenaReadyToBattle/BottomPanel/Bg/BattleStartButton", "--wait",
                  "scene:BattleScene", "--wait", "object:" + versus, "--wait", "hidden:" + versus, "--wait",
                  "object:" + berserk, "--hold", berserk, "0.8", "--wait", "hidden:" + berserk + "/Buff1",
                  "--until", "hidden:" + berserk + "/Buff1"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("arena_hand", {}, steps, played));
    ExpectInOrder(
        played.transcript,
        {"/PF_OpponentListItem(Clone)/LeftUI/UserName \"Rival\"",
         "/PF_OpponentListItem(Clone)/LeftUI/UserName \"Nemesis\"", "press UI Root/ArenaMainPanel",
         "UI Root/ArenaReadyToBattle/OpponentTab/OpponentInfo/NickNameLabel \"Nemesis\"",
         "hold " + berserk + " for 0.8 s", "shown " + berserk + "/Buff1", "hidden " + berserk + "/Buff1"});
    EXPECT_EQ(played.transcript.find("NickNameLabel \"Rival\""), std::string::npos) << played.transcript;
}

// The world map over the lobby follows one finger and zooms with two; on the lobby's background a
// swipe steps through the main deck's figures, left to the next and right back.
TEST(HandInput, TheMapScrollsAndZoomsUnderTheFingersAndASwipeChangesTheLobbysFigure) {
    const std::string map = kCenter + "/PF_ContinentPanel/ScrollView/ContinentSprite";
    const std::vector<std::string> steps = FromTheLobby({"--wait",
                                                         "object:" + kCenter + "/MainBG/111001",
                                                         "--drag",
                                                         kCenter + "/MainBG",
                                                         "-200",
                                                         "0",
                                                         "0.3",
                                                         "--wait",
                                                         "object:" + kCenter + "/MainBG/111002",
                                                         "--drag",
                                                         kCenter + "/MainBG",
                                                         "200",
                                                         "0",
                                                         "0.3",
                                                         "--wait",
                                                         "object:" + kCenter + "/MainBG/111001",
                                                         "--press",
                                                         kCenter + "/MainBtns/buttonCamaign",
                                                         "--wait",
                                                         "object:" + map + "/MapEffect",
                                                         "--drag",
                                                         map,
                                                         "-300",
                                                         "0",
                                                         "0.5",
                                                         "--pinch",
                                                         map,
                                                         "2",
                                                         "--until",
                                                         "object:" + map});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("map_hand", {}, steps, played));
    ExpectInOrder(played.transcript,
                  {"drag " + kCenter + "/MainBG by (-200, 0)", "hidden " + kCenter + "/MainBG/111001",
                   "shown " + kCenter + "/MainBG/111002", "drag " + kCenter + "/MainBG by (200, 0)",
                   "shown " + kCenter + "/MainBG/111001", "drag " + map + " by (-300, 0) in 0.5 s",
                   "moved " + kCenter + "/PF_ContinentPanel/ScrollView (920, 0) -> (",
                   "pinch " + map + " by 2", "scaled " + map + " 1 -> "});
    // Two fingers 200 apart spread to 400 in half a second: every frame a finger moves the map grows by
    // 0.0002 of the spread beyond the 200 it began with, about 30 frames of 200 k / 30, so about 1.62.
    const std::string scaled = "scaled " + map + " 1 -> ";
    const size_t at = played.transcript.find(scaled);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NEAR(std::stod(played.transcript.substr(at + scaled.size(), 6)), 1.62, 0.02) << played.transcript;
}

// An item held for a second shows the material tooltip, which its release puts away without opening
// the item's detail.
TEST(HandInput, AHeldItemShowsItsTooltipUntilTheFingerLifts) {
    const std::string inventory = kCenter + "/PF_MainInventory(Clone)";
    const std::string tooltip =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/PF_MaterialInfo_ToolTip";
    const std::string item =
        inventory + "/Contents/GrowupMaterialPanel/Scrollview/Grid/PF_MainInventoryItem(Clone)#2";
    const std::vector<std::string> steps = FromTheLobby(
        {"--press", kCenter + "/buttonInventory", "--press", inventory + "/TapListPanel/Grid/GrowUpButton",
         "--hold", item, "1.3", "--wait", "hidden:" + tooltip, "--until", "hidden:" + tooltip});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("hold_item", {}, steps, played));
    ExpectInOrder(played.transcript,
                  {"hold " + item + " for 1.3 s", tooltip + "/MaterialInfoToolTip/Title_Label \"돌파석\"",
                   "shown " + tooltip, "hidden " + tooltip});
    EXPECT_EQ(played.transcript.find("shown " + inventory + "/Popup/ItemDetailInfo"), std::string::npos)
        << played.transcript;
}

// A reward icon of the ready screen held for a second shows the reward's tooltip, which its release
// puts away: the screen's icons are its own sprites, and a reward icon made on one had no hold at all.
TEST(HandInput, AHeldRewardIconOfTheReadyScreenShowsItsTooltipUntilTheFingerLifts) {
    const std::string tooltip =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/PF_MaterialInfo_ToolTip";
    const std::string reward = "UI Root/ReadyToBattle/StageInfo/Reward_Spr/Scroll View/Grid/Reward_0";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("", "UI Root/AreaListPanel/AreaList/ScrollView/Grid/32110101");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + reward, "--hold", reward, "1.3", "--wait",
                               "hidden:" + tooltip, "--until", "hidden:" + tooltip});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("hold_reward", {}, steps, played));
    // The area's clear reward, item 10002, under its master row's name.
    ExpectInOrder(played.transcript,
                  {"hold " + reward + " for 1.3 s", tooltip + "/MaterialInfoToolTip/Title_Label \"루나\"",
                   "shown " + tooltip, "hidden " + tooltip});
}

// In MyRoom one finger pans the room's camera, the wheel and two fingers zoom it, and a product being
// placed follows the finger along the wall before it is bought where it stands.
TEST(HandInput, TheRoomsCameraAndAProductBeingPlacedFollowTheFingers) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--myroom", "object:GameManager/MovingPad/CheckGrid/OkWallGrid(Clone)");
    ASSERT_FALSE(steps.empty());
    std::vector<std::string> undragged = steps;
    undragged.insert(undragged.end(), {"--press", "GameManager/PlaceMenu/OK", "--press",
                                       "UI Root/AnchorCenter/BuyPopUp/LocateBuy/BuyBtn", "--until",
                                       "object:GameManager/Product_9001"});
    steps.insert(steps.end(), {"--drag",
                               "GameManager/Product_new",
                               "150",
                               "60",
                               "0.5",
                               "--press",
                               "GameManager/PlaceMenu/OK",
                               "--press",
                               "UI Root/AnchorCenter/BuyPopUp/LocateBuy/BuyBtn",
                               "--wait",
                               "object:GameManager/Product_9001",
                               "--press",
                               "UI Root/AnchorCenter/TradePopUp/BlackBackGround",
                               "--press",
                               "UI Root/AnchorCenter/MRShop/CloseBtn",
                               "--wait",
                               "object:UI Root/AnchorCenter/RoomButtons/btn_menu",
                               "--drag",
                               "Grid",
                               "-200",
                               "0",
                               "0.5",
                               "--scroll",
                               "Grid",
                               "-1",
                               "--pinch",
                               "Grid",
                               "2",
                               "--until",
                               "object:UI Root/AnchorCenter/RoomButtons/btn_menu"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("room_hand", {"--scenario", "myroom"}, steps, played));
    ExpectInOrder(played.transcript,
                  {"drag GameManager/Product_new by (150, 60) in 0.5 s",
                   "moved GameManager/Product_new (-188, 971) -> (",
                   "call api/MyRoom/SetPlayerMyRoomShopDataEX: result 1", "drag Grid by (-200, 0) in 0.5 s",
                   "moved MainCamera (0, 300) -> (", "scroll Grid by -1", "zoomed MainCamera 1500 -> ",
                   "pinch Grid by 2", "zoomed MainCamera "});
    // The clock is bought where the finger left it, not where the shop put it down.
    const auto bought = played.posted.find("api/MyRoom/SetPlayerMyRoomShopDataEX");
    ASSERT_NE(bought, played.posted.end());
    ASSERT_EQ(bought->second.size(), 1u);
    client_test::Played put;
    ASSERT_NO_FATAL_FAILURE(PlayHand("room_put", {"--scenario", "myroom"}, undragged, put));
    const auto where = put.posted.find("api/MyRoom/SetPlayerMyRoomShopDataEX");
    ASSERT_NE(where, put.posted.end());
    ASSERT_EQ(where->second.size(), 1u);
    auto place = [](const nlohmann::json& form) {
        return std::vector<nlohmann::json>{form.at("pdx"), form.at("pdy"), form.at("isr")};
    };
    EXPECT_NE(place(bought->second[0]), place(where->second[0]))
        << bought->second[0].dump() << " " << where->second[0].dump();
}

}  // namespace

namespace {

// The prologue's opening script runs hands-free and leaves auto mode on, so the script after the
// nickname plays by itself too and leads into the lobby without a touch.
TEST(HandInput, AfterTheHandsFreeOpeningTheNextScriptPlaysByItself) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--prologue", "hidden:" + kTop + "/PF_NickName(Clone)");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--until", "object:" + kCenter + "/MainBtns"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("prologue_auto", {"--scenario", "prologue"}, steps, played, 900));
    ExpectInOrder(played.transcript,
                  {"reached hidden:" + kTop + "/PF_NickName(Clone)",
                   "MessageBox/Content_Label \"[FFC974]Tester[ffffff]... 멋진 이름이네.", "] scene MainScene",
                   "end reached object:" + kCenter + "/MainBtns (exit 0)"});
}

}  // namespace

namespace {

// On a unit's page a swipe across the figure's background turns to the next owned unit and back.
TEST(HandInput, ASwipeOnAUnitsPageTurnsToTheNextUnitAndBack) {
    const std::string page = "UI Root/UnitInfoPage";
    const std::string power = page + "/UnitInfo/Bottom/Stat/AttackPower/Label";
    const std::vector<std::string> steps =
        FromTheLobby({"--press",
                      kQuick + "/Deck_Button_Obj/Deck_Button",
                      "--wait",
                      "scene:CardInvenScene",
                      "--press",
                      "UI Root/UnitListPage/DeckScrollView/Table/GetUnit/Grid/PF_UnitCard_R",
                      "--wait",
                      "object:" + page + "/UnitInfo/Bottom/Button/buttonEnhance",
                      "--drag",
                      page + "/Back_Spr",
                      "-200",
                      "0",
                      "0.2",
                      "--drag",
                      page + "/Back_Spr",
                      "200",
                      "0",
                      "0.2",
                      "--until",
                      "object:" + page + "/Back_Spr"});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("unit_swipe", {}, steps, played));
    ExpectInOrder(played.transcript,
                  // The second unit wears the old bronze shield.
                  {power + " \"341\"", "drag " + page + "/Back_Spr by (-200, 0) in 0.2 s", power + " \"354\"",
                   "drag " + page + "/Back_Spr by (200, 0) in 0.2 s", power + " \"341\""});
}

}  // namespace

namespace {

// A continent chosen on the main-story scene's own map opens with its dialogue the first time; the back
// key skips it whole: no line of it is shown, and it is reported seen.
TEST(HandInput, TheBackKeySkipsAContinentsOpeningDialogue) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "scene:MainStoryScene");
    ASSERT_FALSE(steps.empty());
    const std::string dialogue = "_SceneManager/pf_SceneManagerRoot(Clone)/PF_Dialogue(Clone)";
    steps.insert(steps.end(),
                 {"--press", "UI Root/StationPanel/ModeChange/ContinentBtn", "--press",
                  "UI Root/ContinentPanel/ScrollView/ContinentSprite/ContinentRoot/Continent_1/Tag", "--wait",
                  "object:" + dialogue + "/Button_Panel/Button_Root/Skip_Button", "--back", "--until",
                  "hidden:" + dialogue});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(PlayHand("back_dialogue", {}, steps, played, client_test::kRoadSeconds));
    ExpectInOrder(played.transcript,
                  {"shown " + dialogue, "] back", "call api/Dialogue/Dialogue_ViewWirteEX: result 1",
                   "hidden " + dialogue});
    EXPECT_EQ(played.transcript.find(dialogue + "/MessageBox/Content_Label"), std::string::npos)
        << played.transcript;
}

}  // namespace

namespace {

// The MyRoom shop shows its whole list through twenty entries, two a row: the rows past them are made
// only as a finger drags the list up, each from an entry that has left the view at the top.
TEST(HandInput, DraggingTheShopsListMakesItsLaterRows) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--myroom", "object:UI Root/AnchorCenter/MRShop");
    ASSERT_FALSE(steps.empty());
    const std::string list = "UI Root/AnchorCenter/MRShop/Scroll View";
    steps.insert(steps.end(),
                 {"--press", "UI Root/AnchorCenter/MRShop/TopTab/Tab0", "--drag",
                  list + "/Grid/PF_MyRoom_Shop_List(Clone)", "0", "3000", "1", "--until", "object:" + list});
    client_test::Played played;
    ASSERT_NO_FATAL_FAILURE(
        PlayHand("shop_rows", {"--scenario", "myroom"}, steps, played, client_test::kRoadSeconds));
    const std::string later = list + "/Grid/PF_MyRoom_Shop_List(Clone)/produtionName \"물결 러그\"";
    const size_t drag = played.transcript.find("] drag " + list);
    ASSERT_NE(drag, std::string::npos) << played.transcript;
    EXPECT_EQ(played.transcript.rfind(later, drag), std::string::npos) << "not among the first twenty";
    ExpectInOrder(played.transcript.substr(drag),
                  {later, "moved " + list + "/Grid/PF_MyRoom_Shop_List(Clone) (0, 0) -> (0, -4700)",
                   "moved " + list + " (0, "});
}

}  // namespace
