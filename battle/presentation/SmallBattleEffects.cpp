/*
 * Runs four short animations, each as a coroutine that starts tweens and waits beside them. The
 * critical mark and the judgement play once and destroy their own object, the combo counter is
 * reused for each count, and the aim pulse loops without end. Widgets and parts are held as
 * references that are tested again after each wait, since they may be gone by then.
 */
#include "battle/presentation/SmallBattleEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

using engine::Vector3;

namespace {

// The part at `path`, or the first child when no path is given.
engine::GameObject* PartOrFirstChild(engine::GameObject* owner, const std::string& path) {
    return path.empty() ? engine::kit::ChildAt(owner, 0) : engine::kit::Child(owner, path);
}

}  // namespace

// --- ComboEffect ---

void ComboEffect::Awake() {
    counter_ = engine::kit::Widget<engine::UIWidget>(gameObject(), "Obj");
    number_ = engine::kit::Widget<engine::UISprite>(gameObject(), "Obj/num");
    Vector3 from = transform()->localPosition();
    transform()->SetLocalPosition(from);
    // Built once and kept: without auto-kill off, the tween would be gone after its first run and
    // Show could not restart it.
    auto pop = engine::DOLocalMove(transform(), Vector3{from.x, from.y + 50.0f, 0}, 0.1f);
    pop->SetEase(engine::Ease::Linear).SetAutoKill(false);
    // The start is fixed, so each restart pops from the same place: a counter at y 100 goes to 150
    // every time.
    pop->ChangeStartValue(Vector3{from.x, from.y, from.z});
    pop_ = pop;
    if (counter_)
        counter_->SetAlpha(0);
}

void ComboEffect::ComboEffect_Start(int count) {
    // Without this, the older routine's late hide would blank the newer count before its time.
    if (display_.IsRunning())
        display_.Stop();
    display_ = StartCoroutine(Show(count));
}

engine::Routine ComboEffect::Show(int count) {
    if (counter_)
        counter_->SetAlpha(1);
    if (number_)
        number_->SetSpriteName("combo_text_" + std::to_string(count));
    if (pop_)
        pop_->Restart(false);
    co_await engine::WaitForSeconds{kShowSeconds};
    if (counter_)
        counter_->SetAlpha(0);
}

// --- CriticalEffect ---

void CriticalEffect::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "criticalEffect", path_);
}

void CriticalEffect::Awake() {
    // A mark that is already set is kept; the path is used only when there is none.
    if (!criticalEffect)
        criticalEffect = PartOrFirstChild(gameObject(), path_);
}

void CriticalEffect::Start() {
    StartCoroutine(Play());
}

engine::Routine CriticalEffect::Play() {
    if (criticalEffect) {
        criticalEffect->transform()->SetLocalScale({5, 5, 5});
        // The tweens ignore the time scale, like the real-time waits here, so the two stay in step
        // when the game is slowed or paused.
        engine::DOScale(criticalEffect->transform(), Vector3{2, 2, 2}, 0.15f)->SetUpdate(true);
    }
    co_await engine::WaitForSecondsRealtime{0.7f};
    if (criticalEffect) {
        engine::DOScale(criticalEffect->transform(), Vector3{5, 5, 5}, 0.15f)->SetUpdate(true);
        engine::kit::SetWidgetAlpha(criticalEffect, 1);
        if (auto fade = engine::kit::FadeWidget(criticalEffect, 0.0f, 0.15f))
            fade->SetUpdate(true);
    }
    // Longer than the 0.15 s tweens, so they finish before the object goes.
    co_await engine::WaitForSecondsRealtime{0.3f};
    engine::Object::Destroy(gameObject());
}

// --- Judgement ---

void Judgement::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "judge", path_);
}

void Judgement::Awake() {
    if (!judge)
        judge = PartOrFirstChild(gameObject(), path_);
}

void Judgement::Start() {
    StartCoroutine(Play());
}

engine::Routine Judgement::Play() {
    if (judge) {
        // Only x is kept from the template; y and z are set here.
        float x = judge->transform()->localPosition().x;
        judge->transform()->SetLocalPosition({x, -300, 0});
        engine::DOLocalMove(judge->transform(), Vector3{x, -250, 0}, 0.1f);
    }
    co_await engine::WaitForSeconds{0.4f};
    // The fade has no length: the text is gone at once.
    if (judge)
        engine::kit::SetWidgetAlpha(judge, 0);
    co_await engine::WaitForSeconds{0.3f};
    engine::Object::Destroy(gameObject());
}

// --- AimEffector ---

void AimEffector::Start() {
    // Looked up once; if there is no such object yet, the loop below runs on without doing
    // anything.
    aim_ = engine::GameObject::Find("Aim");
    StartCoroutine(Pulse());
}

engine::Routine AimEffector::Pulse() {
    for (;;) {
        if (aim_) {
            // The limits are tested on the scale read before the step, so the pulse goes one step
            // past each: at 1.0 it still grows to 1.03 and then turns, and at about 0.49 it still
            // shrinks to 0.46.
            Vector3 s = aim_->transform()->localScale();
            if (shrinking_) {
                aim_->transform()->SetLocalScale({s.x - 0.03f, s.y - 0.03f, 1});
                if (s.x <= 0.5f && s.y <= 0.5f)
                    shrinking_ = false;
            } else {
                aim_->transform()->SetLocalScale({s.x + 0.03f, s.y + 0.03f, 1});
                if (s.x >= 1.0f && s.y >= 1.0f)
                    shrinking_ = true;
            }
        }
        co_await engine::WaitForSeconds{0.01f};
    }
}
