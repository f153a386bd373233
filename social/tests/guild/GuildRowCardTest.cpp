// The guild list, player and messenger rows on their shipped templates: a unit the master data knows shows
// its picture, level and frame on the row's card; a unit it does not know, or none, leaves the place
// empty. The messenger rows write the guild's name in the font of the text language.
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/prefab/PrefabManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/guild/GuildClasses.h"
#include "social/guild/GuildMemberCtr.h"
#include "social/guild/GuildMessenger.h"
#include "social/guild/GuildRecords.h"
#include "social/guild/GuildRequestPage.h"
#include "social/guild/GuildSearch.h"
#include "units/UnitClasses.h"

namespace {

using engine::GameObject;

// The unit id and the figure id differ on purpose: the master row is found by unit_id, while the
// picture is expected under origin_id. A card that built its sprite name from the unit id would
// ask for 112001_S instead of 111001_S and fail.
constexpr int kKnownUnit = 112001;
constexpr int kFigure = 111001;

class GuildRowCard : public engine::testing::EngineFixture {
  protected:
    // The base fixture comes up first and the configuration and classes follow, before any row is
    // built. The master unit table is then swapped for a single row, so whether a unit is known
    // depends on this fixture alone and not on the data that was loaded.
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        RegisterUnitClasses();
        RegisterGuildClasses();
        master_ = InitGameManager::Ins();
        // A full copy, since the next assignment replaces the manager's own table and TearDown has
        // to put the old rows back.
        saved_ = master_->data_r_unit_list;
        r_unit known;
        known.unit_id = kKnownUnit;
        known.origin_id = kFigure;
        master_->data_r_unit_list = {known};
    }
    // Undoes SetUp in reverse: the table goes back while the manager is still in use, then the
    // configuration is shut down, and the engine goes last.
    void TearDown() override {
        master_->data_r_unit_list = saved_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Builds a fresh row from its template, with no parent. A template that fails to load is
    // recorded as a failure and gives null, so callers assert on the result before they use it.
    GameObject* Row(const char* entry) {
        // The member row is the shape the member list window copies from its own table.
        if (std::string_view(entry) == "PF_Guild_Member") {
            // The call goes one level deep only: the names are compared whole, so
            // PF_Guild_Member_List does not match PF_Guild_Member and loads as an ordinary entry.
            // The row returned is still a child inside that list.
            GameObject* list = Row("PF_Guild_Member_List");
            return list ? engine::kit::Child(list, "Guild_Member_List_Scroll_View/Table/PF_Guild_Member")
                        : nullptr;
        }
        // The refused-request row has no entry of its own; the messenger loads it by its path.
        const std::string_view path = std::string_view(entry) == "PF_Guild_Request_Result"
                                          ? std::string_view("Prefab/P_Guild/pf_Guild_Request_Result")
                                          : PrefabManager::PathOf(entry);
        PrefabRef shape = PrefabManager::LoadTemplate(path);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(shape) << entry;
        return shape ? engine::Instantiate(*shape, nullptr) : nullptr;
    }

    InitGameManager* master_ = nullptr;
    std::vector<r_unit> saved_;
};

std::string SpriteName(GameObject* root, const std::string& path) {
    GameObject* go = engine::kit::Child(root, path);
    auto* sprite = go ? go->GetComponent<engine::UISprite>() : nullptr;
    return sprite ? sprite->spriteName() : "<none>";
}

// Only the unit id varies. Even an unknown unit carries a valid figure, rarity and level, so a
// hidden card can only come from the failed master lookup. Rarity 3 is what the frame names
// s_frame_sr and r_frame3 below rest on, and level 27 the level text.
p_unit Unit(int unitId) {
    p_unit u;
    u.unit_id = unitId;
    u.origin_id = kFigure;
    u.rare_type = 3;
    u.unit_level = 27;
    return u;
}

TEST_F(GuildRowCard, EachRowsCardFollowsItsRecord) {
    // Each row kind with its fill, the card's place, and where that card shows its picture and level.
    struct Kind {
        const char* entry;
        const char* card;
        // 'S' or 'R' selects the picture's suffix as well as the names of the level label and
        // frame, which differ between the two card templates.
        char size;
        // Hides the different component and record types of the seven rows behind one signature,
        // so a single loop can fill them all. The guild records stay default-built, as only the
        // unit matters here.
        std::function<void(GameObject*, std::optional<p_unit>)> fill;
    };
    const Kind kinds[] = {
        {"PF_Guild_List", "PF_UnitCard_S", 'S',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_List_Ctr>()->Init_PF_Guild_List(p_guild{}, u);
         }},
        {"PF_Guild_Member", "PF_UnitCard_S", 'S',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_Member_Ctr>()->Init_PF_Guild_Member(p_guild_member{}, u);
         }},
        {"PF_Guild_Request_Player", "PF_UnitCard_S", 'S',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_Request_Player_Ctr>()->Init_PF_Guild_Request_Player(p_guild_request{},
                                                                                            u);
         }},
        {"PF_Guild_Invitation_Candidate", "PF_UnitCard_S", 'S',
         [](GameObject* row, std::optional<p_unit> u) {
             // This row also takes a callback; an empty one will do, since the test only reads the
             // card and never triggers an action on the row.
             row->GetComponent<pf_Guild_Invitation_Candidate_Ctr>()->Init_PF_Guild_Invitation_Candidate(
                 p_guild_invitation_search{}, u, std::function<void()>{});
         }},
        {"PF_Guild_Invitation_Player", "PF_UnitCard_S", 'S',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_Invitation_Player_Ctr>()->Init_PF_Guild_Invitation_Player(
                 my_p_guild_invitation{}, u);
         }},
        {"PF_Guild_Invitation_Status", "PF_UnitCard_R", 'R',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_Invitation_Status_Ctr>()->Init_PF_Guild_Invitation_Status(
                 p_guild_invitation{}, u);
         }},
        {"PF_Guild_Request_Result", "PF_UnitCard_R", 'R',
         [](GameObject* row, std::optional<p_unit> u) {
             row->GetComponent<pf_Guild_Request_Result_Ctr>()->Init_PF_Guild_Request_Result(
                 p_guild_request_refuse{}, u);
         }},
    };
    struct Record {
        const char* name;
        std::optional<p_unit> unit;
        bool shown;
    };
    const Record records[] = {
        {"a known unit", Unit(kKnownUnit), true},
        {"a unit id the master data lacks", Unit(998877), false},
        {"no unit", std::nullopt, false},
    };
    for (const Kind& kind : kinds) {
        for (const Record& record : records) {
            SCOPED_TRACE(std::string(kind.entry) + ": " + record.name);
            // A new row for every pair of kind and record, 21 in all, so a card switched on by one
            // record cannot carry over into the next.
            GameObject* row = Row(kind.entry);
            ASSERT_NE(row, nullptr);
            kind.fill(row, record.unit);
            GameObject* card = engine::kit::Child(row, kind.card);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->activeSelf(), record.shown);
            // For a hidden card the switched-off object is the whole expectation; what its labels
            // and sprites still hold is not checked.
            if (!record.shown)
                continue;
            const std::string suffix = kind.size == 'S' ? "_S" : "_R";
            EXPECT_EQ(SpriteName(card, "Unit_Spr"), std::to_string(kFigure) + suffix);
            if (kind.size == 'S') {
                // The colour tag is part of the label's raw text, so the comparison includes it.
                EXPECT_EQ(TextAt(card, "LabelLv"), "Lv.[ffbc1c]27");
                EXPECT_EQ(SpriteName(card, "FrameSprite"), "s_frame_sr");
            } else {
                EXPECT_EQ(TextAt(card, "Level_Label"), "Lv.[ffbc1c]27");
                EXPECT_EQ(SpriteName(card, "Frame"), "r_frame3");
            }
        }
    }
}

