// The seen report at the end of a script, against the development server: when it is sent, and what
// its reply adds to the seen dialogues.
#include <gtest/gtest.h>

#include <memory>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "world/tests/DialogueFixture.h"

namespace {

// Runs the dialogue fixture against a real server process, started anew for each test. The server
// call hooks are copied in SetUp and put back in TearDown, since they live in a shared object that
// outlasts the test.
class DialogueSeenReportTest : public dialogue_test::DialogueFixture {
  protected:
    void SetUp() override {
        DialogueFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        hooks_ = ServerCallHooks::Ins();
        server_ = std::make_unique<boot_test::DevServerProcess>(
            std::vector<std::string>{"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
        // Without a port there is no address to send to, so the setup stops here. GoogleTest still
        // runs TearDown after a fatal failure in SetUp.
        ASSERT_GT(server_->port(), 0);
        // The address is known only once the process is up, so this must follow the start of the
        // server.
        Define::Ins().SetWebServerPath(server_->base_url());
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 1042;
        users->userData = UserData{};
    }
    void TearDown() override {
        // Requests still on their way are dropped before the server goes, so none of them ends
        // against a closed port during the rest of the teardown. The base fixture is taken down
        // last because this class is built on top of it.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        DialogueFixture::TearDown();
    }

    std::unique_ptr<boot_test::DevServerProcess> server_;
    ServerCallHooks hooks_;
};

TEST_F(DialogueSeenReportTest, TheEndOfAScriptReportsItUnlessACharacterStoryOrAnEarlyTutorialPlays) {
    struct Case {
        const char* name;
        int tutorial;
        BattleDataManager::StoryType story;
        bool skip;   // skipped while the first line is typed
        bool empty;  // a script without rows
        bool reported;
    };
    using S = BattleDataManager::StoryType;
    const Case cases[] = {
        {"played to the end", 891002, S::MAIN, false, false, true},
        {"skipped while typing", 891002, S::NONE, true, false, true},
        {"a player past the tutorial", 0, S::NONE, false, false, true},
        {"in the first tutorial step", 891001, S::NONE, false, false, false},
        {"a character story", 891002, S::CHARACTER, false, false, false},
        {"a script without rows", 891002, S::NONE, false, true, true},
        {"a character story without rows", 891002, S::CHARACTER, false, true, false},
    };
    int id = 41000100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays under an id of its own, the first being 41000101. Seen entries stay in
        // the manager between cases, so a shared id would make a case that expects no report find
        // the entry of an earlier one.
        ++id;
        master_->data_r_dialogue.clear();
        if (!c.empty)
            Script({Line(id, 1, "본 대사"), Line(id, 2, "")});
        UserDataManager::Ins()->userData->tutorial = c.tutorial;
        BattleDataManager::Ins()->s_Type = c.story;
        engine::PlayerPrefs::SetInt("AutoDialogue", 1);
        Play(id);
        if (c.skip) {
            // The skip has to land while the text is still being typed, so the test waits for that
            // state before it clicks.
            ASSERT_TRUE(RunUntil([&] { return dm_->lineState == DialogueLineState::WRITING_CONTENT; }));
            dm_->Click_SkipButton(nullptr);
        }
        ASSERT_TRUE(StepUntil([&] { return ended_ == 1; }));
        // No steps run between the end and this check: the seen entry must already be in the list
        // when the end is counted.
        EXPECT_EQ(dm_->Seen(id), c.reported);
        if (c.reported) {
            ASSERT_FALSE(dm_->p_dialougue_List.empty());
            EXPECT_EQ(dm_->p_dialougue_List.back().player_uid, 1042);
        }
        Step(20);
    }
}

TEST_F(DialogueSeenReportTest, ASeenReportThatCannotBeSentChangesNothing) {
    server_.reset();  // nothing listens any more
    // One entry is put in beforehand so that the final size of 1 tells an unchanged list from both
    // a cleared one and one that grew.
    dm_->p_dialougue_List = {p_dialogue{}};
    BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::NONE;
    ServerCall call = dm_->Dialogue_ViewWirteCall(41000200);
    EXPECT_EQ(call.form["id"], 1042);
    EXPECT_EQ(call.form["di"], 41000200);
    engine::Coroutine report = dm_->StartCoroutine(dm_->Dialogue_ViewWirte(41000200));
    // This wait is a check too: the report coroutine must finish when the connection fails, and
    // not hang.
    ASSERT_TRUE(StepUntil([&] { return report.IsDone(); }));
    EXPECT_EQ(dm_->p_dialougue_List.size(), 1u);
}

}  // namespace
