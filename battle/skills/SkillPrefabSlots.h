// The slots of the skill effect template registry, as X-macro tables so that the slot fields, the
// loaders and the look-up by name come from one list.
#pragma once

// Skill templates of bundle 67 "Skill_PF" that a skill id fills with its own asset text.
// clang-format off
#define SKILL_PREFAB_OWN_IDS(X) \
    X(261003) X(261005) X(261006) X(261008) X(261009) X(261011) X(261012) X(261014) \
    X(261015) X(261017) X(261018) X(261020) X(261021) X(261023) X(261024) X(261026) \
    X(261027) X(261029) X(261030) X(261032) X(261033) X(261035) X(261036) X(261038) \
    X(261039) X(261042) X(261044) X(261045) X(261047) X(261048) X(261051) X(261053) \
    X(261054) X(261056) X(261057) X(261059) X(261060) X(261062) X(261063) X(261065) \
    X(261066) X(261068) X(261069) X(261071) X(261072) X(261074) X(261075) X(261078) \
    X(261079) X(261080) X(261081) X(261082) X(261083) X(261084) X(261086) X(261087) \
    X(261089) X(261090) X(261092) X(261093) X(261095) X(261096) X(261097) X(261098) \
    X(261099) X(261100) X(261101) X(261102) X(261103) X(261105) X(261107) X(261108) \
    X(261110) X(261111) X(261114) X(261116) X(261117) X(261118) X(261119) X(261120) \
    X(261122) X(261123) X(261125) X(261126) X(261128) X(261129) X(261130) X(261131) \
    X(261132) X(261133) X(261140) X(261141) X(261142) X(261143) X(261145) X(261146) \
    X(261147) X(261148) X(271002) X(271010) X(271030) X(271079) X(281032) X(281035) \
    X(281053) X(281054) X(281058) X(281059) X(281060) X(281073) X(281074) X(281082) \
    X(281083) X(281111) X(281116) X(281117)
// clang-format on

// Skill templates that skill logic reads but the original loader never filled; here the skill id fills
// them from its own asset text like the others, and a bundle without the asset leaves them empty.
// clang-format off
#define SKILL_PREFAB_UNFILLED_IDS(X) \
    X(211001) X(211002) X(211003) X(211004) X(211005) X(211006) X(211008) X(211024) \
    X(211025) X(211042) X(211043) X(211045) X(211057) X(211063) X(211064) X(211065) \
    X(211069) X(211078) X(211079) X(211089) X(211094) X(211095) X(211097) X(211098) \
    X(211099) X(213001) X(231001) X(231008) X(241086) X(241087) X(241088) X(251001) \
    X(251006) X(251007) X(251008) X(251009) X(251011) X(251012) X(251038) X(251073) \
    X(251074) X(251075) X(251076) X(251081) X(251082) X(281105) X(281107) X(281108) \
    X(281114)
// clang-format on

// Skill ids that share another skill's template: X(id, owner id).
// clang-format off
#define SKILL_PREFAB_SHARED_IDS(X) \
    X(271004, 271002) X(271006, 271002) X(271076, 271002) X(271080, 271079) X(271081, 271079) X(281110, 271030) \
    X(281001, 261118) X(281002, 261119) X(281003, 261120) X(281005, 261125) X(281006, 261126) X(281008, 261122) \
    X(281009, 261123) X(281055, 261146) X(281056, 261147) X(281057, 261148) X(281068, 281053) X(281071, 281053) \
    X(281069, 281054) X(281072, 281054) X(281061, 281058) X(281064, 281058) X(281062, 281059) X(281065, 281059) \
    X(281063, 281060) X(281066, 281060) X(281076, 281073) X(281079, 281073) X(281077, 281074) X(281080, 281074) \
    X(281085, 281082) X(281088, 281082) X(281086, 281083) X(281089, 281083) \
    /* the monster skills that play on another skill's template */ \
    X(231002, 271030) X(231003, 271010) X(231005, 271002) X(231041, 271010) \
    /* the heroine skills that play on another skill's template */ \
    X(211023, 271030) X(211034, 261024) X(211035, 261023) X(211036, 261027) X(211037, 261026) X(211038, 261030) \
    X(211039, 261029) X(211040, 261003) X(211041, 261065) X(211044, 261006) X(211046, 261072) \
    X(211047, 261071) X(211048, 261048) X(211049, 261047) X(211050, 261057) X(211051, 261056) \
    X(211052, 261060) X(211053, 261059) X(211054, 261039) X(211055, 261038) X(211056, 261042) \
    X(211058, 261093) X(211059, 261092) X(211060, 261015) X(211061, 261014) X(211066, 261090) \
    X(211067, 261089) X(211068, 261066) X(211070, 261096) X(211071, 261095) X(211072, 261116) \
    X(211073, 261117) X(211074, 261087) X(211075, 261086) X(211076, 261009) X(211077, 261008) \
    X(211080, 261075) X(211081, 261074) X(211082, 261021) X(211083, 261020) X(211084, 261012) \
    X(211085, 261011) X(211086, 261032) X(211087, 261033) X(211088, 261051) X(211090, 261036) \
    X(211091, 261035) X(211092, 261062) X(211093, 261063) X(211096, 261123) \
    /* the other skills that play on another skill's template */ \
    X(251003, 261118) X(251004, 261119) X(251005, 261120) X(251010, 261122) X(251013, 261126) X(251014, 261125) \
    X(251030, 281032) X(251036, 281035) X(251051, 251007) X(251077, 281054) X(251078, 281053) X(281036, 281035) \
    X(281101, 261017)
