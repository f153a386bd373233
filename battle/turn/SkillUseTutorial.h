// SkillUseTutorial: the in-battle tutorial that teaches skills (891000). It dims the screen, lets the
// guide talk, plays short dialogue scenes, points at the skill buttons, the enemies, the allies and the
// boss panel, and makes the player's taps land on the chosen button or unit. The turn order forces the
// turns the script needs and reopens the popup at the steps where it goes on; the player's tutorial2
// holds where it stands.
//
// It also holds the short guides of the unit-enhance and equipment-gacha tutorials (a typed message,
// then a highlighted button), which the battle never opens.
#pragma once

#include <functional>
#include <vector>

#include "app/tutorial/TutorialPopupCtr.h"
#include "battle/units/BattleUnitData.h"

class BattleUnitCtr;

class SkillUseTutorial : public TutorialPopupCtr {
  public:
    using ButtonTrans = std::function<engine::Transform*(int index)>;
    using UnitsOfSide = std::function<std::vector<BattleUnitCtr*>(UnitSide side)>;
    using ButtonAction = std::function<void()>;
    using DepthAction = std::function<void(bool raise)>;
    using PanelTrans = std::function<engine::Transform*()>;

    // `bossPanel`: where the boss's skill panel stands, for the guide that explains it (none: the guide
    // stays where it is).
    void Popup(const r_tutorial& row, int step, ButtonTrans buttonTrans, UnitsOfSide unitsOfSide,
               ButtonAction slot3Action, ButtonAction slot2Action, DepthAction bossPanelDepth,
               EndAction endAction, PanelTrans bossPanel = nullptr);
    void Advance(engine::GameObject* tapped);
    void OnClickEnd(engine::GameObject* tapped) override;
    // True while a marker waits for the player's tap on a button or a unit.
    bool WaitsForATap() const;
    // Closes a popup whose tap will not come (the unit chose on auto): the markers go, the enemies can
    // be tapped again.
    void EndWithoutTheTap();

    // While true, units do not play their turn-start voice.
    bool isNotVoice = false;
    // The story's dialogue scenes, handed in by the scene that opens the tutorial; without them the
    // script goes on at once.
    std::function<void(int dialogueId, std::function<void()> onEnd)> dialogueOn;
    std::function<void()> dialogueEnd;
    int scriptStep = 0;

    engine::GameObject* goSkillUse4 = nullptr;
    engine::GameObject* goSkillUse4Skill1 = nullptr;
    engine::GameObject* goSkillUse5 = nullptr;
    engine::GameObject* goSkillUse7 = nullptr;
    engine::GameObject* goSkillUse7Skill3 = nullptr;
    engine::GameObject* goSkillUse8 = nullptr;
    engine::GameObject* goSkillUse11 = nullptr;
    engine::GameObject* goSkillUse11Skill2 = nullptr;
    engine::GameObject* goSkillUse12 = nullptr;
    engine::GameObject* goBossExplain = nullptr;
    engine::GameObject* goButtonHighlight = nullptr;
    engine::GameObject* goUnitTouch = nullptr;

  protected:
    void FindWidgets() override;
    void OnPopup() override;

  private:
    bool IsSkillUse() const;
    bool IsShortGuide() const;
    void SaveStep(int step);
    void TypeRow(int order);
    void Follow(engine::GameObject* guide, engine::Transform* target);
    void PlayDialogue(int dialogueId, std::function<void()> onEnd);
    void EndDialogue();
    // Tap markers over each unit under `layer`; a tap runs `onTap` for that unit, then OnClickEnd.
    void UnitMarkers(const std::vector<BattleUnitCtr*>& units, engine::GameObject* layer,
                     std::function<void(BattleUnitCtr*)> onTap);
    static void UnitCollidersOn(const std::vector<BattleUnitCtr*>& units, bool on);
    engine::Transform* Button(int index) const;
    std::vector<BattleUnitCtr*> Units(UnitSide side) const;

    ButtonTrans buttonTrans_;
    UnitsOfSide unitsOfSide_;
    ButtonAction slot3Action_, slot2Action_;
    DepthAction bossPanelDepth_;
    PanelTrans bossPanel_;
};
