// The unit detail page of the card inventory scene: the header of one owned or master unit, its
// figure and voice, one tab content at a time (owned: info, equipment, enhancement, link, limit
// break; master: info and pieces; story for both), swipe browsing through the list it was opened
// from, and the operations through which the tabs and the tutorials reach it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

class PF_EquipCtr;
namespace engine {
class SkeletonAnimation;
}
struct p_equip;
class UnitInfoPageEnhanceCtr;
class UnitInfoPageEquipCtr;
class UnitInfoPageLimitBreakCtr;
class UnitInfoPageLinkCtr;
class UnitInfoPagePieceCtr;
class UnitInfoPageCavalierCtr;
class UnitInfoPageSkillCtr;
class UnitInfoPageStatCtr;
class UnitInfoPageStoryCtr;
struct MasterTables;

enum class UnitInfoPageMode : int {
    INFO = 0,
    EQUIP = 1,
    ENHANCE = 2,
    LINK = 3,
    LIMITBREAK = 4,
    STORY = 5,
    INFO_REF = 6,
    PIECE = 7,
    NONE = 8
};

class UnitInfoPageCtr : public ScreenCtr<UnitInfoPageCtr> {
  public:
    // The card inventory's unit page; nullptr without the scene or the page.
    static UnitInfoPageCtr* OfScene();

    // Opens on an owned unit; the swipe moves through `list` (kept by unit uid, so a growth reply
    // that replaces records leaves it valid).
    void Init(const p_unit& unit, const std::vector<p_unit*>& list);
    void Init(const r_unit& unit, const std::vector<const r_unit*>& masterList,
              const std::vector<p_unit*>& ownedList);
    void UnitInfoUpdate(const p_unit& unit);
    void UnitInfoUpdateAdd(const p_unit& unit);
    void RefreshHeader();
    virtual void RefreshRefHeader();
    virtual void ShowModeContent(bool refresh);
    void PlayUnitVoice();

    // Tab buttons; `clicked` is none when code calls them.
    void UnitInfoShow(engine::GameObject* clicked);
    void UnitEquipShow(engine::GameObject* clicked);
    void UnitEnhanceShow(engine::GameObject* clicked);
    void UnitLinkShow(engine::GameObject* clicked);
    void UnitLimitBreakShow(engine::GameObject* clicked);
    void UnitStoryShow(engine::GameObject* clicked);
    void UnitInfoRefShow(engine::GameObject* clicked);
    void UnitPieceShow(engine::GameObject* clicked);
    // Calls the tab of that handler's name ("UnitEnhanceShow", ...); false for an unknown name.
    bool ShowTab(std::string_view handler);

    // The team buff popup of the unit's team collection; nothing without one.
    void TeamBuffInfoOpen(engine::GameObject* clicked);
    // The branch and attribute explanations, opened from the header's marks and closed by their dim
    // layer or the back key.
    void BranchInfoOpen(engine::GameObject* clicked);
    void BranchInfoClose(engine::GameObject* clicked);
    void AttributeInfoOpen(engine::GameObject* clicked);
    void AttributeInfoClose(engine::GameObject* clicked);
    // Press and release on the figure's background: a tap within 100 pixels, else a swipe.
    void FigurePress(engine::GameObject* object, bool pressed);
    // A tap on the figure: a voice and the figure's touch clip, then its idle again.
    void UnitTouch();
    // The figure alone on the screen, until a touch on it or the back key.
    void IllustrationOn(engine::GameObject* clicked);
    void IllustrationOff(engine::GameObject* clicked);
    bool illustrationOn() const { return illustrationOn_; }
    // The skeletal figure below "Unit"; none without one in the template.
    engine::SkeletonAnimation* figure() const;

