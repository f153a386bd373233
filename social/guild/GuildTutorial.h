// The guild tutorial (891111): three lines of the guide over two guide pictures, the second with a
// guild boss and three members; each tap moves on, a tap while a line types completes it.
#pragma once

#include <array>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"

class GuildTutorial : public TutorialPopupCtr {
public:
    static constexpr int kTutorialId = 891111;
    enum class Step { START = 1, EXPLAIN = 2, EXPLAIN2 = 3 };

    void NextStep(engine::GameObject* tapped);
    void OnClickEnd(engine::GameObject* tapped) override;
    void OnDestroy() override;

    Step step = Step::START;

protected:
    void FindWidgets() override;
    void OnPopup() override;

private:
    void SetFigures();
    engine::Ref<engine::GameObject> guide1_, guide2_;
    std::array<engine::SkeletonAnimation*, 4> figures_{};
};
