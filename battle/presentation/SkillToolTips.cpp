/*
 * Times a press on a skill button and turns it into a tap or a hold, then shows skill data in two
 * displays that are reached only through the battle event bus. The press handler runs the
 * callbacks it was given and posts the close event on release. The tool tip fills its labels from
 * the records carried by an open event and hides by scale, while the banner restarts its slide for
 * each event it accepts. Both displays look up their widgets by child name in Awake and test them
 * for null before use.
 */
#include "battle/presentation/SkillToolTips.h"

#include "app/sound/SoundIds.h"
#include "app/sound/SoundManager.h"
#include "battle/buffs/BuffTypes.h"
#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

using engine::Vector3;

// ---------------------------------------------------------------------------------------------
// Tap or hold
// ---------------------------------------------------------------------------------------------

void SkillSlotPressAndClickCtr::Init(engine::GameObject* button,
                                     std::function<void(engine::GameObject*)> onClick,
                                     std::function<void()> onLongPress) {
    // The callbacks are stored even when the button is null; in that case nothing calls them,
    // because no press listener is attached.
    button_ = button;
    onClick_ = std::move(onClick);
    onLongPress_ = std::move(onLongPress);
    if (!button)
        return;
    // The listener sits on the button, which may outlast this component, so the callback is tied
    // to this component's life.
    engine::UIEventListener::Get(button)->onPress =
        engine::kit::WhileAlive(this, [](SkillSlotPressAndClickCtr* me, engine::GameObject* go,
                                         bool pressed) { me->OnPressButton(go, pressed); });
}

// Press and release both stop the running hold first, so a release in time keeps the long-press
// action from firing. The hold leaves its time in holdTime_ for the release to read: let go after
// 0.2 s and it is below 0.5, a tap; once the hold has run out it is at least 0.5, and the click is
// skipped.
void SkillSlotPressAndClickCtr::OnPressButton(engine::GameObject* button, bool pressed) {
    holdRoutine_.Stop();
    if (pressed) {
        holdRoutine_ = StartCoroutine(Hold());
        return;
    }
    if (holdTime_ < kLongPressSeconds) {
        if (SoundManager* s = SoundManager::Instance())
            StartCoroutine(s->PlaySFX(CLICK_BTN, 1.0f));
        if (onClick_)
            onClick_(button);
    }
    // Posted after a tap as well; closing a tool tip that is already hidden just sets its scale to
    // zero again.
    BattleEventManager::Ins()->PostNotification(BattleEventType::SKILL_TOOL_TIP_CLOSE, this);
}

engine::Routine SkillSlotPressAndClickCtr::Hold() {
    // Real time: a paused battle still opens the tool tip.
    holdTime_ = 0;
    // Time is added a frame at a time, so the action runs on the first frame where the sum reaches
    // the limit: with frames of 0.2 s that is the third, at 0.6 s.
    while (holdTime_ < kLongPressSeconds) {
        co_await engine::NextFrame{};
        holdTime_ += engine::Time::unscaledDeltaTime();
    }
    if (onLongPress_)
        onLongPress_();
}

// ---------------------------------------------------------------------------------------------
// The tool tip
// ---------------------------------------------------------------------------------------------

void SkillToolTipCtr::Awake() {
    labelName_ = engine::kit::Widget<engine::UILabel>(gameObject(), "Label1");
    labelExplanation_ = engine::kit::Widget<engine::UILabel>(gameObject(), "Label2");
    labelCoolTime_ = engine::kit::Widget<engine::UILabel>(gameObject(), "Label3");
    for (int i = 0; i < 3; ++i) {
        BuffRow& row = rows_[i];
        // Rows 0 to 2 belong to the children "Buff1" to "Buff3".
        row.root = engine::kit::Child(gameObject(), "Buff" + std::to_string(i + 1));
        row.back = engine::kit::Widget<engine::UISprite>(row.root, "BackSprite");
        row.icon = engine::kit::Widget<engine::UISprite>(row.root, "Sprite");
        row.name = engine::kit::Widget<engine::UILabel>(row.root, "LabelName");
        row.text = engine::kit::Widget<engine::UILabel>(row.root, "Label");
    }
    // Hidden by scale, with the object left active; Fill sets the scale back to one.
    transform()->SetLocalScale({0, 0, 0});
    BattleEventManager* bus = BattleEventManager::Ins();
    for (BattleEventType t : {BattleEventType::SKILL_TOOL_TIP_OPEN, BattleEventType::SKILL_TOOL_TIP_CLOSE})
        bus->AddListener(t, BattleEventManager::BattleEventListener::Bind(this, &SkillToolTipCtr::OnEvent));
}

