/*
 * Plays the cut-in for a unit's third skill and runs the coloured background for special skills.
 * LoadSkeletonData fills a cache of figures beforehand; Init_SkillCutIn then freezes game time,
 * chooses figure and backdrop, and starts PlayCutIn, which runs on real time, restores the speed
 * and starts DarkBackground. DarkBackground dims the battle until the performance last passed to
 * SetTime has ended. SkillBgCtr works apart from the cut-in: BgEffectOn sets up and shows one
 * background, OnEvent flashes it on hits, and BgEffectOff fades it out, with SkillCutInCtr only
 * forwarding the calls.
 */
#include "battle/presentation/SkillCutInCtr.h"

#include <algorithm>

#include "app/assets/LoadAssetManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/BattleView.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TextureUVTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

using engine::Vector3;

namespace {

// Unit 111020 gives "111020", or "111020_L" when its link value is 1. LoadSkeletonData and
// Init_SkillCutIn both build their keys here, which is what makes the cache lookup match. A unit
// without owned_unit counts as not linked.
std::string FigureKey(const BattleUnitData& data, bool& linked) {
    linked = data.owned_unit && data.owned_unit->link == 1;
    return std::to_string(data.unit_id) + (linked ? "_L" : "");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cut-in
// ---------------------------------------------------------------------------------------------

void SkillCutInCtr::Awake() {
    // A stored 0, or no stored value, means the cut-in is on. When it is off, LoadSkeletonData
    // loads nothing and Init_SkillCutIn returns before it touches the time scale.
    isCutInEnabled_ = engine::PlayerPrefs::GetInt("skillCutBtnState", 0) == 0;
    transform()->SetLocalPosition({0, 0, 0});
    if (auto* mask = engine::kit::Child(gameObject(), "MaskingPanel"))
        mask->SetActive(false);
    if (auto* bg = engine::kit::Child(gameObject(), "Skill_Bg")) {
        // The controller is added if the template lacks it, so the background calls work as long
        // as "Skill_Bg" exists.
        bgCtr_ = bg->GetComponent<SkillBgCtr>();
        if (!bgCtr_)
            bgCtr_ = bg->AddComponent<SkillBgCtr>();
        bg->SetActive(false);
        for (const char* c : {"speed", "shine"})
            if (auto* e = engine::kit::Child(bg, c))
                e->SetActive(false);
    }
    if (auto* second = engine::kit::Child(gameObject(), "SecondPanel")) {
        secondPanel_ = second->GetComponent<engine::UIPanel>();
        figure_ = engine::kit::Widget<engine::SkeletonAnimation>(second, "CharacterPanel/Char/SpineChar");
        for (const char* c : {"DownPanel/lightning_eff", "DownPanel/lightning_side"})
            if (auto* e = engine::kit::Child(second, c))
                e->SetActive(false);
        second->SetActive(false);
    }
}

void SkillCutInCtr::OnDestroy() {
    figure_ = nullptr;
}

// Units that share an id and link state share one entry, so each figure is requested once. An
// empty result is kept as well, which is why Init_SkillCutIn tests the pointer and not just the
// key.
void SkillCutInCtr::LoadSkeletonData(const std::vector<std::shared_ptr<BattleUnitData>>& players) {
    if (!isCutInEnabled_)
        return;
    LoadAssetManager* assets = LoadAssetManager::Ins();
    if (!assets)
        return;
    for (const auto& data : players) {
        if (!data)
            continue;
        bool linked = false;
        std::string key = FigureKey(*data, linked);
        if (!skeletonCache_.count(key))
            skeletonCache_[key] = assets->Unit_Sd_Full(key);
    }
}

// Reads the speed setting at the moment of release, so a change made during the freeze is
// respected. Without a battle the normal speed applies.
void SkillCutInCtr::RestoreTimeScale() {
    engine::Time::SetTimeScale(battle && battle->SpedUp() ? BattleView::SpeedUpTimeScale
                                                          : BattleView::NormalSpeedTimeScale);
}

// All the early returns come before the freeze, because a return after it would leave the battle
// standing still. Past that point each path has to reach RestoreTimeScale: directly for other
// skills, and at the end of PlayCutIn for the third one.
void SkillCutInCtr::Init_SkillCutIn(BattleUnitCtr* caster, const r_skill* skill) {
    if (!isCutInEnabled_ || !caster || !skill)
        return;
    if (battle && battle->FieldEnding())
        return;
    if (SoundManager* s = SoundManager::Instance())
        StartCoroutine(s->PlaySFX(922045, 1.0f));
    engine::Time::SetTimeScale(kFreezeTimeScale);
    isCutInNow_ = true;
    cutInUnitId_ = caster->unit.unit_id;
    gameObject()->SetActive(true);
    if (onSingleSkill)
        onSingleSkill();
    if (skill->skill_id != caster->Get3SkillID()) {
        // Only the third skill has a cut-in: the freeze is released in the same frame.
        RestoreTimeScale();
        isCutInNow_ = false;
        return;
    }
    std::string key = FigureKey(caster->unit, isLinkSkin_);
    // The last cut-in's backdrop is switched off while branchBg_ still points to it; the pointer
    // is replaced just below.
    if (branchBg_)
        branchBg_->SetActive(false);
    // Only the last digit of the branch counts: 12 gives 2 and "BG_g", 23 gives 3 and "BG_y".
    // Everything else, including a unit without owned_unit, gets "BG_r".
    int branch = caster->unit.owned_unit ? caster->unit.owned_unit->branch % 10 : 0;
    const char* backdrop = branch == 2   ? "CharacterPanel/BG_g"
                           : branch == 3 ? "CharacterPanel/BG_y"
                                         : "CharacterPanel/BG_r";
    engine::GameObject* second = engine::kit::Child(gameObject(), "SecondPanel");
    branchBg_ = engine::kit::Child(second, backdrop);
    if (figure_) {
        auto it = skeletonCache_.find(key);
        if (it != skeletonCache_.end() && it->second)
            figure_->SetSkeletonData(it->second->GetSkeletonData());
    }
    for (const char* path : {"DownPanel/NameLabel", "DownPanel/NameLabel/Label"})
        if (auto* label = engine::kit::Widget<engine::UILabel>(second, path))
            label->SetText(skill->skill_name);
    StartCoroutine(PlayCutIn());
    // Aims at 0.3 of the caster's position, so the view leans from the origin towards the unit: a
    // caster at x = 10 gives a target of x = 3.
    if (engine::Camera* camera = battle ? battle->Camera() : nullptr; camera && caster->transform())
        CameraControlManager::Ins()->Camera_ZoomInPos(camera, caster->transform()->position() * 0.3f, 0.2f,
                                                      0.9f, true, false, true);
}

// Finds where a figure starts and how far it then moves vertically. The table has one placement
// for the plain figure and one for the linked one, and a unit not listed gets the default. For
// unit 111043 the linked figure moves by a fixed -300, while the plain one goes by height, so 1300
// gives -200.
SkillCutInCtr::Placement SkillCutInCtr::FigurePlacement(int unitId, bool linked, float height) {
    struct Row {
        int id;
        Placement plain, link;  // rise 9999: by height
    };
    constexpr float H = 9999;
    static const Row rows[] = {
        {111020, {false, 100, 0, -400}, {false, 100, 0, -100}},
        {111023, {false, 100, 0, -300}, {false, 100, 0, -250}},
        {111040, {true, 0, 0, -200}, {false, 100, 0, 0}},
        {111043, {false, 100, 0, H}, {false, 100, 0, -300}},
        {111062, {true, 200, 0, 0}, {true, 150, 0, -100}},
        {111065, {false, 100, 0, H}, {false, 100, 0, -100}},
        {111069, {false, 100, 0, H}, {false, 100, 0, -350}},
        {112009, {false, 100, 0, H}, {true, 0, 0, -200}},
        {112025, {false, 100, 0, H}, {true, -50, 0, -150}},
        {112026, {true, 150, 200, -200}, {false, 100, 0, H}},
        {112044, {false, 100, 0, H}, {true, 0, 0, 0}},
        {112087, {false, 100, 0, H}, {true, 0, 0, -200}},
        {113003, {false, 100, 0, H}, {true, 0, 0, -200}},
        {113011, {true, 0, 0, -200}, {true, 0, 0, -200}},
        {113029, {false, 100, 0, H}, {true, 200, 0, -100}},
        {113068, {false, 100, 0, H}, {true, 0, 0, 0}},
        {113088, {false, 100, 0, H}, {true, -100, 0, -200}},
    };
    // With hasPosition false, the caller ignores x and y and leaves the figure where PlayCutIn
    // first put it.
    Placement p{false, 100, 0, H};
    for (const Row& r : rows)
        if (r.id == unitId)
            p = linked ? r.link : r.plain;
    if (p.rise == H) {
        // The order of the tests makes the bands: below 1000 gives 0, from 1000 to just under 1200
        // gives -100, from 1200 to 1400 gives -200, and above that -250. A figure without a
        // skeleton is passed as height 0 and does not move.
        if (height > 1400)
            p.rise = -250;
        else if (height < 1000)
            p.rise = 0;
        else if (height < 1200)
            p.rise = -100;
        else
            p.rise = -200;
    }
    return p;
}

// Every wait uses real time and every tween has SetUpdate(true), because game time is frozen until
// the end. A step on game time would hardly advance and would hold up the release. The waits add
// up to 0.15 + 0.15 + 0.4 + 0.6 + 0.2 = 1.5 s.
engine::Routine SkillCutInCtr::PlayCutIn() {
    engine::GameObject* second = engine::kit::Child(gameObject(), "SecondPanel");
    auto* white = engine::kit::Widget<engine::UISprite>(second, "WhiteSpr");
    auto* charPanel = engine::kit::Widget<engine::UIPanel>(second, "CharacterPanel");
    auto* namePanel = engine::kit::Widget<engine::UIPanel>(second, "DownPanel");
    engine::GameObject* shine = engine::kit::Child(second, "CharacterPanel/shine_up");
    if (second)
        second->SetActive(true);
    if (figure_) {
        // Position and parent scale are reset because the previous cut-in left the figure moved
        // and its parent at 1.3.
        figure_->transform()->SetLocalPosition({100, 0, 0});
        if (auto* parent = figure_->transform()->parent())
            parent->SetLocalScale({1, 1, 1});
        if (figure_->FindAnimation("Skill")) {
            // At the frozen time scale the figure still plays at its normal pace.
            if (auto entry = figure_->SetAnimation(0, "Skill", false))
                entry->SetTimeScale(10000);
        }
        figure_->SetAlpha(0);
    }
    if (shine)
        shine->SetActive(false);
    // Keeps the name out of sight until its parts have been moved to their starting points further
    // down.
    if (namePanel)
        namePanel->SetAlpha(0);
    if (branchBg_) {
        branchBg_->SetActive(true);
        if (auto* tex = branchBg_->GetComponent<engine::UITexture>()) {
            tex->uvRect = {0, 0, 1, 1};
            // Ten loops of 0.2 s scroll for 2 s, longer than the 1.5 s of the cut-in, so the
            // backdrop does not stop while it can be seen.
            engine::DOUvRect(tex, {0, -1, 1, 1}, 0.2f)
                ->SetEase(engine::Ease::Linear)
                .SetLoops(10)
                .SetUpdate(true);
        }
    }
    // The last cut-in faded this panel to 0, so it has to be made opaque again.
    if (secondPanel_)
        secondPanel_->SetAlpha(1);
    // The cut-in keeps its length whether or not the template has its flash.
    if (white) {
        white->SetAlpha(0.7f);
        co_await engine::DOFade(white, 1.0f, 0.15f)->SetUpdate(true).WaitForCompletion();
    } else {
        co_await engine::WaitForSecondsRealtime{0.15f};
    }
    if (shine)
        shine->SetActive(true);
    // Stops a cover that is still fading out after an earlier dark background.
    if (darkBgFadeTween_)
        darkBgFadeTween_->Kill(false);
    if (figure_) {
        engine::DOFade(figure_, 1.0f, 0.3f)->SetUpdate(true);
        // A figure not in the table rises by its own height.
        const float height = figure_->skeleton() ? figure_->skeleton()->data().height() : 0;
        Placement p = FigurePlacement(cutInUnitId_, isLinkSkin_, height);
        if (p.hasPosition)
            figure_->transform()->SetLocalPosition({p.x, p.y, 0});
        // Read after the optional placement, so the move is relative to it. Unit 112026 without
        // the link starts at (150, 200) and, with a rise of -200, ends at (150, 0).
        Vector3 at = figure_->transform()->localPosition();
        engine::DOLocalMove(figure_->transform(), Vector3{at.x, at.y + p.rise, at.z}, 0.5f)->SetUpdate(true);
    }
    if (white)
        engine::DOFade(white, 0.5f, 0.15f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.15f};
    if (white)
        engine::DOFade(white, 0.0f, 0.2f)->SetUpdate(true);
    if (figure_)
        if (auto* parent = figure_->transform()->parent())
            engine::DOScale(parent, 1.3f, 0.1f)->SetUpdate(true);
    // Up to three children slide in from 1200 to the right, one after another. Their resting
    // places are read from where they are now, so earlier slides must have finished; the last one
    // lands after 0.25 + 0.25 = 0.5 s, well inside the 1 s hold that follows.
    if (namePanel) {
        engine::Transform* names = namePanel->transform();
        const float delays[] = {0, 0.1f, 0.25f};
        for (int i = 0; i < std::min(3, names->childCount()); ++i) {
            engine::Transform* c = names->GetChild(i);
            Vector3 home = c->localPosition();
            c->SetLocalPosition({home.x + 1200, home.y, home.z});
            engine::DOLocalMove(c, home, 0.25f)->SetDelay(delays[i]).SetUpdate(true);
        }
        // Shown only after the children have been moved aside, so they are not seen at their
        // resting places first.
        namePanel->SetAlpha(1);
    }
    co_await engine::WaitForSecondsRealtime{0.4f};
    co_await engine::WaitForSecondsRealtime{0.6f};
    if (secondPanel_)
        engine::DOFade(secondPanel_, 0.0f, 0.2f)->SetUpdate(true);
    if (figure_)
        engine::DOFade(figure_, 0.0f, 0.2f)->SetUpdate(true);
    co_await engine::WaitForSecondsRealtime{0.2f};
    // The flag and the speed are released together, and before the dark background starts, since
    // that may wait for a performance that needs game time to run.
    isCutInNow_ = false;
    RestoreTimeScale();
    StartCoroutine(DarkBackground(nullptr));
    if (second)
        second->SetActive(false);
    if (charPanel)
        charPanel->SetAlpha(1);
}

// Keeps the longest time asked for: 2 followed by 1 leaves 2. DarkBackground sets it back to 0
// when it finishes.
void SkillCutInCtr::SetTime(float seconds) {
    holdTime_ = std::max(holdTime_, seconds);
}

// The performance has to be stored before the coroutine starts, because DarkBackground reads
// currentSkillPlay_ and not its argument.
void SkillCutInCtr::SetTime(SkillPlayBG* play) {
    currentSkillPlay_ = play;
    StartCoroutine(DarkBackground(play));
}

// Dims the cover to 0.8, waits for the performance to end, then clears it again over 0.5 s. Both
// fades run on real time, so a changed time scale does not stretch them.
engine::Routine SkillCutInCtr::DarkBackground(SkillPlayBG* /*unused*/) {
    engine::GameObject* dark = battle ? battle->DarkCover() : nullptr;
    auto* cover = dark ? dark->GetComponent<engine::UIWidget>() : nullptr;
    if (darkBgFadeTween_)
        darkBgFadeTween_->Kill(false);
    if (cover)
        engine::DOFade(cover, 0.8f, 0.5f)->SetUpdate(true);
    // Each dark background waits for the performance that was current when it looked.
    engine::Ref<SkillPlayBG> play = currentSkillPlay_;
    // The Ref also ends the wait when the performance object is destroyed before it reports its
    // end. With no performance at all, the wait is skipped.
    while (play && !play->isSkillEnd())
        co_await engine::NextFrame{};
    if (cover) {
        // Only the fade-out is kept in darkBgFadeTween_, so that a newer dark background or a new
        // cut-in can stop it.
        darkBgFadeTween_ = engine::DOFade(cover, 0.0f, 0.5f);
        darkBgFadeTween_->SetUpdate(true);
        co_await darkBgFadeTween_->WaitForCompletion();
    }
    holdTime_ = 0;
}

void SkillCutInCtr::SkillSpecialBgEffectOn(int color, int effect, int direction) {
    if (bgCtr_)
        bgCtr_->BgEffectOn(color, effect, direction);
}

void SkillCutInCtr::SkillSpecialBgEffectOff(float delay) {
    // The routine runs on this component and not on the background, because it switches the
    // background's own object off.
    if (bgCtr_)
        StartCoroutine(bgCtr_->BgEffectOff(delay));
}

// ---------------------------------------------------------------------------------------------
// The special skill background
// ---------------------------------------------------------------------------------------------

void SkillBgCtr::Deserialize(const nlohmann::json& fields) {
    // These are the texture names that BgEffectOn hands to the "BG" and "hit" widgets.
    engine::ReadField(fields, "blueBg", blueBg);
    engine::ReadField(fields, "greenBg", greenBg);
    engine::ReadField(fields, "redBg", redBg);
    engine::ReadField(fields, "yellowBg", yellowBg);
    engine::ReadField(fields, "blueBg_Hit", blueBg_Hit);
    engine::ReadField(fields, "greenBg_Hit", greenBg_Hit);
    engine::ReadField(fields, "puppleBg_Hit", puppleBg_Hit);
}

// Runs once, on the first BgEffectOn, so later calls do not repeat the lookups or reset the panel.
void SkillBgCtr::SetUpBg() {
    if (setUp_)
        return;
    setUp_ = true;
    panel_ = GetComponent<engine::UIPanel>();
    bg_ = engine::kit::Widget<engine::UITexture>(gameObject(), "BG");
    bgScroll_ = bg_ ? bg_->GetComponent<engine::TextureUVTween>() : nullptr;
    hit_ = engine::kit::Widget<engine::UITexture>(gameObject(), "hit");
    // The order is part of the contract: BgEffectOn uses its effect number as an index into this
    // list, so 0 is "speed", 1 is "shine" and 2 is "hit".
    effects_ = {engine::kit::Child(gameObject(), "speed"), engine::kit::Child(gameObject(), "shine"),
                engine::kit::Child(gameObject(), "hit")};
    for (auto& e : effects_)
        if (e)
            e->SetActive(false);
    // Starts fully clear, so that the first fade-in begins from nothing.
    if (panel_)
        panel_->SetAlpha(0);
}

bool SkillBgCtr::shown() const {
    return gameObject()->activeSelf();
}

// Colour and effect are chosen separately: the colour decides the tint and the textures, the
// effect decides the scrolling, the child that is switched on and whether hits are listened for.
void SkillBgCtr::BgEffectOn(int color, int effect, int direction) {
    SetUpBg();
    // One background at a time: a second call while it is up (or still fading out) is ignored.
    if (gameObject()->activeSelf())
        return;
    if (bg_)
        bg_->SetColor(engine::Color::white);
    // Colours 100 to 102 put a hit texture over a black "BG". With 101, "hit" gets greenBg_Hit and
    // is switched on at alpha 0, so it stays invisible until OnEvent flashes it.
    bool hitColor = color >= 100 && color <= 102;
    if (hitColor || color == 0) {
        if (bg_)
            bg_->SetColor(engine::Color::black);
    }
    if (hitColor && hit_) {
        hit_->SetAlpha(0);
        hit_->gameObject()->SetActive(true);
    }
    // Any other colour leaves "BG" white with the texture it has.
    const std::string* texture = nullptr;
    switch (static_cast<SkillBgColor>(color)) {
        case SkillBgColor::BLUE:
            texture = &blueBg;
            break;
        case SkillBgColor::RED:
            texture = &redBg;
            break;
        case SkillBgColor::GREEN:
            texture = &greenBg;
            break;
        case SkillBgColor::YELLOW:
            texture = &yellowBg;
            break;
        default:
            break;
    }
    if (texture && bg_)
        bg_->SetMainTexture(*texture);
    const std::string* hitTexture = color == 100   ? &blueBg_Hit
                                    : color == 101 ? &greenBg_Hit
                                    : color == 102 ? &puppleBg_Hit
                                                   : nullptr;
    if (hitTexture && hit_)
        hit_->SetMainTexture(*hitTexture);
    // The scroller takes its end before "BG" shows with the background and starts it from its start.
    if (effect == static_cast<int>(SkillBgEffect::HIT)) {
        if (bgScroll_)
            bgScroll_->endX = 0;
        // Needed only for the HIT effect; BgEffectOff takes the event off again when the
        // background goes.
        BattleEventManager::Ins()->AddListener(
            BattleEventType::EFFECT_HIT,
            BattleEventManager::BattleEventListener::Bind(this, &SkillBgCtr::OnEvent));
    } else if (bgScroll_ && effect == static_cast<int>(SkillBgEffect::SHINE)) {
        bgScroll_->endX = -1;
        bgScroll_->loopTime = 1;
    } else if (bgScroll_ && effect == static_cast<int>(SkillBgEffect::SPEED)) {
        // The sign of direction sets which way the texture runs: 1 gives an end of -5, -1 gives 5.
        bgScroll_->endX = -5.0f * static_cast<float>(direction);
        bgScroll_->loopTime = 1;
    }
    if (effect == static_cast<int>(SkillBgEffect::SPEED) && effects_[0]) {
        engine::Transform* speed = effects_[0]->transform();
        // Turned in the world, so a backdrop under a rotated parent still runs the lines across the screen.
        speed->SetEulerAngles({0, direction == 1 ? 0.0f : 180.0f, 0});
        speed->SetLocalPosition({direction == 1 ? -300.0f : 300.0f, 100, 0});
    }
    // The effect arrives as a plain number, so it is checked against the list's three places
    // before it is used as an index.
    if (effect >= 0 && effect <= 2 && effects_[effect])
        effects_[effect]->SetActive(true);
    // Switched on after everything is configured; from here on activeSelf marks the background as
    // taken. The fade runs on game time, unlike those of the cut-in.
    gameObject()->SetActive(true);
    if (panel_)
        engine::DOFade(panel_, 0.8f, 0.5f);
}

// Each hit stops the flash in progress and starts again from full alpha, so hits in quick
// succession each show a whole 0.5 s flash.
void SkillBgCtr::OnEvent(BattleEventType type, engine::Component*, const BattleEventArgs&) {
    if (type != BattleEventType::EFFECT_HIT || !hit_)
        return;
    if (hitFlash_)
        hitFlash_->Kill(false);
    hit_->SetAlpha(1);
    hitFlash_ = engine::DOFade(hit_, 0.0f, 0.5f);
}

// Waits on game time, fades the panel over 0.3 s and only then switches the object off. Until that
// happens BgEffectOn still sees an active object and does nothing.
engine::Routine SkillBgCtr::BgEffectOff(float delay) {
    co_await engine::WaitForSeconds{delay};
    // Another call may have switched the background off during the delay, and then nothing is left
    // to do.
    if (!gameObject()->activeSelf())
        co_return;
    // Held as a Ref because the object may be destroyed while the fade is still running.
    engine::Ref<engine::GameObject> self(gameObject());
    if (panel_)
        engine::DOFade(panel_, 0.0f, 0.3f)->OnComplete([self] {
            if (self)
                self->SetActive(false);
        });
    else
        gameObject()->SetActive(false);
    // The effects go off halfway through the 0.3 s fade, when the panel is already partly
    // transparent.
    co_await engine::WaitForSeconds{0.15f};
    for (auto& e : effects_)
        if (e)
            e->SetActive(false);
    BattleEventManager::Ins()->RemoveEvent(BattleEventType::EFFECT_HIT);
}
