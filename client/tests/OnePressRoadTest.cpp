// Buttons whose press changes the account, pressed a second time while the first press's call is on
// its way (its reply a second late): the server is asked once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"
#include "client/tests/RoadSteps.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kMailRow = kCenter + "/MailManager/ScrollView/Grid/Mail00";
const std::string kProfile = kCenter + "/pf_MyProfile(Clone)";
const std::string kHaveGuild = kCenter + "/Guild_Page/Have_Guild_Page";
const std::string kNotice = kCenter + "/pf_Guild_Modify_Notice(Clone)/Notice_Info_Back_Panel";

// The social road's sign-in, on to the lobby's buttons.
std::vector<std::string> ToTheLobby() {
    return client_test::RoadStepsUpTo("--social", "object:" + kCenter + "/MainBtns");
}

// The guild road's founding, on to the notice editor, the notice typed and saved.
std::vector<std::string> NoticeSaved(const std::string& text) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--guild", "object:" + kHaveGuild);
    steps.insert(steps.end(), {"--press", kHaveGuild + "/Guild_Notice_Button", "--press",
                               kNotice + "/Notice_Input_Back_Spr/Notice_Input", "--type", text, "--press",
                               kNotice + "/Notice_Btn_Spr"});
    return steps;
}

// The tutorial road's sign-in, on to the day-of-week dungeon, its open continent and stage chosen.
std::vector<std::string> DungeonStageChosen() {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--tutorial", "object:" + kCenter + "/MainBtns");
    const client_test::DungeonStage today = client_test::TodaysDungeonStage();
    steps.insert(steps.end(), {"--press", kCenter + "/MainBtns/buttonExploration", "--press",
                               kCenter + "/Gate_Page/Buttons/Dungeon_Button", "--wait", "scene:DungeonScene",
                               "--press", today.continent, "--press", today.stage});
    return steps;
}

TEST(OnePressRoad, ASecondPressWhileTheCallIsOnItsWaySendsNothingMore) {
    const struct {
        const char* name;
        std::vector<std::string> scenario;  // the server's scenario arguments, if any
        std::string path;
        std::vector<std::string> toPress;  // the steps up to the first press, that press included
        std::string press;
        std::vector<std::string> after;
    } cases[] = {
        // Opening an unread mail marks it read; the mail shows again, its read is not sent again.
        {"a mail opened twice",
         {},
         "api/Mail/ReadMailEX",
         client_test::RoadStepsUpTo("--social", kMailRow),
         kMailRow,
         {"--press", kCenter + "/MailManager/TopGUI/Mail/NormalBtns/Btn", "--until",
          "label:UI Root/PF_RewardPopup(Clone)/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label=150"}},
        // The profile's word, saved with OK and OK again.
        {"the profile's word saved twice",
         {},
         "api/Common/change_wordEX",
         [] {
             std::vector<std::string> steps = ToTheLobby();
             steps.insert(steps.end(),
                          {"--press",
                           "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/"
                           "InfoSet/Unit_Spr",
                           "--press", kProfile + "/ButtonAboutMe", "--press",
                           kProfile + "/Word_Input_Obj/Word_Input_Back_Spr/Word_Input", "--type",
                           "Hello twice", "--press", kProfile + "/Word_Input_Obj/OK_Button_Spr"});
             return steps;
         }(),
         kProfile + "/Word_Input_Obj/OK_Button_Spr",
         {"--until", "hidden:" + kProfile + "/Word_Input_Obj"}},
        // The founder's guild notice, saved and saved again; the page shows it once it is taken.
        {"the guild notice saved twice",
         {},
         "api/Guild/Modify_p_guild_notice",
         NoticeSaved("Welcome twice"),
         kNotice + "/Notice_Btn_Spr",
         {"--until", "label:" + kHaveGuild + "/Guild_Profile_Spr/Guild_Notice_Label=Welcome twice"}},
        // A stage of the day-of-week dungeon chosen twice: its entry check is asked once.
        {"a dungeon stage chosen twice",
         {"--scenario", "stage_cleared"},
         "api/Mission/Check_p_daily_questEX",
         DungeonStageChosen(),
         client_test::TodaysDungeonStage().stage,
         // No end of its own: the run goes on until nothing has happened for a while.
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.toPress.empty());
        std::vector<std::string> steps = c.toPress;
        steps.insert(steps.end(), {"--press", c.press});
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        std::vector<std::string> server = c.scenario;
        server.insert(server.end(), {"--fault", "slow:" + c.path});
        const client_test::Played run = client_test::PlaySteps("one_press", server, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(c.path), 1u);
        client_test::ExpectInOrder(run.transcript,
                                   {"press " + c.press, "press " + c.press, "call " + c.path});
    }
}

