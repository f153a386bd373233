// The unit detail page in the running game: the card inventory's card list and tutorials open it
// through the scene root's hooks, on an owned unit (paging through the owned cards) or on a master
// unit (paging through the cards not owned).
#include "app/scene/SceneManager.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "client/GameWiring.h"
#include "engine/media/Camera.h"
#include "features/inventory/InventoryAddCtr.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "world/story/StoryBookDataManager.h"

namespace client {

namespace {

UnitInfoPageCtr* PageOn(engine::GameObject* page) {
    if (!page)
        return nullptr;
    auto* ctr = page->GetComponent<UnitInfoPageCtr>();
    return ctr ? ctr : page->AddComponent<UnitInfoPageCtr>();
}

}  // namespace

void StartUnitPages() {
    CardInvenServices& services = CardInvenServices::Ins();
    services.unitInfoInit = [](engine::GameObject* page, const p_unit& unit,
                               const std::vector<p_unit*>& list) {
        if (UnitInfoPageCtr* ctr = PageOn(page))
            ctr->Init(unit, list);
    };
    services.unitInfoInitMaster = [](engine::GameObject* page, const r_unit& unit) {
        UnitInfoPageCtr* ctr = PageOn(page);
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        CardListPageCtr* cards = scene ? scene->cardListPageCtr() : nullptr;
        if (!ctr)
            return;
        if (cards)
            ctr->Init(unit, cards->GetUnitList_Ref(), cards->GetUnitList());
        else
            ctr->Init(unit, {}, {});
    };
    services.unitInfoTab = [](engine::GameObject* page, const char* tab) {
        if (UnitInfoPageCtr* ctr = PageOn(page))
            ctr->ShowTab(tab);
    };
    // The unit shop's page shows the same skill sheet (catalogue form) and tooltip at level 1.
    services.skillDetails = [](engine::GameObject* popup, int skillId, const r_unit& unit) {
        if (!popup)
            return;
        auto* ctr = popup->GetComponent<Skill_Details_Info_Ctr>();
        if (!ctr)
            ctr = popup->AddComponent<Skill_Details_Info_Ctr>();
        ctr->SetSkill(skillId, 1, unit);
    };
    services.skillTip = [](engine::GameObject* tip, engine::GameObject* icon) {
        if (!tip)
            return;
        auto* ctr = tip->GetComponent<PF_Skill_Info_Ctr>();
        if (!ctr)
            ctr = tip->AddComponent<PF_Skill_Info_Ctr>();
        ctr->Init_PF_Skill_Info(icon, 1);
    };
    // The pledge window reads the unit's character stories and opens the story book on them.
    services.characterStories = []() -> const std::vector<p_character_story>& {
        static const std::vector<p_character_story> none;
        StoryBookDataManager* book = StoryBookDataManager::Ins();
        return book ? book->data_p_Character_Story_List : none;
    };
    services.openCharacterStories = [](const p_unit& unit) {
        if (BattleDataManager* battle = BattleDataManager::Ins()) {
            battle->s_Type = BattleDataManager::StoryType::CHARACTER;
            battle->storyUnit = unit;
        }
        if (SceneManager* sm = SceneManager::Ins())
            sm->LoadScene("StoryBookScene");
    };
    // The equipment tab's plus button buys slots in the inventory's expansion popup.
    services.equipSlotExpansion = [](engine::GameObject* popup, std::function<void()> bought) {
        if (!popup)
            return;
        auto* ctr = popup->GetComponent<InventoryAddCtr>();
        if (!ctr) {
            ctr = popup->AddComponent<InventoryAddCtr>();
            popup->SetActive(true);  // wakes it: it binds its buttons and hides itself until init
        }
        ctr->init(std::move(bought));
    };
    services.cameraShake = [](engine::GameObject* camera, float strength, float duration) {
        CameraControlManager* cameras = CameraControlManager::Ins();
        auto* cam = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        if (cameras && cam)
            cameras->Camera_Shake(cam, strength, duration, false);
    };
    PF_Skill_Info_Ctr::BuffIconName() = [](int id) {
        const std::string_view name = BuffDefineName(static_cast<BuffDefine>(id));
        return name.empty() ? std::to_string(id) : std::string(name);
    };
}

}  // namespace client
