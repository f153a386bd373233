/*
 * Builds the floating texts and the running damage number above a unit, from prefabs where they
 * exist and from hand-made objects otherwise. The popup methods choose wording and colours, then
 * get a MessageObj from MakeText, which places it among the texts still in the messages list; the
 * MessageObj animates and destroys itself. Buff-kind labels take a detour through pendingLabels,
 * which a single coroutine empties. DamageValueText keeps its widget outside the stack, but
 * MakeText looks at damageNumber to start texts higher while one is up. Init should come first, as
 * it supplies the parent and the unit whose position the texts use.
 */
#include "battle/presentation/ShowStatMessage.h"

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/buffs/IBuff.h"
#include "battle/presentation/BattleDamageHUD_Ctr.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/IntRange.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

// ---- MessageObj --------------------------------------------------------------------------------

void MessageObj::Bind() {
    // A found label doubles as the mark that binding is done, so repeated Init calls skip the
    // lookups.
    if (label)
        return;
    label = engine::kit::Widget<engine::UILabel>(gameObject(), "Label");
    shadow = engine::kit::Widget<engine::UILabel>(gameObject(), "Label/Shadow");
    icon = engine::kit::Widget<engine::UISprite>(gameObject(), "BuffIcon");
}

// Sets the look, then starts two independent timelines: Rise moves the object, and the label's
// fade ends its life. The depths put the icon (121) over the label (120) and the label over its
// shadow (119). The icon starts invisible, because plain texts have none; the buff overload turns
// it on afterwards.
void MessageObj::Init(const std::string& text, engine::Color top, engine::Color bottom) {
    Bind();
    if (icon) {
        icon->SetAlpha(0);
        icon->SetDepth(121);
    }
    if (label) {
        label->SetText(text);
        label->applyGradient = true;
        label->gradientTop = top;
        label->gradientBottom = bottom;
        label->SetDepth(120);
    }
    if (shadow) {
        shadow->SetText(text);
        shadow->SetDepth(119);
    }
    StartCoroutine(Rise());
    if (label) {
        // The callback holds a Ref rather than a raw pointer, because the object may be destroyed
        // before the fade completes.
        engine::Ref<engine::GameObject> self(gameObject());
        label->SetAlpha(1);
        engine::DOFade(label, 0.0f, 0.2f)->SetDelay(0.8f).OnComplete([self] {
            if (self)
                engine::Object::Destroy(self.get());
        });
    } else {
        // With no label there is no fade to end the object, so a timer gives it the same 1 s.
        engine::Object::Destroy(gameObject(), 1.0f);
    }
}

void MessageObj::Init(IBuff* buff, engine::Color top, engine::Color bottom) {
    Init(buff, std::string(), top, bottom);
}

// The buff must not be null, as it is read at once. The icon is set after the text overload has
// run, since that one binds the widgets and sets the icon's alpha to 0.
void MessageObj::Init(IBuff* buff, const std::string& suffix, engine::Color top, engine::Color bottom) {
    Init(buff->GetBuffMessage() + suffix, top, bottom);
    if (icon) {
        icon->SetSpriteName(std::string(BuffDefineName(buff->GetBuffDefine())));
        icon->SetAlpha(1);
    }
}

// The first wait lets every push made in the same frame reach targetPosition before it is applied.
// The text then rests for 0.5 s and climbs 30 in the next 0.5 s: a target of (10, 100) ends at
// (10, 130). By the time the climb starts, RetireOldest has normally taken the text off the stack,
// so new texts no longer push it while the tween is moving it.
engine::Routine MessageObj::Rise() {
    co_await engine::NextFrame{};
    transform()->SetLocalPosition(targetPosition);
    co_await engine::WaitForSeconds{0.5f};
    engine::DOLocalMove(transform(), transform()->localPosition() + engine::Vector3{0, 30, 0}, 0.5f);
}

// ---- ShowStatMessage ---------------------------------------------------------------------------

