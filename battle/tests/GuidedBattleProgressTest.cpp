// A guided battle's result reports the tutorial done and moves the player's tutorial on, with or
// without a reward to show, and only once the server has accepted the step.
#include <gtest/gtest.h>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/result/BattleResultCtr.h"
#include "battle/tests/BattleServerFixture.h"

namespace {

// Runs the result screen against a test server, with a user table and an account set up anew for
// each test.
class GuidedBattleProgressTest : public battletest::BattleServerFixture {
  protected:
    void SetUp() override {
        BattleServerFixture::SetUp();
        SceneManager::Ins();
        PrefabManager::Ins()->LoadCommonPrefab();
        PopUpManager::Instance();
        // Levels 1 to 5 get 0, 100, 200, 300 and 400 experience, and the maximum level set below
        // matches the last row.
        for (int level = 1; level <= 5; ++level) {
            ref_user_data row;
            row.user_level = level;
            row.user_experience = 100 * (level - 1);
            tables().data_ref_user_data_list.push_back(row);
        }
        UserDataManager::USER_MAX_LEVEL = 5;
        UserDataManager::Ins()->userData = UserData{};
        UserDataManager::Ins()->player_uid = 7;
        root_ = engine::GameObject::Create("AnchorCenter");
        screen_ = BattleResultCtr::Create(root_->transform());
        ASSERT_NE(screen_, nullptr);
    }
    void TearDown() override {
        // The limit is static and would otherwise outlive the test.
        UserDataManager::USER_MAX_LEVEL = 0;
        BattleServerFixture::TearDown();
    }
    UserData& account() { return *UserDataManager::Ins()->userData; }

    engine::GameObject* root_ = nullptr;
    BattleResultCtr* screen_ = nullptr;
};

TEST_F(GuidedBattleProgressTest, TheNextTutorialComesWithOrWithoutAReward) {
    struct Case {
        const char* name;
        int tutorial;
        int rewardCount;  // 0: the battle gave nothing to show
        const char* scenario;
        int after;
    };
    // The third path goes from 891009 to 891103, so the next tutorial cannot be had by adding one.
    const Case cases[] = {{"first path, a reward", 891004, 2, "", 891005},
                          {"first path, no reward", 891004, 0, "", 891005},
                          {"second path, no reward", 891006, 0, "", 891007},
                          {"third path, no reward", 891009, 0, "", 891103},
                          {"refused", 891004, 0, "tutorial_refused", 891004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = *c.scenario ? Serve({c.scenario}) : Serve();
        account().tutorial = c.tutorial;
        npc_reward reward;
        reward.npc_num = 1;
        reward.npc_reward_id = 310001;
        // A count of 0 still leaves one entry in the list, so the case is a reward of nothing
        // rather than an empty list.
        reward.npc_reward_count = c.rewardCount;
        battleData().battle_npc_reward_List = {reward};
        SceneManager::Ins()->s_currentScene = "BattleScene";
        // The area id follows the last digit of the tutorial: 891004 gives 1205, 891006 gives 1207
        // and 891009 gives 1210.
        screen_->InitBattleResult(AddArea(1201 + c.tutorial % 10, AreaType::STORY_NORMAL), 1);
        // The step moves on only when the server has answered.
        EXPECT_EQ(account().tutorial, c.tutorial);
        int answered = 0;
        ServerCallHooks::Ins().ended = [&answered](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Tutorial/TutorialProgressEX")
                ++answered;
        };
        // The refused case waits for its answer too, so its unchanged tutorial shows a refusal
        // taken in and not a call still under way.
        EXPECT_TRUE(StepUntil([&] { return answered > 0; }));
        // The hook holds a reference to a counter local to this case, so it is cleared before the
        // counter goes.
        ServerCallHooks::Ins().ended = nullptr;
        EXPECT_EQ(account().tutorial, c.after);
    }
}

}  // namespace
