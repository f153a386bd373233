/*
 * Fills the global component registry with the classes of the unit folder: cards, deck and unit
 * lists, the unit detail pages, the dictionary, and the equipment and item popups. One function
 * does it, in a straight run of calls that each pair a C++ type with the string it is looked up
 * by. No call uses the result of another, so their order carries no meaning between them. The
 * includes supply the complete types that the template calls need, and some headers supply more
 * than one of the registered classes.
 */
#include "units/UnitClasses.h"

#include "engine/core/ClassRegistry.h"
#include "units/UnitDataManager.h"
#include "units/book/DictionaryDataManager.h"
#include "units/book/DictionaryScene_Manager.h"
#include "units/book/Dictionary_Char_Info_Ctr.h"
#include "units/book/Dictionary_Platoon_List_Ctr.h"
#include "units/book/Dictionary_UnitInfo_Ctr.h"
#include "units/book/RefItemDetailInfo.h"
#include "units/book/TeamBuffDetailInfo.h"
#include "units/cardinven/AreaSelectUnitSlotCtr.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardInvenUnitSlotCtr.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/DeckNameChangePopup.h"
#include "units/cardinven/DeckPageUnitCell_Ctr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "units/cardinven/RecommendedUnitCtr.h"
#include "units/cardinven/SetDefenceDeckPanel.h"
#include "units/cardinven/UnitListCell_Ctr.h"
#include "units/cardinven/UnitListPage_Ctr.h"
#include "units/cardinven/Unit_Page_Ctr.h"
#include "units/detail/AskUnitAssemblePopupCtr.h"
#include "units/detail/AutoEnhancePopupCtr.h"
#include "units/detail/PF_ChangeValueEffect_Ctr.h"
#include "units/detail/PF_Enhance_YesNo_Pop_Ctr.h"
#include "units/detail/PF_StatPanel_Ctr.h"
#include "units/detail/PF_UnitInfoResultCtr.h"
#include "units/detail/SkillDetailsInfoCtr.h"
#include "units/detail/SkillInfoTooltipCtr.h"
#include "units/detail/UnitAssembleSuccessPopupCtr.h"
#include "units/detail/UnitInfoPageCavalierCtr.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageEnhanceCtr.h"
#include "units/detail/UnitInfoPageEquipCtr.h"
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "units/detail/UnitInfoPagePieceCtr.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/detail/UnitInfoPageStatCtr.h"
#include "units/detail/UnitInfoPageStoryCtr.h"
#include "units/detail/UnitInfoPage_Ctr.h"
#include "units/detail/UnitInfoSectionPanelCtr.h"
#include "units/detail/UnitPieceItemCtr.h"
#include "units/equip/ItemPopupCtr.h"
#include "units/equip/PF_EquipCtr.h"
#include "units/equip/PF_EquipInfo_Ctr.h"
#include "units/equip/PF_ItemDetailInfo_Ctr.h"
#include "units/equip/PF_MaterialCtr.h"
#include "units/equip/SmallIconWidgets.h"
#include "units/widgets/SpineUnitCtr.h"
#include "units/widgets/UnitCardCtr.h"

