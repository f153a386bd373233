/*
 * Turns the speaker columns of an r_dialogue row into display data by pure table lookups and
 * arithmetic, with no state kept between calls. DecodeSpeaker splits the packed ids of one slot,
 * and its expression and emotion numbers are in the form that ExpressionAnimations and
 * EmotionAnimations take. The slot's state value separately selects tint and sorting order.
 */
#include "world/dialogue/DialogueSpeaker.h"

#include <array>

#include "data/master/WorldRecords.h"

namespace dialogue {

SpeakerBlock DecodeSpeaker(const r_dialogue& row, int slot) {
    struct Keys {
        int id, state, reverse, emotion, emotionReverse, effect, sound;
    };
    // Filled by position and all int, so a column out of step with Keys still compiles and lands
    // in the wrong field.
    const std::array<Keys, 3> blocks = {{
        {row.character1_id, row.character1_state, row.character1_reverse, row.character1_emotion_id,
         row.character1_emotion_reverse, row.character1_effect_id, row.character1_effect_sound},
        {row.character2_id, row.character2_state, row.character2_reverse, row.character2_emotion_id,
         row.character2_emotion_reverse, row.character2_effect_id, row.character2_effect_sound},
        {row.character3_id, row.character3_state, row.character3_reverse, row.character3_emotion_id,
         row.character3_emotion_reverse, row.character3_effect_id, row.character3_effect_sound},
    }};
    // Checked before the cast, since a negative slot would become a huge index; such a slot gives
    // a value-initialized block.
    if (slot < 0 || slot > 2)
        return {};
    const Keys& k = blocks[static_cast<size_t>(slot)];
    SpeakerBlock b;
    // The last two digits are the expression, the rest the figure: 120305 gives figure 1203 and
    // expression 5.
    b.figureId = k.id / 100;
    b.expression = k.id % 100;
    b.state = k.state;
    b.reverse = k.reverse;
    b.emotion = k.emotion % 100;
    b.emotionReverse = k.emotionReverse;
    b.effectId = k.effect;
    b.effectSound = k.sound;
    return b;
}

ExpressionClips ExpressionAnimations(int expression) {
    static const std::array<const char*, 14> names = {"Happy",   "Smile",   "Surprise", "Angry", "Shy",
                                                      "Nervous", "Panic",   "Shock",    "Sad",   "Surprising",
                                                      "Agony",   "Serious", "Scare",    "Cry"};
    // Names start at expression 2, so 5 reads names[3] and gives "Angry" and "Angry_Idle"; 0, 1
    // and anything above 15 fall back to "Talk".
    if (expression >= 2 && expression <= 15) {
        std::string talk = names[static_cast<size_t>(expression - 2)];
        return {talk, talk + "_Idle", false};
    }
    return {"Talk", "Talk_Idle", true};
}

std::optional<EmotionClips> EmotionAnimations(int emotion) {
    static const std::array<EmotionClips, 17> marks = {{
        {"Exclamation", ""},
        {"question", ""},
        {"Astonishment", ""},
        {"Note", "Note_2"},
        {"sweat", ""},
        {"surprised", ""},
        {"Conversation", "Conversation_2"},
        {"Embarrassment", "Embarrassment_2"},
        {"heart", ""},
        {"petulance", ""},
        {"sparkle", ""},
        {"bulb", ""},
        {"discovery", ""},
        {"complication", "complication_2"},
        {"sigh", ""},
        {"Drowsy", "Drowsy_2"},
        {"zzz", "zzz_2"},
    }};
    // Marks count from 1, so 4 gives "Note" with "Note_2"; 0 yields nullopt.
    if (emotion < 1 || emotion > 17)
        return std::nullopt;
    return marks[static_cast<size_t>(emotion - 1)];
}

engine::Color SpeakerColor(int state) {
    return state == 0 ? engine::Color{0.3f, 0.3f, 0.3f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

int SpeakerSortingOrder(int dialogueId, int state) {
    // Tested first, so this dialogue ignores the state; otherwise state 1 sorts highest and 0
    // lowest.
    if (dialogueId == kFrontDialogueId)
        return 375;
    if (state == 0)
        return 5;
    return state == 1 ? 7 : 6;
}

}  // namespace dialogue
