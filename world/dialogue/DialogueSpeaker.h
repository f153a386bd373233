// What one speaker slot reads of a dialogue line: its block of seven keys, decoded, and the tables
// that turn an expression, an emotion and a speaker state into animation names, a colour and a
// drawing order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct r_dialogue;

namespace dialogue {

// The dialogue whose figures and message box are all drawn in front of the scene (sorting 375).
inline constexpr int kFrontDialogueId = 41910109;

// The character effects of a slot.
enum class CharacterEffect : int {
    APPEAR = 461001,
    DISAPPEAR = 461002,
    JUMP = 461003,
    SHAKE = 461004,
    HEAL = 461005,
    DETECTION = 461006,
    HIT_1 = 461007,
    HIT_2 = 461008,
    BLOCK_HIT = 461009,
};

// Slot `slot` (0, 1, 2) of a line: "character<slot + 1>_..." decoded.
struct SpeakerBlock {
    int figureId = 0;    // the id's quotient by 100; 0 = the slot is empty on this line
    int expression = 0;  // the id's remainder by 100
    int state = 0;       // 0 listening (dimmed), 1 speaking, other: bright without talk
    int reverse = 0;     // 1 = mirrored
    int emotion = 0;     // the emotion id's remainder by 100; 0 = none
    int emotionReverse = 0;
    int effectId = 0;
    int effectSound = 0;
};
SpeakerBlock DecodeSpeaker(const r_dialogue& row, int slot);

// The talk and idle animations of an expression ("Talk" and "Talk_Idle" for any expression outside 2..15).
struct ExpressionClips {
    std::string talk;
    std::string idle;
    bool isDefault = false;  // the idle clip is set only when the skeleton has it
};
ExpressionClips ExpressionAnimations(int expression);

// The emotion mark's animation and, for a two-part mark, the looping second part; none for 0 and 18..99.
struct EmotionClips {
    std::string first;
    std::string second;  // empty for a single mark
};
std::optional<EmotionClips> EmotionAnimations(int emotion);

// White for any state but 0, grey for 0.
engine::Color SpeakerColor(int state);
// 375 in the front dialogue; otherwise 5 listening, 7 speaking, 6 any other state.
int SpeakerSortingOrder(int dialogueId, int state);

}  // namespace dialogue
