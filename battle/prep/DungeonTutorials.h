// The two dungeon tutorials, each a few explanation panels advanced by a touch that end by
// recording the tutorial as done: DungeonTutorial in the day-of-week dungeon scene, and
// Dungeon_NewTutorial (with the guide's lines) in the station dungeon scene. DungeonTutorialCtr_Phase1
// is a two-panel variant that no scene opens.
#pragma once

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DungeonTutorial : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 1, EXPLAIN = 2 };
    static constexpr int kTutorialId = 891113;

    void NextStep(engine::GameObject* touched);
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
    engine::Ref<engine::GameObject> info1_, info2_;
};

class Dungeon_NewTutorial : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 1, EXPLAIN1 = 2, EXPLAIN2 = 3 };
    static constexpr int kTutorialId = 891118;

    void NextStep(engine::GameObject* touched);
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
    engine::Ref<engine::GameObject> info1_, info2_, info3_;
};

class DungeonTutorialCtr_Phase1 : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 0, DUNGEON_TYPE = 1, DUNGEON_ENTER = 2 };

    void NextStep(engine::GameObject* touched);
    void OnClickEnd(engine::GameObject* touched) override;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
    engine::Ref<engine::GameObject> type_, enter_;
};
