// SkillStagingWatch: what the skill plays stage, told to one watcher as it happens (the battle runner's
// staging log), on the battle's clock. Only shown: it reads the plays and their objects and changes
// nothing, so a battle watched plays as one unwatched.
//
// Two feeds, both in the shared forms, so every family's plays come through without code of their own:
// - the shared steps tell their calls as they make them: the camera's zooms, moves, shakes and bounces,
//   the sounds, the special background on and off, the cut-in's hold, the other units hidden and shown,
//   the end of the ready phase, the caster's attack flash (SkillSceneAccess, SkillPlayBG, the camera side
//   in battle/presentation);
// - what a play does to its own objects and to its caster is read once a frame (Sample), for every use
//   from its start (SkillPlayBG::Init, InvokeAction, or a form of its own's Init) to a while after its
//   end: each clip the caster
//   starts on a track with its speed (the back and loop clips queued behind it too), the caster's moves
//   and fades, the battle's time scale, and each part of the play's objects (the play object, its pool,
//   its hit-effect root) shown or hidden, with its place in the battle's space and its scale, and while
//   it stays shown, its scale changed and its particles started over or stopped.
//
// Lines are (kind, detail): "use", "ready" (the end of its ready phase), "end", "clip", "caster",
// "time-scale", "shown", "hidden", "scaled", "particles", "gone", "camera", "sound", "background", "cut-in",
// "others", "flash", "arrive" (the units a call for reinforcements brings in). Places are the scene's space
// (the units' local positions), to one decimal; times are the watcher's to stamp.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class BattleUnitCtr;
class SkillPlayBG;
namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace skillscene {
struct CameraCall;
}

namespace skillstaging {

using Watcher = std::function<void(std::string_view kind, std::string_view detail)>;

// One watcher at a time; an empty one stops the watching and forgets the plays followed.
void Watch(Watcher watcher);
bool Watching();

// A shared step's call, told as it is made (nothing when none watches).
void Tell(std::string_view kind, std::string_view detail);

// A camera call of a play, told as the camera side makes it.
void TellCamera(const skillscene::CameraCall& call);

// A use of the play begins: its caster, its play object and its parts are followed from here on. Once a
// use; a second call for a use under way changes nothing.
void UseBegins(SkillPlayBG* play);
// The same for a play of a form of its own outside SkillPlayBG, named `name`: its use ends as it goes.
void UseBegins(engine::Component* play, std::string_view name, BattleUnitCtr* caster,
               const std::vector<BattleUnitCtr*>& targets, bool mainSkill);

// A part the play made outside its own objects (a copy made straight under a unit): followed with its
// play's parts from here on, by its play's name and its own.
void PartMade(const engine::Component* play, engine::GameObject* part);

// Once a frame, after the frame's step: what the followed plays changed since the last one.
void Sample();

// Whether a use of that caster's that has ended is still followed (a part it showed is still shown), so a
// watcher that stops with the use can play on until its last moments are told.
bool FollowsEndedUseOf(const BattleUnitCtr* caster);

// How the lines write what they name.
std::string Number(float v);
std::string Place(engine::Vector3 world);
std::string UnitName(const BattleUnitCtr* unit);
// An object by its path under the play followed that holds it, else by its own name and its parent's.
std::string ObjectName(const engine::GameObject* object);

}  // namespace skillstaging