// clang-format on

// Shared templates from the built-in resources, in load order: X(slot, resource path).
// clang-format off
#define SKILL_PREFAB_RESOURCE_SLOTS(X) \
    X(PF_BuffMessage, "Prefab/P_NeoBattle/PF_BufFMessage") \
    X(PF_SPE_BiteHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BiteHit") \
    X(PF_SPE_BluntHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BluntHit") \
    X(PF_SPE_CrawHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_CrawHit") \
    X(PF_SPE_DrillHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_DrillHit") \
    X(PF_SPE_GunHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_GunHit") \
    X(PF_SPE_LazerHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_LazerHit") \
    X(PF_SPE_RapierHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_RapierHit") \
    X(PF_SPE_SwordHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_SwordHit") \
    X(PF_SPE_WaterHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_WaterHit") \
    X(PF_SPE_BossBluntHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossBluntHit") \
    X(PF_SPE_BossCrawHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossCrawHit") \
    X(PF_SPE_BossDrillHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossDrillHit") \
    X(PF_SPE_BossLightningHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossLightningHit") \
    X(PF_SPE_BossSwordHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossSwordHit") \
    X(PF_SPE_BossWeb, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossWeb") \
    X(PF_SPE_BossWebHit, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/PF_SPE_BossWebHit") \
    X(PF_SPE_AllDefenceUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_AllDefenceUp") \
    X(PF_SPE_AttackHeal, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_AttackHeal") \
    X(PF_SPE_AttackUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_AttackUp") \
    X(PF_SPE_Barrier, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_Barrier") \
    X(PF_SPE_CriticalUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_CriticalUp") \
    X(PF_SPE_DefenceUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_DefenceUp") \
    X(PF_SPE_Endurance, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_Endurance") \
    X(PF_SPE_GageUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_GageUp") \
    X(PF_SPE_Heal, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_Heal") \
    X(PF_SPE_Immune, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_Immune") \
    X(PF_SPE_MagicDefenceUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_MagicDefenceUp") \
    X(PF_SPE_Reflect, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_Reflect") \
    X(PF_SPE_SpeedUp, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Buff/PF_SPE_SpeedUp") \
    X(PF_SPE_AttackDown, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_AttackDown") \
    X(PF_SPE_BuffCancel, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_BuffCancel") \
    X(PF_SPE_DeepWound, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_DeepWound") \
    X(PF_SPE_DefenceDown, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_DefenceDown") \
    X(PF_SPE_EvasionDown, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_EvasionDown") \
    X(PF_SPE_Freeze, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_Freeze") \
    X(PF_SPE_MagicDefenceDown, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_MagicDefenceDown") \
    X(PF_SPE_Paralysis, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_Paralysis") \
    X(PF_SPE_Poison, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_Poison") \
    X(PF_SPE_Provocation, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_Provocation") \
    X(PF_SPE_Sleep, "Prefab/P_NeoBattle/HitEffect/SkillPublicHitEffect/Debuff/PF_SPE_Sleep") \
    X(PF_SwordEffect, "Prefab/P_NeoBattle/AttackEffect/PF_SwordAttack") \
    X(PF_BluntEffect, "Prefab/P_NeoBattle/AttackEffect/PF_BluntAttack") \
    X(PF_ClawEffect, "Prefab/P_NeoBattle/AttackEffect/PF_CrawAttack") \
    X(PF_GunEffect, "Prefab/P_NeoBattle/AttackEffect/PF_GunAttack") \
    X(PF_StaffEffect, "Prefab/P_NeoBattle/AttackEffect/PF_StaffAttack") \
    X(PF_BookEffect, "Prefab/P_NeoBattle/AttackEffect/PF_BookAttack") \
    X(PF_RapierEffect, "Prefab/P_NeoBattle/AttackEffect/PF_RapierAttack") \
    X(PF_LazerEffect, "Prefab/P_NeoBattle/AttackEffect/PF_LazerAttack") \
    X(PF_DaggerEffect, "Prefab/P_NeoBattle/AttackEffect/PF_DaggerAttack") \
    X(PF_WaterEffect, "Prefab/P_NeoBattle/AttackEffect/PF_WaterAttack") \
    X(PF_DustEffect, "Prefab/P_NeoBattle/AttackEffect/PF_DustAttack") \
    X(PF_FireEffect, "Prefab/P_NeoBattle/AttackEffect/PF_FireAttack") \
    X(PF_LightningEffect, "Prefab/P_NeoBattle/AttackEffect/PF_LightningAttack") \
    X(PF_SlashHit_1, "Prefab/P_NeoBattle/HitEffect/PF_SlashHit_1") \
    X(PF_SlashHit_2, "Prefab/P_NeoBattle/HitEffect/PF_SlashHit_2") \
    X(PF_SlashHit_R, "Prefab/P_NeoBattle/HitEffect/PF_SlashHit_R") \
    X(PF_SlashHit_F, "Prefab/P_NeoBattle/HitEffect/PF_SlashHit_F") \
    X(PF_SlashHit_W, "Prefab/P_NeoBattle/HitEffect/PF_SlashHit_W") \
    X(PF_RapierHit, "Prefab/P_NeoBattle/HitEffect/PF_RapierHit") \
    X(PF_BladeHit_1, "Prefab/P_NeoBattle/HitEffect/PF_BladeHit_1") \
    X(PF_BladeHit_2, "Prefab/P_NeoBattle/HitEffect/PF_BladeHit_2") \
    X(PF_CrawHit, "Prefab/P_NeoBattle/HitEffect/PF_CrawHit") \
    X(PF_GunHit, "Prefab/P_NeoBattle/HitEffect/PF_GunHit") \
    X(PF_LazerHit, "Prefab/P_NeoBattle/HitEffect/PF_LazerHit") \
    X(PF_BluntHit, "Prefab/P_NeoBattle/HitEffect/PF_BluntHit") \
    X(PF_BluntHit_Y, "Prefab/P_NeoBattle/HitEffect/PF_BluntHit_Y") \
    X(PF_MagicHit_1, "Prefab/P_NeoBattle/HitEffect/PF_MagicHit_1") \
    X(PF_MagicHit_2, "Prefab/P_NeoBattle/HitEffect/PF_MagicHit_2") \
    X(PF_MagicHit_3, "Prefab/P_NeoBattle/HitEffect/PF_MagicHit_3") \
    X(PF_DrillHit, "Prefab/P_NeoBattle/HitEffect/PF_DrillHit") \
    X(PF_LightningHit, "Prefab/P_NeoBattle/HitEffect/PF_LightningHit") \
    X(PF_LightSwordHit, "Prefab/P_NeoBattle/HitEffect/PF_LightSwordHit") \
    X(PF_SmokeEffect, "Prefab/P_NeoBattle/PF_SmokeEffect") \
    X(PF_DieEffect, "Prefab/P_NeoBattle/PF_Dead") \
    X(PF_DarkAura, "Prefab/P_NeoBattle/PF_DarkAura") \
    X(PF_EQ_Heal, "Effects/Buff/PF_EQ_Heal") \
    X(PF_EQ_CoolTimeDecrease, "Effects/Buff/PF_EQ_CoolTimeDecrease") \
    X(PF_AttackUp, "Effects/Buff/AttackUp/PF_AttackUp") \
    X(PF_DeffenceDown, "Effects/Buff/DeffenceDown/PF_DeffenceDown") \
    X(PF_DeffenceUp, "Effects/Buff/DeffenceUp/PF_DeffenceUp") \
    X(PF_AutoCure, "Effects/Buff/PF_AutoCure") \
    X(PF_Damage_Shield, "Effects/Buff/PF_Damage_Shield") \
    X(PF_Damage_Shield_Magic, "Effects/Buff/PF_Damage_Shield_Magic") \
    X(PF_Invincible, "Effects/Buff/PF_PerfectShield") \
    X(PF_SelfDestory, "Effects/Buff/PF_SelfDestory") \
    X(PF_Shield, "Effects/Buff/PF_Shield") \
    X(PF_Stealth, "Effects/Buff/PF_Stealth") \
    X(PF_Bleeding, "Effects/Debuff/PF_Bleeding") \
    X(PF_Fire, "Effects/Debuff/PF_Fire") \
    X(PF_Freezing, "Effects/Debuff/PF_Freezing") \
    X(PF_Paralysis, "Effects/Debuff/PF_Paralysis") \
    X(PF_Poison, "Effects/Debuff/PF_Poison") \
    X(PF_Sleep, "Effects/Debuff/PF_Sleep") \
    X(PF_Stun, "Effects/Debuff/PF_Stun")
// clang-format on
