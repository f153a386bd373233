// SkillBundleTemplates: the skill bundle's templates put into the template registry's slots for one
// test, and the slots given back as they were when it ends (the registry outlives the test); and the
// camera and background a test of a play's staging watches.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"

namespace skilltest {

class SkillBundleTemplates {
  public:
    SkillBundleTemplates() {
        const std::string file =
            std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle";
        std::ifstream in(file);
        const nlohmann::json bundle = nlohmann::json::parse(in);
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        for (const auto& [name, asset] : bundle.at("assets").items())
            if (SkillPrefabManagerBG::Slot* slot = prefabs->SlotByName(name)) {
                before_.emplace_back(slot, *slot);
                *slot = engine::Template::Parse(asset.at("data"), name, file);
            }
    }
    ~SkillBundleTemplates() {
        for (auto& [slot, held] : before_)
            *slot = held;
    }
    SkillBundleTemplates(const SkillBundleTemplates&) = delete;
    SkillBundleTemplates& operator=(const SkillBundleTemplates&) = delete;

    // The bundle's template of that name, as the client loads it; null when the bundle holds none.
    static std::shared_ptr<const engine::Template> Named(const std::string& name) {
        static const nlohmann::json bundle = [] {
            std::ifstream in(std::string(CLIENT_SOURCE_DIR) +
                             "/devserver/content/AssetBundle/AOS/Skill_PF.bundle");
            return nlohmann::json::parse(in);
        }();
        if (!bundle.at("assets").contains(name))
            return nullptr;
        return engine::Template::Parse(bundle["assets"][name]["data"], name, "Skill_PF.bundle");
    }

    // How many active objects of that name (or copies of them) stand under `root`.
    static int ActiveNamed(engine::Transform* root, std::string_view name) {
        int n = 0;
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* g = root->GetChild(i)->gameObject();
            if (g->activeInHierarchy() && (g->name() == name || g->name() == std::string(name) + "(Clone)"))
                ++n;
            n += ActiveNamed(g->transform(), name);
        }
        return n;
    }

  private:
    std::vector<std::pair<SkillPrefabManagerBG::Slot*, SkillPrefabManagerBG::Slot>> before_;
};

// The battle camera and the cut-in's special background on the field, for a test that watches a play's
// staging; taken off the field again when it ends.
class StagingWatch {
  public:
    explicit StagingWatch(BattleSceneManager* field) : field_(field) {
        camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        field_->battleCamera = camera;
        cut_ = engine::GameObject::Create("SkillCut");
        background = engine::GameObject::Create("Skill_Bg", cut_->transform());
        field_->skillCutInCtr = cut_->AddComponent<SkillCutInCtr>();
    }
    ~StagingWatch() {
        field_->skillCutInCtr = nullptr;
        field_->battleCamera = nullptr;
        engine::Destroy(cut_);
        engine::Destroy(camera->gameObject());
    }
    StagingWatch(const StagingWatch&) = delete;
    StagingWatch& operator=(const StagingWatch&) = delete;

    // A zoom beside a player's caster: the size the camera holds, its side of the caster (x times +1),
    // and when that holds after the clip starts (the zoom's moment and its length).
    struct Zoom {
        float size;
        float x;
        double by;
    };

    engine::Camera* camera = nullptr;
    engine::GameObject* background = nullptr;

  private:
    BattleSceneManager* field_;
    engine::GameObject* cut_ = nullptr;
};

// The battle camera frame by frame from the first frame the caster's track 0 plays `clip`: its place, its
// size, and whether it turned back up or down from the frame before (a tremble; a zoom or a move goes one
// way). Call Take() once a frame.
class CameraFrames {
  public:
    struct Frame {
        double at;  // since the clip started
        engine::Vector3 p;
        float size;
        bool turned;
    };

    CameraFrames(engine::Camera* camera, BattleUnitCtr* caster, std::string_view clip)
        : camera_(camera), caster_(caster), clip_(clip) {}

    void Take() {
        engine::SkeletonAnimation* sk = caster_->skAni;
        engine::TrackEntry* e = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
        const double now = engine::Time::timeAsDouble();
        const engine::Vector3 at = camera_->transform()->localPosition();
        if (clipStart_ < 0 && e && e->animation() && e->animation()->name == clip_) {
            clipStart_ = now;
            x0 = last_.x;  // where the camera stood as the clip began
        }
        const float dy = at.y - last_.y;
        const bool turned = std::abs(dy) > 0.01f && std::abs(lastDy_) > 0.01f && (dy > 0) != (lastDy_ > 0);
        lastDy_ = dy;
        last_ = at;
        if (clipStart_ >= 0)
            frames.push_back({now - clipStart_, at, camera_->orthographicSize, turned});
    }

    bool started() const { return clipStart_ >= 0; }
    // The first frame at or after `t` into the clip; null when the record ended before.
    const Frame* At(double t) const {
        for (const Frame& f : frames)
            if (f.at >= t)
                return &f;
        return nullptr;
    }
    // How many frames from `from` to `to` into the clip (both kept) turned.
    int TurnsIn(double from, double to) const {
        int n = 0;
        for (const Frame& f : frames)
            if (f.turned && f.at >= from && f.at <= to)
                ++n;
        return n;
    }

    std::vector<Frame> frames;
    float x0 = 0;

  private:
    engine::Camera* camera_;
    BattleUnitCtr* caster_;
    std::string clip_;
    double clipStart_ = -1;
    engine::Vector3 last_{};
    float lastDy_ = 0;
};