    // Enhancement tutorial forwarding.
    engine::GameObject* GetMaterialTrn() const;
    engine::GameObject* GetEnhanceButtonTrn() const;
    void MaterialSelect();
    void UnitEnhanceButton();
    void UnitEnhance();
    void CompleteOff();
    // Equipment tutorial forwarding, to the equipment tab.
    PF_EquipCtr* TutorielEquip() const;
    void TutorialSelectPopupOpen(const p_equip& piece);
    engine::GameObject* TutorialEquipWearBtnTrn() const;
    void TutorialEquipWear();
    engine::GameObject* TutorialEquipTrn() const;
    PF_EquipCtr* TutorialWearEquip() const;
    engine::GameObject* TutorialWearEquipOptionTrn() const;
    engine::GameObject* TutorialSelectPopupEnhanceBtnTrn() const;
    engine::GameObject* TutorialEnhanceMatrialTrn() const;
    void TutorialEnhanceMatrerialAdd();
    engine::GameObject* TutorialEnhanceBtnTrn() const;
    void TutorialEquipEnhacne(engine::GameObject* tapped);
    void TutorialClickEnhanceBtn(engine::GameObject* tapped);
    void TutorialBattlePath3Start();

    UnitInfoPageMode mode() const { return mode_; }
    const std::optional<p_unit>& currentUnit() const { return unit_; }
    const std::optional<r_unit>& currentMasterUnit() const { return masterUnit_; }
    int browsePosition() const { return position_; }
    int lastVoiceId() const { return lastVoiceId_; }
    int helpNumber() const { return helpNumber_; }
    UnitInfoPageEnhanceCtr* enhanceTab() const;
    UnitInfoPageEquipCtr* equipTab() const;
    UnitInfoPageLimitBreakCtr* limitBreakTab() const;
    UnitInfoPageLinkCtr* linkTab() const;
    UnitInfoPagePieceCtr* pieceTab() const;
    UnitInfoPageSkillCtr* skillTab() const;
    UnitInfoPageStatCtr* statTab() const;
    UnitInfoPageStoryCtr* storyTab() const;
    // From the stat tab's marks: the pledge window on its main panel, or on the certificate.
    void UnitInfoPageCavalierOpen();
    void UnitInfoPagePledgeOpen();
    UnitInfoPageCavalierCtr* cavalierWindow() const;
    // Announces the unit's first character story; nothing when it has none.
    void CharacterStoryOpenPopup(const p_unit& unit);
    // The link result hand-off: the result screen over the tab, then the tab's linked block.
    void LinkResultOn(const p_unit& unit);
    void LinkResultOff();
    // The limit break result hand-off: the blocks give way to the result screen and come back.
    void LimitBreakOn(const p_unit& unit);
    void LimitBreakOff();
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  protected:
    void FindParts();
    const MasterTables& Tables() const;
    void RefreshTabButtons();
    void SlideInTopButtons();
    void SetMode(UnitInfoPageMode mode, int help);
    bool Busy() const;
    void HeaderCommon(int unitId, const std::string& name, int rare, UnitAttribute attribute, int branch);
    void Browse(int step);
    void ShowFigure(const std::string& name);
    void BindFigurePress(engine::GameObject* go);
    // The header marks' info popups and their dim layers.
    void BindInfoPopups();
    void OpenInfoPopup(const char* popup, const char* close,
                       void (UnitInfoPageCtr::*handler)(engine::GameObject*));
    void CloseInfoPopup(const char* popup, const char* close);

    std::optional<p_unit> unit_;
    std::optional<r_unit> masterUnit_;
    std::vector<int> ownedUids_;
    std::optional<std::vector<r_unit>> masterList_;
    int position_ = 0;
    bool ownedMode_ = false;
    UnitInfoPageMode mode_ = UnitInfoPageMode::NONE;
    bool illustrationOn_ = false;
    int lastVoiceId_ = 0;
    engine::Vector3 pressPosition_{};
    std::optional<r_team> teamRow_;
    std::optional<p_team> teamState_;
    int helpNumber_ = 0;
    engine::Ref<engine::GameObject> back_, bottom_, top_;
};