// The first press's reply lost: the player is told, and the same button takes a press again, whose call
// is answered.
TEST(OnePressRoad, ALostAnswerGivesTheButtonBack) {
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const struct {
        const char* name;
        std::vector<std::string> scenario;
        std::string path;
        std::vector<std::string> toPress;  // the steps up to the first press, that press included
        std::vector<std::string> again;    // from the told loss to the second press, that press included
        std::vector<std::string> after;
    } cases[] = {
        {"the guild notice",
         {},
         "api/Guild/Modify_p_guild_notice",
         NoticeSaved("Welcome again"),
         // The server took the lost notice: the page read again shows it, and a new one goes out.
         {"--wait", "label:" + kHaveGuild + "/Guild_Profile_Spr/Guild_Notice_Label=Welcome again", "--press",
          kHaveGuild + "/Guild_Notice_Button", "--press", kNotice + "/Notice_Input_Back_Spr/Notice_Input",
          "--type", "Welcome at last", "--press", kNotice + "/Notice_Btn_Spr"},
         {"--until", "label:" + kHaveGuild + "/Guild_Profile_Spr/Guild_Notice_Label=Welcome at last"}},
        {"a dungeon stage",
         {"--scenario", "stage_cleared"},
         "api/Mission/Check_p_daily_questEX",
         DungeonStageChosen(),
         {"--press", client_test::TodaysDungeonStage().continent, "--press",
          client_test::TodaysDungeonStage().stage},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.toPress.empty());
        std::vector<std::string> steps = c.toPress;
        steps.insert(steps.end(),
                     {"--wait", "label:" + message + "/common_popup/lb_message=네트워크 오류가 발생했습니다.",
                      "--press", message, "--wait", "hidden:" + message});
        steps.insert(steps.end(), c.again.begin(), c.again.end());
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        std::vector<std::string> server = c.scenario;
        server.insert(server.end(), {"--fault", "lose:" + c.path});
        const client_test::Played run = client_test::PlaySteps("one_press_lost", server, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(c.path), 2u) << "the lost press and the one after it";
        client_test::ExpectInOrder(
            run.transcript, {"call " + c.path + ": transport error", "\"네트워크 오류가 발생했습니다.\"",
                             "press " + c.again.back(), "call " + c.path + ": result 1"});
    }
}

// The master of the fixtures' guild, with a sub-master and a member, changes a member from the
// management page. Each change's row, pressed again while the change is on its way (its reply a second
// late), asks nothing and sends nothing more; a refused change is told in words and the page stays.
TEST(OnePressRoad, AGuildMembersChangeByTheMasterPostsOnceAndARefusalIsTold) {
    const std::string page = kHaveGuild + "/Guild_Multi_Function_Page";
    const std::string rows = page + "/Guild_Member_List_Scroll_View/Table/";
    const std::string top = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/";
    const std::string message = top + "pfPopUpMsg(Clone)";
    const std::string yes = top + "pfCommonPopup(Clone)/CommonPopUp/yes_button";
    // The expulsion asks under the guild's own title.
    const std::string expelYes = top + "pf_Guild_YesNo_Pop(Clone)/Common/Yes_Button_Spr";
    // The rows stand by role, the player's own left out: the sub-master (Mira), the member (Bella).
    const struct {
        const char* name;
        std::string path;
        std::string mode;  // the page's button that chooses the change
        std::string row;   // the member it is made on
        std::string yes;   // the question's yes
        std::string refused;
    } changes[] = {
        {"expel", "api/Guild/Guild_Member_FireEx", "Guild_Member_Fire_Button", "Member1", expelYes,
         "길드원의 역할을 바꾸지 못했습니다."},
        {"hand over the master role", "api/Guild/Guild_Master_SuccessionEx", "Guild_Master_Succession_Button",
         "Member1", yes, "길드원의 역할을 바꾸지 못했습니다."},
        {"appoint a sub-master", "api/Guild/Guild_Second_AppointmentEx", "Guild_Second_Appointment_Button",
         "Member1", yes, "이 기능을 쓸 권한이 없습니다."},
        {"dismiss the sub-master", "api/Guild/Guild_Second_FireEx", "Guild_Second_Fire_Button", "Member0",
         yes, "길드원의 역할을 바꾸지 못했습니다."},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> toTheChange =
            client_test::RoadStepsUpTo("--guild", "object:" + kCenter + "/MainBtns");
        ASSERT_FALSE(toTheChange.empty());
        toTheChange.insert(
            toTheChange.end(),
            {"--press",
             "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Guild_Button_Obj/"
             "Guild_Button",
             "--wait", "scene:GuildScene", "--press", kHaveGuild + "/Guild_Menu_Button", "--press",
             kCenter + "/pf_Guild_Menu_Normal(Clone)/Guild_Menu_Back_Spr/Guild_Multi_Function_Button",
             "--wait", "object:" + rows + c.row, "--press", page + "/" + c.mode, "--press", rows + c.row,
             "--press", c.yes});
        {
            std::vector<std::string> steps = toTheChange;
            steps.insert(steps.end(), {"--press", rows + c.row});
            const client_test::Played run = client_test::PlaySteps(
                "one_press_guild", {"--scenario", "in_guild", "--fault", "slow:" + c.path}, steps, 300);
            ASSERT_TRUE(run.message.empty()) << run.message;
            EXPECT_EQ(run.code, 0) << run.transcript;
            EXPECT_EQ(run.Posts(c.path), 1u) << run.transcript;
            client_test::ExpectInOrder(
                run.transcript, {"press " + c.yes, "press " + rows + c.row, "call " + c.path + ": result 1"});
        }
        {
            std::vector<std::string> steps = toTheChange;
            steps.insert(steps.end(),
                         {"--until", "label:" + message + "/common_popup/lb_message=" + c.refused});
            const client_test::Played run = client_test::PlaySteps(
                "one_press_guild_refused", {"--scenario", "in_guild", "--fault", "refuse.guild_m1:" + c.path},
                steps, 300);
            ASSERT_TRUE(run.message.empty()) << run.message;
            EXPECT_EQ(run.code, 0) << run.transcript;
            EXPECT_EQ(run.Posts(c.path), 1u);
            client_test::ExpectInOrder(run.transcript, {"call " + c.path + ": result -1", "end reached"});
        }
    }
}

}  // namespace
