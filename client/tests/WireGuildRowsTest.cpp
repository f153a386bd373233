// The guild's player rows in the running client: the units the development server sends with the join
// requests, the sent invitations and a player search are units of the sample master data, and each
// row built from such a reply shows its unit's picture and level on its card.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildRequestPage.h"

namespace {

using engine::GameObject;

// Tests in this fixture talk to a development server process of their own over HTTP, so the rows
// are built from parsed replies and not from hand-made records. The sample master data has to be
// loaded before a row looks up its unit.
class WireGuildRowsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // Comes after Configure, so the address of this test's server replaces the one set from
        // the config file.
        Define::Ins().SetWebServerPath(server.base_url());
        // HTTP is polled from the frame loop, so a reply is taken in only while frames are
        // stepped, as Run does through StepUntil.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        client_test::WireClient(engine());
        // Copied after the wiring and before the network check is emptied, so TearDown puts back
        // the hooks as the wiring left them.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        // Step returning false only means the loader has stopped; the state checked next tells
        // success from failure.
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        // No login runs here, so the player's id and a default record are set by hand.
        UserDataManager::Ins()->player_uid = 1042;
        UserDataManager::Ins()->userData.emplace();
    }
    void TearDown() override {
        // Requests still on their way are dropped while the engine exists; Define is shut down
        // last, after the engine's own teardown.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // Steps frames until the routine has ended. True says only that it ended, not that the server
    // accepted the call, so the test checks the lists as well.
    bool Run(engine::Routine routine) {
        // Shared with the wrapper, because the coroutine may outlive this call if the wait gives
        // up.
        auto finished = std::make_shared<bool>(false);
        // The routine and the flag are parameters, not captures: parameters are kept in the
        // coroutine's frame, while captures would die with this lambda when Run returns.
        auto wrap = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        engine::Routine wrapped = wrap(std::move(routine), finished);
        GuildDataManager::Ins()->StartCoroutine(std::move(wrapped));
        return StepUntil([finished] { return *finished; });
    }
    template <class C>
    C* Row(const char* entry) {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
        GameObject* row = shape ? engine::Instantiate(*shape, nullptr) : nullptr;
        return row ? row->GetComponent<C>() : nullptr;
    }
    // What the row's card shows: its picture and level, or "hidden".
    static std::string Card(engine::Component* row) {
        GameObject* card = engine::kit::Child(row->gameObject(), "PF_UnitCard_S");
        if (!card || !card->activeSelf())
            return "hidden";
        auto* picture = engine::kit::Widget<engine::UISprite>(card, "Unit_Spr");
        auto* level = engine::kit::Widget<engine::UILabel>(card, "LabelLv");
        return (picture ? picture->spriteName() : "?") + " " + (level ? level->text() : "?");
    }

    // The player in the fixtures' guild, whose requests and invitations the rows show.
    boot_test::DevServerProcess server{{"--scenario", "in_guild"}};
    ServerCallHooks hooks_;
};

TEST_F(WireGuildRowsTest, RowsFromTheServersRepliesShowTheirUnitsCard) {
    GuildDataManager* guild = GuildDataManager::Ins();
    ASSERT_TRUE(Run(guild->Get_p_guild_request(1)));
    ASSERT_TRUE(Run(guild->Get_my_p_guild_invitation(1)));
    ASSERT_TRUE(Run(guild->InvitationSearch_p_guild(0, "Nami")));
    // Checked before the front() calls below, which need a list that is present and not empty.
    ASSERT_TRUE(guild->data_p_guild_request_List && !guild->data_p_guild_request_List->empty());
    ASSERT_TRUE(guild->data_my_p_guild_invitation_List && !guild->data_my_p_guild_invitation_List->empty());
    ASSERT_TRUE(guild->data_p_guild_invitation_search_List &&
                !guild->data_p_guild_invitation_search_List->empty());

    auto* request = Row<pf_Guild_Request_Player_Ctr>("PF_Guild_Request_Player");
    ASSERT_NE(request, nullptr);
    // A reference into the manager's list: all three fetches are done by now, so none replaces the
    // list while the row is built.
    const p_guild_request& applicant = guild->data_p_guild_request_List->front();
    // Units come in a list apart from the requests, so the applicant's is looked up by player uid.
    const p_unit* applicantUnit = GuildDataManager::UnitOfPlayer(
        guild->data_p_guild_request_player_Main_Unit_List, applicant.request_player_uid);
    ASSERT_NE(applicantUnit, nullptr);
    request->Init_PF_Guild_Request_Player(applicant, *applicantUnit);
    EXPECT_EQ(Card(request), std::to_string(applicantUnit->origin_id) + "_S Lv.[ffbc1c]" +
                                 std::to_string(applicantUnit->unit_level));

    auto* sent = Row<pf_Guild_Invitation_Player_Ctr>("PF_Guild_Invitation_Player");
    ASSERT_NE(sent, nullptr);
    ASSERT_TRUE(guild->data_my_p_guild_invitation_Main_Unit_List &&
                !guild->data_my_p_guild_invitation_Main_Unit_List->empty());
    // Taken from the front without matching the player: the check is that the card shows whichever
    // unit the row was given.
    const p_unit& invitee = guild->data_my_p_guild_invitation_Main_Unit_List->front();
    sent->Init_PF_Guild_Invitation_Player(guild->data_my_p_guild_invitation_List->front(), invitee);
    EXPECT_EQ(Card(sent),
              std::to_string(invitee.origin_id) + "_S Lv.[ffbc1c]" + std::to_string(invitee.unit_level));

    auto* candidate = Row<pf_Guild_Invitation_Candidate_Ctr>("PF_Guild_Invitation_Candidate");
    ASSERT_NE(candidate, nullptr);
    ASSERT_TRUE(guild->data_p_guild_invitation_search_Main_Unit_List &&
                !guild->data_p_guild_invitation_search_Main_Unit_List->empty());
    const p_unit& found = guild->data_p_guild_invitation_search_Main_Unit_List->front();
    // The row is only displayed and never pressed here, so an empty callback is enough.
    candidate->Init_PF_Guild_Invitation_Candidate(guild->data_p_guild_invitation_search_List->front(), found,
                                                  std::function<void()>{});
    EXPECT_EQ(Card(candidate),
              std::to_string(found.origin_id) + "_S Lv.[ffbc1c]" + std::to_string(found.unit_level));
}

}  // namespace
