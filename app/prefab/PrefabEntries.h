// The template entries of the registry with their built-in resource paths. An empty path: an entry
// no loading operation fills. PF_AreaListItem (two paths) is kept apart.
#pragma once

// clang-format off
#define PREFAB_TEMPLATE_ENTRIES(X)                                                          \
    /* start scene */                                                                       \
    X(PF_Loading, "Prefab/Start/PF_Loading")                                                \
    X(PF_NickName, "Prefab/Start/PF_NickName")                                              \
    X(PF_NickNameConfirm, "Prefab/Start/PF_NickNameConfirm")                                \
    /* shared screens and widgets */                                                        \
    X(PF_Dialogue, "Prefab/Common/PF_Dialogue")                                             \
    X(PF_Help_Popup, "Prefab/Common/PF_Help_Popup")                                         \
    X(PF_WebViewPage, "Prefab/Common/PF_FAQ")                                               \
    X(PF_MyProfile, "Prefab/Common/pf_MyProfile")                                           \
    X(PF_OthersProfile, "Prefab/Common/pf_OthersProfile")                                   \
    X(PF_Main_Unit_Select, "Prefab/Common/pf_Main_Unit_Select")                             \
    X(PF_Chat, "Prefab/Common/PF_Chat")                                                     \
    X(PF_MyRoomChat, "Prefab/Common/PF_MyRoomChat")                                         \
    X(PF_TouchEffect, "Prefab/Common/PF_TouchEffect")                                       \
    X(PF_ItemDetailInfo, "Prefab/Common/PF_ItemDetailInfo")                                 \
    X(PF_ItemDetail_ToolTip, "Prefab/Common/PF_ItemDetail_ToolTip")                         \
    X(PF_EquipInfo, "Prefab/Common/PF_EquipInfo")                                           \
    X(PF_Equip_ToolTip, "Prefab/Common/PF_Equip_ToolTip")                                   \
    X(Junkmarket_Page, "Prefab/Common/Junkmarket_Page")                                     \
    X(PF_Dungeon_List, "Prefab/Common/pf_Dungeon_List")                                     \
    /* story missions */                                                                    \
    X(PF_Star_RewardItem, "Prefab/P_Mission/PF_Star_RewardItem")                            \
    X(PF_DungeonPopupItem, "Prefab/P_Mission/PF_DungeonPopupItem")                          \
    X(PF_Dungeon_R_Item, "Prefab/P_Mission/PF_Dungeon_R_Item")                              \
    X(PF_EnemyInfo_Popup, "Prefab/P_Mission/PF_EnemyInfo_Popup")                            \
    /* popups */                                                                            \
    X(PF_PopUpMsg, "Prefab/PopUp/pfPopUpMsg")                                               \
    X(PF_PopUpNonButtonMsg1, "Prefab/PopUp/pfPopUpNonButtonMsg1")                           \
    X(PF_PopUpUseButtonMsg, "Prefab/PopUp/pfPopUpNonButtonMsg2")                            \
    X(PF_CommonPopup, "Prefab/PopUp/pfCommonPopup")                                         \
    X(PF_CommonPopup_Buy, "Prefab/PopUp/pfCommonPopup_Buy")                                 \
    X(PF_CommonPopupForGameExit, "Prefab/PopUp/pfCommonPopup_gameExit")                     \
    X(PF_CommonPopupMyRoom, "Prefab/PopUp/pfCommonPopup_MyRoom")                            \
    X(PF_CharacterStoryOpen, "Prefab/PopUp/pfCharacterStoryOpen")                           \
    X(PF_CharacterStoryOpenNew, "Prefab/PopUp/pfCharacterStoryOpenNew")                     \
    X(PF_Buy_AP_Popup, "Prefab/PopUp/PF_Buy_AP_Popup")                                      \
    X(PF_Buy_AP_Result_Popup, "Prefab/PopUp/PF_Buy_AP_Result_Popup")                        \
    X(PF_Buy_ArenaTiket_Popup, "Prefab/PopUp/PF_Buy_ArenaTiket_Popup")                      \
    X(PF_Buy_ArenaTiket_Result_Popup, "Prefab/PopUp/PF_Buy_ArenaTiket_Result_Popup")        \
    X(PF_SecessionWordInput, "Prefab/PopUp/PF_SecessionWordInput")                          \
    X(PF_RewardPopup, "Prefab/PopUp/PF_RewardPopup")                                        \
    X(PF_RewardItem, "Prefab/PopUp/PF_RewardItem")                                          \
    X(PF_Menu_Popup, "Prefab/PopUp/pf_Menu_Popup")                                          \
    X(PF_Dungeon_Popup, "Prefab/PopUp/PF_Dungeon_Popup")                                    \
    X(PF_OptionPage, "Prefab/PopUp/OptionObj")                                              \
    /* maintenance and version */                                                           \
    X(PF_GameStop_Maintenance, "Prefab/Maintenance/PF_GameStop_Maintenance")                \
    X(PF_GameStop_NewVersionArrive, "Prefab/Maintenance/PF_GameStop_NewVersionArrive")      \
    /* scene root and lobby */                                                              \
    X(PF_SceneManagerRoot, "Prefab/SceneManager/pf_SceneManagerRoot")                       \
    X(PF_Rank_Event, "Prefab/SceneManager/PF_Rank_Event")                                   \
    X(PF_MainInventory, "Prefab/MainInventory/PF_MainInventory")                            \
    X(PF_MainInventoryItem, "Prefab/MainInventory/PF_MainInventoryItem")                    \
    X(PF_DailyMissionListItem, "Prefab/P_DailyMission/DailyMissionListItem")                \
    /* supply */                                                                            \
    X(PF_Supply_Page, "Prefab/P_Supply/PF_Supply_Page")                                     \
    X(PF_Supply_Button, "Prefab/P_Supply/pf_Supply_Button")                                 \
    X(PF_Complete_Window, "Prefab/P_Supply/pf_Complete_Window")                             \
    X(PF_Small_Supply_Button, "Prefab/P_Supply/pf_Small_Supply_Button")                     \
    /* shop and gacha */                                                                    \
    X(PF_Skill_Info, "Prefab/P_Shop/PF_Skill_Info")                                         \
    X(PF_Shop_Manager, "Prefab/P_Shop/PF_ShopManager")                                      \
    X(PF_Shop_Fill_Item, "Prefab/P_Shop/PF_Shop_Fill_Item")                                 \
    X(PF_Shop_Package_Item, "Prefab/P_Shop/PF_HappyDay_Package")                            \
    X(PF_Shop_RankUp_Item, "Prefab/P_Shop/PF_RankUp_Item")                                  \
    X(PF_GachaManager, "Prefab/P_ProduceScene/PF_GachaManager")                             \
    X(PF_GachaRare, "Prefab/Gacha/PF_GachaRare")                                            \
    X(PF_GachaRatio, "Prefab/Gacha/PF_GachaRatio")                                          \
    /* exploration */                                                                       \
    X(PF_ExplorePage, "Prefab/P_Explore/PF_Explore")                                        \
    X(PF_DailyList, "Prefab/P_Explore/pf_DailyList")                                        \
    /* unit cards and growth */                                                             \
    X(PF_Item, "Prefab/P_CardInvenScene/PF_Item")                                           \
    X(PF_UnitCard_S, "Prefab/P_CardInvenScene/PF_UnitCard_S")                               \
    X(PF_UnitCard_R, "Prefab/P_CardInvenScene/PF_UnitCard_R")                               \
    X(PF_Skill_LevelEffect, "Prefab/P_CardInvenScene/PF_Skill_LevelEffect")                 \
    X(PF_CavalierResult, "Prefab/P_CardInvenScene/PF_CavalierResult")                       \
    X(PF_ChangeValueEffect, "Prefab/P_CardInvenScene/PF_ChangeValueEffect")                 \
    X(PF_DeckSelectButton, "Prefab/P_CardInvenScene/PF_DeckSelectButton")                   \
    /* collection book */                                                                   \
    X(PF_Dic_Units_List, "Prefab/P_Dictionary/pf_Dictionary_Unit_List")                     \
    X(PF_Disabled_Panel, "Prefab/P_Dictionary/pf_Disabled_Panel")                           \
    X(PF_Reward_Info_Panel, "Prefab/P_Dictionary/pf_Reward_Info_Panel")                     \
    X(PF_Dictionary_Platoon_List, "Prefab/P_Dictionary/pf_Dictionary_Platoon_List")         \
    /* guild */                                                                             \
    X(PF_Guild_List, "Prefab/P_Guild/PF_Guild_List")                                        \
    X(PF_Guild_Info, "Prefab/P_Guild/pf_Guild_Info")                                        \
    X(PF_Create_Guild, "Prefab/P_Guild/pf_Create_Guild")                                    \
    X(PF_Guild_Invitation_Player, "Prefab/P_Guild/pf_Guild_Invitation_Player")              \
    X(PF_Guild_Invitation_Status, "Prefab/P_Guild/pf_Guild_Invitation_Status")              \
    X(PF_Guild_Member, "Prefab/P_Guild/pf_Guild_Member")                                    \
    X(PF_Guild_Member_List, "Prefab/P_Guild/pf_Guild_Member_List")                          \
    X(PF_Guild_Request_Invitation_List, "Prefab/P_Guild/pf_Guild_Request_Invitation_List")  \
    X(PF_Guild_Request_Player, "Prefab/P_Guild/pf_Guild_Request_Player")                    \
    X(PF_Search_List_Guild, "Prefab/P_Guild/pf_Search_List_Guild")                          \
    X(PF_Search_Menu_Guild, "Prefab/P_Guild/pf_Search_Menu_Guild")                          \
    X(PF_Guild_Menu_Normal, "Prefab/P_Guild/pf_Guild_Menu_Normal")                          \
    X(PF_Guild_Secession_YesNo_Pop, "Prefab/P_Guild/pf_Guild_Secession_YesNo_Pop")          \
    X(PF_Guild_Invitation_Candidate, "Prefab/P_Guild/pf_Guild_Invitation_Candidate")        \
    X(PF_Modify_Guild, "Prefab/P_Guild/pf_Modify_Guild")                                    \
    X(PF_Guild_Modify_Notice, "Prefab/P_Guild/pf_Guild_Modify_Notice")                      \
    X(PF_GuildShop, "Prefab/P_Guild/PF_GuildShop")                                          \
    X(PF_GuildBossReward, "Prefab/P_Guild/PF_GuildBossReward")                              \
    X(PF_GuildRanking, "Prefab/P_Guild/PF_GuildRanking")                                    \
    X(PF_GuildYesNoPopup, "Prefab/P_Guild/pf_Guild_YesNo_Pop")                              \
    /* story book */                                                                        \
    X(PF_Main_Story_Reward_Button, "Prefab/P_StoryBook/pf_Main_Story_Reward_Button")        \
    X(PF_Character_Story_Button, "Prefab/P_StoryBook/pf_Character_Story_Button")            \
    X(PF_Character_Info_Page, "Prefab/P_StoryBook/pf_Character_Info_Page")                  \
    X(PF_Character_Reward_Button, "Prefab/P_StoryBook/pf_Character_Reward_Button")          \
    /* room */                                                                              \
    X(PF_MyRoomChatMe, "Prefab/MyRoom/mychat")                                              \
    X(PF_MyRoom_Visit_F_List, "Prefab/MyRoom/PF_VisitList_Room")                            \
    X(PF_MyRoom_Shop_List, "Prefab/MyRoom/PF_MyRoomShopProduction")                         \
    X(PF_MyRoom_Char_List, "Prefab/MyRoom/CharItem")                                        \
    X(PF_MyRoom_Inven_List, "Prefab/MyRoom/StorageItem")                                    \
    X(PF_MyRoom_Char, "Prefab/MyRoom/MyRoomChar")                                           \
    X(PF_MyRoom_Structure, "Prefab/MyRoom/structureTestVer")                                \
    X(PF_MyRoom_Ok_Floor_Grid, "Prefab/MyRoom/OkFloorGrid")                                 \
    X(PF_MyRoom_Ok_Wall_Grid, "Prefab/MyRoom/OkWallGrid")                                   \
    X(PF_MyRoom_SpineObj, "Prefab/MyRoom/MyRoomSpineUnit")                                  \
    /* battle */                                                                            \
    X(PF_StageStart, "Prefab/P_NeoBattle/PF_StageStart")                                    \
    X(PF_RaidBattleStart, "Prefab/P_NeoBattle/PF_RaidBattleStart")                          \
    X(PF_ToudhEffect_Normal, "Prefab/P_NeoBattle/PF_ToudhEffect_Normal")                    \
    X(PF_BattleUnit, "Prefab/P_NeoBattle/PF_BattleUnit")                                    \
    X(PF_DamageNumber, "Prefab/P_NeoBattle/PF_DamageNumber")                                \
    X(PF_DamageNumber2, "Prefab/P_NeoBattle/PF_DamageNumber2")                              \
    X(PF_CriticalEffect, "Prefab/P_NeoBattle/PF_CriticalEffect")                            \
    X(PF_Buff, "Prefab/P_NeoBattle/PF_Buff")                                                \
    X(PF_SkillReadyEffect, "Prefab/P_NeoBattle/AttackEffect/PF_SkillReady")                 \
    X(PF_SkillReadyEffect_NPC, "Prefab/P_NeoBattle/AttackEffect/PF_SkillReady_NPC")         \
    X(PF_EQ_CoolTimeIncrease, "Effects/Buff/PF_EQ_CoolTimeIncrease")                        \
    X(PF_EQ_Cure, "Effects/Buff/PF_EQ_Cure")                                                \
    X(PF_EQ_StatUp, "Effects/Buff/PF_EQ_StatUp")                                            \
    /* tutorial overlays */                                                                 \
    X(PF_Tutorial_Gacha, "Prefab/Tutorial/PF_Tutorial_Gacha")                               \
    X(PF_Tutorial_Type, "Prefab/Tutorial/PF_Tutorial_Type")                                 \
    X(PF_Tutorial_BattlePath, "Prefab/Tutorial/PF_Tutorial_BattlePath")                     \
    X(PF_Tutorial_BattlePath2, "Prefab/Tutorial/PF_Tutorial_BattlePath2")                   \
    X(PF_Tutorial_BattlePath3, "Prefab/Tutorial/PF_Tutorial_BattlePath3")                   \
    X(PF_Tutorial_Equipment_Wear, "Prefab/Tutorial/PF_Tutorial_Equipment_Wear")             \
    X(PF_Tutorial_CharacterEnhance, "Prefab/Tutorial/PF_Tutorial_CharacterEnhance")         \
    X(PF_Tutorial_Equipment_Enhance, "Prefab/Tutorial/PF_Tutorial_Equipment_Enhance")       \
    X(PF_Tutorial_Equipment, "Prefab/Tutorial/PF_Tutorial_Equipment")                       \
    X(PF_Tutorial_EquipmentGacha, "Prefab/Tutorial/PF_Tutorial_EquipmentGacha")             \
    X(PF_Tutorial_Supply, "Prefab/Tutorial/PF_Tutorial_Supply")                             \
    X(PF_Tutorial_Produce, "Prefab/Tutorial/PF_Tutorial_Produce")                           \
    X(PF_Tutorial_Incubate, "Prefab/Tutorial/PF_Tutorial_Incubate")                         \
    X(PF_Tutorial_SimulatorRoom, "Prefab/Tutorial/PF_Tutorial_SimulatorRoom")               \
    X(PF_Tutorial_CharacterStory, "Prefab/Tutorial/PF_Tutorial_CharacterStory")             \
    X(PF_Tutorial_Explore, "Prefab/Tutorial/PF_Tutorial_Explore")                           \
    X(PF_Tutorial_LimitBreak, "Prefab/Tutorial/PF_Tutorial_LimitBreak")                     \
    X(PF_Tutorial_MyRoom, "Prefab/Tutorial/PF_Tutorial_MyRoom")                             \
    X(PF_Tutorial_LostLibrary, "Prefab/Tutorial/PF_Tutorial_LostLibrary")                   \
    X(PF_Tutorial_SkillLevelUp, "Prefab/Tutorial/PF_Tutorial_SkillLevelUp")                 \
    X(PF_Tutorial_Guild, "Prefab/Tutorial/PF_Tutorial_Guild")                               \
    X(PF_Tutorial_Arena, "Prefab/Tutorial/PF_Tutorial_Arena")                               \
    X(PF_Tutorial_Dungeon, "Prefab/Tutorial/PF_Tutorial_Dungeon")                           \
    X(PF_Tutorial_Dungeon_New, "Prefab/Tutorial/PF_Tutorial_Dungeon_New")                   \
    X(PF_Tutorial_Link, "Prefab/Tutorial/PF_Tutorial_Link")                                 \
    /* declared, never filled */                                                            \
    X(PF_UnitPieceItem, "")                                                                 \
    X(ToolTip, "")                                                                          \
    X(PF_Exchange, "")                                                                      \
    X(PF_Friends_Page, "")                                                                  \
    X(PF_TextEffect, "")                                                                    \
    X(PF_Profile, "Prefab/Common/PF_Profile")                                               \
    X(PF_Black, "Prefab/Common/PF_Black")                                                   \
    X(PF_Private, "Prefab/Common/PF_Private")                                               \
    X(PF_MainButtonEffect, "")                                                              \
    X(PF_Invite, "")
// clang-format on
