/*
 * Runs one floating number from its creation to its removal. Awake finds the labels and hides the
 * two main ones, Init fills in text and colours and raises a ready flag, and the Life coroutine
 * waits for that flag before it places, animates and finally destroys the object. Life stores its
 * fade and depth tweens so that FastDisable can stop them and put a shorter ending in their place.
 */
#include "battle/presentation/BattleDamageHUD_Ctr.h"

#include "battle/units/BattleUnitCtr.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

using engine::Color;
using engine::Vector3;

// Init takes only the gradient colours from the result; the state word it shows comes from
// stateWords_, so a new kind with a word needs an entry in both places.
BattleDamageHUD_Ctr::Look BattleDamageHUD_Ctr::LookOf(DamageNumberKind kind) {
    switch (kind) {
        case DamageNumberKind::CRITICAL:
            return {{1, 0.7725f, 0.1647f, 1}, {1, 0.4f, 0, 1}, "COMMON_CRITICAL"};
        case DamageNumberKind::EVASION:
            return {Color::white, Color::white, "COMMON_EVASION"};
        case DamageNumberKind::HEAL:
            return {{0.4274f, 1, 0.467f, 1}, {0, 0.8352f, 0.4313f, 1}, nullptr};
        case DamageNumberKind::BASH:
            return {{1, 1, 1, 1}, {1, 0.8f, 0.4f, 1}, "COMMON_BASH"};
        case DamageNumberKind::MISMATCH:
            return {Color::white, Color::white, "COMMON_MISMATCH"};
        default:
            return {{1, 0.945f, 0.804f, 1}, {0.655f, 0.9882f, 1, 1}, nullptr};
    }
}

void BattleDamageHUD_Ctr::Awake() {
    labelValue_ = engine::kit::Widget<engine::UILabel>(gameObject(), "Label");
    labelValueShadow_ = engine::kit::Widget<engine::UILabel>(gameObject(), "Label/Shadow");
    labelState_ = engine::kit::Widget<engine::UILabel>(gameObject(), "State");
    labelStateShadow_ = engine::kit::Widget<engine::UILabel>(gameObject(), "State/StateShadow");
    for (engine::UILabel* l : {labelValue_, labelState_}) {
        if (!l)
            continue;
        l->applyGradient = true;
        l->effectStyle = engine::UILabel::Effect::Outline8;
        l->effectDistance = {1, 1};
        // Nothing may show yet: the object has not been moved to its unit, and Life turns the
        // alpha up once it has.
        l->SetAlpha(0);
    }
    for (engine::UILabel* l : {labelValueShadow_, labelStateShadow_}) {
        if (!l)
            continue;
        l->effectStyle = engine::UILabel::Effect::Shadow;
        l->effectDistance = {2, 2};
    }
    // The order is fixed by the indices Init uses: 0 critical, 1 evasion, 2 bash, 3 mismatch.
    const char* keys[] = {"COMMON_CRITICAL", "COMMON_EVASION", "COMMON_BASH", "COMMON_MISMATCH"};
    for (size_t i = 0; i < stateWords_.size(); ++i)
        stateWords_[i] = TextTranslator::GetText(keys[i]);
}

void BattleDamageHUD_Ctr::Start() {
    StartCoroutine(Life());
}

void BattleDamageHUD_Ctr::Init(BattleUnitCtr* unit, int value, DamageNumberKind kind) {
    targetUnit_ = unit;
    kind_ = kind;
    const std::string digits = std::to_string(value);
    for (engine::UILabel* l : {labelValue_, labelValueShadow_})
        if (l)
            l->SetText(digits);
    const Color outline{0, 0, 0, 0.5f}, shadow{0, 0, 0, 0.62f};
    for (engine::UILabel* l : {labelValue_, labelState_})
        if (l)
            l->effectColor = outline;
    for (engine::UILabel* l : {labelValueShadow_, labelStateShadow_})
        if (l)
            l->effectColor = shadow;
    Look look = LookOf(kind);
    // Stays empty for plain damage and heals, which blanks the state label and its shadow.
    std::string word;
    switch (kind) {
        case DamageNumberKind::CRITICAL:
            word = stateWords_[0];
            break;
        case DamageNumberKind::EVASION:
            word = stateWords_[1];
            break;
        case DamageNumberKind::BASH:
            word = stateWords_[2];
            break;
        case DamageNumberKind::MISMATCH:
            word = stateWords_[3];
            break;
        default:
            break;
    }
    for (engine::UILabel* l : {labelValue_, labelState_}) {
        if (!l)
            continue;
        l->gradientTop = look.top;
        l->gradientBottom = look.bottom;
    }
    for (engine::UILabel* l : {labelState_, labelStateShadow_})
        if (l)
            l->SetText(word);
    // Raised last, because Life reads the unit and the kind as soon as it sees the flag.
    isReady_ = true;
}

