// The skill explanation and content-open helpers of Common.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "boot/Common.h"
#include "data/UserDataManager.h"
#include "data/master/MissionRecords.h"
#include "data/master/SkillRecords.h"
#include "data/tests/MasterDataTestSupport.h"

namespace {

std::string ReadRepoFile(const std::string& relative) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class CommonContentTest : public datatest::FreshHolder {
  protected:
    static r_skill Skill(std::string explanation, int levels) {
        r_skill skill;
        skill.explanation = std::move(explanation);
        for (int i = 1; i <= levels; ++i) {
            auto level = std::make_shared<r_skill_level>();
            level->skill_level = i;
            level->value1 = 10 * i;
            level->value2 = 20 * i;
            level->value3 = 30 * i;
            level->value4 = 40 * i;
            level->cool_time = i;
            level->buff1_rate = 1234.6f * static_cast<float>(i);
            level->buff1_turn = 2 * i;
            level->buff2_rate = 12.5f;
            level->buff2_turn = 3;
            skill.levels.push_back(level);
        }
        return skill;
    }
    void SetSecondsText(const std::string& text) {
        holder().RefTranslationDic["CARDINVEN_SKILL_SECONE"].kr = text;
    }
};

TEST_F(CommonContentTest, SkillExplanationFillsAndColoursTheLevelsValues) {
    SetSecondsText("초");
    struct Case {
        const char* explanation;
        int currentLevel;
        int level;  // 0: the one-argument form
        const char* expected;
    };
    const Case cases[] = {
        {"#value1% word", 0, 0, "[ff4200][ff4200]10[-]%[-] word"},
        {"#value1% word", 1, 0, "[ff4200][ff4200]10[-]%[-] word"},
        {"#value1% word", 2, 0, "[ff4200][ff4200]20[-]%[-] word"},
        {"#value1 #value2 #value3 #value4", 0, 0, "[ff4200]10[-] [ff4200]20[-] [ff4200]30[-] [ff4200]40[-]"},
        {"#buff1_rate #buff1_turn #buff2_rate #buff2_turn", 0, 0,
         "[ff4200]1,235[-] [ff4200]2[-] [ff4200]12[-] [ff4200]3[-]"},
        // "#ct" is filled only by the form with a level.
        {"#ct초 동안", 0, 0, "[ff4200]#ct초[-] 동안"},
        {"#ct초 동안", 0, 2, "[ff4200][ff4200]2[-]초[-] 동안"},
        {"#value1 #value1%", 0, 3, "[ff4200]30[-] [ff4200][ff4200]30[-]%[-]"},
        // A word listed twice is wrapped on each turn.
        {"5% 5%", 0, 1, "[ff4200][ff4200]5%[-][-] [ff4200][ff4200]5%[-][-]"},
        // A level past the rows leaves the text alone.
        {"#value1%", 0, 9, "#value1%"},
        {"#value1%", 7, 0, "#value1%"},
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        r_skill skill = Skill(c.explanation, 3);
        skill.current_level = c.currentLevel;
        const std::string text =
            c.level ? Common::GetSkillExplanation(skill, c.level) : Common::GetSkillExplanation(skill);
        EXPECT_EQ(text, c.expected) << c.explanation << " / " << c.currentLevel << " / " << c.level;
    }
}

TEST_F(CommonContentTest, ContentNamesAndOpenFlags) {
    holder().RefTranslationDic["CARDINVEN_ENHANCE"].kr = "강화";
    UserDataManager* player = UserDataManager::Ins();
    ASSERT_NE(player, nullptr);
    r_content_open row;

    // Before any open flags arrived nothing is open.
    row.content = "character_inhence";
    EXPECT_FALSE(Common::CheckContentOpen(row));

    rows::Json reply = rows::Json::parse(ReadRepoFile("devserver/fixtures/api/Common/GetContentOpenEX.json"));
    reply["p_content_open"][0]["player_uid"] = "1042";
    ServerCall call = player->GetContentOpenCall({});
    call.copy(reply);
    ASSERT_TRUE(player->ContentOpen().has_value());

    struct Case {
        const char* content;
        const char* name;
        bool open;
    };
    const Case cases[] = {
        {"character_inhence", "강화", true},  // the fixture's flags: 1
        {"equipment", "TUTORIAL_EQUIP_AND_ENHANCE", true},
        {"supply", "SUPPLY_NAME", false},                // flag 0
        {"star_reward", "TUTORIAL_STAR_REWARD", false},  // flag 1, but never open
        {"gacha", "", false},                            // flag 1, no name and no check
        {"guild_explore", "TUTORIAL_GUILD_EXPLOR", false},
        {"dungeon_new", "TUTORIAL_DUNGEON_NEW", false},
        {"hard", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        row.content = c.content;
        EXPECT_EQ(Common::GetContentOpenNameFromFieldName(row), c.name) << c.content;
        EXPECT_EQ(Common::CheckContentOpen(row), c.open) << c.content;
    }
}

// The sample's skills name their numbers in their explanations, so a skill's page shows them: every
// placeholder of every level is filled, and the skills of the families and the equipment effects (each
// an explanation of its kind) show one coloured percent or turn at least.
TEST_F(CommonContentTest, TheSampleSkillsExplanationsFillAndColourTheirNumbers) {
    ASSERT_TRUE(datatest::Load(datatest::SampleText()));
    int shared = 0;
    for (const r_skill& skill : holder().data_r_skill) {
        const std::string key(skill.explanation_tk);
        for (int level = 1; level <= static_cast<int>(skill.levels.size()); ++level) {
            const std::string shown = Common::GetSkillExplanation(skill, level);
            EXPECT_EQ(shown.find('#'), std::string::npos)
                << skill.skill_id << " level " << level << ": " << shown;
            if (key.rfind("SKILL_EXPLAIN_FAMILY", 0) == 0 || key.rfind("SKILL_EXPLAIN_EQ_", 0) == 0) {
                ++shared;
                EXPECT_NE(shown.find("[ff4200]"), std::string::npos)
                    << skill.skill_id << " level " << level << ": " << shown;
            }
        }
    }
    EXPECT_GT(shared, 0);
}

}  // namespace
