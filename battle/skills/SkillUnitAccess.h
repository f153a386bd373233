// What the skill framework reads of a battle unit, in one place: the target rules, the dice and the
// plays go through these few calls, so the rules read as rules.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class BattleUnitCtr;
class BattleUnitData;
enum class PresentationStream;
namespace engine {
class GameObject;
class RandomSource;
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace skillunit {

enum class Kind : int { NONE = -1, PLAYER = 0, NPC = 1, BOSS = 2 };

Kind KindOf(const BattleUnitCtr* u);
// The outcome stream of the caster's battle (the context it was handed); no caster: the battle in play's.
engine::RandomSource& Random(BattleUnitCtr* caster);
// A stream of what is only shown, of the caster's battle; no caster: the battle in play's.
engine::RandomSource& Presentation(BattleUnitCtr* caster, PresentationStream stream);
bool IsDead(const BattleUnitCtr* u);
int PositionOf(const BattleUnitCtr* u);  // POS_1ST 0 .. POS_6TH 5
float HpRatio(const BattleUnitCtr* u);
float MaxHp(const BattleUnitCtr* u);
float Attack(const BattleUnitCtr* u);
float Defence(const BattleUnitCtr* u);
float MagicDefence(const BattleUnitCtr* u);
float Dodge(const BattleUnitCtr* u);
// The buffed defence (AllBuffStatApply's defence).
float BuffedDefence(BattleUnitCtr* u);
float TurnPoint(BattleUnitCtr* u);
// Whether the unit carries an effect of that define; how many effects of that type it carries.
bool HasDefine(const BattleUnitCtr* u, int define);
int CountOfType(const BattleUnitCtr* u, int buffType);
// The caster's attribute outcome against the unit: LOSE 0, EQUAL 1, WIN 2.
int AttributeOutcome(BattleUnitCtr* target, BattleUnitCtr* caster);
// Master-row percentages of the effect dice.
int EffectAccuracy(const BattleUnitCtr* u);
int EffectImmunity(const BattleUnitCtr* u);
// The unit's floating status text of a StatMessageKind.
void PopupStatMessage(BattleUnitCtr* u, int statMessageKind);
inline constexpr int kMessageImmune = 9;
inline constexpr int kMessageResistance = 10;
// ---- what the plays use ----
engine::Transform* TransformOf(BattleUnitCtr* u);
engine::SkeletonAnimation* SkeletonOf(BattleUnitCtr* u);  // none when the figure has no skeleton
// Where the unit's skeleton stands inside the unit: what effects following its bones are offset from
// (zero when the skeleton is on the unit's own object, or there is none).
engine::Vector3 SkeletonPlace(BattleUnitCtr* u);
bool HasClip(BattleUnitCtr* u, std::string_view clip);
int SortingOrder(BattleUnitCtr* u);
void SetSortingOrder(BattleUnitCtr* u, int order);
void SetHpBarDepth(BattleUnitCtr* u);
engine::Vector3 OriginLocalPosition(BattleUnitCtr* u);
int OriginSortingOrder(BattleUnitCtr* u);
// The buffed stats of this moment (AllBuffStatApply) and the attack they hold.
std::shared_ptr<BattleUnitData> BuffedData(BattleUnitCtr* u);
float AttackOf(const BattleUnitData& data);
// One skill hit: physical damage through the target's damage entry.
void OnDamageForSkill(BattleUnitCtr* target, BattleUnitCtr* attacker, const BattleUnitData& attackerData,
                      float attack, float criticalBonus);
void OnBashDamageForSkill(BattleUnitCtr* target, BattleUnitCtr* attacker, const BattleUnitData& attackerData,
                          float attack);
void HitColorEffect(BattleUnitCtr* u, engine::Color color);
void SetSkillAttackEnd(BattleUnitCtr* u);
bool IsSkillAttackEnd(BattleUnitCtr* u);
void AppearCharacter(BattleUnitCtr* u);
void CheckSelectable(BattleUnitCtr* u);  // selectable, second flag false
void ResetDamageProp(BattleUnitCtr* u);
float SkillDamageValue(BattleUnitCtr* u);  // the current skill's summed damage on the unit
void BuffActiveNormalAttackBegin(BattleUnitCtr* u);
void ResetAttackEffectIndex(BattleUnitCtr* u);
int Link(BattleUnitCtr* u);  // p_unit link; 0 for enemies
int OriginId(BattleUnitCtr* u);
int WeaponType(BattleUnitCtr* u);
int AttackCount(BattleUnitCtr* u);  // at least 1
bool IsRange(BattleUnitCtr* u);
bool IsProjectile(BattleUnitCtr* u);
float FirstAttackTime(BattleUnitCtr* u);
int ThirdSkillId(BattleUnitCtr* u);
float CurrentHp(BattleUnitCtr* u);
// The unit's own attack effect object and particle 0 (none when it has none).
engine::GameObject* AttackEffectObject(BattleUnitCtr* u);
engine::Vector3 AttackEffectPos(BattleUnitCtr* u);
engine::GameObject* AttackParticle0(BattleUnitCtr* u);
engine::GameObject* ReadyEffect(BattleUnitCtr* u);
void SetReadyEffect(BattleUnitCtr* u, engine::GameObject* effect);
// The effects a unit carries, by define (for the boss play's poison count).
int CountOfDefine(const BattleUnitCtr* u, int define);

// The battle scene's two lists in formation order (empty places as nullptr), as they stand: a walk
// that may change them walks a copy.
const std::vector<BattleUnitCtr*>& PlayerList();
const std::vector<BattleUnitCtr*>& EnemyList();

inline constexpr int kStealth = 291014;
inline constexpr int kDeffenceDown = 291034;
inline constexpr int kPoison = 291019;
inline constexpr int kStateDown = 1;  // BuffType
inline constexpr int kDebuff = 3;

}  // namespace skillunit