// A search result row: the same open-ended rank on every guild, the head count between its texts, and
// the join style in its own colour; a style the search cannot offer keeps the template's text.
TEST_F(GuildRowCard, SearchRowsShowRankHeadCountAndJoinStyle) {
    // Expected words come from the translator, not from literals, so this test checks how the row
    // puts them together. That the keys have text rows is checked by the next test.
    auto T = [](const char* key) { return TextTranslator::GetText(key); };
    // The levels 1, 12 and 30 differ while the expected rank stays the same, which shows that the
    // rank does not follow the level. The last case also has a head count of 0, which is still
    // written out as a number.
    const struct {
        int level, members, joinStyle;
        std::string count, join;
    } cases[] = {
        {1, 1, 1, T("PERSON_COUNT") + " 1" + T("PERSON"), "[6890d9]" + T("GUILD_FREE_JOIN")},
        {12, 29, 2, T("PERSON_COUNT") + " 29" + T("PERSON"), "[d9c868]" + T("GUILD_APPLICATION_JOIN")},
        {30, 0, 3, T("PERSON_COUNT") + " 0" + T("PERSON"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joinStyle);
        GameObject* row = Row("PF_Guild_List");
        ASSERT_NE(row, nullptr);
        p_guild g;
        g.guild_level = c.level;
        g.guild_member_count = c.members;
        g.guild_join_style = c.joinStyle;
        row->GetComponent<pf_Guild_List_Ctr>()->Init_PF_Guild_List(g, std::nullopt);
        EXPECT_EQ(TextAt(row, "Guild_Ranking_Txt"), "9999" + T("COMMON_ABOVE"));
        EXPECT_EQ(TextAt(row, "Guild_Member_Count_Txt"), c.count);
        EXPECT_EQ(TextAt(row, "Guild_Join_Style_Spr/Label"), c.join);
    }
}

// Every key the search row writes has its text row in the sample data.
TEST_F(GuildRowCard, TheSearchRowsKeysHaveTextRows) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // If the file could not be opened the text is empty and parse throws, so the test fails
    // instead of going on with no keys.
    const nlohmann::json sample = nlohmann::json::parse(text.str());
    std::set<std::string> keys;
    for (const auto& row : sample["r_translation"])
        keys.insert(row["keyword"].get<std::string>());
    for (const char* key :
         {"COMMON_ABOVE", "PERSON_COUNT", "PERSON", "GUILD_FREE_JOIN", "GUILD_APPLICATION_JOIN"})
        EXPECT_TRUE(keys.count(key)) << key;
}

