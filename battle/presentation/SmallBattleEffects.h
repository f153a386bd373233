// Four small effect controllers of the battle screen. Each animates only its own children and reads
// no battle data: the combo counter, the critical-hit mark, the judgement text and the aim mark.
// The mark, the judgement and the aim start on their own on the first frame after they are made; the
// combo counter waits for ComboEffect_Start.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class UIWidget;
class UISprite;
}  // namespace engine

// Pops up "combo_text_<n>" for 1.5 s of game time; a new count replaces the shown one.
class ComboEffect : public engine::Component {
  public:
    static constexpr float kShowSeconds = 1.5f;
    void Awake() override;
    void ComboEffect_Start(int count);

  private:
    engine::Routine Show(int count);
    engine::Ref<engine::UIWidget> counter_;
    engine::Ref<engine::UISprite> number_;
    engine::TweenPtr pop_;
    engine::Coroutine display_;
};

// Shrinks in from 5 to 2, holds, grows back while fading, and removes its object: 1 s of real time.
// The template names the mark by child path in "criticalEffect" (default: the first child).
class CriticalEffect : public engine::Component {
  public:
    engine::Ref<engine::GameObject> criticalEffect;
    void Awake() override;
    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine Play();
    std::string path_;
};

// Rises from y -300 to -250, vanishes at once after 0.4 s and removes its object 0.3 s later.
// The template names the text by child path in "judge" (default: the first child).
class Judgement : public engine::Component {
  public:
    engine::Ref<engine::GameObject> judge;
    void Awake() override;
    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine Play();
    std::string path_;
};

// Pulses the scene's "Aim" between about 1.03 and 0.46 for as long as it exists.
class AimEffector : public engine::Component {
  public:
    void Start() override;
    bool shrinking() const { return shrinking_; }

  private:
    engine::Routine Pulse();
    engine::Ref<engine::GameObject> aim_;
    bool shrinking_ = false;
};
