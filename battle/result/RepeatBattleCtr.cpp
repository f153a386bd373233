/*
 * Lets the player pick a run count up to the stage's maximum and hands it to the battle data.
 * After init has set the maximum and the starting count, the four count buttons change the count
 * and end in Refresh, which corrects a count below 1 and redraws the labels. Confirming stores the
 * series, runs the opener's action and closes, while the close button and the back action only
 * close.
 */
#include "battle/result/RepeatBattleCtr.h"

#include <algorithm>
#include <string>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultRules.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleResultFacts.h"
#include "data/UserDataManager.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {

// BackOn and BackOff must get the same name, or Close would not take away the handler that init
// registered.
constexpr const char* kBackName = "RepeatBattleCtr";

// Gives 0 while no user data is loaded, so the popup can still be drawn.
int Capsules() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? u->userData->power_capsule : 0;
}

// For these area types Refresh shows play counts; for the others it shows dashes.
bool LimitedByPlays(const r_area& area) {
    using T = r_area::AreaType;
    return area.area_type == T::SEARCH || area.area_type == T::DAILY || area.area_type == T::HIDDEN_SPACE;
}

}  // namespace

engine::GameObject* RepeatBattleCtr::PartsRoot() const {
    // The widgets lie under "BackSprite" when it holds them, else under the popup itself.
    engine::GameObject* back = engine::kit::Child(gameObject(), "BackSprite");
    return back && back->transform()->childCount() > 0 ? back : gameObject();
}

std::string RepeatBattleCtr::Text(const char* path) const {
    return engine::kit::LabelText(PartsRoot(), path);
}

// LockSprite is looked up on the popup itself, while the other buttons go through PartsRoot and so
// are found in either layout.
void RepeatBattleCtr::BindParts() {
    engine::kit::BindButtonOrClick(engine::kit::Child(gameObject(), "LockSprite"), this,
                                   &RepeatBattleCtr::OnClickClose);
    engine::kit::BindButtonOrClick(engine::kit::Child(PartsRoot(), "RepeatCount/buttonUp"), this,
                                   &RepeatBattleCtr::OnClickUp);
    engine::kit::BindButtonOrClick(engine::kit::Child(PartsRoot(), "RepeatCount/buttonDown"), this,
                                   &RepeatBattleCtr::OnClickDown);
    engine::kit::BindButtonOrClick(engine::kit::Child(PartsRoot(), "RepeatCount/buttonMax"), this,
                                   &RepeatBattleCtr::OnClickMax);
    engine::kit::BindButtonOrClick(engine::kit::Child(PartsRoot(), "RepeatCount/buttonMin"), this,
                                   &RepeatBattleCtr::OnClickMin);
    engine::kit::BindButtonOrClick(engine::kit::Child(PartsRoot(), "buttonSetting"), this,
                                   &RepeatBattleCtr::OnClickSetting);
}

// Without an area it returns before anything changes: the popup is not shown and onSet is not
// kept.
void RepeatBattleCtr::init(const std::optional<r_area>& area, Action onSet) {
    if (!area)
        return;
    area_ = area;
    maximum = battle_result::RepeatMaximum(*area, battle_result::CurrentPlayFacts(*area));
    count = std::min(count, maximum);
    Parts();
    onSet_ = std::move(onSet);
    // Each opening starts again at one run. A maximum of 0 gives a count of 0, which
    // OnClickSetting refuses.
    count = maximum > 0 ? 1 : 0;
    Refresh();
    // The back action passes no button, so the close skips the click effect.
    BackOn(kBackName, [](RepeatBattleCtr* me) { me->OnClickClose(nullptr); });
    gameObject()->SetActive(true);
    if (PopUpManager* p = PopUpManager::Instance())
        p->PopupOpenEffect(gameObject(), 1.0f);
}

// Only the lower end is corrected here; the callers keep the count from passing the maximum.
void RepeatBattleCtr::Refresh() {
    if (count < 1)
        count = maximum > 0 ? 1 : 0;
    auto set = [this](const char* path, const std::string& text) {
        if (engine::GameObject* go = engine::kit::Child(PartsRoot(), path))
            if (auto* l = go->GetComponent<engine::UILabel>())
                l->SetText(text);
    };
    // With 30 capsules, a need of 8 and a count of 3, the label for afterwards reads 30 - 24 = 6.
    const int need = area_ ? area_->need_capsule : 0;
    set("FoodCheck/labelCurFood", std::to_string(Capsules()));
    set("FoodCheck/labelAfterFood", std::to_string(Capsules() - need * count));
    // The maximum stands for the plays at hand: with a maximum of 3 and a count of 1 the labels
    // read 3 and 2.
    if (area_ && LimitedByPlays(*area_)) {
        set("ChallengeCheck/labelCurChallenge", std::to_string(maximum));
        set("ChallengeCheck/labelAfterChallenge", std::to_string(maximum - count));
    } else {
        set("ChallengeCheck/labelCurChallenge", "-");
        set("ChallengeCheck/labelAfterChallenge", "-");
    }
    set("RepeatCount/labelRepeatCount", std::to_string(count));
}

void RepeatBattleCtr::OnClickUp(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    // At the maximum the button has no effect: with 5 of 5, min(6, 5) stays 5.
    count = std::min(count + 1, maximum);
    Refresh();
}

void RepeatBattleCtr::OnClickDown(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    // From 1 this gives 0, which Refresh lifts back to 1, so the button stops at one run and does
    // not wrap round.
    count = std::min(count - 1, maximum);
    Refresh();
}

void RepeatBattleCtr::OnClickMax(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    count = maximum;
    Refresh();
}

void RepeatBattleCtr::OnClickMin(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    count = maximum > 0 ? 1 : 0;
    Refresh();
}

void RepeatBattleCtr::OnClickSetting(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    // A count of 0 means that no run is possible; the popup stays open and no series is started.
    if (count <= 0)
        return;
    // The series is written before onSet_ runs, so the opener's action already finds it in the
    // battle data.
    if (BattleDataManager* data = BattleDataManager::Ins()) {
        data->isRepeat = true;
        data->curRepeatCount = 0;
        data->maxRepeatCount = count;
    }
    if (onSet_)
        onSet_();
    Close();
}

void RepeatBattleCtr::OnClickClose(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
    Close();
}

// The back handler goes first, so a back press during the closing effect does not start a second
// close.
void RepeatBattleCtr::Close() {
    BackOff(kBackName);
    // The effect's callback may run after the popup has been destroyed, so it holds a Ref it can
    // test and not a bare pointer.
    engine::Ref<engine::GameObject> self(gameObject());
    if (PopUpManager* p = PopUpManager::Instance()) {
        StartCoroutine(p->PopupCloseEffect(gameObject(), [self] {
            if (self)
                self->SetActive(false);
        }));
    } else {
        // Without a popup manager there is no effect to wait for, and the popup is hidden at once.
        gameObject()->SetActive(false);
    }
}