// When the special background comes and goes and when the camera is told to zoom out, in seconds from
// the first frame the caster's track 0 plays `clip`. Call Take() once a frame; the camera is watched
// while this lives.
class StagingMoments {
  public:
    StagingMoments(const StagingWatch& staging, BattleUnitCtr* caster, std::string_view clip)
        : background_(staging.background), caster_(caster), clip_(clip) {
        skillscene::WatchCamera([this](const skillscene::CameraCall& call) {
            if (call.kind == skillscene::CameraCall::ZOOM_OUT && clipStart >= 0)
                zoomOuts.push_back(engine::Time::timeAsDouble() - clipStart);
        });
    }
    ~StagingMoments() { skillscene::WatchCamera(nullptr); }
    StagingMoments(const StagingMoments&) = delete;
    StagingMoments& operator=(const StagingMoments&) = delete;

    void Take() {
        engine::SkeletonAnimation* sk = caster_->skAni;
        const engine::TrackEntry* e = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
        const double now = engine::Time::timeAsDouble();
        if (clipStart < 0 && e && e->animation() && e->animation()->name == clip_)
            clipStart = now;
        if (clipStart < 0)
            return;
        const bool shown = background_->activeSelf();
        if (shown && shownAt < 0)
            shownAt = now - clipStart;
        if (!shown && shownAt >= 0 && goneAt < 0)
            goneAt = now - clipStart;
    }

    double clipStart = -1, shownAt = -1, goneAt = -1;
    std::vector<double> zoomOuts;

  private:
    engine::GameObject* background_;
    BattleUnitCtr* caster_;
    std::string clip_;
};

// The order every object under a play object's parts at fixed orders should take: that of the last part
// over it. `missing` counts the parts the object lacks.
inline std::map<const engine::GameObject*, int> FixedOrders(engine::GameObject* object,
                                                            const std::vector<SkillChildLayer>& layers,
                                                            int* missing = nullptr) {
    std::map<const engine::GameObject*, int> orders;
    for (const SkillChildLayer& layer : layers) {
        engine::Transform* part = object->transform();
        for (int k : layer.path)
            part = part && k < part->childCount() ? part->GetChild(k) : nullptr;
        if (!part && missing)
            ++*missing;
        std::vector<engine::Transform*> open;
        if (part)
            open.push_back(part);
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            orders[t->gameObject()] = layer.order;
            for (int i = 0; i < t->childCount(); ++i)
                open.push_back(t->GetChild(i));
        }
    }
    return orders;
}

// Every particle system among them drawn at its order on that layer; how many were looked at.
inline int ExpectFixedOrders(const std::map<const engine::GameObject*, int>& orders,
                             const std::string& layer) {
    int checked = 0;
    for (const auto& [object, order] : orders) {
        const auto* particles = object->GetComponent<engine::ParticleSystem>();
        if (!particles)
            continue;
        EXPECT_EQ(particles->renderer.sortingOrder, order) << object->name();
        EXPECT_EQ(particles->renderer.sortingLayerName, layer) << object->name();
        ++checked;
    }
    return checked;
}

// Skeleton data of a summoned figure, registered under `name`: these clips (a second long each) and skins.
inline void RegisterFigure(const std::string& name, const std::vector<std::string>& clips,
                           const std::vector<std::string>& skins = {}) {
    std::string json = R"({"name":")" + name + R"(","skins":["default")";
    for (const std::string& skin : skins)
        json += R"(,")" + skin + R"(")";
    json += R"(],"bones":[{"name":"root"}],"animations":[)";
    for (size_t i = 0; i < clips.size(); ++i)
        json += (i ? "," : "") + (R"({"name":")" + clips[i] + R"(","duration":1})");
    json += "]}";
    std::string error;
    std::shared_ptr<engine::SkeletonData> data = engine::SkeletonData::Parse(json, name, &error);
    EXPECT_TRUE(data) << error;
    engine::SkeletonDataLibrary::Ins().Register(name, data);
}

// A part of a template that carries a figure's skeleton: its path of names below the root, and its data.
struct FigurePart {
    std::string path;
    std::string name;
    std::vector<std::string> clips, skins = {};
};
// The bundle's template of that name with skeletons of the test's own on those parts (in place of any the
// bundle gives them), as template fields, so the copies a play makes of a part carry them too.
inline std::shared_ptr<const engine::Template> WithFigures(const std::string& name,
                                                           const std::vector<FigurePart>& parts) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle");
    const nlohmann::json bundle = nlohmann::json::parse(in);
    if (!bundle.at("assets").contains(name))
        return nullptr;
    nlohmann::json data = bundle["assets"][name]["data"];
    for (const FigurePart& part : parts) {
        RegisterFigure(part.name, part.clips, part.skins);
        nlohmann::json* at = &data;
        size_t from = 0;
        while (at && from <= part.path.size()) {
            const size_t slash = std::min(part.path.find('/', from), part.path.size());
            const std::string step = part.path.substr(from, slash - from);
            nlohmann::json* next = nullptr;
            for (nlohmann::json& child : (*at)["children"])
                if (child.value("name", "") == step)
                    next = &child;
            at = next;
            from = slash + 1;
        }
        EXPECT_NE(at, nullptr) << part.path;
        // In place of a skeleton the bundle already gives the part.
        if (at && at->contains("components")) {
            nlohmann::json kept = nlohmann::json::array();
            for (const nlohmann::json& c : (*at)["components"])
                if (c.value("class", "") != "SkeletonAnimation")
                    kept.push_back(c);
            (*at)["components"] = kept;
        }
        if (at)
            (*at)["components"].push_back(
                {{"class", "SkeletonAnimation"}, {"fields", {{"skeletonDataName", part.name}}}});
    }
    return engine::Template::Parse(data, name, "Skill_PF.bundle");
}

}  // namespace skilltest
