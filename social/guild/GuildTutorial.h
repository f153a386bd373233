// The guild tutorial (891111): three lines of the guide over two guide pictures, the second with a
// guild boss and three members; each tap moves on, a tap while a line types completes it.
//
// GuildTutorialCtr_Phase1 shows the same guide again on the same popup, from its first line, with the
// guide's faces and other members, when the player asks for it from the in-guild page: it records no
// progress and goes away with its last tap.
#pragma once

#include <array>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"

class GuildTutorial : public TutorialPopupCtr {
  public:
    static constexpr int kTutorialId = 891111;
    enum class Step { START = 1, EXPLAIN = 2, EXPLAIN2 = 3 };

    void NextStep(engine::GameObject* tapped) override;
    void OnClickEnd(engine::GameObject* tapped) override;
    void OnDestroy() override;

    Step step = Step::START;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    engine::Ref<engine::GameObject> guide1_, guide2_;
    std::array<engine::SkeletonAnimation*, 4> figures_{};
};

class GuildTutorialCtr_Phase1 : public TutorialPopupCtr {
  public:
    enum class Step { START = 0, GUILD_GUIDE_1 = 1, GUILD_GUIDE_2 = 2, REWARD_INFO = 3 };

    void NextStep(engine::GameObject* tapped) override;
    void OnClickEnd(engine::GameObject* tapped) override;
    void OnDestroy() override;

    Step step = Step::START;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    engine::Ref<engine::GameObject> guide1_, guide2_;
    std::array<engine::SkeletonAnimation*, 4> figures_{};
};