namespace {

bool BuffColours(const IBuff* buff) {
    return IsHelpful(buff->GetBuffType());
}

struct FixedText {
    StatMessageType type;
    const char* key;  // looked up, except DODGE's text
    bool buffColours;
};

// Wording for the overload without a suffix; a type that is not listed here shows nothing. The
// flag picks the palette by whether the change helps the unit: COOL_TIME_DECREASE gets the cyan
// buff colours, COOL_TIME_INCREASE the red ones.
constexpr FixedText kTableA[] = {
    {StatMessageType::DODGE, "DODGE", false},
    {StatMessageType::TURN_POINT_GET, "B_TurnPointGet", true},
    {StatMessageType::TURN_POINT_LOST, "B_TurnPointLost", false},
    {StatMessageType::COOL_TIME_INCREASE, "B_CoolTimeIncrease", false},
    {StatMessageType::COOL_TIME_DECREASE, "B_CoolTimeDecrease", true},
    {StatMessageType::IMMUNE, "B_Immune", true},
    {StatMessageType::RESISTANCE, "RESISTANCE", true},
    {StatMessageType::UNIT_GET_TURN_REGAIN, "UNIT_GET_TURN_REGAIN", true},
    {StatMessageType::BUFF_DELETE, "BUFF_DELETE", false},
    {StatMessageType::DEBUFF_CANCEL, "DEBUFF_CANCEL", true},
    {StatMessageType::REDUECE_DAMAGE, "REDUECE_DAMAGE", true},
};

// Wording for the overload with a suffix, which uses the buff colours for every entry.
constexpr std::pair<StatMessageType, const char*> kTableB[] = {
    {StatMessageType::BERSERK, "B_Passive_261127"},
    {StatMessageType::ATTACK_UP_STACK, "ATTACK_UP_STACK"},
    {StatMessageType::DEFENCE_UP_STACK, "DEFENCE_UP_STACK"},
    {StatMessageType::OUTRAGE, "OUTRAGE"},
    {StatMessageType::OVERLOAD, "OVERLOAD"},
};

}  // namespace

// Either pointer may be null: MakeText then falls back to this component's own transform as
// parent, or to a zero base position.
void ShowStatMessage::Init(engine::Transform* hud, BattleUnitCtr* owner) {
    hudRoot = hud;
    ownerUnit = owner;
}

// Returns a text that is placed but still blank, so the caller must follow up with one of the
// MessageObj::Init overloads, which also start its movement and its removal. With the unit at the
// origin and no damage number, the first text aims for y = 100. A second moves the first to 120
// and takes 75; a third gives 140, 95 and 50.
MessageObj* ShowStatMessage::MakeText() {
    engine::Transform* parent = hudRoot ? hudRoot : transform();
    engine::GameObject* go = nullptr;
    if (SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins())
        go = prefabs->CopyOf("PF_BuffMessage", parent, engine::Vector3::zero, engine::Vector3::one);
    if (!go) {
        // Without the template a plain text object of the same shape stands in.
        go = engine::GameObject::Create("PF_BuffMessage(Clone)", parent);
        // These names and this nesting must match the paths that MessageObj::Bind looks up.
        engine::GameObject* label = engine::GameObject::Create("Label", go->transform());
        label->AddComponent<engine::UILabel>();
        engine::GameObject::Create("Shadow", label->transform())->AddComponent<engine::UILabel>();
        engine::GameObject::Create("BuffIcon", go->transform())->AddComponent<engine::UISprite>();
    }
    go->transform()->SetLocalScale(engine::Vector3::one);
    auto* text = go->AddComponent<MessageObj>();

    engine::Vector3 base = (ownerUnit ? ownerUnit->transform()->localPosition() : engine::Vector3::zero) +
                           engine::Vector3{10, 100, 0};
    // Leaves room for the damage number: the base height goes from 100 to 150 above the unit while
    // one exists.
    if (damageNumber)
        base += engine::Vector3{0, 50, 0};
    // Dead entries go first, because the loop below dereferences each one and the list's size sets
    // the new text's offset.
    std::erase_if(messages, [](const engine::Ref<MessageObj>& m) { return !m; });
    for (auto& m : messages) {
        // Both positions have to move. A text already placed is shifted through its transform,
        // while one made this frame will have its transform overwritten by Rise with
        // targetPosition.
        m->transform()->SetLocalPosition(m->transform()->localPosition() + engine::Vector3{0, 20, 0});
        m->AddPos({0, 20, 0});
    }
    // The size is read before the new text is added, so the first text gets no offset.
    text->SetPos(base - engine::Vector3{0, 25.0f * static_cast<float>(messages.size()), 0});
    messages.emplace_back(text);
    StartCoroutine(RetireOldest());
    return text;
}

