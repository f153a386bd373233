// The incubation page's effects: the tab intro (staggered fades and the tab's idle effect) and the
// three-second creation effect with its camera zoom and shakes and the equipment's lightning. All of it
// is presentation: it changes no data, and its random draws come from a stream of its own.
#include <string>
#include <vector>

#include "battle/presentation/CameraControlManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "features/facilities/incubation/Incubate_Page_Ctr.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;

namespace {

// The number of bolts CoLightning makes, and with it the number of end points it needs. The point
// list begins with "RandomPoint" itself, so fourteen transforms below it are enough.
constexpr int kBolts = 15;

// Built on the first call and kept from then on, so a page opened later continues the same
// sequence instead of starting a new one.
engine::RandomSource& EffectStream() {
    static engine::RandomSource stream;
    return stream;
}

// Null, or an object without a particle system, is accepted and does nothing, so callers can pass
// the result of Child straight in.
void Play(GameObject* go) {
    if (auto* particles = go ? go->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->Play();
}

// Every particle system of the group, its own object included.
void ScaleRotation(GameObject* group, float factor) {
    if (!group)
        return;
    // The factor is applied to the current multiplier, so calls have to come in pairs:
    // CoCreateEffect passes 10 at the start and 0.1 at the end, which takes a multiplier of 2 to
    // 20 and back to 2. A call without its counterpart would carry over into the next creation.
    for (engine::ParticleSystem* particles : group->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->rotationOverLifetime.zMultiplier *= factor;
}

// Sets an absolute strength, unlike ScaleRotation, so repeated calls do not add up. CoCreateEffect
// raises the orb to 5 and ends on a fixed 0.5, whatever the template had.
void SetNoise(GameObject* go, float strength) {
    if (auto* particles = go ? go->GetComponent<engine::ParticleSystem>() : nullptr)
        particles->noise.strengthMultiplier = strength;
}

// The transform and all below it, in hierarchy order.
void CollectPoints(engine::Transform* t, std::vector<engine::Transform*>& out) {
    out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i)
        CollectPoints(t->GetChild(i), out);
}

// Swaps the group's two children, so that one is shown while the other is hidden. CoCreateEffect
// passes false when it starts and true when it ends.
void Idle(GameObject* effect, bool idle) {
    Show(effect, "IdleEffect", idle);
    Show(effect, "ActionEffect", !idle);
}

}  // namespace

// Without `animate` the fades are skipped, but the background groups are still switched, so a tab
// opened without an intro has the right effect behind it. introDelay shifts the whole sequence.
void Incubate_Page_Ctr::PlayTabIntro(IncubateEffectMode mode, bool animate) {
    if (animate) {
        // Slots 2 and 4 start at introDelay, slot 1 follows 0.2 s later, slots 3 and 5 at 0.4 s
        // and the create button at 0.5 s. With an introDelay of 1 the button fades from 1.5 s to
        // 1.7 s.
        const float delays[5] = {introDelay + 0.2f, introDelay, introDelay + 0.4f, introDelay,
                                 introDelay + 0.4f};
        for (int k = 1; k <= 5; ++k)
            engine::kit::FadePanelOrWidget(
                Child(gameObject(), "UperUI/Material" + std::to_string(k) + "_Back_Spr"), 1, 0.2f,
                delays[k - 1]);
        engine::kit::FadePanelOrWidget(Child(gameObject(), "UperUI/Bottom/Create_Button"), 1, 0.2f,
                                       introDelay + 0.5f);
    }
    GameObject* equip = Child(gameObject(), "BG_Spr/BgEffect/Equip_Effect");
    GameObject* incubate = Child(gameObject(), "BG_Spr/BgEffect/Incubate_Effect");
    switch (mode) {
        case IncubateEffectMode::Equip:
            Show(equip, true);
            Show(incubate, false);
            Idle(equip, true);
            if (animate) {
                engine::kit::FadePanelOrWidget(Child(gameObject(), "UperUI/Bottom/TierInfo"), 1, 0.3f,
                                               introDelay + 0.3f);
                engine::kit::FadePanelOrWidget(Child(gameObject(), "UperUI/Bottom/EquButtons"), 1, 0.3f,
                                               introDelay + 0.3f);
            }
            break;
        case IncubateEffectMode::Incubate:
            Show(equip, false);
            Show(incubate, true);
            Idle(incubate, true);
            // The first two lines take their non-zero value in one coordinate and the third in the
            // other; CoCreateEffect keeps the same split when it drives them harder.
            for (int i = 0; i < 3; ++i) {
                if (engine::TextureUVTween* line = bgLineMaterial[i].get()) {
                    if (i < 2)
                        line->ChangeTween(0, 0, 1, 0, 10);
                    else
                        line->ChangeTween(0, 0, 0, -1, 10);
                }
            }
            if (animate)
                engine::kit::FadePanelOrWidget(Child(gameObject(), "UperUI/Bottom/Unit_List"), 1, 0.3f,
                                               introDelay + 0.3f);
            break;
        case IncubateEffectMode::Off:
            Show(equip, false);
            Show(incubate, false);
            break;
    }
}

// Both creation effects wait 0.5, 1 and 1.5 seconds. A missing camera or camera manager skips the
// zoom and the shakes but not the waits, so the length stays the same for whoever awaits the
// routine.
engine::Routine Incubate_Page_Ctr::CoCreateEffect(IncubateEffectMode mode) {
    GameObject* equip = Child(gameObject(), "BG_Spr/BgEffect/Equip_Effect");
    GameObject* incubate = Child(gameObject(), "BG_Spr/BgEffect/Incubate_Effect");
    if (mode == IncubateEffectMode::Off) {
        Show(equip, false);
        Show(incubate, false);
        co_return;
    }
    GameObject* controls = Child(gameObject(), "UperUI");
    engine::Camera* camera = engine::Camera::main();
    CameraControlManager* cameras = CameraControlManager::Ins();
    if (mode == IncubateEffectMode::Incubate) {
        Idle(incubate, false);
        engine::kit::FadePanelOrWidget(controls, 0, 0.3f);
        if (camera && cameras)
            cameras->Camera_Zoom(camera, 3, 0.8f, false);
        for (const char* part : {"hudB", "hudB_s"}) {
            if (GameObject* hud = Child(incubate, part))
                engine::DOScaleY(hud->transform(), 0, 0.2f);
        }
        for (const char* part : {"hudA", "hudA_s"}) {
            if (GameObject* hud = Child(incubate, part))
                engine::DOScale(hud->transform(), 0.0f, 0.2f);
        }
        for (int i = 0; i < 3; ++i) {
            if (engine::TextureUVTween* line = bgLineMaterial[i].get())
                i < 2 ? line->ChangeTween(3, 0, 3) : line->ChangeTween(0, -3, 3);
        }
        Play(Child(gameObject(), "BG_Spr/BgEffect/whitebun"));
        // The first shake starts at 0.5 s and lasts 1 s, so it runs out as the stronger one starts
        // at 1.5 s; that one lasts until the three seconds are over.
        co_await engine::WaitForSeconds{0.5f};
        if (camera && cameras)
            cameras->Camera_Shake(camera, 0.003f, 1, false);
        co_await engine::WaitForSeconds{1.0f};
        if (camera && cameras)
            cameras->Camera_Shake(camera, 0.015f, 1.5f, false);
        co_await engine::WaitForSeconds{1.5f};
        // A shake takes its last offset back a frame after its time runs out (a frame later still
        // when its sum of frame times falls just short): the reset comes after, or it would be undone.
        co_yield nullptr;
        co_yield nullptr;
        // The tweens are killed before the values are written, since one still running on the
        // transform could move it again afterwards. The equipment branch zooms back through
        // Camera_ZoomOut instead.
        if (camera) {
            engine::DOKill(camera->transform());
            camera->orthographicSize = 1;
            camera->transform()->SetLocalPosition({0, 0, 0});
        }
        engine::kit::SetPanelOrWidgetAlpha(controls, 1);
        Idle(incubate, true);
        for (const char* part : {"hudB", "hudA", "hudA_s"}) {
            if (GameObject* hud = Child(incubate, part))
                hud->transform()->SetLocalScale({1, 1, 1});
        }
        // This part rests at half size, so it cannot share the loop above. Setting all three axes
        // also undoes the flattening of y from the start of the effect.
        if (GameObject* hud = Child(incubate, "hudB_s"))
            hud->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        co_return;
    }
    Idle(equip, false);
    GameObject* plate = Child(equip, "platecir");
    ScaleRotation(plate, 10);
    engine::kit::FadePanelOrWidget(controls, 0, 0.3f);
    if (camera && cameras)
        cameras->Camera_Zoom(camera, 3, 0.8f, false);
    GameObject* orb = Child(equip, "orb");
    SetNoise(orb, 5);
    Play(Child(gameObject(), "BG_Spr/BgEffect/whitebun"));
    // Started without being awaited, so the lightning runs beside the timed shakes instead of
    // delaying them.
    StartCoroutine(CoLightning());
    co_await engine::WaitForSeconds{0.5f};
    if (camera && cameras)
        cameras->Camera_Shake(camera, 0.003f, 1, false);
    co_await engine::WaitForSeconds{1.0f};
    if (camera && cameras)
        cameras->Camera_Shake(camera, 0.015f, 1.5f, false);
    co_await engine::WaitForSeconds{1.5f};
    if (camera && cameras)
        cameras->Camera_ZoomOut(camera, 0.05f, false);
    engine::kit::SetPanelOrWidgetAlpha(controls, 1);
    SetNoise(orb, 0.5f);
    ScaleRotation(plate, 0.1f);
    Idle(equip, true);
}

engine::Routine Incubate_Page_Ctr::CoLightning() {
    GameObject* action = Child(gameObject(), "BG_Spr/BgEffect/Equip_Effect/ActionEffect");
    GameObject* bolt = Child(action, "lightning");
    GameObject* pointsRoot = Child(action, "RandomPoint");
    if (!bolt || !pointsRoot)
        co_return;
    std::vector<engine::Transform*> points;
    CollectPoints(pointsRoot->transform(), points);
    // The template needs fifteen points; fewer is a template fault and makes no bolts.
    if (points.size() < static_cast<size_t>(kBolts))
        co_return;
    engine::RandomSource& stream = EffectStream();
    bolts_.clear();
    for (int i = 0; i < kBolts; ++i) {
        GameObject* copy = engine::Instantiate(bolt, bolt->transform()->parent());
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalPosition(bolt->transform()->localPosition());
        if (GameObject* end = Child(copy, "EndPoint"))
            end->transform()->SetLocalPosition(points[i]->localPosition());
        if (auto* line = copy->GetComponent<engine::LineRenderer>())
            line->widthMultiplier *= stream.Range(0.3f, 1.2f);
        bolts_.emplace_back(copy);
    }
    float interval = 0.2f;
    float remaining = 2.5f;
    // The waits of 0.2, 0.12, 0.072 s and so on add up to less than 0.5 s and are not taken from
    // `remaining`, which loses one frame's time per pass. The loop therefore lasts about 2.5 s
    // plus the waits, close to the length of the creation effect.
    while (remaining >= 0) {
        const int i = stream.Range(0, kBolts);
        GameObject* chosen = bolts_[i].get();
        // Drawing a bolt that is already lit costs one frame and no wait. A dark one is lit
        // together with its successor in the list; the last bolt has none, hence the bound check.
        if (chosen && chosen->activeSelf()) {
            co_yield nullptr;
        } else {
            Show(chosen, true);
            if (i + 1 < kBolts)
                Show(bolts_[i + 1].get(), true);
            co_await engine::WaitForSeconds{interval};
            interval *= 0.6f;
            co_yield nullptr;
        }
        remaining -= engine::Time::deltaTime();
    }
    // One copy is destroyed per frame, which spreads the work, and a copy that is already gone is
    // passed over.
    for (auto& held : bolts_) {
        if (GameObject* go = held.get())
            engine::Object::Destroy(go);
        co_yield nullptr;
    }
    bolts_.clear();
}
