// The unit detail page in the running game: the card inventory's card list and tutorials open it
// through the scene root's hooks, on an owned unit (paging through the owned cards) or on a master
// unit (paging through the cards not owned).
#include "client/GameWiring.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenServices.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/detail/UnitInfoPageCtr.h"

namespace client {

namespace {

UnitInfoPageCtr* PageOn(engine::GameObject* page) {
    if (!page) return nullptr;
    auto* ctr = page->GetComponent<UnitInfoPageCtr>();
    return ctr ? ctr : page->AddComponent<UnitInfoPageCtr>();
}

}  // namespace

void StartUnitPages() {
    CardInvenServices& services = CardInvenServices::Ins();
    services.unitInfoInit = [](engine::GameObject* page, const p_unit& unit, const std::vector<p_unit*>& list) {
        if (UnitInfoPageCtr* ctr = PageOn(page)) ctr->Init(unit, list);
    };
    services.unitInfoInitMaster = [](engine::GameObject* page, const r_unit& unit) {
        UnitInfoPageCtr* ctr = PageOn(page);
        CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
        CardListPageCtr* cards = scene ? scene->cardListPageCtr() : nullptr;
        if (!ctr) return;
        if (cards)
            ctr->Init(unit, cards->GetUnitList_Ref(), cards->GetUnitList());
        else
            ctr->Init(unit, {}, {});
    };
    services.unitInfoTab = [](engine::GameObject* page, const char* tab) {
        if (UnitInfoPageCtr* ctr = PageOn(page)) ctr->ShowTab(tab);
    };
}

}  // namespace client