// The names exist in the registry only once this has run, so it has to come before the first
// template that carries one of them is built. A new component of this folder needs two edits here:
// its header among the includes and its own line below.
void RegisterUnitClasses() {
    // Bound as a reference, so the lines below fill the shared registry itself and not a local
    // copy that would vanish at the closing brace.
    auto& r = engine::ComponentRegistry::Global();
    // The compiler checks the type in the angle brackets but not the string. A misspelt string
    // still builds and leaves the class registered under a name no template uses. When a class is
    // renamed, the string has to stay what the templates say, or they must change with it.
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
    // No include above carries this class's name; it comes in through a header named after another
    // class, as Unit_Shop_ListCell_Ctr does two lines down. Check what a header declares before
    // dropping its include as unneeded.
    r.Register<ArenaUnitListPage>("ArenaUnitListPage");
    r.Register<Unit_Page_Ctr>("Unit_Page_Ctr");
    r.Register<Unit_Shop_ListCell_Ctr>("Unit_Shop_ListCell_Ctr");
    // A different class from UnitInfoPage_Ctr, registered further down. The two names differ by
    // one underscore and each has its own header, so take care which one a template or an edit
    // means.
    r.Register<UnitInfoPageCtr>("UnitInfoPageCtr");
    r.Register<UnitInfoPageEnhanceCtr>("UnitInfoPageEnhanceCtr");
    r.Register<UnitInfoPageEquipCtr>("UnitInfoPageEquipCtr");
    r.Register<PF_ChangeValueEffect_Ctr>("PF_ChangeValueEffect_Ctr");
    r.Register<PF_StatPanel_Ctr>("PF_StatPanel_Ctr");
    r.Register<AutoEnhancePopupCtr>("AutoEnhancePopupCtr");
    r.Register<PF_Enhance_YesNo_Pop_Ctr>("PF_Enhance_YesNo_Pop_Ctr");
    r.Register<UnitInfoPage_Ctr>("UnitInfoPage_Ctr");
    r.Register<UnitInfoSectionPanelCtr>("UnitInfoSectionPanelCtr");
    r.Register<UnitInfoPageLimitBreakCtr>("UnitInfoPageLimitBreakCtr");
    // The result panels for limit break, link and cavalier have no header of their own name above
    // either, unlike PF_UnitInfoResultCtr, which does.
    r.Register<PF_LimitBreakResult_Ctr>("PF_LimitBreakResult_Ctr");
    r.Register<UnitInfoPageLinkCtr>("UnitInfoPageLinkCtr");
    r.Register<PF_LinkResult_Ctr>("PF_LinkResult_Ctr");
    r.Register<UnitInfoPagePieceCtr>("UnitInfoPagePieceCtr");
    r.Register<UnitPieceItemCtr>("UnitPieceItemCtr");
    r.Register<AskUnitAssemblePopupCtr>("AskUnitAssemblePopupCtr");
    r.Register<UnitAssembleSuccessPopupCtr>("UnitAssembleSuccessPopupCtr");
    r.Register<UnitInfoPageSkillCtr>("UnitInfoPageSkillCtr");
    r.Register<UnitInfoPageStatCtr>("UnitInfoPageStatCtr");
    r.Register<UnitInfoPageCavalierCtr>("UnitInfoPageCavalierCtr");
    r.Register<PF_CavalierResult_Ctr>("PF_CavalierResult_Ctr");
    r.Register<PF_UnitInfoResultCtr>("PF_UnitInfoResultCtr");
    r.Register<UnitInfoPageStoryCtr>("UnitInfoPageStoryCtr");
    // None of the five classes from here to UnitSetPieceResultCtr has an include of exactly its
    // own name. Their spelling mixes forms with and without underscores, so copy the string from
    // the class and not from a header's file name.
    r.Register<Skill_Details_Info_Ctr>("Skill_Details_Info_Ctr");
    r.Register<SkillDetailsInfoForMainInventoryCtr>("SkillDetailsInfoForMainInventoryCtr");
    r.Register<PF_Skill_Info_Ctr>("PF_Skill_Info_Ctr");
    r.Register<Dictionary_Skill_Level_Info>("Dictionary_Skill_Level_Info");
    r.Register<UnitSetPieceResultCtr>("UnitSetPieceResultCtr");
    r.Register<DictionaryScene_Manager>("DictionaryScene_Manager");
    r.Register<Dictionary_Index_Page_Ctr>("Dictionary_Index_Page_Ctr");
    r.Register<List01_Page_Ctr>("List01_Page_Ctr");
    r.Register<List02_Page_Ctr>("List02_Page_Ctr");
    r.Register<Dictionary_Platoon_List_Ctr>("Dictionary_Platoon_List_Ctr");
    // A data manager, registered by name like the widgets around it, as UnitDataManager is at the
    // top.
    r.Register<DictionaryDataManager>("DictionaryDataManager");
    r.Register<TeamBuffDetailInfo>("TeamBuffDetailInfo");
    r.Register<Dictionary_UnitInfo_Ctr>("Dictionary_UnitInfo_Ctr");
    r.Register<Dictionary_Char_Info_Ctr>("Dictionary_Char_Info_Ctr");
    r.Register<RefItemDetailInfo>("RefItemDetailInfo");
    r.Register<PF_EquipInfo_Ctr>("PF_EquipInfo_Ctr");
    r.Register<PF_EquipCtr>("PF_EquipCtr");
    r.Register<ItemPopupCtr>("ItemPopupCtr");
    r.Register<PF_MaterialCtr>("PF_MaterialCtr");
    r.Register<PF_ItemDetailInfo_Ctr>("PF_ItemDetailInfo_Ctr");
    r.Register<PF_ItemDetail_ToolTip_Ctr>("PF_ItemDetail_ToolTip_Ctr");
    // This string starts in lower case because the type does; the pair has to match letter for
    // letter.
    r.Register<tmpItemIconCtr>("tmpItemIconCtr");
    r.Register<TestIconItemScript>("TestIconItemScript");
}
