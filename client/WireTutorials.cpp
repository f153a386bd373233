// The guided tutorials in the composition root: their classes by name (the card inventory adds the
// one its step names), the lobby's tutorial popups and the battle result's guides of a newly opened
// content (gacha, unit enhancement, equipment wear) over the battle scene.
#include "app/lobby/LobbyServices.h"
#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/scene/BattleSceneManager.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "features/tutorials/FeatureTutorials.h"
#include "features/tutorials/GachaTutorialCtr.h"
#include "features/tutorials/TutorialClasses.h"
#include "features/tutorials/TypeTutorialCtr.h"
#include "features/tutorials/UnitPageTutorials.h"
#include "units/UnitDataManager.h"
#include "world/story/StoryTutorials.h"

namespace client {
namespace {

using engine::GameObject;

// The template `entry` under `parent` at its origin; none without either.
GameObject* MakeUnder(GameObject* parent, const std::string& entry) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!parent || !prefabs)
        return nullptr;
    PrefabRef* tpl = prefabs->Entry(entry);
    if (tpl && !*tpl)
        *tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    if (!tpl || !*tpl)
        return nullptr;
    return engine::Instantiate(**tpl, parent->transform(), engine::Vector3::zero, engine::Vector3::one);
}

engine::Transform* GachaButton() {
    QuickMoveSet_Ctr* bar = QuickMoveSet_Ctr::Get();
    return bar ? bar->GetGachaButtonPos() : nullptr;
}

template <class T>
bool Start(GameObject* made, const r_tutorial& row, int step) {
    if (!made)
        return false;
    made->AddComponent<T>()->Popup(row, step, {});
    return true;
}

// The lobby's tutorial popups: each template with its class, started at the lobby's step.
bool LobbyTutorialPopup(const std::string& entry, int startStep) {
    csLoadMainPage* lobby = csLoadMainPage::Ins();
    const r_tutorial* row = TutorialPopupCtr::DueRow();
    if (!lobby || !lobby->anchorCenter() || !row)
        return false;
    GameObject* center = lobby->anchorCenter();
    if (entry == "PF_Tutorial_Gacha") {
        GameObject* made = MakeUnder(center, entry);
        if (!made)
            return false;
        made->AddComponent<GachaTutorialCtr>()->Popup(*row, startStep, GachaButton, {});
        return true;
    }
    if (entry == "PF_Tutorial_Type") {
        GameObject* made = MakeUnder(center, entry);
        if (!made)
            return false;
        made->AddComponent<TypeTutorialCtr>()->Popup(*row, startStep, TypeTutorialCtr::ScreenHooks(), {});
        return true;
    }
    if (entry == "PF_Tutorial_Supply")
        return Start<SupplyTutorial>(MakeUnder(center, entry), *row, startStep);
    if (entry == "PF_Tutorial_BattlePath")
        return Start<BattlePathTutorial>(MakeUnder(center, entry), *row, startStep);
    if (entry == "PF_Tutorial_BattlePath2")
        return Start<BattlePath2Tutorial>(MakeUnder(center, entry), *row, startStep);
    if (entry == "PF_Tutorial_BattlePath3")
        return Start<BattlePath3Tutorial>(MakeUnder(center, entry), *row, startStep);
    return false;
}

// The guides a newly opened content starts over the battle result, with the player's due row.
void OpenContentGuide(int guide, const r_tutorial& row) {
    BattleSceneManager* battle = BattleSceneManager::Ins();
    GameObject* anchor = battle ? battle->anchorCenter : nullptr;
    switch (guide) {
        case 1:
            if (GameObject* made = MakeUnder(anchor, "PF_Tutorial_Gacha"))
                made->AddComponent<GachaTutorialCtr>()->Popup(row, 1, GachaButton, {});
            return;
        case 2:
            Start<CharacterEnhanceTutorialCtr>(MakeUnder(anchor, "PF_Tutorial_CharacterEnhance"), row, 1);
            return;
        case 3:
            Start<EquipmentWearTutorial>(MakeUnder(anchor, "PF_Tutorial_Equipment_Wear"), row, 1);
            return;
        default:
            return;
    }
}

}  // namespace

void RegisterTutorials() {
    RegisterTutorialClasses();
}

void StartTutorials() {
    TutorialPopupCtr::ownedUnitByOrigin() =
        [](int originId) -> std::optional<TutorialPopupCtr::OwnedUnitFigure> {
        const UnitDataManager* units = UnitDataManager::Ins();
        if (!units)
            return std::nullopt;
        for (const p_unit& unit : units->p_Unit_List) {
            if (unit.origin_id == originId)
                return TutorialPopupCtr::OwnedUnitFigure{unit.origin_id, unit.unit_id, unit.link};
        }
        return std::nullopt;
    };
    lobby::Services().tutorialPopup = LobbyTutorialPopup;
    BattleResultServices::Ins().openContentGuide = OpenContentGuide;
}

}  // namespace client
