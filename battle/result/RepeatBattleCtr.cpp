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
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"

namespace {

constexpr const char* kBackName = "RepeatBattleCtr";

int Capsules() {
    UserDataManager* u = UserDataManager::Ins();
    return u && u->userData ? u->userData->power_capsule : 0;
}

bool LimitedByPlays(const r_area& area) {
    using T = r_area::AreaType;
    return area.area_type == T::SEARCH || area.area_type == T::DAILY || area.area_type == T::HIDDEN_SPACE;
}

}  // namespace

engine::GameObject* RepeatBattleCtr::Widget(const char* path) const {
    // The widgets lie under "BackSprite" when it holds them, else under the popup itself.
    engine::GameObject* back = engine::FindChild(gameObject(), "BackSprite");
    engine::GameObject* root = back && back->transform()->childCount() > 0 ? back : gameObject();
    return engine::FindChild(root, path);
}

std::string RepeatBattleCtr::Text(const char* path) const {
    engine::GameObject* go = Widget(path);
    auto* l = go ? go->GetComponent<engine::UILabel>() : nullptr;
    return l ? l->text() : std::string();
}

void RepeatBattleCtr::Bind() {
    // Every bound object is a child of the popup's object: it goes with the popup.
    auto bind = [&](engine::GameObject* go, void (RepeatBattleCtr::*handler)(engine::GameObject*)) {
        if (!go)
            return;
        auto call = [this, handler](engine::GameObject* b) { (this->*handler)(b); };
        if (auto* button = go->GetComponent<engine::UIButton>())
            engine::EventDelegate::Set(button->onClick, call);
        else
            engine::UIEventListener::Get(go)->onClick = call;
    };
    bind(engine::FindChild(gameObject(), "LockSprite"), &RepeatBattleCtr::OnClickClose);
    bind(Widget("RepeatCount/buttonUp"), &RepeatBattleCtr::OnClickUp);
    bind(Widget("RepeatCount/buttonDown"), &RepeatBattleCtr::OnClickDown);
    bind(Widget("RepeatCount/buttonMax"), &RepeatBattleCtr::OnClickMax);
    bind(Widget("RepeatCount/buttonMin"), &RepeatBattleCtr::OnClickMin);
    bind(Widget("buttonSetting"), &RepeatBattleCtr::OnClickSetting);
    bound_ = true;
}

void RepeatBattleCtr::init(const std::optional<r_area>& area, Action onSet) {
    if (!area)
        return;
    area_ = area;
    maximum = battle_result::RepeatMaximum(*area, battle_result::CurrentPlayFacts(*area));
    count = std::min(count, maximum);
    if (!bound_)
        Bind();
    onSet_ = std::move(onSet);
    count = maximum > 0 ? 1 : 0;
    Refresh();
    if (SceneManager* sm = SceneManager::Ins()) {
        std::erase_if(sm->BackButtonList, [this](const BackAction& a) { return a.owner == this; });
        sm->BackButtonList.push_back(
            {this, kBackName, [this](engine::GameObject*) { OnClickClose(nullptr); }});
    }
    gameObject()->SetActive(true);
    if (PopUpManager* p = PopUpManager::Instance())
        p->PopupOpenEffect(gameObject(), 1.0f);
}

void RepeatBattleCtr::Refresh() {
    if (count < 1)
        count = maximum > 0 ? 1 : 0;
    auto set = [this](const char* path, const std::string& text) {
        if (engine::GameObject* go = Widget(path))
            if (auto* l = go->GetComponent<engine::UILabel>())
                l->SetText(text);
    };
    const int need = area_ ? area_->need_capsule : 0;
    set("FoodCheck/labelCurFood", std::to_string(Capsules()));
    set("FoodCheck/labelAfterFood", std::to_string(Capsules() - need * count));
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
    count = std::min(count + 1, maximum);
    Refresh();
}

void RepeatBattleCtr::OnClickDown(engine::GameObject* b) {
    if (b)
        EffectManager::Ins()->ClickButton2(b);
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
    if (count <= 0)
        return;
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

void RepeatBattleCtr::Close() {
    if (SceneManager* sm = SceneManager::Ins())
        std::erase_if(sm->BackButtonList, [this](const BackAction& a) { return a.owner == this; });
    engine::Ref<engine::GameObject> self(gameObject());
    if (PopUpManager* p = PopUpManager::Instance()) {
        StartCoroutine(p->PopupCloseEffect(gameObject(), [self] {
            if (self)
                self->SetActive(false);
        }));
    } else {
        gameObject()->SetActive(false);
    }
}
