/*
 * Runs several small, independent effects, each working on its own object and sharing no state
 * with the rest. The mosaic is the busiest: every frame it compares its fields, target and camera
 * with what it last sent and passes only the differences to the material. The others act once, at
 * start, on enabling, on a call or on a scene's first frame. RegisterEffectClasses ties the
 * classes to the names they are registered under.
 */
#include "app/scene/EffectComponents.h"

#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkillShaderReLoad.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Screen.h"

// ---- TouchEffectCtr ----

void TouchEffectCtr::Start() {
    StartCoroutine("RemoveLater", RemoveLater());
}

engine::Routine TouchEffectCtr::RemoveLater() {
    co_await engine::WaitForSecondsRealtime(kSeconds);
    engine::Destroy(gameObject());
}

// ---- Mosaic ----

void Mosaic::Awake() {
    camera_ = GetComponent<engine::Camera>();
    if (camera_)
        camera_->Effect("Mosaic").enabled = true;
}

void Mosaic::Update() {
    if (!effectMat)
        return;
    if (mosaicForce != sentResolution_) {
        sentResolution_ = mosaicForce;
        effectMat->SetFloat("_MosaicResolution", static_cast<float>(mosaicForce));
    }
    // The sent radius starts at infinity, so the first frame with a material differs from it and
    // sends the radius even if nobody changed the field.
    if (mosaicRadius.x != sentRadius_.x || mosaicRadius.y != sentRadius_.y) {
        sentRadius_ = mosaicRadius;
        // Whole pixels: the fraction is cut off.
        effectMat->SetFloat("_RadX", static_cast<float>(static_cast<int>(mosaicRadius.x)));
        effectMat->SetFloat("_RadY", static_cast<float>(static_cast<int>(mosaicRadius.y)));
    }
    if (!targetPos)
        return;
    engine::Transform* target = targetPos->transform();
    const engine::Vector3 position = target->position();
    const engine::Vector3 cameraPosition =
        camera_ ? camera_->transform()->localPosition() : engine::Vector3{};
    // The point on screen depends on both the target and the camera, so a move of either sends it
    // again.
    if (camera_ && (position != lastTargetPosition_ || cameraPosition != lastCameraPosition_)) {
        lastTargetPosition_ = position;
        lastCameraPosition_ = cameraPosition;
        // A viewport point is a fraction of the screen, the shader gets pixels: x 0.5 on a screen
        // 1280 wide is sent as 640.
        const engine::Vector3 viewport = camera_->WorldToViewportPoint(position);
        effectMat->SetFloat("_Xpos", viewport.x * static_cast<float>(engine::Screen::width));
        effectMat->SetFloat("_Ypos", viewport.y * static_cast<float>(engine::Screen::height));
    }
    const float angle = target->eulerAngles().z;
    if (angle != sentAngle_) {
        sentAngle_ = angle;
        // Degrees to radians: 90 becomes about 1.571.
        effectMat->SetFloat("_Angle", angle * std::numbers::pi_v<float> / 180.0f);
    }
}

// ---- PlasmaCannonExplosion_Ctr ----

void PlasmaCannonExplosion_Ctr::Awake() {
    particles_ = GetComponent<engine::ParticleSystem>();
}

// Relies on Awake having fetched the particle system; without one the object stays on.
void PlasmaCannonExplosion_Ctr::OnEnable() {
    if (particles_ && !particles_->IsAlive(true))
        gameObject()->SetActive(false);
}

// ---- SkeletonMaker ----

void SkeletonMaker::SD_UnitNeo(int unitId) {
    auto* figure = GetComponent<engine::SkeletonAnimation>();
    if (!figure)
        return;
    LoadAssetManager* assets = LoadAssetManager::Ins();
    figure->initialFlipX = IsMirrored(unitId);
    ApplySkeletonDataAsset(figure, assets ? assets->Unit_Sd(unitId) : nullptr);
}

// ---- RQChanger ----

void RQChanger::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "_renderQueue", _renderQueue);
}

void RQChanger::Update() {
    // Done before the age check below, so an object made later still gets `_mat` in its renderer's
    // first slot before this component goes.
    if (_meshRender) {
        if (_meshRender->sharedMaterials.empty()) {
            _meshRender->sharedMaterials.push_back(_mat);
        } else {
            _meshRender->sharedMaterials.front() = _mat;
        }
    }
    if (!_mat)
        return;
    // A scene's objects first update in the frame after it was loaded, so that frame counts as the
    // scene's start; an object made any later finds time passed.
    if (engine::Time::timeSinceLevelLoad() - engine::Time::deltaTime() > 1e-6f) {
        // Also reached on the second frame of a scene's own object: with frames of 0.016 s the
        // difference is then 0.016, so the queue is written once.
        engine::Destroy(this);
        return;
    }
    _mat->renderQueue = _renderQueue;
}

void RegisterEffectClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<TouchEffectCtr>("TouchEffectCtr");
    r.Register<Mosaic>("Mosaic");
    r.Register<PlasmaCannonExplosion_Ctr>("PlasmaCannonExplosion_Ctr");
    r.Register<SkeletonMaker>("SkeletonMaker");
    r.Register<RQChanger>("RQChanger");
    r.Register<SkillShaderReLoad>("SkillShaderReLoad");
}
