// ShowStatMessage: the short texts that rise and fade above a battle unit (skill names, buff messages
// with their icon, dodge, turn-point and cool-time changes, stack counts, damage-over-time ticks) and
// the running damage number. Each unit adds one at creation, parented to its "HUD" child.
//
// Texts stack: a new one starts 25 below the last, older ones are pushed up by 20, and each leaves the
// stack 0.5 s after it was made (its object lives 1 s: a 0.8 s wait and a 0.2 s fade).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "battle/DamageNumberKind.h"
#include "battle/StatMessageType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BattleUnitCtr;
class IBuff;
struct r_skill;
namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

// One floating text: its labels, its icon and where it rises to.
class MessageObj : public engine::Component {
  public:
    engine::UILabel* label = nullptr;
    engine::UILabel* shadow = nullptr;
    engine::UISprite* icon = nullptr;
    engine::Vector3 targetPosition{};

    void Bind();
    void Init(const std::string& text, engine::Color top, engine::Color bottom);
    void Init(IBuff* buff, engine::Color top, engine::Color bottom);
    void Init(IBuff* buff, const std::string& suffix, engine::Color top, engine::Color bottom);
    void AddPos(engine::Vector3 delta) { targetPosition += delta; }
    void SetPos(engine::Vector3 position) { targetPosition = position; }

  private:
    engine::Routine Rise();
};

class ShowStatMessage : public engine::Component {
  public:
    static inline const engine::Color kBuffTop{70 / 255.0f, 1, 1, 1};
    static inline const engine::Color kBuffBottom{0, 1, 1, 1};
    static inline const engine::Color kDebuffTop{1, 70 / 255.0f, 70 / 255.0f, 1};
    static inline const engine::Color kDebuffBottom{1, 0, 0, 1};

    BattleUnitCtr* ownerUnit = nullptr;
    engine::Transform* hudRoot = nullptr;
    std::vector<engine::Ref<MessageObj>> messages;  // oldest first
    int totalDamage = 0;
    engine::Ref<engine::GameObject> damageNumber;
    // Buff-kind labels waiting to be shown, oldest first.
    std::deque<std::function<void()>> pendingLabels;

    // The number the last DamageValueText made, with its kind (what the number widget shows).
    int lastNumber = 0;
    DamageNumberKind lastNumberKind = DamageNumberKind::DAMAGE;

    void Init(engine::Transform* hud, BattleUnitCtr* owner);
    void PopupSkillNameMessage(const r_skill& skill);
    void PopupStatMessage(StatMessageType type);
    void PopupStatMessage(StatMessageType type, const std::string& suffix);
    void PopupStatMessage(IBuff* buff);
    void PopupStatMessage(IBuff* buff, const std::string& suffix);
    // Queues the short label of a buff kind ("ATK▲"); the queue shows one every 0.5 s.
    void PopupStatMessage(int buffKind);
    void PopupDebuffDamage(int value, int buffKind);
    void DamageValueText(int value, DamageNumberKind kind);
    void ResetTotalDamage() { totalDamage = 0; }

    // The short label of a buff kind and whether it takes the buff colours; empty for other kinds.
    static std::string LabelOfKind(int buffKind, bool* buffColours);

  private:
    MessageObj* MakeText();
    engine::Routine RetireOldest();
    engine::Routine DrainPendingLabels();
    bool draining_ = false;
};
