// Named to run after TranscriptTest, which needs the class registry still empty of the game classes.
// The dialogue engine and the story book's data in the program's wiring: the start scene's and the
// battle's dialogue hooks play scripts through the engine, the back key skips them, and the player
// data's replies reach the seen dialogues and the affinity rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Define.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/StoryBookDataManager.h"

namespace {

class StoryWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        client_test::WireClient(engine());
        r_dialogue line;
        line.dialogue_id = 41990001;
        line.order_number = 1;
        line.dialogue_content = "긴 대사가 이어집니다";
        InitGameManager::Ins()->data_r_dialogue.push_back(line);
        // No server here: a character story sends no seen report.
        BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::CHARACTER;
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
};

TEST_F(StoryWiringTest, TheDialogueHooksPlayThroughTheEngineAndTheBackKeySkips) {
    for (const char* hook : {"start scene", "battle"}) {
        SCOPED_TRACE(hook);
        bool ended = false;
        auto onEnd = [&ended] { ended = true; };
        if (std::string(hook) == "battle") {
            ASSERT_TRUE(BattleSceneServices::Ins().dialogueOn);
            BattleSceneServices::Ins().dialogueOn(41990001, onEnd);
        } else {
            ASSERT_TRUE(SceneManager::Ins()->hooks.dialogueOn);
            SceneManager::Ins()->hooks.dialogueOn(41990001, onEnd);
        }
        ASSERT_TRUE(RunUntil(
            [] { return DialogueManager::Ins()->lineState == DialogueLineState::WRITING_CONTENT; }, 5));
        BackKeyEnvironment& keys = InitGameManager::Ins()->backKeyEnvironment();
        ASSERT_TRUE(keys.dialogueRunning && keys.dialogueRunning());
        keys.skipDialogue();
        ASSERT_TRUE(RunUntil([&] { return ended; }, 5));
        SceneManager::Ins()->hooks.endDialogue();
        EXPECT_FALSE(keys.dialogueRunning());
        Step(30);
    }
}

TEST_F(StoryWiringTest, ThePlayerDataRepliesReachTheSeenDialoguesAndTheAffinities) {
    UserDataManager* users = UserDataManager::Ins();
    users->handoff.at("p_dialogue")(
        nlohmann::json::array({{{"player_uid", "7"}, {"dialogue_id", "41910101"}}}));
    EXPECT_TRUE(BattleSceneServices::Ins().dialogueSeen(41910101));
    EXPECT_FALSE(BattleSceneServices::Ins().dialogueSeen(41910102));
    users->handoff.at("p_character_affinity")(
        nlohmann::json::array({{{"player_uid", "7"}, {"unit_origin_id", "110001"}, {"max_affinity", "40"}}}));
    ASSERT_EQ(StoryBookDataManager::Ins()->data_p_Character_Affinity_List.size(), 1u);
    EXPECT_EQ(StoryBookDataManager::Ins()->data_p_Character_Affinity_List[0].max_affinity, 40);
}

}  // namespace
