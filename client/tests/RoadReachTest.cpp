// Roads of scripts/run that put the player where a reward or a piece of growth happens, each played
// whole with the program's own wiring against the development server in the road's scenario: what
// the screens show there, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"
#include "client/tests/RoadSteps.h"

namespace {

const std::string kTip = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/ToolTip";
const std::string kReward =
    "UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)/PF_RewardPopup(Clone)/SingleReward/Grid";
const std::string kJoined = "UI Root/Buy_Complete_Panel";
const std::string kInfo = "UI Root/UnitInfoPage/UnitInfo/Bottom";
const std::string kEnchant = kInfo + "/Equip/Popup/EquipEnchantPopup";
const std::string kCompare = kInfo + "/Equip/Popup/EquipComparePopup";
const std::string kDungeonPopup = "UI Root/AnchorCenter/PF_Dungeon_Popup(Clone)";
const std::string kDungeonBoss = "UI Root/AnchorCenter/Battle_Obj/PF_StageStart(Clone)/DungeonBoss";

struct Reach {
    const char* name;
    const char* road;
    std::vector<std::string> shows;  // in the transcript, in order
};

std::string NameOf(const testing::TestParamInfo<Reach>& info) {
    return info.param.name;
}

class RoadReach : public testing::TestWithParam<Reach> {};

TEST_P(RoadReach, TheRoadShowsItOnTheWay) {
    const Reach& r = GetParam();
    std::string scenario;
    for (const client_test::ScriptRoad& road : client_test::ScriptRoads()) {
        if (road.mode == r.road)
            scenario = road.scenario;
    }
    const std::vector<std::string> steps = client_test::ScriptSteps(r.road);
    ASSERT_FALSE(steps.empty());
    std::vector<std::string> server;
    if (!scenario.empty())
        server = {"--scenario", scenario};
    const client_test::Played run =
        client_test::PlaySteps(std::string("reach_") + r.name, server, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript, r.shows);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RoadReach,
    testing::Values(
        // The victory's piece, the harbour sword of tier 1 (main option attack 10, level 0), is the third
        // icon of the reward popup; held half a second it shows the equipment tooltip: its name, main
        // option and "T" with its tier.
        Reach{"equipment_reward_tooltip",
              "",
              {"call api/Battle/Arrange_BattleResultEX: result 1",
               "shown " + kReward + "/PF_RewardItem(Clone)#3",
               "hold " + kReward + "/PF_RewardItem(Clone)#3 for 0.6 s", kTip + "/Name/Label \"항구의 검 1\"",
               kTip + "/NormalOption/MainName \"공격력\"", kTip + "/NormalOption/MainVal \"10\"",
               kTip + "/Tier/Label \"T1\""}},
        // Twenty stars of the second continent are due a unit, Mira (born of rarity 2): the completion
        // panel names her with the prefix of rarity 2; the player is read again, and a touch closes it.
        Reach{
            "star_reward_unit",
            "--star-reward",
            {"request POST api/Mission/GetStarRewardEX",
             kJoined + "/UIPanel/Speech_Spr/Unit_Name \"[R] 미라\"",
             "call api/Common/getUserDataNeoEX: result 1", "press " + kJoined + "/BG", "hidden " + kJoined}},
        // The harbour ruins' drop sets (111 and 112, the first two sets) show in the drop-set popup; the
        // station dungeon scene lists the three floors; the third, the boss's, enters its battle under
        // its own id, whose second wave brings the boss on with the dungeon boss portrait and its
        // "Appear" entrance, the portrait hidden once it has begun; the won battle leads back.
        Reach{"station_dungeon_boss",
              "--dungeon",
              {kDungeonPopup + "/PF_DungeonSetPopup/setItemOptionTitle/0 \"수호 세트\"",
               kDungeonPopup + "/PF_DungeonSetPopup/setItemOptionTitle/1 \"분노 세트\"",
               "scene RealDungeonScene",
               "UI Root/DungeonListPanel/grid/PF_Dungeon_R_Item(Clone)/dungeonNameTxt \"유적 1층\"",
               "UI Root/DungeonListPanel/grid/PF_Dungeon_R_Item(Clone)/dungeonNameTxt \"유적 2층\"",
               "UI Root/DungeonListPanel/grid/PF_Dungeon_R_Item(Clone)/dungeonNameTxt \"유적 3층\"",
               "UI Root/ReadyToBattle/StageTitle \"유적 3층\"",
               "call api/Battle/PreviousWork_inBattleEX: result 1", "battle start area 32110903", "wave 2",
               "shown " + kDungeonBoss,
               "reached clip:UI Root/AnchorCenter/Battle_Obj/EN_190005_POS_1ST/Spine=Appear",
               "hidden " + kDungeonBoss, "battle end win", "scene RealDungeonScene"}},
        // Bella's 70 pieces of the 70 she needs make her; the deep-sea spear, a weapon no unit wears, is
        // compared with the dagger the unit wears in that part (worn on the left, chosen on the right, the
        // spear unenchanted in its own grey) and the comparison closes; one of the two enchant seals gives
        // the worn dagger the seal's first option, attack +10: once the player and the inventory are read
        // again the popup shows the option on its result panel and holds the one seal left.
        Reach{
            "assembly_compare_and_enchant",
            "--pieces",
            {kInfo + "/Piece/Piece/Label \"[45BEFF]70[FFFFFF]/70\"", "call api/Unit/SetUnitPieceEX: result 1",
             kInfo + "/Piece/PieceResult/UI/Bottom/Text/LabelName \"벨라\"",
             "press " + kInfo + "/Equip/Popup/EquipSelectPopup/PopupBG/Compare_Btn",
             kCompare + "/PopupBG/EquipItem/Name \"낡은 단검\"",
             kCompare + "/PopupBG/SelectItem/Name \"심해의 창\"",
             kCompare + "/PopupBG/SelectItem/Enchant_Option/Txt \"[86889e]없음\"",
             "shown " + kCompare + "/PopupBG/Equip_Btn", "press " + kCompare + "/BlackBG",
             "hidden " + kCompare, "call api/Equip/EquipEnchantEX: result 1",
             "call api/Common/getUserDataNeoEX: result 1",
             "call api/Equip/Get_p_main_inventory_itemEX: result 1",
             kEnchant + "/CompletePopup/Bg/Label \"[ffffff]공격력  [34d8a4]+10\"",
             kEnchant + "/PopupBG/Materials/Grid/0/Count/Label \"1\""}}),
    NameOf);

}  // namespace
