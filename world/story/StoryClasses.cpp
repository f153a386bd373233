/*
 * Fills the global component registry with the dialogue and character-story classes, pairing each
 * C++ type with the name it is looked up by.
 */
#include "world/story/StoryClasses.h"

#include "engine/core/ClassRegistry.h"
#include "world/dialogue/DialogueCharacterCtr.h"
#include "world/dialogue/DialogueManager.h"
#include "world/dialogue/GrayScale.h"
#include "world/story/CharacterStoryButtons.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/CharacterStoryRarityPages.h"
#include "world/story/CharacterStoryTabPages.h"
#include "world/story/StoryBookDataManager.h"
#include "world/story/pf_characterStoryInfoPageCtr.h"

// The names are plain strings that the compiler does not check against the types: a misspelt one
// still builds but is not found under the class's real name. Call this before anything that
// carries one of these components is created.
void RegisterStoryClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The dialogue engine.
    r.Register<DialogueManager>("DialogueManager");
    r.Register<DialogueCharacterCtr>("DialogueCharacterCtr");
    r.Register<GrayScale>("GrayScale");
    // The character stories.
    r.Register<StoryBookDataManager>("StoryBookDataManager");
    r.Register<CharacterStoryPageCtr>("CharacterStoryPageCtr");
    r.Register<pf_CharacterStoryButtonCtr>("pf_CharacterStoryButtonCtr");
    r.Register<pf_CharacterRewardButtonCtr>("pf_CharacterRewardButtonCtr");
    r.Register<pf_characterStoryInfoPageCtr>("pf_characterStoryInfoPageCtr");
    // Not the same class as CharacterStoryPageCtr above: the names differ only in their
    // underscores, and both are registered.
    r.Register<Character_Story_Page_Ctr>("Character_Story_Page_Ctr");
    r.Register<Character_Story_Index_Page_Ctr>("Character_Story_Index_Page_Ctr");
    r.Register<New_Page_Ctr>("New_Page_Ctr");
    r.Register<C_Page_Ctr>("C_Page_Ctr");
    r.Register<R_Page_Ctr>("R_Page_Ctr");
    r.Register<SR_Page_Ctr>("SR_Page_Ctr");
    r.Register<S_Page_Ctr>("S_Page_Ctr");
    r.Register<pf_Character_Story_Button_Spr>("pf_Character_Story_Button_Spr");
    r.Register<pf_Character_Info_Page_Ctr>("pf_Character_Info_Page_Ctr");
    r.Register<pf_Character_Reward_Button_Ctr>("pf_Character_Reward_Button_Ctr");
}