// The messenger rows' guild name takes the font of the text language, whatever the template set.
TEST_F(GuildRowCard, MessengerRowsNameTheGuildInTheFontOfTheLanguage) {
    PrefabManager* prefabs = PrefabManager::Ins();
    prefabs->LoadFonts();
    // Must hold before the table below is built, because the table reads the path of both fonts.
    ASSERT_TRUE(prefabs->Font_GodoM && prefabs->TT_MaruFoPro_RegularFont);
    // The current language is static and outlives the rows, so its value is kept here and put back
    // after the loop.
    const TranslationLanguage before = TextTranslator::CurrentLanguage;
    const struct {
        TranslationLanguage language;
        std::string font;
    } cases[] = {{TranslationLanguage::KR, prefabs->Font_GodoM->path},
                 {TranslationLanguage::JP, prefabs->TT_MaruFoPro_RegularFont->path}};
    for (const auto& c : cases) {
        // Each row is filled right after the language is set: a text lookup makes KR current again.
        GameObject* received = Row("PF_Guild_Invitation_Status");
        // Both rows are built before the language is set, so that no template work comes between
        // choosing the language and filling a row.
        GameObject* refused = Row("PF_Guild_Request_Result");
        ASSERT_TRUE(received && refused);
        p_guild_invitation invitation;
        invitation.invitation_guild_name = "Moonlit";
        TextTranslator::CurrentLanguage = c.language;
        received->GetComponent<pf_Guild_Invitation_Status_Ctr>()->Init_PF_Guild_Invitation_Status(
            invitation, std::nullopt);
        p_guild_request_refuse refusal;
        refusal.request_refuse_guild_name = "Dawn";
        // Set a second time because filling the first row may have looked up a text. In the JP
        // case the refused row would then be filled under KR and show the wrong font.
        TextTranslator::CurrentLanguage = c.language;
        refused->GetComponent<pf_Guild_Request_Result_Ctr>()->Init_PF_Guild_Request_Result(refusal,
                                                                                           std::nullopt);
        // The two row kinds have different controllers but keep the name label at the same path,
        // so one check serves both.
        for (GameObject* row : {received, refused}) {
            auto* label = engine::kit::Widget<engine::UILabel>(row, "Guild_Name_Spr/Label");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->fontName(), c.font) << row->name();
        }
        // The two guild names differ, so a row that showed the other record's name would be
        // noticed.
        EXPECT_EQ(TextAt(received, "Guild_Name_Spr/Label"), "Moonlit");
        EXPECT_EQ(TextAt(refused, "Guild_Name_Spr/Label"), "Dawn");
    }
    TextTranslator::CurrentLanguage = before;
}

}  // namespace
