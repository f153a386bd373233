// The second character-story page: a frame (Character_Story_Page_Ctr) with a tab bar
// (Character_Story_Index_Page_Ctr) of five pages, New, C, R, SR and S, each a list of unit rows built
// from the player's affinity rows, one row per unit origin, sliding in one after another. The five
// pages are one design: New takes every row, the others the units of one birth rarity.
#pragma once

#include <vector>

#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CharacterStoryTabPage : public engine::Component {
  public:
    engine::Ref<engine::GameObject> scrollView;
    engine::Ref<engine::GameObject> table;
    engine::Ref<engine::GameObject> messageLabel;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    std::vector<p_character_affinity> affinityRows;
    std::vector<p_character_affinity> shownRows;

    void Awake() override;
    // Builds the page's rows (Init_New_Page, Init_C_Page ... of the pages).
    void BuildPage();
    void DestroyPrefabs();
    void OFF_Message_Label();

    // The page's units: 0 every row (New), else a birth_rare_type.
    virtual int Rarity() const = 0;
    // The C, SR and S pages order their rows by unit origin first.
    virtual bool OrdersByOrigin() const { return false; }

  protected:
    // The player's affinity rows of units that have character stories.
    void GatherAffinityRows();
    engine::Routine CoSlideInButtons();
};

class New_Page_Ctr : public CharacterStoryTabPage {
  public:
    int Rarity() const override { return 0; }
    void Init_New_Page() { BuildPage(); }
};
class C_Page_Ctr : public CharacterStoryTabPage {
  public:
    int Rarity() const override { return 1; }
    bool OrdersByOrigin() const override { return true; }
    void Init_C_Page() { BuildPage(); }
};
class R_Page_Ctr : public CharacterStoryTabPage {
  public:
    int Rarity() const override { return 2; }
    void Init_R_Page() { BuildPage(); }
};
class SR_Page_Ctr : public CharacterStoryTabPage {
  public:
    int Rarity() const override { return 3; }
    bool OrdersByOrigin() const override { return true; }
    void Init_SR_Page() { BuildPage(); }
};
class S_Page_Ctr : public CharacterStoryTabPage {
  public:
    int Rarity() const override { return 4; }
    bool OrdersByOrigin() const override { return true; }
    void Init_S_Page() { BuildPage(); }
};

enum class CharacterStoryIndexTab : int { New = 0, C = 1, R = 2, SR = 3, S = 4 };

class Character_Story_Index_Page_Ctr : public engine::Component {
  public:
    CharacterStoryIndexTab bState = CharacterStoryIndexTab::New;

    void Awake() override;
    void Init_Character_Story_Index_Page();
    void Click_Tab(CharacterStoryIndexTab tab);
    void InitButtonState();
    CharacterStoryTabPage* Page(CharacterStoryIndexTab tab) const;
    void ClearPages();

  private:
    void SlidePages(CharacterStoryIndexTab from, CharacterStoryIndexTab to);
};

class Character_Story_Page_Ctr : public engine::Component {
  public:
    void Awake() override;
    void Update_LonGold();
    void Click_Back_Button(engine::GameObject* clicked);
};
