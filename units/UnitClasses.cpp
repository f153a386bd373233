#include "units/UnitClasses.h"

#include "engine/core/ClassRegistry.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenUnitSlotCtr.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/AreaSelectUnitSlotCtr.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "units/cardinven/DeckPageUnitCell_Ctr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/cardinven/RecommendedUnitCtr.h"
#include "units/cardinven/SetDefenceDeckPanel.h"
#include "units/cardinven/Unit_Page_Ctr.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "units/widgets/SpineUnitCtr.h"
#include "units/widgets/UnitCardCtr.h"

void RegisterUnitClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<UnitDataManager>("UnitDataManager");
    r.Register<UnitCardCtr>("UnitCardCtr");
    r.Register<SpineUnitCtr>("SpineUnitCtr");
    r.Register<CardInvenSceneManager>("CardInvenSceneManager");
    r.Register<CardListPageCtr>("CardListPageCtr");
    r.Register<HeroDeckMainPage_Ctr>("HeroDeckMainPage_Ctr");
    r.Register<CardInvenUnitSlotCtr>("CardInvenUnitSlotCtr");
    r.Register<UnitListPage_Ctr>("UnitListPage_Ctr");
    r.Register<UnitListCell_Ctr>("UnitListCell_Ctr");
    r.Register<DeckNameChangePopup>("DeckNameChangePopup");
    r.Register<DeckPageUnitCell_Ctr>("DeckPageUnitCell_Ctr");
    r.Register<AreaSelectUnitSlotCtr>("AreaSelectUnitSlotCtr");
    r.Register<RecommendedUnitCtr>("RecommendedUnitCtr");
    r.Register<SetDefenceDeckPanel>("SetDefenceDeckPanel");
    r.Register<ArenaUnitListPage>("ArenaUnitListPage");
    r.Register<Unit_Page_Ctr>("Unit_Page_Ctr");
    r.Register<Unit_Shop_ListCell_Ctr>("Unit_Shop_ListCell_Ctr");
}