// Started once for each text made. As all of them wait the same time, they finish in the order of
// creation, and the front entry is the one due. The list can already be empty if MakeText has
// purged destroyed texts.
engine::Routine ShowStatMessage::RetireOldest() {
    co_await engine::WaitForSeconds{0.5f};
    if (!messages.empty())
        messages.erase(messages.begin());
}

void ShowStatMessage::PopupSkillNameMessage(const r_skill& skill) {
    MakeText()->Init(skill.skill_name, kBuffTop, kBuffBottom);
}

void ShowStatMessage::PopupStatMessage(StatMessageType type) {
    for (const FixedText& t : kTableA) {
        if (t.type != type)
            continue;
        // DODGE is shown as it stands; the other entries are translation keys.
        std::string text =
            type == StatMessageType::DODGE ? std::string("DODGE") : TextTranslator::GetText(t.key);
        MakeText()->Init(text, t.buffColours ? kBuffTop : kDebuffTop,
                         t.buffColours ? kBuffBottom : kDebuffBottom);
        return;
    }
}

// A type outside kTableB is ignored. The suffix goes on after translation, so it is shown exactly
// as passed.
void ShowStatMessage::PopupStatMessage(StatMessageType type, const std::string& suffix) {
    for (const auto& [t, key] : kTableB) {
        if (t == type)
            return MakeText()->Init(TextTranslator::GetText(key) + suffix, kBuffTop, kBuffBottom);
    }
}

void ShowStatMessage::PopupStatMessage(IBuff* buff) {
    PopupStatMessage(buff, std::string());
}

// A null buff has to stop here, because both the colour choice and MessageObj::Init dereference
// it.
void ShowStatMessage::PopupStatMessage(IBuff* buff, const std::string& suffix) {
    if (!buff)
        return;
    const bool good = BuffColours(buff);
    MakeText()->Init(buff, suffix, good ? kBuffTop : kDebuffTop, good ? kBuffBottom : kDebuffBottom);
}

// Kinds are compared as integers, so a number with no matching entry is harmless. In that case
// buffColours keeps the value the caller gave it; it may also be null when only the text is
// wanted.
std::string ShowStatMessage::LabelOfKind(int kind, bool* buffColours) {
    struct Entry {
        BuffDefine define;
        const char* text;
        bool good;
    };
    static const Entry kLabels[] = {
        {BuffDefine::ATTACK_UP, "ATK▲", true},
        {BuffDefine::DEFFENCE_UP, "DEF▲", true},
        {BuffDefine::SPEED_UP, "SPD▲", true},
        {BuffDefine::BARRIER, "BARRIER", true},
        {BuffDefine::HEAL_OVER_TIME, "CURE", true},
        {BuffDefine::EVASION_UP, "EVASION▲", true},
        {BuffDefine::MAGIC_DEFFENCE_UP, "M.DEF▲", true},
        {BuffDefine::PROTECT_STAT_DOWN, "PROTECT STAT DOWN", true},
        {BuffDefine::SACRIFICE, "SACRIFICE", true},
        {BuffDefine::PROVOCATION, "PROVOCATION", false},
        {BuffDefine::POISON, "POISON", false},
        {BuffDefine::BLEEDING, "BLEEDING", false},
        {BuffDefine::ATTACK_DOWN, "ATK▼", false},
        {BuffDefine::DEFFENCE_DOWN, "DEF▼", false},
        {BuffDefine::ENEMY_DEFENCE_REDUCE, "DEF▼", false},
        {BuffDefine::DARK, "DARK", false},
        {BuffDefine::ENEMY_M_DEFENCE_REDUCE, "M.DEF▼", false},
    };
    for (const Entry& e : kLabels) {
        if (static_cast<int>(e.define) != kind)
            continue;
        if (buffColours)
            *buffColours = e.good;
        return e.text;
    }
    return {};
}

// The label is worked out when its turn comes, not when it is queued. A kind without a label shows
// nothing but still uses up its half second. While the object is inactive, labels only collect,
// and the next call made when it is active starts the drain.
void ShowStatMessage::PopupStatMessage(int buffKind) {
    pendingLabels.emplace_back([this, buffKind] {
        bool good = true;
        std::string text = LabelOfKind(buffKind, &good);
        if (text.empty())
            return;
        MakeText()->Init(text, good ? kBuffTop : kDebuffTop, good ? kBuffBottom : kDebuffBottom);
    });
    if (!draining_ && gameObject()->activeInHierarchy()) {
        // Set before the coroutine starts, so that further calls only add to the queue and there
        // is one drain at a time.
        draining_ = true;
        StartCoroutine(DrainPendingLabels());
    }
}

