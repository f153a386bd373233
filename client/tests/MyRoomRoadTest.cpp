// The MyRoom road's room, with the program's own wiring in this process: a copy taken from the storage
// window is put down; a refused save says what was refused (a store is no place) and its call line
// reads as a refusal; another writer's guestbook message opens the writer's profile, whose popup shows
// nothing of its template before the lookup answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kMessage =
    "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
const std::string kSave = "api/MyRoom/SetPlayerMyRoomShopDataEX";
const std::string kStorage = "UI Root/AnchorCenter/Inventory";
const std::vector<std::string> kFromStorage = {
    "--press", "UI Root/AnchorCenter/RoomButtons/btn_menu",
    "--press", "UI Root/AnchorCenter/MyRoomMenu/Background/ButtonInventory",
    "--press", kStorage + "/Scroll View/Grid/PF_MyRoom_Inven_List(Clone)/NormalBG/LotationBtn",
    "--wait",  "object:GameManager/PlaceMenu",
    "--press", "GameManager/PlaceMenu/OK"};

std::vector<std::string> InTheRoom(std::vector<std::string> then) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--myroom", "scene:MyRoom");
    if (steps.empty())
        return {};
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

TEST(MyRoomRoad, EachSaveEndsAsTheServerAnsweredIt) {
    const struct {
        const char* name;
        const char* scenario;
        std::vector<std::string> steps;
        std::vector<std::string> mentions;
    } roads[] = {
        // The stored sofa's drop cell is taken: it comes down where it fits, and the storage
        // window, empty, comes back.
        {"a stored copy put down",
         "myroom",
         Then(kFromStorage, {"--until", "object:" + kStorage + "/nonTxt"}),
         {"call " + kSave + ": result 1", "call api/MyRoom/GetPlayerMyRoomShopDataEX: result 1",
          "shown " + kStorage + "/nonTxt"}},
        {"a stored copy refused its place",
         "myroom,myroom_refused",
         Then(kFromStorage, {"--until", "object:" + kMessage}),
         {"call " + kSave + ": result 0", "\"가구를 그 자리에 둘 수 없었습니다. 원래 자리로 돌아갑니다.\""}},
        {"a placed copy refused its storing",
         "myroom,myroom_refused",
         {"--press", "GameManager/Product_102", "--press", "GameManager/ProductMenu/Storage", "--until",
          "object:" + kMessage},
         {"call " + kSave + ": result 0", "\"가구를 보관하지 못했습니다. 그 자리에 그대로 둡니다.\""}},
        {"the characters' floor refused",
         "myroom,myroom_refused",
         {"--press", "UI Root/AnchorCenter/RoomButtons/btn_menu", "--press",
          "UI Root/AnchorCenter/MyRoomMenu/Background/ButtonCharacter", "--press",
          "UI Root/Window/CharPlace/Scroll View/Grid/CharItem(Clone)", "--press",
          "UI Root/Window/CharPlace/Common/Btn", "--until", "object:" + kMessage},
         {"call api/MyRoom/SetMyRoomUnitEX: result 0", "\"요청을 처리하지 못했습니다.\""}},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        const std::vector<std::string> steps = InTheRoom(road.steps);
        ASSERT_FALSE(steps.empty());
        const client_test::Played run = client_test::PlaySteps("myroom_save", {"--scenario", road.scenario},
                                                               steps, client_test::kRoadSeconds);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        client_test::ExpectInOrder(run.transcript, road.mentions);
        if (std::string(road.name) == "a stored copy put down") {
            ASSERT_EQ(run.Posts(kSave), 1u);
            const nlohmann::json& form = run.posted.at(kSave)[0];
            EXPECT_EQ(form.value("isl", 0), 1) << "on the floor";
            EXPECT_FALSE(form.value("pdx", 8) == 8 && form.value("pdy", 8) == 8)
                << "not on the taken drop cell";
        }
    }
}

TEST(MyRoomRoad, AnotherWritersProfileShowsOnlyOnceItsLookupAnswers) {
    const std::string cell = "UI Root/AnchorCenter/Board/Scroll View/Table/402/OtherPlayer";
    const std::string profile = "UI Root/AnchorCenter/pf_OthersProfile(Clone)";
    // The room's build closes the guestbook once its messages are read, and here they come late: the
    // guestbook is opened once the room stands (its characters show), as a slow machine would have to.
    const std::vector<std::string> steps = InTheRoom(
        {"--wait", "object:UI Root/RoomChar_5001", "--press", "UI Root/AnchorCenter/RoomButtons/btn_chat",
         "--press", cell + "/ChatBackSprite", "--press", cell + "/Profile/buttonProfile", "--until",
         "object:" + profile + "/Name/Label"});
    ASSERT_FALSE(steps.empty());
    const client_test::Played run = client_test::PlaySteps(
        "myroom_writer", {"--scenario", "myroom", "--fault", "slow:api/MyRoom/GetMyRoomChatEX"}, steps,
        client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    // The board's lookup of the writer opens the message's profile list; the full profile's own
    // lookup comes before anything of it shows.
    client_test::ExpectInOrder(
        run.transcript, {"call api/Chat/Get_p_chat_infoEx: result 1",
                         "shown " + cell + "/Profile/buttonProfile", "template pf_OthersProfile(Clone)",
                         "call api/Common/getUserDataEX: result 1", "shown " + profile + "/Name/Label"});
}

// A character set down on a product with a motion uses it, and the product plays for the character's
// personality: the bird's song "liveliness" for a lively one (1), the coffee table shown and, for a
// serious one (2), "Serious" once and then "Serious_Idle".
TEST(MyRoomRoad, ACharacterSetDownOnTheBirdcageOrTheFireplaceUsesIt) {
    const std::string bird = "GameManager/Product_106/PF_MyRoom_SpineObj";
    const std::string table = "GameManager/Product_107/PF_MyRoom_SpineObj";
    const struct {
        const char* name;
        const char* character;
        const char* product;
        std::string until;
    } drops[] = {
        {"the lively character on the birdcage", "UI Root/RoomChar_5001", "GameManager/Product_106",
         "clip:" + bird + "=liveliness"},
        {"the serious character on the fireplace", "UI Root/RoomChar_5002", "GameManager/Product_107",
         "clip:" + table + "=Serious_Idle"},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        const std::vector<std::string> steps =
            InTheRoom({"--wait", std::string("object:") + drop.character, "--drop", drop.character,
                       drop.product, "1.5", "--until", drop.until});
        ASSERT_FALSE(steps.empty());
        const client_test::Played run =
            client_test::PlaySteps("myroom_use", {"--scenario", "myroom"}, steps, client_test::kRoadSeconds);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        client_test::ExpectInOrder(run.transcript,
                                   {std::string("drop ") + drop.character + " on " + drop.product,
                                    "end reached " + drop.until + " (exit 0)"});
    }
}

}  // namespace
