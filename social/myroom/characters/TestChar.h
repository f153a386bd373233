// One room character: an owned unit drawn as a small figure on a floor cell. It idles and walks by
// itself, reacts to a tap with a touch voice and its bubble, can be carried to another cell, uses the
// product it is dropped on when a seat is free, and carries the affinity gauge shown while a gift is
// given (the tap then chooses the gift's receiver).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/master/UnitRecords.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/platform/Random.h"
#include "social/myroom/characters/AffinityLevel.h"
#include "social/myroom/scene/RoomCharacter.h"

namespace engine {
class BoxCollider;
class GameObject;
class UILabel;
class UIProgressBar;
}  // namespace engine
class SpineUnitCtr;
class StructureSelector;
class GiftCtr;
struct p_unit;

class TestChar : public RoomCharacter {
  public:
    enum CharState : int { IDLE = 0, MOVE = 1, USER = 2, CLICK = 3, STRUCTURE = 4 };
    static constexpr int kCarriedOrder = 401;
    static constexpr float kStepSeconds = 2.0f;

    engine::GameObject* spineRoot = nullptr;  // "PF_SpineUnit"
    SpineUnitCtr* spineCtr = nullptr;
    float walkTimer = 0.0f;
    int unitUid = 0;
    int unitId = 0;
    engine::Ref<StructureSelector> usingProduct;
    int column = 0;
    int row = 0;
    int sortingOrder = 0;  // the figure's draw order: larger is in front
    engine::GameObject* clickableObj = nullptr;
    int personality = 0;
    // The cell of the last pick-up; -1 before the first one.
    int savedColumn = -1;
    int savedRow = -1;
    std::optional<r_unit> unitRow;
    std::vector<std::shared_ptr<r_voice>> voiceList;
    engine::GameObject* voice_txt_obj = nullptr;
    engine::UILabel* voice_txt = nullptr;
    engine::Ref<engine::GameObject> voiceObject;
    float touchDuration = 0.0f;
    CharState state = IDLE;
    int productSlot = -1;
    // The clip last asked of the figure (what plays when the figure has its skeleton).
    std::string animationName;

    // The affinity gauge under "Affinity".
    engine::GameObject* affinityRoot = nullptr;
    engine::UILabel* levelLabel = nullptr;
    engine::UILabel* gaugeLabel = nullptr;
    engine::UIProgressBar* gaugeBar = nullptr;
    engine::GameObject* gaugeMax = nullptr;
    engine::GameObject* affinityIcon = nullptr;
    engine::GameObject* presentEffect = nullptr;
    engine::GameObject* levelEffect = nullptr;
    AffinityLevel levelRows;  // currentLevelRow and nextLevelRow
    engine::Ref<GiftCtr> giftCtr;

    void SetData(int uid, int id);
    int GetUid() const { return unitUid; }
    p_unit* OwnedUnit() const;

    void GetPos() override;
    void ClickUnit() override;
    void UserMove() override;
    void UserMoveFin() override;
    void StopStructureAnimation(int product_uid);
    void UseProductAtCell(int tries);

    void PlayRandomVoice(int index);
    void StartVoiceTxt() { PlayRandomVoice(-1); }
    void StopVoiceTxt();
    void PleasureAnim();
    void SetDir(bool right);
    void SetIdle() { state = IDLE; }
    void OnTouchMark(bool on);
    bool GetTouchState() const;
    void CharacterColliderOnOFF(bool on);
    engine::BoxCollider* Collider() const;

    // The gauge from the owned unit's score.
    void SetAffinity();
    // Shows the gauge running to `fill` (1 or more: the level rose), then calls `on_done`.
    void PresentEffect(float fill, std::function<void()> on_done);
    void SetAffinityForPresent();
    float GaugeValue() const;

    // Restarts the behaviour loop (the room's resume after a freeze).
    void RestartBehaviour();
    void PlayAnimation(const std::string& name, bool loop, const std::string& then = {});

    void Awake() override;
    void OnEnable() override;

    // The idle, walk and use loop runs (a mute stops it where it is).
    bool Behaving() const { return behaviour_.IsRunning(); }

    // Where the room's characters first stand and which way they walk: a stream of their own that a
    // run seeds (SeedDraws), so a scripted run finds them where it found them before; unseeded, it
    // starts from the engine's shared stream.
    static engine::RandomSource& Draws();
    static void SeedDraws(std::uint32_t seed);

  private:
    void MakeChildren();
    void SetSortingOrder(int order);
    void SetGauge(float value);
    engine::Routine CoBehaviour();
    engine::Routine CoWalkStep(float duration);
    engine::Routine CoVoiceBubble();
    engine::Routine CoRub();
    engine::Routine CoPresentEffect(float fill, std::function<void()> on_done);
    engine::Routine CoGauge(float from, float to, float seconds);
    engine::Coroutine behaviour_;
    engine::Coroutine bubble_;
    engine::Coroutine gauge_;
};
