// The two dungeon tutorials, each a few explanation panels advanced by a touch that end by
// recording the tutorial as done: DungeonTutorial in the day-of-week dungeon scene, and
// Dungeon_NewTutorial (with the guide's lines) in the station dungeon scene. DungeonTutorialCtr_Phase1
// is a two-panel variant that no scene opens. What they share is DungeonPanelTutorial; each keeps its
// own steps.
#pragma once

#include <initializer_list>
#include <vector>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DungeonPanelTutorial : public TutorialPopupCtr {
  protected:
    // The base's widgets, then the panels under "Contents/Phase_1/" by name; the popup stays clear until
    // it opens.
    void FindPanels(std::initializer_list<const char*> names);
    // At the origin, and no longer clear.
    void ShowAtOrigin();
    // The player's step for this tutorial, when the row is that tutorial's: where it resumes.
    template <class Step>
    void ResumeAt(int tutorialId, Step& step) const {
        if (tutorial_.tutorial_id == tutorialId)
            step = static_cast<Step>(popupStep_);
    }
    // Shows or hides panel `index` (nothing for one the template lacks).
    void SetPanelShown(size_t index, bool shown);
    // A touch while a line types only completes it: true when it did.
    bool CompleteTyping();
    // A touch anywhere now runs that step of the popup while it lives.
    template <class Self>
    void TouchRuns(void (Self::*action)(engine::GameObject*)) {
        engine::Ref<Self> self(static_cast<Self*>(this));
        SetColliderAction([self, action](engine::GameObject* g) {
            if (Self* s = self.get())
                (s->*action)(g);
        });
    }

  private:
    std::vector<engine::Ref<engine::GameObject>> panels_;
};

class DungeonTutorial : public DungeonPanelTutorial {
  public:
    enum class Step : int { START = 1, EXPLAIN = 2 };
    static constexpr int kTutorialId = 891113;

    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
};

class Dungeon_NewTutorial : public DungeonPanelTutorial {
  public:
    enum class Step : int { START = 1, EXPLAIN1 = 2, EXPLAIN2 = 3 };
    static constexpr int kTutorialId = 891118;

    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
};

class DungeonTutorialCtr_Phase1 : public DungeonPanelTutorial {
  public:
    enum class Step : int { START = 0, DUNGEON_TYPE = 1, DUNGEON_ENTER = 2 };

    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
};
