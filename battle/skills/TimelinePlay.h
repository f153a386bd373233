// TimelinePlay: a one-shot play whose steps are its own, the shared base of the timeline plays of more
// than one skill family.
#pragma once

#include <string_view>
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillTimeline.h"

// A one-shot play whose steps are its own: Start runs Timeline once Init has run; a play handed no
// targets ends at once. Every end goes through the framework's end step. Timeline lays out the play's
// set-up, then runs its moments on a chained SkillTimeline.
class TimelinePlay : public TableSkillPlay {
  public:
    void Start() override;

  protected:
    virtual engine::Routine Timeline() = 0;
    // The ready phase, then the caster's test: a fallen caster ends the timeline.
    void ReadyMoments(SkillTimeline& timeline);
    // Takes the caster's buffed stats and the attack of this moment afresh.
    void Recompute() { ComputeAttack(0, 0); }
    // Sets `clip` on the caster (when it has it) and queues `loop` after it; the entry, or none.
    engine::TrackEntryPtr Clip(std::string_view clip, std::string_view loop);
    // Subscribes the events of the entry to OnAttackEvent.
    void Listen(const engine::TrackEntryPtr& entry);
    // The play object's child at that index, shown (none when it has no such child).
    engine::GameObject* ShowChild(int index);
    // `n` inactive copies of `effect` (the effect itself first) under the play object, at that scale;
    // none without an effect.
    std::vector<engine::Ref<engine::GameObject>> Copies(engine::GameObject* effect, size_t n, float scale);
    // The effect moved to the unit's place, then by `offset` in the play's space, and shown.
    static void ShowOn(engine::GameObject* effect, BattleUnitCtr* unit, engine::Vector3 offset = {});
    // The caster trembles: its local y up by 15 and back, 0.05 s each way, `ways` ways in all.
    void Tremble(int ways);
    // The effect follows the caster's bone for `seconds` of real time, at the caster's skeleton's place
    // moved by `offset`; hidden at the end when `hideAtEnd`.
    void Track(engine::GameObject* effect, std::string_view bone, float seconds, engine::Vector3 offset,
               bool hideAtEnd);
    // Stops the first particle system of the effect (its own, or the first below it).
    static void StopParticles(engine::GameObject* effect);
    // A whole offset in [from, to), drawn from the enemies' presentation stream.
    static int Offset(int from, int to);

  private:
    engine::Routine Run();
};