engine::Routine ShowStatMessage::DrainPendingLabels() {
    // One queued label every half second, oldest first, until the queue is empty; nothing was ever
    // taken out of the queue before, so no queued label showed.
    while (!pendingLabels.empty()) {
        std::function<void()> show = std::move(pendingLabels.front());
        pendingLabels.pop_front();
        show();
        co_await engine::WaitForSeconds{0.5f};
    }
    // Reached only with an empty queue and with no wait in between, so a label queued later finds
    // the flag down and starts a new drain.
    draining_ = false;
}

// Shows a tick as name and number, such as the translated "B_Poison" followed by " 35". Freezing
// and fire have a name but no sound; any other kind shows the number alone.
void ShowStatMessage::PopupDebuffDamage(int value, int buffKind) {
    const char* key = nullptr;
    int sound = 0;
    switch (static_cast<BuffDefine>(buffKind)) {
        case BuffDefine::POISON:
            key = "B_Poison", sound = 922060;
            break;
        case BuffDefine::BLEEDING:
            key = "B_Bleeding", sound = 922062;
            break;
        case BuffDefine::FREEZING:
            key = "B_Freezing";
            break;
        case BuffDefine::FIRE:
            key = "B_Fire";
            break;
        default:
            break;
    }
    std::string prefix = key ? TextTranslator::GetText(key) : std::string();
    MessageObj* text = MakeText();
    text->Init(prefix + " " + std::to_string(value), kDebuffTop, kDebuffBottom);
    // Two yoyo loops grow the text to 1.3 and bring it back to the scale of 1 that MakeText set,
    // 0.2 s in total.
    engine::DOScale(text->transform(), 1.3f, 0.1f)->SetLoops(2, engine::LoopType::Yoyo);
    if (sound != 0) {
        if (SoundManager* s = SoundManager::Instance())
            s->PlaySFX2(sound);
    }
}

// Damage adds up across calls while a heal replaces the total: hits of 120 and 80 show 120 and
// then 200, and a heal of 50 shows 50. ResetTotalDamage starts a new sum.
void ShowStatMessage::DamageValueText(int value, DamageNumberKind kind) {
    if (kind == DamageNumberKind::HEAL) {
        totalDamage = value;
    } else {
        // Only the newest damage number stays: the previous one fades out on real time.
        if (damageNumber) {
            if (auto* previous = damageNumber->GetComponent<BattleDamageHUD_Ctr>())
                previous->FastDisable();
            else
                engine::Object::Destroy(damageNumber.get());
        }
        totalDamage = engine::SaturatedAdd(totalDamage, value);
    }
    lastNumber = totalDamage;
    lastNumberKind = kind;
    engine::Transform* parent = hudRoot ? hudRoot : transform();
    engine::GameObject* go = nullptr;
    if (PrefabManager* prefabs = PrefabManager::Ins(); prefabs && prefabs->PF_DamageNumber2)
        go = engine::Instantiate(*prefabs->PF_DamageNumber2, parent, engine::Vector3::zero,
                                 engine::Vector3::one);
    if (!go) {
        // Without the template a number of the same shape stands in.
        go = engine::GameObject::Create("PF_DamageNumber2(Clone)", parent);
        engine::GameObject* label = engine::GameObject::Create("Label", go->transform());
        label->AddComponent<engine::UILabel>();
        engine::GameObject::Create("Shadow", label->transform())->AddComponent<engine::UILabel>();
        engine::GameObject* state = engine::GameObject::Create("State", go->transform());
        state->AddComponent<engine::UILabel>();
        engine::GameObject::Create("StateShadow", state->transform())->AddComponent<engine::UILabel>();
    }
    go->transform()->SetLocalScale(engine::Vector3::one);
    // From here on MakeText sees a number on screen and starts its texts higher, until this object
    // is destroyed.
    damageNumber = go;
    // The widget is given the running total, not the value of this call.
    go->AddComponent<BattleDamageHUD_Ctr>()->Init(ownerUnit, totalDamage, kind);
}
