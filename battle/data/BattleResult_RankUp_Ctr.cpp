#include "battle/data/BattleResult_RankUp_Ctr.h"

#include <string>

#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultRules.h"
#include "data/InitGameManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"

namespace {

const engine::Vector3 kParked{10000, 10000, 0};

}  // namespace

void BattleResult_RankUp_Ctr::Awake() {
    for (const char* path :
         {"OutPanel/Rank/Previous_Label", "OutPanel/Rank/After_Labe", "OutPanel/InPanel/Food/Label_Title",
          "OutPanel/InPanel/Food/Previous_Label", "OutPanel/InPanel/Food/After_Label",
          "OutPanel/InPanel/AddFood/Label_Title", "OutPanel/InPanel/AddFood/Label"})
        reveal_.push_back(engine::kit::Child(gameObject(), path));
    if (engine::GameObject* black = engine::kit::Child(gameObject(), "Black_Spr")) {
        // The background is a child of the widget's object: it goes with the widget.
        engine::kit::BindClick(black, this, &BattleResult_RankUp_Ctr::OnClickBackground);
    }
    RestState();
    transform()->SetLocalPosition(kParked);
}

void BattleResult_RankUp_Ctr::RestState() {
    for (const char* path : {"Black_Spr", "Rankup_Title/Title", "Rankup_Title/Title/Title_w"})
        engine::kit::StopAndSetWidgetAlpha(engine::kit::Child(gameObject(), path), 0);
    for (const char* path : {"Rankup_Title/beam", "Rankup_Title/star", "FireCracker"})
        if (engine::GameObject* go = engine::kit::Child(gameObject(), path))
            go->SetActive(false);
    if (engine::GameObject* out = engine::kit::Child(gameObject(), "OutPanel"))
        out->transform()->SetLocalScale({1, 0, 0});
    for (engine::GameObject* label : reveal_)
        engine::kit::StopAndSetWidgetAlpha(label, 0);
}

bool BattleResult_RankUp_Ctr::Parked() const {
    return transform()->localPosition() == kParked;
}

std::string BattleResult_RankUp_Ctr::Text(const char* path) const {
    return engine::kit::LabelText(gameObject(), path);
}

void BattleResult_RankUp_Ctr::Init_BattleResult_RankUp(int previousRank) {
    const auto& rows = InitGameManager::Ins()->data_ref_user_data_list;
    const ref_user_data* before = battle_result::UserLevelRow(previousRank, rows);
    const ref_user_data* after = battle_result::UserLevelRow(previousRank + 1, rows);
    const int foodBefore = before ? before->max_powerCapsule : 0;
    const int foodAfter = after ? after->max_powerCapsule : 0;
    auto set = [this](const char* path, const std::string& text) {
        if (auto* l = engine::kit::Widget<engine::UILabel>(gameObject(), path))
            l->SetText(text);
    };
    set("OutPanel/Rank/Previous_Label", std::to_string(previousRank));
    set("OutPanel/Rank/After_Labe", std::to_string(previousRank + 1));
    set("OutPanel/InPanel/Food/Previous_Label", std::to_string(foodBefore));
    set("OutPanel/InPanel/Food/After_Label", std::to_string(foodAfter));
    // The capsules a rank-up grants: no reply of the victory or its refresh names the grant (the
    // refresh carries only the account's count after it), so the screen shows the grant's fixed
    // figure. The difference of the two maxima is not a grant.
    set("OutPanel/InPanel/AddFood/Label", std::to_string(kRankUpCapsules));
}

void BattleResult_RankUp_Ctr::OnClickBackground(engine::GameObject* /*clicked*/) {
    transform()->SetLocalPosition(kParked);
}

engine::Routine BattleResult_RankUp_Ctr::Start_Effect() {
    transform()->SetLocalPosition({0, 0, 0});
    co_await engine::NextFrame{};
    engine::kit::FadeWidget(engine::kit::Child(gameObject(), "Black_Spr"), 0.6f, 0.5f);
    if (engine::GameObject* out = engine::kit::Child(gameObject(), "OutPanel")) {
        auto unfold = engine::DOScale(out->transform(), engine::Vector3{1, 1, 1}, 0.3f);
        co_await unfold;
    }
    // The title flashes white and settles.
    engine::GameObject* white = engine::kit::Child(gameObject(), "Rankup_Title/Title/Title_w");
    engine::kit::SetWidgetAlpha(white, 1);
    engine::kit::FadeWidget(engine::kit::Child(gameObject(), "Rankup_Title/Title"), 1, 0.1f);
    if (auto flash = engine::kit::FadeWidget(white, 0, 0.3f))
        flash->SetDelay(0.1f);
    for (const char* path : {"Rankup_Title/beam", "Rankup_Title/star", "FireCracker"})
        if (engine::GameObject* go = engine::kit::Child(gameObject(), path))
            go->SetActive(true);
    co_await engine::WaitForSeconds{0.5f};
    // Ten reveal slots in four groups; the last three slots have no label. Each label fades in over
    // 0.2 s while the next slot's time runs.
    int slot = 0;
    for (int group : {2, 3, 3, 2}) {
        for (int i = 0; i < group; ++i, ++slot) {
            if (slot < static_cast<int>(reveal_.size())) {
                engine::kit::SetWidgetAlpha(reveal_[static_cast<size_t>(slot)], 0);
                engine::kit::FadeWidget(reveal_[static_cast<size_t>(slot)], 1, 0.2f);
            }
            co_await engine::WaitForSeconds{0.1f};
        }
        if (slot < 10)  // after each of the first three groups
            co_await engine::WaitForSeconds{0.1f};
    }
    BattleDataManager* data = BattleDataManager::Ins();
    if (data && data->isRepeat) {
        co_await engine::WaitForSeconds{2.0f};
        RestState();
        co_return;
    }
    engine::WaitUntil touched([this] { return Parked(); });
    co_await touched;
    RestState();
}
