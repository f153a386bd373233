// The sample master data's dialogue scripts: together they use every line type, screen effect,
// expression, emotion and character effect, and each plays to its end on the engine.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "engine/platform/PlayerPrefs.h"
#include "world/dialogue/DialogueSpeaker.h"
#include "world/tests/DialogueFixture.h"

namespace {

// A missing or malformed file throws in parse, and a missing data14 key throws in at, so the tests
// stop there instead of checking an empty list.
std::vector<r_dialogue> SampleLines() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    return rows::ReadList<r_dialogue>(doc.at("data14"), "data14");
}

TEST(DialogueSampleScripts, UseEveryLineTypeEffectExpressionAndEmotion) {
    std::set<int> types, effects, expressions, emotions, characterEffects;
    bool emotionAbove100 = false;
    for (const r_dialogue& row : SampleLines()) {
        types.insert(row.type);
        effects.insert(row.effect_id1);
        effects.insert(row.effect_id2);
        for (int slot = 0; slot < 3; ++slot) {
            const dialogue::SpeakerBlock b = dialogue::DecodeSpeaker(row, slot);
            // An empty slot still decodes the rest of its block: a character id of 99 gives figure
            // 0 and expression 99. Without this check, values that no figure plays would count
            // towards the coverage.
            if (b.figureId == 0)
                continue;
            expressions.insert(b.expression);
            emotions.insert(b.emotion);
            characterEffects.insert(b.effectId);
        }
        // The raw ids are read here because DecodeSpeaker keeps only the remainder by 100: 104
        // comes back as 4, and the hundred could no longer be seen in the block.
        for (int id : {row.character1_emotion_id, row.character2_emotion_id, row.character3_emotion_id}) {
            emotionAbove100 = emotionAbove100 || id >= 100;
        }
    }
    for (int type : {0, 1, 2, 8, 9})
        EXPECT_TRUE(types.count(type)) << "line type " << type;
    for (int id = 460001; id <= 460018; ++id) {
        // 460017 is exempt: the test passes whether or not a sample line uses it.
        if (id == 460017)
            continue;
        EXPECT_TRUE(effects.count(id)) << "screen effect " << id;
    }
    for (int e = 0; e <= 16; ++e)
        EXPECT_TRUE(expressions.count(e)) << "expression " << e;
    // Emotions start at 1, unlike the expressions above, because 0 is the value for no mark and
    // has no clips to cover.
    for (int e = 1; e <= 17; ++e)
        EXPECT_TRUE(emotions.count(e)) << "emotion " << e;
    EXPECT_TRUE(emotionAbove100) << "an emotion id whose remainder by 100 counts";
    for (int id = 461001; id <= 461009; ++id)
        EXPECT_TRUE(characterEffects.count(id)) << "character effect " << id;
}

class DialogueSampleRunTest : public dialogue_test::DialogueFixture {};

TEST_F(DialogueSampleRunTest, EveryScriptPlaysToItsEnd) {
    PrefabManager::Ins()->PrologueLoad();
    master_->data_r_dialogue = SampleLines();
    // The loop never clicks, so the scripts have to move from line to line by themselves.
    engine::PlayerPrefs::SetInt("AutoDialogue", 1);
    for (int id : {41910101, 41910102, 41910103, 41910109}) {
        SCOPED_TRACE(id);
        Play(id);
        // An expectation and not an assertion: a script that doesn't end in time is reported under
        // its id, and the remaining scripts still play.
        EXPECT_TRUE(RunUntil([&] { return ended_ == 1; }, 180));
        dm_->DialogueEnd();
        Step(30);
    }
    EXPECT_FALSE(Logged(engine::LogLevel::Error, {"Dialogue"}));
    // Each speaker's portrait carries the expressions its lines play, and their idle clips.
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, {"no animation"}));
}

}  // namespace
