// The arena's four-page guide, shown the first time the player enters the arena: a tap moves on
// (or first completes a line still typing); the last tap records the step with the server.
#pragma once

#include <array>
#include <optional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"

class ArenaTutorial : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 1, EXPLAIN = 2, EXPLAIN2 = 3, EXPLAIN3 = 4 };
    static constexpr int kTutorialId = 891112;

    // The popup from its template under `parent`, closed; null without the template.
    static ArenaTutorial* Create(engine::GameObject* parent);

    void NextStep(engine::GameObject* tapped) override;
    void OnClickEnd(engine::GameObject* tapped) override;
    Step step() const { return step_; }
    // The page shown (1 to 4), 0 for none.
    int ShownPage() const;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    void ShowLine(int order, int page, std::optional<float> guideHeight = std::nullopt);
    Step step_ = Step::START;
    std::array<engine::GameObject*, 4> pages_{};
};