void SkillToolTipCtr::OnEvent(BattleEventType type, engine::Component*, const BattleEventArgs& args) {
    // Handled before any argument is read, so the close event can be posted without arguments, as
    // the press handler does.
    if (type == BattleEventType::SKILL_TOOL_TIP_CLOSE) {
        transform()->SetLocalScale({0, 0, 0});
        return;
    }
    if (type != BattleEventType::SKILL_TOOL_TIP_OPEN)
        return;
    // A missing argument becomes null. Without a skill, Fill returns at once and the tool tip
    // stays as it was; without a level it still shows the skill.
    skill_ = BattleEventArg<const r_skill*>(args, 0, nullptr);
    level_ = BattleEventArg<const r_skill_level*>(args, 1, nullptr);
    Fill();
}

// A repeated effect leaves its row empty and later rows do not move up: ids 7, 7, 9 show rows 1
// and 3, and ids 0, 5, 5 show row 2 alone.
std::array<bool, 3> SkillToolTipCtr::BuffRowsShown(const r_skill_level& l) {
    // Every distinct effect of the three gets its row.
    return {l.buff1_id > 0, l.buff2_id > 0 && l.buff2_id != l.buff1_id,
            l.buff3_id > 0 && l.buff3_id != l.buff1_id && l.buff3_id != l.buff2_id};
}

std::string SkillToolTipCtr::CoolTimeText(const r_skill& skill, const r_skill_level& level) {
    if (level.cool_time < 1)
        return skill.skill_type == 250002 ? "[1bafe6]Passive" : "[1bafe6]Normal";
    // The replacement runs over the joined string, so each % in the translated text gets its own
    // colour tag and the rest keeps the leading one.
    return Common::ReplaceAll(
        "[1bafe6]" + std::to_string(level.cool_time) + TextTranslator::GetText("CARDINVEN_SKILL_SECONE"), "%",
        "[ffffff]%[-]");
}

void SkillToolTipCtr::Fill() {
    if (!skill_)
        return;
    if (labelName_)
        labelName_->SetText("[f3f2ff]" + skill_->skill_name);
    // Read when no level was given, so the code below needs no null tests. It is declared at
    // function scope because the reference may point to it until the end.
    const r_skill_level empty;
    const r_skill_level& level = level_ ? *level_ : empty;
    if (labelCoolTime_) {
        labelCoolTime_->SetText(CoolTimeText(*skill_, level));
        labelCoolTime_->SetColor(engine::Color::white);
    }
    std::array<bool, 3> shown = BuffRowsShown(level);
    const int ids[] = {level.buff1_id, level.buff2_id, level.buff3_id};
    const std::shared_ptr<r_buff> buffs[] = {level.buff1, level.buff2, level.buff3};
    for (int i = 0; i < 3; ++i) {
        BuffRow& row = rows_[i];
        if (row.root)
            row.root->SetActive(shown[i]);
        // A hidden row keeps its old texts and sprites; they are written again before it is next
        // shown.
        if (!shown[i])
            continue;
        // Only a loaded buff of type 1 gets the buff colours. An effect whose record is missing
        // takes the debuff look, with an empty name and text.
        bool good = buffs[i] && buffs[i]->buff_type == 1;
        if (row.back)
            row.back->SetSpriteName(good ? "buff_ef_panel" : "debuff_ef_panel");
        if (row.name)
            row.name->SetColor(good ? engine::Color::FromBytes(211, 235, 236)
                                    : engine::Color::FromBytes(254, 222, 222));
        if (row.text)
            row.text->SetColor(good ? engine::Color::FromBytes(103, 179, 237)
                                    : engine::Color::FromBytes(241, 168, 168));
        if (row.icon) {
            // The sprite is named after the effect's defined name, or after its id in digits when
            // there is none: id 42 would give "42".
            std::string_view defined = BuffDefineName(static_cast<BuffDefine>(ids[i]));
            row.icon->SetSpriteName(defined.empty() ? std::to_string(ids[i]) : std::string(defined));
        }
        if (row.name)
            row.name->SetText(buffs[i] ? buffs[i]->name.str() : std::string());
        if (row.text)
            row.text->SetText(buffs[i] ? buffs[i]->explanation.str() : std::string());
    }
    if (labelExplanation_) {
        // A level below 1 is read as 1. If the skill has fewer levels than asked for, say level 4
        // of 3, the skill's general explanation is shown instead of the one for the level.
        int lv = level.skill_level > 0 ? level.skill_level : 1;
        bool hasLevel = lv <= static_cast<int>(skill_->levels.size());
        labelExplanation_->SetText(
            "[2c3242]" + (hasLevel ? Common::GetSkillExplanation(*skill_, lv) : skill_->explanation.str()));
        labelExplanation_->SetColor(engine::Color::white);
    }
    // An id above zero always shows at least one row, so this agrees with the rows chosen above.
    // The panel sits at x 220 when there are rows and at 0 when there are none.
    bool anyBuff = level.buff1_id > 0 || level.buff2_id > 0 || level.buff3_id > 0;
    transform()->SetLocalPosition({anyBuff ? 220.0f : 0.0f, 351, 0});
    // Done last, so the tool tip becomes visible with its contents already in place.
    transform()->SetLocalScale({1, 1, 1});
}

