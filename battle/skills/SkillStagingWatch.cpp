#include "battle/skills/SkillStagingWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"

namespace skillstaging {
namespace {

namespace su = skillunit;
using engine::Vector3;

// A use's parts are followed at least this long after its end (the park puts its things away meanwhile),
// and on while a part it showed is still shown (a part kept past the end step, handed to a unit or put
// away by a routine of its own), up to kLongestAfterEnd for a part that stays shown for good.
constexpr double kAfterEnd = 3.0;
constexpr double kLongestAfterEnd = 10.0;
// Less than this is no move (a frame's rounding).
constexpr float kStill = 0.05f;

// A thing that moves or fades, told as it sets off and once it has settled.
struct Motion {
    bool moving = false;
    double since = 0;
};

struct Part {
    engine::Ref<engine::GameObject> object;
    std::string path;
    const engine::GameObject* parent = nullptr;
    bool shown = false;
    Vector3 place{};
    Vector3 local{};  // a part moved with its parent keeps it
    Motion motion;
    Vector3 scale{};
    Motion scaling;
    // Its particles' clock as last read while shown (a restart sets it back, a stop to 0).
    double particleTime = 0;
    // Told shown and not hidden since: the watch waits for it to go.
    bool toldShown = false;
};

struct Clip {
    const engine::TrackEntry* entry = nullptr;
    std::string name;
    float speed = 1;
    double trackTime = 0;
};

struct Followed {
    engine::Ref<engine::Component> play;
    std::string name;  // its class
    KeptUnit caster;
    std::string casterName;
    bool inUse = false;
    bool gone = false;  // its play went; the parts it handed to units are followed on
    double endedAt = 0;
    std::vector<Part> parts;
    std::unordered_map<const engine::GameObject*, size_t> index;
    // Parts it made outside its own objects (PartMade).
    std::vector<engine::Ref<engine::GameObject>> made;
    std::array<Clip, 4> clips;
    float skeletonSpeed = 1;
    Vector3 casterPlace{};
    Motion casterMotion;
    float alpha = 1;
    Motion fade;
    float fadeFrom = 1;
    int fadeWay = 0;    // the fade under way: +1 in, -1 out
    double fadeAt = 0;  // when the alpha was last read
};

struct WatchState {
    Watcher watcher;
    std::vector<std::unique_ptr<Followed>> followed;
    float timeScale = 1;
};

WatchState& State() {
    static WatchState watch;
    return watch;
}

void Line(std::string_view kind, const std::string& detail) {
    if (State().watcher)
        State().watcher(kind, detail);
}

Vector3 InScene(Vector3 world) {
    engine::Transform* scene = skillscene::SceneTransform();
    return scene ? scene->InverseTransformPoint(world) : world;
}

std::string PlayName(const SkillPlayBG& play) {
    if (const auto* table = dynamic_cast<const TableSkillPlay*>(&play))
        if (const SkillPlayRow* row = table->Row())
            return "SP_" + std::to_string(row->id);
    // The name it was made by: one class serves many plays (the beat plays of 261).
    if (!play.className().empty())
        return play.className();
    if (const std::string* name = engine::ComponentRegistry::Global().NameOf(play))
        return *name;
    return "play";
}

std::string Scale(const engine::Transform* t) {
    const Vector3 s = t->localScale();
    if (std::fabs(s.x - s.y) < 1e-4f)
        return Number(s.x);
    return Number(s.x) + "," + Number(s.y);
}

// Its name, numbered among the siblings of the same name when it has any ("Hit(Clone)#2").
std::string NameAmongSiblings(const engine::Transform* t) {
    const std::string& name = t->name();
    const engine::Transform* parent = t->parent();
    if (!parent)
        return name;
    int same = 0, at = 0;
    for (const engine::Transform* sibling : parent->children()) {
        if (sibling->name() != name)
            continue;
        if (sibling == t)
            at = same;
        ++same;
    }
    return same > 1 ? name + "#" + std::to_string(at) : name;
}

Followed* FollowedOf(const engine::Component* play) {
    for (auto& f : State().followed)
        if (f->play.get() == play)
            return f.get();
    return nullptr;
}

// The roots whose parts a play shows: its object (not the caster's own, which a normal attack lives on),
// its hit-effect root, its pool and its ready effect.
template <class F>
void ForRoots(engine::Component& component, const Followed& f, F&& visit) {
    engine::GameObject* own = component.gameObject();
    BattleUnitView caster = f.caster.get();
    if (own && (!caster || own != View(caster)->gameObject())) {
        visit(own, f.name);
    } else if (own && f.name.rfind("SP_", 0) == 0) {
        // A play on its caster's own object (a normal attack): the copies of its own template under it.
        const std::string made = "PF_BS_Skill_" + f.name.substr(3);
        for (engine::Transform* child : own->transform()->children())
            if (child->name().rfind(made, 0) == 0)
                visit(child->gameObject(), f.name + "/" + child->name());
    }
    for (const auto& part : f.made)
        if (part)
            visit(part.get(), f.name + "/" + part->name());
    auto* play = dynamic_cast<SkillPlayBG*>(&component);
    if (!play)
        return;
    if (engine::GameObject* root = play->hitEffectRoot.gameObject())
        visit(root, f.name + ":" + root->name());
    for (const auto& fx : play->effectPool)
        if (fx)
            visit(fx.get(), f.name + ":pool");
    if (play->npcReadyEffect)
        visit(play->npcReadyEffect.get(), f.name + ":ready");
}

// Every object under `root` (itself first), by depth; each part met the first time is added, shown as it
// is when `quiet`, else as hidden (so a part made during a use and shown is told).
void Gather(Followed& f, engine::GameObject* root, const std::string& rootPath, bool quiet) {
    std::vector<std::pair<engine::Transform*, std::string>> stack{{root->transform(), rootPath}};
    while (!stack.empty()) {
        auto [t, path] = std::move(stack.back());
        stack.pop_back();
        engine::GameObject* g = t->gameObject();
        if (!f.index.count(g)) {
            Part p;
            p.object = g;
            p.path = path;
            p.parent = t->parent() ? t->parent()->gameObject() : nullptr;
            p.shown = quiet && g->activeInHierarchy();
            p.place = InScene(t->position());
            p.local = t->localPosition();
            p.scale = t->localScale();
            f.index.emplace(g, f.parts.size());
            f.parts.push_back(std::move(p));
        }
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.emplace_back(*it, path + "/" + NameAmongSiblings(*it));
    }
}

void GatherAll(Followed& f, bool quiet) {
    engine::Component* play = f.play.get();
    if (!play)
        return;
    ForRoots(*play, f, [&](engine::GameObject* root, const std::string& path) {
        if (!f.index.count(root))
            Gather(f, root, path, quiet);
        else
            Gather(f, root, f.parts[f.index[root]].path, quiet);
    });
}

engine::SkeletonAnimation* CasterSkeleton(const Followed& f) {
    BattleUnitView caster = f.caster.get();
    return caster ? su::SkeletonOf(caster) : nullptr;
}

void TakeClips(Followed& f, bool quiet) {
    engine::SkeletonAnimation* sk = CasterSkeleton(f);
    if (!sk || !sk->valid())
        return;
    if (sk->timeScale != f.skeletonSpeed) {
        f.skeletonSpeed = sk->timeScale;
        if (!quiet)
            Line("clip", f.casterName + " skeleton speed " + Number(f.skeletonSpeed));
    }
    engine::AnimationState* state = sk->state();
    if (!state)
        return;
    for (int i = 0; i < static_cast<int>(f.clips.size()); ++i) {
        Clip& was = f.clips[static_cast<size_t>(i)];
        const engine::TrackEntry* now = i < state->TrackCount() ? state->GetCurrent(i) : nullptr;
        if (!now) {
            was = {};
            continue;
        }
        const bool started = now != was.entry || now->Name() != was.name || now->TrackTime() < was.trackTime;
        const bool sped = !started && now->TimeScale() != was.speed;
        was.entry = now;
        was.name = now->Name();
        was.speed = now->TimeScale();
        was.trackTime = now->TrackTime();
        if (quiet)
            continue;
        if (started)
            Line("clip", f.casterName + " " + was.name + (i ? " track " + std::to_string(i) : "") +
                             " speed " + Number(was.speed) + (now->Loop() ? " loop" : ""));
        else if (sped)
            Line("clip", f.casterName + " " + was.name + " speed " + Number(was.speed));
    }
}

void TakeCaster(Followed& f, bool quiet) {
    BattleUnitView caster = f.caster.get();
    if (!caster)
        return;
    const double now = engine::Time::timeAsDouble();
    const Vector3 at = InScene(View(caster)->transform()->position());
    const bool moved = (at - f.casterPlace).magnitude() > kStill;
    if (!quiet) {
        if (moved && !f.casterMotion.moving) {
            f.casterMotion = {true, now};
            Line("caster", f.casterName + " moves from " + Place(f.casterPlace));
        } else if (!moved && f.casterMotion.moving) {
            f.casterMotion.moving = false;
            Line("caster", f.casterName + " at " + Place(at) + " after " +
                               Number(static_cast<float>(now - f.casterMotion.since)));
        }
    }
    f.casterPlace = at;
    engine::SkeletonAnimation* sk = CasterSkeleton(f);
    const float alpha = sk && sk->valid() ? sk->alpha() : 1.0f;
    const float change = alpha - f.alpha;
    const int way = change > 1e-4f ? 1 : change < -1e-4f ? -1 : 0;
    if (!quiet) {
        // Each leg of a fade, out or in, once it turns or stops.
        const auto tell = [&](float to) {
            Line("caster", f.casterName + " alpha " + Number(f.fadeFrom) + " to " + Number(to) + " over " +
                               Number(static_cast<float>(f.fadeAt - f.fade.since)));
        };
        if (f.fade.moving && way != f.fadeWay) {
            tell(f.alpha);
            f.fade.moving = false;
        }
        if (way != 0 && !f.fade.moving) {
            f.fade = {true, f.fadeAt};
            f.fadeFrom = f.alpha;
            f.fadeWay = way;
        }
    }
    f.alpha = alpha;
    f.fadeAt = now;
}

// The parts shown or hidden since the last look: only the topmost of those that changed together.
void TakeParts(Followed& f) {
    const double now = engine::Time::timeAsDouble();
    std::unordered_set<const engine::GameObject*> changed;
    struct Told {
        size_t part;
        bool shown;
    };
    std::vector<Told> told;
    for (size_t i = 0; i < f.parts.size(); ++i) {
        Part& p = f.parts[i];
        engine::GameObject* g = p.object.get();
        if (!g) {
            // A part it showed destroyed by a timer of its own (one handed to a unit): it has gone.
            if (p.toldShown)
                Line("hidden", p.path);
            p.toldShown = false;
            continue;
        }
        const bool shown = g->activeInHierarchy() && !g->destroyPending();
        const Vector3 at = InScene(g->transform()->position());
        const Vector3 local = g->transform()->localPosition();
        const Vector3 scale = g->transform()->localScale();
        auto* particles = g->GetComponent<engine::ParticleSystem>();
        if (shown != p.shown) {
            changed.insert(g);
            told.push_back({i, shown});
            p.shown = shown;
            p.motion.moving = false;
            p.scaling.moving = false;
        } else if (shown) {
            // Scaled while shown: told as it starts (a scale set at once is whole then) and, for one that
            // grows over frames, once it has settled.
            const bool scaled = (scale - p.scale).magnitude() > 1e-3f;
            if (scaled && !p.scaling.moving) {
                p.scaling = {true, now};
                Line("scaled", p.path + " scale " + Scale(g->transform()));
            } else if (!scaled && p.scaling.moving) {
                p.scaling.moving = false;
                if (now - p.scaling.since > 1.5 * engine::Time::deltaTime())
                    Line("scaled", p.path + " scale " + Scale(g->transform()) + " over " +
                                       Number(static_cast<float>(now - p.scaling.since)));
            }
            // Particles started over or stopped on a part that stays shown (one shown again starts its
            // own, told by its showing).
            // Their clock reads 0 once stopped (one played out keeps counting) and starts over when played
            // again.
            if (particles) {
                const double clock = particles->time();
                if (clock <= 0 && p.particleTime > 0 && !particles->isPlaying())
                    Line("particles", p.path + " stopped");
                else if (clock + 1e-6 < p.particleTime)
                    Line("particles", p.path + " restarted");
            }
        }
        if (particles && shown)
            p.particleTime = particles->time();
        p.scale = scale;
        if (shown && !changed.count(g)) {
            const bool moved = (local - p.local).magnitude() > kStill;
            if (moved && !p.motion.moving) {
                p.motion = {true, now};
            } else if (!moved && p.motion.moving) {
                p.motion.moving = false;
                Line("shown", p.path + " moved to " + Place(at) + " over " +
                                  Number(static_cast<float>(now - p.motion.since)));
            }
        }
        p.place = at;
        p.local = local;
    }
    for (const Told& t : told) {
        const Part& p = f.parts[t.part];
        const engine::GameObject* g = p.object.get();
        const engine::Transform* parent = g->transform()->parent();
        if (parent && changed.count(parent->gameObject()))
            continue;
        f.parts[t.part].toldShown = t.shown;
        if (!t.shown) {
            Line("hidden", p.path);
            continue;
        }
        std::string detail = p.path + " at " + Place(p.place) + " scale " + Scale(g->transform());
        // Handed to a unit or to the field: where it stands now.
        if (parent && parent->gameObject() != p.parent)
            detail += " under " + ObjectName(parent->gameObject());
        // Particles that run on real time, not the battle's.
        if (const auto* particles = g->GetComponent<engine::ParticleSystem>();
            particles && particles->main.useUnscaledTime)
            detail += " real time";
        Line("shown", detail);
    }
}

// Whether a part it told shown still shows.
bool ShowsAny(const Followed& f) {
    return std::any_of(f.parts.begin(), f.parts.end(), [](const Part& p) {
        const engine::GameObject* g = p.object.get();
        return p.toldShown && g && g->activeInHierarchy() && !g->destroyPending();
    });
}

std::string TargetsOf(const std::vector<BattleUnitCtr*>& targets) {
    std::string out;
    for (BattleUnitView t : targets) {
        if (!out.empty())
            out += ",";
        out += UnitName(t);
        if (t && t->gameObject())
            out += Place(InScene(t->transform()->position()));
    }
    return out.empty() ? "-" : out;
}

}  // namespace

void Watch(Watcher watcher) {
    WatchState& w = State();
    w.watcher = std::move(watcher);
    w.followed.clear();
    w.timeScale = engine::Time::timeScale();
}

bool Watching() {
    return static_cast<bool>(State().watcher);
}

void Tell(std::string_view kind, std::string_view detail) {
    if (State().watcher)
        State().watcher(kind, detail);
}

void TellCamera(const skillscene::CameraCall& call) {
    if (!Watching())
        return;
    using K = skillscene::CameraCall;
    const std::string over = " over " + Number(call.seconds);
    switch (call.kind) {
        case K::ZOOM_IN_POS:
            Line("camera", "zoom " + Number(call.size) + " onto " + Place(call.point) + over +
                               (call.raise ? " raised" : ""));
            break;
        case K::ZOOM_IN_LOCAL:
            Line("camera", "zoom " + Number(call.size) + " beside " + Place(call.point) + over);
            break;
        case K::ZOOM_OUT:
            Line("camera", "zoom out" + over);
            break;
        case K::SHAKE:
            Line("camera", "shake " + Number(call.size) + over + " axes " + std::to_string(call.axes) +
                               " decay " + Number(call.decay) + " pulses " + std::to_string(call.count) +
                               " step " + Number(call.step));
            break;
        case K::JOLT:
            Line("camera", "jolt " + Number(call.size) + over);
            break;
        case K::ZOOM:
            Line("camera", "size " + Number(call.size) + over);
            break;
        case K::MOVE:
            Line("camera", "move by " + Place(call.point) + over);
            break;
        case K::BOUNCE:
            Line("camera", "bounce " + Number(call.size) + over + " swings " + std::to_string(call.count) +
                               " toward " + std::to_string(call.axes));
            break;
    }
}

void UseBegins(SkillPlayBG* play) {
    if (play && Watching())
        UseBegins(play, PlayName(*play), play->caster, play->targets, play->isMainSkill);
}

void UseBegins(engine::Component* play, std::string_view name, BattleUnitCtr* caster,
               const std::vector<BattleUnitCtr*>& targets, bool mainSkill) {
    if (!Watching() || !play)
        return;
    Followed* f = FollowedOf(play);
    if (f && f->inUse)
        return;
    if (!f) {
        State().followed.push_back(std::make_unique<Followed>());
        f = State().followed.back().get();
        f->play = play;
    }
    f->inUse = true;
    f->name = std::string(name);
    f->caster = caster;
    f->casterName = UnitName(caster);
    Line("use", f->casterName + " " + f->name +
                    (caster ? " at " + Place(InScene(View(caster)->transform()->position())) : "") +
                    " targets " + TargetsOf(targets) + (mainSkill ? " main" : ""));
    GatherAll(*f, true);
    TakeClips(*f, true);
    TakeCaster(*f, true);
}

void PartMade(const engine::Component* play, engine::GameObject* part) {
    if (!Watching() || !part)
        return;
    Followed* f = FollowedOf(play);
    if (!f || f->index.count(part))
        return;
    f->made.emplace_back(part);
    Gather(*f, part, f->name + "/" + part->name(), false);
    // Told as handed to the unit it was made under.
    f->parts[f->index[part]].parent = nullptr;
}

void Sample() {
    WatchState& w = State();
    if (!w.watcher)
        return;
    if (const float scale = engine::Time::timeScale(); scale != w.timeScale) {
        w.timeScale = scale;
        Line("time-scale", Number(scale));
    }
    const double now = engine::Time::timeAsDouble();
    for (size_t i = 0; i < w.followed.size();) {
        Followed& f = *w.followed[i];
        engine::Component* play = f.play.get();
        if (!play || play->destroyPending() || f.gone) {
            if (!f.gone) {
                if (f.inUse)
                    Line("end", f.casterName + " " + f.name);
                Line("gone", f.casterName + " " + f.name);
                f.gone = true;
                f.inUse = false;
                f.endedAt = now;
                // What goes with the object goes untold; what it handed to a unit is followed on.
                for (Part& p : f.parts)
                    if (!p.object || p.object->destroyPending()) {
                        p.object = engine::Ref<engine::GameObject>();
                        p.toldShown = false;
                    }
            }
            TakeParts(f);
            if (ShowsAny(f) && now - f.endedAt <= kLongestAfterEnd) {
                ++i;
                continue;
            }
            w.followed.erase(w.followed.begin() + static_cast<long>(i));
            continue;
        }
        if (f.inUse) {
            TakeClips(f, false);
            TakeCaster(f, false);
        }
        GatherAll(f, false);
        TakeParts(f);
        // A play outside the framework's base ends its use by going.
        const auto* base = dynamic_cast<const SkillPlayBG*>(play);
        if (f.inUse && base && base->isSkillEnd()) {
            f.inUse = false;
            f.endedAt = now;
            Line("end", f.casterName + " " + f.name);
        }
        ++i;
    }
    // A persistent play that ended a while ago is followed again at its next use.
    std::erase_if(w.followed, [now](const std::unique_ptr<Followed>& f) {
        if (f->inUse || now - f->endedAt <= kAfterEnd)
            return false;
        return !ShowsAny(*f) || now - f->endedAt > kLongestAfterEnd;
    });
}

bool FollowsEndedUseOf(const BattleUnitCtr* caster) {
    return caster && std::any_of(State().followed.begin(), State().followed.end(),
                                 [caster](const auto& f) { return !f->inUse && f->caster.get() == caster; });
}

std::string Number(float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v));
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Place(Vector3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f,%.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    std::string s = text;
    for (size_t at;
         (at = s.find("-0.0,")) != std::string::npos || (at = s.find("-0.0)")) != std::string::npos;)
        s.erase(at, 1);
    return s;
}

std::string UnitName(const BattleUnitCtr* unit) {
    return unit && View(unit)->gameObject() ? View(unit)->gameObject()->name() : "-";
}

std::string ObjectName(const engine::GameObject* object) {
    if (!object)
        return "-";
    for (const auto& f : State().followed)
        if (auto it = f->index.find(object); it != f->index.end())
            return f->parts[it->second].path;
    const engine::Transform* parent = object->transform()->parent();
    return parent ? parent->name() + "/" + object->name() : object->name();
}

}  // namespace skillstaging
