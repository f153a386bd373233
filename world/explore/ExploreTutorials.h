// The introductions of the exploration contents, opened by the main-story scene: the simulator room
// and the lost library each say one line over their page; the exploration tutorial points at the
// station panel's mode button, and a touch on the highlight runs the button's switch before its line.
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// One line, a picture panel (where the template has one) and the end click.
class OneLineFeatureTutorial : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 1 };

    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }

  protected:
    struct Shape {
        int tutorialId;
        const char* infoPopup;  // under "Contents/Phase_1/"; none without a picture panel
        bool face;              // the guide's face follows the line
    };
    virtual const Shape& shape() const = 0;
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
    engine::Ref<engine::GameObject> infoPopup_;
};

class SimulatorRoomTutorial : public OneLineFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891103;

  protected:
    const Shape& shape() const override;
};

class LostLibraryTutorial : public OneLineFeatureTutorial {
  public:
    static constexpr int kTutorialId = 891109;

  protected:
    const Shape& shape() const override;
};

class ExploreTutorial : public TutorialPopupCtr {
  public:
    enum class Step : int { START = 1, MODE_CHANGE = 2 };
    static constexpr int kTutorialId = 891106;
    using TransformGetter = std::function<engine::Transform*()>;

    // Keeps the mode button's getter, then opens; the end action is the button's switch.
    void Popup(const r_tutorial& row, int step, TransformGetter modeChangeButtonGetter, EndAction endAction);
    using TutorialPopupCtr::Popup;
    // The mode button, when the host hands it over as an object instead of a getter.
    engine::GameObject* target = nullptr;
    void NextStep(engine::GameObject* touched) override;
    void OnClickEnd(engine::GameObject* touched) override;
    Step step() const { return step_; }
    engine::GameObject* exploreButtonHighlight() const { return highlight_.get(); }
    engine::GameObject* infoPopup() const { return infoPopup_.get(); }

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    Step step_ = Step::START;
    TransformGetter modeChangeButtonGetter_;
    engine::Ref<engine::GameObject> highlight_, infoPopup_;
};