// ---------------------------------------------------------------------------------------------
// The skill banner
// ---------------------------------------------------------------------------------------------

void ActiveSkillInfoPanelCtr::Awake() {
    // Taken once, before any slide moves the banner; each showing starts from this point and not
    // from where an interrupted one stopped.
    homePosition_ = transform()->localPosition();
    panel_ = GetComponent<engine::UIPanel>();
    background_ = engine::kit::Widget<engine::UISprite>(gameObject(), "Background");
    typeSprite_ = engine::kit::Widget<engine::UISprite>(gameObject(), "SkillTypeSpriteLabel");
    icon_ = engine::kit::Widget<engine::UISprite>(gameObject(), "SkillIcon");
    name_ = engine::kit::Widget<engine::UILabel>(gameObject(), "SkillNameLabel");
    if (panel_)
        panel_->SetAlpha(0);
    BattleEventManager::Ins()->AddListener(
        BattleEventType::ACTIVE_SKILL_INFO_PANEL,
        BattleEventManager::BattleEventListener::Bind(this, &ActiveSkillInfoPanelCtr::OnEvent));
}

void ActiveSkillInfoPanelCtr::OnEvent(BattleEventType type, engine::Component*, const BattleEventArgs& args) {
    if (type != BattleEventType::ACTIVE_SKILL_INFO_PANEL)
        return;
    // An event without a kind reads as -1 and is ignored, like every kind but 0 and 2.
    int kind = BattleEventArg<int>(args, 0, -1);
    if (kind != 0 && kind != 2)
        return;
    // This stops only the routine. The tweens it started run on their own, and Show kills the two
    // it has kept.
    showRoutine_.Stop();
    if (typeSprite_)
        typeSprite_->SetSpriteName(kind == 0 ? "active_skill" : "support_skill");
    if (background_)
        background_->SetSpriteName(kind == 0 ? "active_skill_panel" : "support_skill_panel");
    showRoutine_ = StartCoroutine(Show(BattleEventArg<const r_skill*>(args, 1, nullptr)));
}

// With a null skill the banner still slides in, keeping the icon and name it had.
engine::Routine ActiveSkillInfoPanelCtr::Show(const r_skill* skill) {
    if (skill) {
        if (icon_)
            icon_->SetSpriteName(std::to_string(skill->skill_id) + "_n");
        if (name_)
            name_->SetText(skill->skill_name);
    }
    // Killing with false leaves each tween where it stands, without a jump to its end; alpha and
    // position are then set by hand for the new start.
    if (fadeInTween_)
        fadeInTween_->Kill(false);
    if (moveTween_)
        moveTween_->Kill(false);
    if (panel_)
        panel_->SetAlpha(0);
    transform()->SetLocalPosition(homePosition_ + Vector3{500, 0, 0});
    if (panel_)
        fadeInTween_ = engine::DOFade(panel_, 1.0f, 0.3f);
    // The moves are relative and add up to the way back: from home + 500 this one goes to home +
    // 100 in 0.3 s, and the slow one below covers the last 100.
    moveTween_ = engine::DOLocalMove(transform(), Vector3{-400, 0, 0}, 0.3f);
    moveTween_->SetRelative().SetEase(engine::Ease::OutExpo);
    // The fade lasts as long as the first move, so its end is the cue for the slow drift.
    if (fadeInTween_)
        co_await fadeInTween_->WaitForCompletion();
    // Kept in moveTween_ so that a later banner can kill the drift. The fade-out beside it takes
    // 0.7 s of the drift's 1 s, so the banner is invisible before it reaches home.
    moveTween_ = engine::DOLocalMove(transform(), Vector3{-100, 0, 0}, 1.0f);
    moveTween_->SetRelative().SetEase(engine::Ease::Linear);
    // Not kept: a later banner does not stop this fade-out.
    if (panel_)
        engine::DOFade(panel_, 0.0f, 0.7f);
}
