// The social road's mailbox, with the program's own wiring in this process: a receipt whose reply is
// lost or cannot be read after the server granted it is told, the mailbox and the player's things are
// read again, and the mail that read no longer lists shows its gifts as granted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

TEST(MailRoad, AReceiptWithoutAnAnswerShowsWhatTheReadAgainSaysWasGranted) {
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const std::string rewards = "UI Root/PF_RewardPopup(Clone)";
    const std::string receipt = "api/Mail/GetMailGiftEX";
    std::vector<std::string> upToReceipt =
        client_test::RoadStepsUpTo("--social", "UI Root/AnchorCenter/MailManager/TopGUI/Mail/NormalBtns/Btn");
    ASSERT_FALSE(upToReceipt.empty());
    for (const char* fault : {"lose", "garble"}) {
        SCOPED_TRACE(fault);
        std::vector<std::string> steps = upToReceipt;
        steps.insert(steps.end(), {"--wait", "object:" + message, "--press", message, "--wait",
                                   "object:" + rewards + "/SingleReward/Grid/PF_RewardItem(Clone)", "--press",
                                   rewards + "/BlackBG", "--until", "hidden:" + rewards + "/BlackBG"});
        const client_test::Played run = client_test::PlaySteps(
            "mail_receipt", {"--fault", std::string(fault) + ":" + receipt}, steps, 120);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(receipt), 1u) << "received once";
        // The first mail's gifts: 150 gold among them, which the top bar shows granted.
        client_test::ExpectInOrder(
            run.transcript,
            {"call " + receipt + ": ", "\"네트워크 오류가 발생했습니다.\"",
             "call api/Mail/GetMailEX: result 1", "call api/Common/getUserDataNeoEX: result 1",
             "InfoSet/Gold/Gold_Label \"16,150\"",
             rewards + "/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label \"150\"",
             "press " + rewards + "/BlackBG"});
    }
}

}  // namespace
