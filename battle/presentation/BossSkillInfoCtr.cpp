/*
 * Awake looks up the panel's widgets and hides it twice over, by zero alpha and by zero scale;
 * Start then subscribes OnEvent to the boss events. An HP event rewrites the label and moves the
 * bars, by one coroutine per bar when the value falls. A skill event from a living boss shows the
 * panel with its portrait and attribute. The handlers keep the sending boss in bossUnit_, which
 * ShowBossSkillInfo reads.
 */
#include "battle/presentation/BossSkillInfoCtr.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "battle/presentation/BuffIconArrayCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {}  // namespace

void BossSkillInfoCtr::Awake() {
    panel_ = GetComponent<engine::UIPanel>();
    if (panel_) {
        // Saved before the panel is ever raised, so that PanelDepthForTutorial(false) can put
        // these values back.
        savedDepth_ = panel_->depth();
        savedSortingLayer_ = panel_->sortingLayerName;
        panel_->SetAlpha(0);
    }
    infoPanel_ = engine::kit::Child(gameObject(), "SkillInfoPanel");
    portrait_ = engine::kit::Widget<engine::UISprite>(infoPanel_, "BG/BossPotrate");
    hpBar_ = engine::kit::Widget<engine::UIProgressBar>(infoPanel_, "BossHitPointProgress");
    hpTrailBar_ = engine::kit::Widget<engine::UIProgressBar>(infoPanel_, "BossHitPointProgress/Foreground2");
    attributeSprite_ = engine::kit::Widget<engine::UISprite>(infoPanel_, "BG/AttributeSpr");
    hpLabel_ = engine::kit::Widget<engine::UILabel>(infoPanel_, "Hp");
    bossBuffArrayCtr = engine::kit::EnsureWidget<BuffIconArrayCtr>(infoPanel_, "BuffIconArray");
    if (infoPanel_)
        infoPanel_->transform()->SetLocalScale({0, 0, 0});
}

void BossSkillInfoCtr::Start() {
    BattleEventManager* bus = BattleEventManager::Ins();
    for (BattleEventType t : {BattleEventType::ACTIVE_BOSS_SKILL, BattleEventType::UPDATE_BOSS_HP,
                              BattleEventType::UPDATE_BOSS_STUN, BattleEventType::UPDATE_BOSS_RESET})
        bus->AddListener(t, BattleEventManager::BattleEventListener::Bind(this, &BossSkillInfoCtr::OnEvent));
}

void BossSkillInfoCtr::OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args) {
    // A sender of another type gives null here, and the cases below then ignore the event.
    auto* boss = dynamic_cast<BattleUnitCtr*>(sender);
    switch (type) {
        case BattleEventType::UPDATE_BOSS_STUN:
            if (boss)
                OnStun(boss, BattleEventArg<int>(args, 0));
            break;
        case BattleEventType::UPDATE_BOSS_HP:
            if (boss)
                OnHp(boss, args);
            break;
        case BattleEventType::ACTIVE_BOSS_SKILL:
            if (!boss)
                break;
            // Must be set before the call below, which takes the boss from this field.
            bossUnit_ = boss;
            if (!boss->unit.is_dead)
                ShowBossSkillInfo();
            break;
        default:
            break;
    }
}

// The gauge and the stun are the boss's own (StunGageUpdate); the panel only follows the boss.
void BossSkillInfoCtr::OnStun(BattleUnitCtr* boss, int /*gauge*/) {
    bossUnit_ = boss;
}

