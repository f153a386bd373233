/*
 * Prepares the popup once in Awake: finds its parts by child path, binds both close controls to
 * one method, fills the grid with hidden rows and ends hidden itself. Closing only hides objects,
 * so the pooled rows stay in the list.
 */
#include "social/mail/MailRewardPopUpScript.h"

#include "app/prefab/PrefabManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"

void MailRewardPopUpScript::Awake() {
    scrollView = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "ScrollView"));
    grid = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "ScrollView/Grid"));
    blackBG = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "BlackBG"));
    popUpBg = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "PopUpBg"));
    yesBtn = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "yes_button"));
    engine::kit::BindClick(blackBG.get(), this, &MailRewardPopUpScript::ClosePopUp);
    engine::kit::BindClick(yesBtn.get(), this, &MailRewardPopUpScript::ClosePopUp);
    itemObjList.clear();
    if (engine::GameObject* parent = grid.get()) {
        const PrefabManager* prefabs = engine::Singleton<PrefabManager>::Existing();
        // The prefab the manager already holds comes first; without a manager or that prefab, the
        // template is loaded by its path.
        PrefabRef row = prefabs && prefabs->PF_RewardItem
                            ? prefabs->PF_RewardItem
                            : PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardItem"));
        for (int i = 0; i < kRows; ++i) {
            // Without a template a bare object stands in for the row, so a found grid still gives
            // itemObjList its kRows entries.
            engine::GameObject* made =
                row ? engine::Instantiate(*row, parent->transform(), engine::Vector3::zero)
                    : engine::GameObject::Create("PF_RewardItem(Clone)", parent->transform());
            made->SetActive(false);
            itemObjList.emplace_back(made);
        }
    }
    gameObject()->SetActive(false);
}

void MailRewardPopUpScript::ClosePopUp() {
    // A press on a popup that is already hidden ends here.
    if (!gameObject()->activeSelf())
        return;
    if (engine::GameObject* back = blackBG.get())
        back->SetActive(false);
    gameObject()->SetActive(false);
}