engine::Routine BattleDamageHUD_Ctr::Life() {
    // Start may run before Init or after it; the wait makes both orders work, and without an Init
    // the coroutine stays here.
    co_await engine::WaitUntil([this] { return isReady_; });
    engine::Transform* t = transform();
    if (BattleUnitCtr* unit = targetUnit_.get()) {
        // The unit's local position is used as this object's own, so both need parents with the
        // same coordinate space. A unit at (10, 20) gets its number at (10, 90), a boss at (10,
        // 155). If the unit is gone, the number stays where it was made.
        Vector3 at = unit->transform()->localPosition();
        float lift = unit->unit.unit_side == UnitSide::BOSS ? 135.0f : 70.0f;
        t->SetLocalPosition({at.x, at.y + lift, 0});
    }
    if (labelValue_) {
        labelValue_->SetDepth(110);
        labelValue_->SetAlpha(1);
    }
    if (labelValueShadow_)
        labelValueShadow_->SetDepth(100);
    if (labelState_) {
        labelState_->SetDepth(110);
        labelState_->SetAlpha(1);
    }
    if (labelStateShadow_)
        labelStateShadow_->SetDepth(100);

    auto seq = engine::Tweens::NewSequence();
    // A number that FastDisable ends early takes its pop with it (the sequence's own tweens scale it).
    seq->SetLink(gameObject());
    if (kind_ == DamageNumberKind::CRITICAL || kind_ == DamageNumberKind::BASH) {
        // A wide, flattened number; the state word keeps its size.
        if (labelValue_) {
            // The label is scaled instead of the whole object. The pop takes 0.25 s; the rise is
            // outside the sequence, starting at 0.5 s and ending at 1.5 s, when Life stops
            // waiting.
            engine::Transform* v = labelValue_->transform();
            v->SetLocalScale({0, 0, 0});
            seq->Append(engine::DOScale(v, Vector3{2, 1.4f, 2}, 0.15f));
            seq->Append(engine::DOScale(v, Vector3{1.2f, 0.84f, 1.2f}, 0.1f));
        }
        engine::DOLocalMove(t, Vector3{0, 45, 0}, 1.0f)
            ->SetRelative()
            .SetEase(engine::Ease::InCubic)
            .SetDelay(0.5f);
    } else if (kind_ == DamageNumberKind::HEAL) {
        // A heal starts 20 lower and its rise is part of the sequence, after two pops of 0.1 s. It
        // therefore moves from 0.2 s to 1.2 s and ends 25 above the place set earlier.
        Vector3 at = t->localPosition();
        t->SetLocalPosition({at.x, at.y - 20, at.z});
        t->SetLocalScale({0.3f, 0.3f, 0.3f});
        seq->Append(engine::DOScale(t, 1.3f, 0.1f));
        seq->Append(engine::DOScale(t, 1.0f, 0.1f));
        auto rise = engine::DOLocalMove(t, Vector3{0, 45, 0}, 1.0f);
        rise->SetRelative();
        seq->Append(rise);
    } else {
        // Here the whole object pops, state word included, and settles slightly small at 0.9.
        t->SetLocalScale({0, 0, 0});
        seq->Append(engine::DOScale(t, 1.5f, 0.15f));
        seq->Append(engine::DOScale(t, 0.9f, 0.1f));
        engine::DOLocalMove(t, Vector3{0, 45, 0}, 1.0f)
            ->SetRelative()
            .SetEase(engine::Ease::InCubic)
            .SetDelay(0.5f);
    }
    // One second of full view and half a second of fading end together with the 1.5 s wait below.
    // The handles are kept for FastDisable.
    if (labelValue_)
        fadeTweens_[0] = engine::DOFade(labelValue_, 0.0f, 0.5f)->SetDelay(1.0f).shared_from_this();
    if (labelState_)
        fadeTweens_[1] = engine::DOFade(labelState_, 0.0f, 0.5f)->SetDelay(1.0f).shared_from_this();
    // Labels sink from 110 to 0 and shadows from 100 to -10 over the same time, so a shadow stays
    // about 10 behind its label all the way, for example 45 against 55.
    engine::UILabel* labels[] = {labelValue_, labelValueShadow_, labelState_, labelStateShadow_};
    const int ends[] = {0, -10, 0, -10};
    for (int i = 0; i < 4; ++i) {
        engine::UILabel* l = labels[i];
        if (!l)
            continue;
        // A newer number draws above the older ones that are still sinking.
        depthTweens_[i] = engine::DOValue<int>(
            l, [l] { return l->depth(); }, [l](const int& d) { l->SetDepth(d); }, ends[i], 0.75f);
    }
    co_await engine::WaitForSeconds{1.5f};
    if (labelValue_)
        labelValue_->SetAlpha(0);
    if (labelState_)
        labelState_->SetAlpha(0);
    engine::Object::Destroy(gameObject());
}

void BattleDamageHUD_Ctr::FastDisable() {
    // Killed without completing, the tweens leave depth and alpha as they are. The old fades have
    // to go before new ones start, or two tweens would write the same alpha.
    for (auto& t : depthTweens_)
        if (t)
            t->Kill(false);
    for (auto& t : fadeTweens_)
        if (t)
            t->Kill(false);
    // The callback holds a checked reference because Life may destroy the object before this fade
    // completes.
    engine::Ref<engine::GameObject> self(gameObject());
    if (labelValue_) {
        fadeTweens_[0] = engine::DOFade(labelValue_, 0.0f, 0.1f);
        fadeTweens_[0]->SetUpdate(true).OnComplete([self] {
            if (self)
                engine::Object::Destroy(self.get());
        });
    } else {
        // With no number label there is no fade to wait for, so the object goes at once.
        engine::Object::Destroy(gameObject());
    }
    // Slightly shorter than the number's 0.1 s fade, whose end destroys the object, so the word
    // has faded out by then.
    if (labelState_)
        engine::DOFade(labelState_, 0.0f, 0.09f)->SetUpdate(true);
}
