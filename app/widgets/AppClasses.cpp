/*
 * Enters component types in the global registry under the names that templates use. It has to run
 * before one of these names is first looked up.
 */
#include "app/widgets/AppClasses.h"

#include "app/assets/BundleWatingCtr.h"
#include "app/assets/LoadAssetManager.h"
#include "app/sound/GameObjectAutoDestroy.h"
#include "app/sound/SoundManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "app/widgets/CUIListView.h"
#include "app/widgets/UISequenceAnimation.h"
#include "engine/core/ClassRegistry.h"

void RegisterAssetSoundWidgetClasses() {
    auto& r = engine::ComponentRegistry::Global();
    // The string is the key, so it must match the spelling in the templates, whatever the C++ type
    // is called.
    r.Register<LoadAssetManager>("LoadAssetManager");
    r.Register<BundleWatingCtr>("BundleWatingCtr");
    r.Register<SoundManager>("SoundManager");
    // Templates name it either way; the second name is the one the registry reports.
    r.Register<GameObjectAutoDestroy>("ObjectAutoDestroy");
    r.Register<GameObjectAutoDestroy>("GameObjectAutoDestroy");
    r.Register<CUIListView>("CUIListView");
    r.Register<UISequenceAnimation>("UISequenceAnimation");
    // The base and its subclasses are entered separately, because a template that names a subclass
    // needs that type's own OnClickEnd.
    r.Register<TutorialPopupCtr>("TutorialPopupCtr");
    r.Register<CharacterBuyTutorialCtr_Phase2>("CharacterBuyTutorialCtr_Phase2");
    r.Register<CharacterBuyTutorialCtr_Phase3>("CharacterBuyTutorialCtr_Phase3");
    r.Register<CharacterBuyTutorialCtr_Phase4>("CharacterBuyTutorialCtr_Phase4");
    r.Register<ObjectPosTraker>("ObjectPosTraker");
}