void BossSkillInfoCtr::OnHp(BattleUnitCtr* boss, const BattleEventArgs& args) {
    bossUnit_ = boss;
    // Both old routines have to end first, or they would keep pulling the bars towards the
    // previous target.
    hpBarRoutine_.Stop();
    hpTrailRoutine_.Stop();
    BattleUnitData data = BattleEventArg<BattleUnitData>(args, 0, boss->unit);
    int deepWound = BattleEventArg<int>(args, 2);
    std::string max = engine::FormatNumber(data.max_hp, "N0");
    // Only the maximum goes inside the colour tag; the current hp keeps the label's own colour.
    if (deepWound >= 1)
        max = "[E10000]" + max + "[-]";
    if (hpLabel_)
        hpLabel_->SetText(engine::FormatNumber(data.hp, "N0") + "/" + max);
    // The target divides the event's hp by the unit's own max_hp; a maximum of zero gives an empty
    // bar instead of a division by zero.
    float target = boss->unit.max_hp > 0 ? data.hp / boss->unit.max_hp : 0;
    if (!hpBar_ || !hpTrailBar_)
        return;
    if (hpBar_->value() < boss->unit.hp_ratio) {
        // A heal: both bars jump to the new value.
        hpBar_->SetValue(target);
        hpTrailBar_->SetValue(target);
        return;
    }
    // The time also sets where the easing starts: with 0.7 s left BarStep already covers 65% of
    // the gap in its first step, while the trailing bar starts from 0% at 2 s.
    hpBarRoutine_ = StartCoroutine(BarRoutine(hpBar_, target, 0.7f));
    hpTrailRoutine_ = StartCoroutine(BarRoutine(hpTrailBar_, target, 2.0f));
}

float BossSkillInfoCtr::BarStep(float current, float target, float timeLeft) {
    // The share t grows from 0 at 2 s left to 1 at 0 s, and is taken of the gap that remains. From
    // 1.0 towards 0.5 with 1 s left, t is 0.5 and the result is 0.75.
    float t = std::clamp(1.0f - timeLeft / 2.0f, 0.0f, 1.0f);
    float v = current + (target - current) * t;
    return v <= 0 ? 0 : v;
}

engine::Routine BossSkillInfoCtr::BarRoutine(engine::UIProgressBar* bar, float target, float time) {
    // The routine outlives many frames, so it holds a Ref and ends quietly if the bar is destroyed
    // meanwhile.
    engine::Ref<engine::UIProgressBar> ref(bar);
    while (time > 0) {
        if (!ref)
            co_return;
        ref->SetValue(BarStep(ref->value(), target, time));
        co_await engine::NextFrame{};
        time -= engine::Time::deltaTime();
    }
}

void BossSkillInfoCtr::ShowBossSkillInfo() {
    if (panel_)
        panel_->SetAlpha(1);
    if (infoPanel_)
        infoPanel_->transform()->SetLocalScale({1, 1, 1});
    BattleUnitCtr* boss = bossUnit_;
    // The panel is already visible by now; without unit data it keeps the portrait and attribute
    // it had.
    if (!boss || !boss->r_unit)
        return;
    int origin = boss->r_unit->origin_id;
    // These three origin ids name their own portrait; every other boss uses its unit_id.
    int id = (origin == 181211 || origin == 181221 || origin == 181231) ? origin : boss->r_unit->unit_id;
    if (SceneManager* scene = SceneManager::Ins(); scene && portrait_)
        scene->LoadNormalSprBundle(SceneManager::SprBundleKind::BOSSPOTRAIT, id, portrait_, true);
    if (attributeSprite_)
        attributeSprite_->SetSpriteName(std::to_string(static_cast<int>(boss->r_unit->attribute)) + "_L");
}

void BossSkillInfoCtr::HideBossSkillInfo() {
    // Only the scale changes, so the alpha set through AlphaBossSkillPanel is kept.
    if (infoPanel_)
        infoPanel_->transform()->SetLocalScale({0, 0, 0});
}

void BossSkillInfoCtr::AlphaBossSkillPanel(float alpha) {
    if (panel_)
        panel_->SetAlpha(alpha);
}

void BossSkillInfoCtr::PanelDepthForTutorial(bool raise) {
    if (!panel_)
        return;
    if (raise) {
        panel_->SetDepth(112);
        panel_->sortingLayerName = "GUI";
        panel_->sortingOrder = 101;
    } else {
        panel_->SetDepth(savedDepth_);
        panel_->sortingLayerName = savedSortingLayer_;
        panel_->sortingOrder = 0;
    }
}
