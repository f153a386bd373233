#!/usr/bin/env python3
"""Writes sample.json, the development master-data document: one small, consistent game.

Run from anywhere: python3 assets/masterdata/make_sample.py
Every table the loader reads is present; each row carries every key its record reads.
"""
import json
import os

OPEN = "2024-01-01 00:00:00"
CLOSE = "2099-12-31 23:59:59"

doc = {}
texts = {}  # key -> (kr, jp)


def text(key, kr, jp):
    texts[key] = (kr, jp)
    return key


def table(name, rows):
    doc[name] = rows


# A unit's and a piece's class branch as the rows hold it; the unit tuples below name it by its kind, 1 to 3.
BRANCH = {1: 130201, 2: 130202, 3: 130203}


# Items ------------------------------------------------------------------------------------------
GOLD, GEM, CAPSULE, FOOD = 10001, 10002, 10003, 10004
DRINK_S, DRINK_L, SKILL_BOOK, LINK_STONE, LB_STONE, ENCHANT_DUST, BOSS_CORE, RING = (
    20001, 20002, 20003, 20004, 20005, 20006, 20007, 20008)
items = [
    (GOLD, "골드", "ゴールド", 1, 10, 0, "기본 화폐.", "基本の通貨。"),
    (GEM, "루나", "ルナ", 1, 10, 0, "귀한 보석.", "貴重な宝石。"),
    (CAPSULE, "에너지 캡슐", "エネルギーカプセル", 1, 10, 0, "출격에 쓰인다.", "出撃に使う。"),
    (FOOD, "식량", "食料", 1, 10, 0, "길드 보스 도전에 쓰인다.", "ギルドボス挑戦に使う。"),
    (DRINK_S, "작은 강화 음료", "小さな強化ドリンク", 2, 1, 50, "경험치 +100.", "経験値+100。"),
    (DRINK_L, "큰 강화 음료", "大きな強化ドリンク", 2, 1, 200, "경험치 +500.", "経験値+500。"),
    (SKILL_BOOK, "기술서", "技術書", 2, 2, 100, "스킬 레벨을 올린다.", "スキルレベルを上げる。"),
    (LINK_STONE, "링크 스톤", "リンクストーン", 2, 3, 100, "링크 강화 재료.", "リンク強化の素材。"),
    (LB_STONE, "돌파석", "突破石", 2, 9, 150, "한계 돌파 재료.", "限界突破の素材。"),
    (ENCHANT_DUST, "마력 가루", "魔力の粉", 2, 8, 30, "인챈트 재료.", "エンチャントの素材。"),
    (BOSS_CORE, "보스 코어", "ボスコア", 2, 6, 500, "보스가 남긴 핵.", "ボスが残したコア。"),
    (RING, "서약의 반지", "誓いの指輪", 2, 7, 0, "기사 서약에 쓰인다.", "騎士の誓いに使う。"),
]
# The unit page's drinks, the equipment enhancement materials (their points are reinforce_value), an
# enchant material (its id is its r_enchant row's), and the two boxes the item use panel opens: the
# random one and the one that lets the player choose, both offering the attack, HP and defence drinks.
DRINK_ATTACK, DRINK_DEFENCE, DRINK_HP, DRINK_ALL = 740101, 740102, 740104, 740105
EQUIP_MATERIALS = (740501, 740502, 740503, 740504)
ENCHANT_SHARP = 97001
BOX_RANDOM, BOX_SELECT = 750011, 750012
items += [
    (DRINK_ATTACK, "공격 음료", "攻撃ドリンク", 2, 1, 20, "공격 강화 경험치.", "攻撃の強化経験値。"),
    (DRINK_DEFENCE, "방어 음료", "防御ドリンク", 2, 1, 20, "방어 강화 경험치.", "防御の強化経験値。"),
    (DRINK_HP, "체력 음료", "体力ドリンク", 2, 1, 20, "체력 강화 경험치.", "体力の強化経験値。"),
    (DRINK_ALL, "만능 음료", "万能ドリンク", 2, 1, 50, "모든 능력의 강화 경험치.", "全能力の強化経験値。"),
    (EQUIP_MATERIALS[0], "하급 강화석", "下級強化石", 2, 9, 10, "장비 강화 재료.", "装備強化の素材。"),
    (EQUIP_MATERIALS[1], "중급 강화석", "中級強化石", 2, 9, 30, "장비 강화 재료.", "装備強化の素材。"),
    (EQUIP_MATERIALS[2], "상급 강화석", "上級強化石", 2, 9, 100, "장비 강화 재료.", "装備強化の素材。"),
    (EQUIP_MATERIALS[3], "최상급 강화석", "最上級強化石", 2, 9, 300, "장비 강화 재료.", "装備強化の素材。"),
    (ENCHANT_SHARP, "날카로움의 인장", "鋭さの印章", 2, 8, 0, "장비에 날카로움을 새긴다.", "装備に鋭さを刻む。"),
    (BOX_RANDOM, "음료 상자", "ドリンク箱", 3, 11, 0, "음료 하나가 무작위로 나온다.", "ドリンクがひとつランダムで出る。"),
    (BOX_SELECT, "음료 선택 상자", "ドリンク選択箱", 3, 12, 0, "원하는 음료 하나를 고른다.", "好きなドリンクをひとつ選ぶ。"),
]
# Enhancement points: a drink's worth to a unit stat, a material's to a piece.
reinforce = {DRINK_S: 100, DRINK_L: 500, DRINK_ATTACK: 100, DRINK_DEFENCE: 100, DRINK_HP: 100, DRINK_ALL: 100,
             EQUIP_MATERIALS[0]: 50, EQUIP_MATERIALS[1]: 150, EQUIP_MATERIALS[2]: 500, EQUIP_MATERIALS[3]: 1500}
table("r_main_inventory_item", [
    {"item_id": i, "item_name": kr, "item_tab": tab, "item_category": cat, "reinforce_value": reinforce.get(i, 0),
     "reinforce_price": 10 if i in reinforce else 0, "sell_price": price, "explanation": ekr,
     "item_name_tk": text(f"ITEM_NAME_{i}", kr, jp), "explanation_tk": text(f"ITEM_EXPLAIN_{i}", ekr, ejp)}
    for i, kr, jp, tab, cat, price, ekr, ejp in items])

# Buffs, skills ----------------------------------------------------------------------------------
buffs = [
    (510001, 1, "공격력 증가", "攻撃力アップ", 1, 20, 0, "공격력이 #value% 오른다.", "攻撃力が#value%上がる。"),
    (510002, 2, "방어력 감소", "防御力ダウン", 1, 15, 0, "방어력이 #value% 내린다.", "防御力が#value%下がる。"),
    (510003, 3, "기절", "気絶", 0, 0, 0, "행동할 수 없다.", "行動できない。"),
    (510004, 4, "지속 회복", "持続回復", 1, 5, 0, "매 턴 체력을 #value% 회복한다.", "毎ターンHPを#value%回復する。"),
    (510005, 5, "중독", "毒", 2, 3, 0, "매 턴 체력을 #value% 잃는다.", "毎ターンHPを#value%失う。"),
]
table("r_buff", [
    {"buff_id": b, "buff_type": t, "name": kr, "overlay": ov, "buff_value1": v1, "buff_value2": v2,
     "name_tk": text(f"BUFF_NAME_{b}", kr, jp), "explain_tk": text(f"BUFF_EXPLAIN_{b}", ekr, ejp)}
    for b, t, kr, jp, ov, v1, v2, ekr, ejp in buffs])

# skill id: (type, max level, kr, jp, explanation kr, jp, buffs per level (id, chance 0..1, turns)). The types are
# the battle's time kinds: a normal attack 250001, an active skill 250004 (its effects count down like
# 250001's), a passive 250002.
NORMAL, PASSIVE, ACTIVE = 250001, 250002, 250004
skills = {
    261001: (NORMAL, 1, "일격", "一撃", "적 하나를 공격한다.", "敵一体を攻撃する。", []),
    211001: (ACTIVE, 3, "파도 베기", "波斬り", "적 전체에게 큰 피해를 준다.", "敵全体に大ダメージを与える。", [(510002, 0.5, 2)]),
    211002: (ACTIVE, 3, "격려의 노래", "励ましの歌", "아군 전체의 공격력을 올린다.", "味方全体の攻撃力を上げる。", [(510001, 1.0, 2)]),
    231001: (ACTIVE, 3, "대지의 망치", "大地の槌", "적 전체를 공격하고 기절시킨다.", "敵全体を攻撃し気絶させる。", [(510003, 0.3, 1)]),
    251001: (ACTIVE, 3, "바람의 화살", "風の矢", "적 하나를 세 번 공격한다.", "敵一体を三回攻撃する。", []),
    271001: (ACTIVE, 3, "치유의 물결", "癒しの波", "아군 전체를 회복한다.", "味方全体を回復する。", [(510004, 1.0, 3)]),
    281001: (ACTIVE, 3, "독안개", "毒霧", "적 전체를 중독시킨다.", "敵全体を毒状態にする。", [(510005, 0.8, 3)]),
    # Enemies and bosses.
    261901: (ACTIVE, 1, "껍질 깨물기", "殻かじり", "적 하나를 물어뜯는다.", "敵一体に噛みつく。", []),
    261902: (ACTIVE, 1, "해일 부르기", "津波呼び", "적 전체를 휩쓴다.", "敵全体を押し流す。", [(510002, 0.5, 2)]),
    261903: (ACTIVE, 1, "독침", "毒針", "적 하나를 찔러 중독시킨다.", "敵一体を刺して毒状態にする。", [(510005, 0.6, 2)]),
    261904: (ACTIVE, 1, "단단한 껍질", "硬い殻", "자신의 공격력을 올린다.", "自分の攻撃力を上げる。", [(510001, 1.0, 2)]),
    261905: (ACTIVE, 1, "모래 폭풍", "砂嵐", "적 전체를 공격하고 기절시킨다.", "敵全体を攻撃し気絶させる。", [(510003, 0.25, 1)]),
}
skill_rows, level_rows = [], []
for sid, (stype, maxlv, kr, jp, ekr, ejp, sbuffs) in skills.items():
    skill_rows.append({"skill_id": sid, "skill_type": stype, "max_Skill_lv": maxlv, "skill_name": kr, "explanation": ekr,
                       "skill_name_tk": text(f"SKILL_NAME_{sid}", kr, jp),
                       "explanation_tk": text(f"SKILL_EXPLAIN_{sid}", ekr, ejp)})
    stem = f"SKILL_LEVEL_EXPLAIN_{sid}"
    # Written from the highest level down: the loader orders each skill's levels itself.
    for lv in range(maxlv, 0, -1):
        # 231001's stun lasts value1 turns; the others' value1 is their power.
        row = {"skill_id": sid, "skill_level": lv, "value1": 1 + lv // 2 if sid == 231001 else 100 + 20 * lv,
               "value2": 1 if sid == 251001 else 0,
               "value3": 3 if sid == 251001 else 0, "value4": 0,
               "cool_time": 0 if stype in (NORMAL, PASSIVE) else 4 - (lv > 2),
               "explanation": f"{ekr} (Lv.{lv})", "explanation_tk": stem}
        for slot in (1, 2, 3):
            bid, rate, turns = sbuffs[slot - 1] if slot <= len(sbuffs) else (0, 0, 0)
            # The chance is a percent.
            row.update({f"buff{slot}_id": bid, f"buff{slot}_rate": round(100 * rate), f"buff{slot}_turn": turns})
        level_rows.append(row)
        text(f"{stem}_{lv}", f"{ekr} 위력 {100 + 20 * lv}%.", f"{ejp} 威力{100 + 20 * lv}%。")
table("r_skill", skill_rows)
table("r_skill_level", level_rows)
table("r_skill_exp", [
    {"skill_maxLevel": 3, "rare": rare, "branch": br, "skill_level": lv, "cost1_id": SKILL_BOOK, "cost1_count": lv * rare,
     "cost2_id": GOLD, "cost2_count": 1000 * lv}
    for rare in (3, 4, 5) for br in BRANCH.values() for lv in (2, 3)])

# Units ------------------------------------------------------------------------------------------
# id: (kr, jp, attribute, branch, rare, attack type, stats (atk, def, mdef, hp, spd), skills)
units = {
    110001: ("세레나", "セレナ", 130102, 1, 5, 1, (320, 180, 150, 2400, 105), (211101, 211001, 0)),
    110002: ("미라", "ミラ", 130103, 3, 4, 2, (260, 120, 200, 1900, 112), (211102, 211002, 271001)),
    110003: ("벨라", "ベラ", 130101, 2, 4, 1, (280, 240, 120, 2800, 95), (211103, 231001, 0)),
    110004: ("노아", "ノア", 130103, 1, 3, 1, (240, 150, 130, 2000, 120), (211104, 251001, 0)),
    110005: ("루시", "ルーシー", 130102, 3, 3, 2, (200, 110, 180, 1700, 108), (211105, 271001, 0)),
    110006: ("카야", "カヤ", 130101, 2, 5, 2, (300, 140, 210, 2100, 110), (211106, 281001, 0)),
    # The fixed team of the prologue battle (drawn with the prologue's figures).
    180003: ("세레나", "セレナ", 130102, 1, 5, 1, (300, 170, 150, 2300, 110), (211101, 211001, 0)),
    180016: ("미라", "ミラ", 130103, 3, 4, 2, (250, 120, 200, 1800, 112), (211102, 211002, 0)),
    180004: ("벨라", "ベラ", 130101, 2, 4, 1, (270, 230, 120, 2700, 96), (211103, 231001, 0)),
    180006: ("노아", "ノア", 130103, 1, 3, 1, (230, 150, 130, 1900, 118), (211104, 251001, 0)),
    190001: ("소금 게", "塩ガニ", 130101, 2, 1, 1, (450, 160, 80, 3500, 99), (261901, 261904, 0)),
    190002: ("안개 해파리", "霧クラゲ", 130102, 3, 1, 2, (400, 80, 160, 3000, 110), (261901, 261903, 0)),
    190003: ("모래 바람 새", "砂嵐鳥", 130103, 1, 2, 1, (110, 60, 60, 800, 115), (261901, 0, 0)),
    190004: ("심해의 왕", "深海の王", 130102, 2, 3, 2, (220, 160, 160, 6000, 95), (261901, 261902, 0)),
    190005: ("모래 거인", "砂の巨人", 130101, 2, 3, 1, (260, 200, 120, 7000, 85), (261901, 261905, 0)),
    191223: ("그림자 늑대", "影の狼", 130103, 1, 1, 1, (70, 40, 30, 500, 105), (261901, 0, 0)),
    191248: ("그림자 병사", "影の兵士", 130101, 2, 1, 1, (80, 60, 40, 600, 95), (261901, 261904, 0)),
    191249: ("그림자 기사", "影の騎士", 130102, 2, 2, 1, (150, 120, 90, 3000, 100), (261901, 261902, 0)),
    191251: ("그림자 창병", "影の槍兵", 130101, 2, 1, 1, (120, 80, 60, 5000, 130), (0, 0, 0)),
}
BOSSES = {190004, 190005, 191249}
# The dungeon's boss (190005) is drawn with the shadow knight's figure, which has its entrance clip.
FIGURES = {180003: 113006, 180016: 113016, 180004: 113003, 180006: 113004, 190005: 191249, 191251: 191248}
# The two bosses stand firm: their passive raises their defence.
PASSIVES = {190004: 241003, 190005: 241003}


# The weapon kind a unit's normal attack strikes with (its hit look and sound), by its attack type and branch:
# the physical strike with a sword, a blunt weapon or claws, the magical one with a staff, a book or water.
SWORD, BLUNT, CLAW, STAFF, BOOK, WATER, LASER = 630001, 630002, 630003, 630005, 630006, 630012, 630010
WEAPONS = {(1, 1): SWORD, (1, 2): BLUNT, (1, 3): CLAW, (2, 1): STAFF, (2, 2): BOOK, (2, 3): WATER}


def unit_row(uid, spec):
    # A unit's attack type in its tuple is 1 for a physical unit and 2 for a magical one; the row holds the battle's
    # kinds, 0 and 1.
    kr, jp, attr, br, rare, atype, (atk, df, mdf, hp, spd), (s1, s2, s3) = spec
    npc = uid >= 190000
    return {
        "unit_id": uid, "name": kr, "origin_id": FIGURES.get(uid, uid), "weapon_type": br,
        "weapon_id": WEAPONS[(atype, br)],
        "shoot_count": 1, "attribute": attr, "branch": BRANCH[br], "rare_type": rare, "surge_enhance_type": 1 + uid % 3,
        "attack_type": atype - 1, "attack": atk, "defence": df, "magic_defence": mdf, "hp": hp, "speed": spd,
        "critical": 10, "critical_damage": 150, "dodge": 5, "accuracy": 95, "effect_accuracy": 10,
        "effect_immunity": 10, "passive_skill_1_id": PASSIVES.get(uid, 0), "passive_skill_2_id": 0,
        "passive_skill_3_id": 0,
        "skill_1_id": s1, "skill_2_id": s2, "skill_3_id": s3, "npc_reward_id": LB_STONE if npc else 0,
        "npc_reward_probability": 30 if npc else 0, "is_boss": 1 if uid in BOSSES else 0,
        "premium_drawing": 0 if npc or uid in FIGURES else 1,
        "normal_drawing": 0 if npc or uid in FIGURES or rare == 5 else 1, "age": 0 if npc else 17 + uid % 5,
        "height": 0 if npc else 160.5 + uid % 7, "weight": 0 if npc else 48.0 + uid % 4, "story": f"{kr}의 이야기.",
        "personality": uid % 4, "name_tk": text(f"UNIT_NAME_{uid}", kr, jp),
        "story_tk": text(f"UNIT_STORY_{uid}", f"{kr}의 이야기.", f"{jp}の物語。"), "spine_id": FIGURES.get(uid, uid)}


table("data1", [unit_row(uid, spec) for uid, spec in units.items()])
PLAYER_UNITS = [u for u in units if u < 180000]
table("data6", [
    # Stat types 1 attack, 2 defence, 4 HP; a drink gives one exp, so a level takes ten drinks.
    {"enhance_lv": lv, "stat_type": st, "need_exp": 10 * lv, "stat_up": round(0.02 * lv, 2), "basic_drink_cost": 100,
     "super_drink_cost": 50}
    for lv in range(1, 6) for st in (1, 2, 4)])
# Percent of the base stat gained per level (the loader reads 5 as 0.05).
table("r_unit_growth_rate", [
    {"rare": r, "attack": 4 + r, "defence": 3 + r, "magic_defence": 3 + r, "hp": 5 + r}
    for r in range(1, 6)])
table("r_unit_limitbreak", [
    {"branch": br, "rare": rare, "limitbreak_lv": lb, "need_piece1_id": LB_STONE, "need_piece1_count": 5 * lb,
     "need_piece2_id": GOLD, "need_piece2_count": 5000 * lb, "grow_rate_hp": 1.0 + 0.05 * lb,
     "grow_rate_atk": 1.0 + 0.05 * lb, "grow_rate_def": 1.0 + 0.04 * lb, "grow_rate_mdef": 1.0 + 0.04 * lb,
     "maxlv": 30 + 10 * lb}
    for br in BRANCH.values() for rare in (3, 4, 5) for lb in (1, 2, 3)])
table("r_link", [
    {"unit_id": u, "cost_1_id": LINK_STONE, "cost_1_count": 10, "cost_2_id": GOLD, "cost_2_count": 10000,
     "stat1_id": 1000, "stat1_value": 120, "stat2_id": 1011, "stat2_value": 2.5, "stat3_id": 1007, "stat3_value": 3}
    for u in PLAYER_UNITS])
table("r_piece", [
    {"piece_id": 40000 + u % 1000, "unit_id": u, "name": f"{units[u][0]}의 조각", "need_piece": 30 + 10 * units[u][4],
     "name_tk": text(f"PIECE_NAME_{u}", f"{units[u][0]}의 조각", f"{units[u][1]}のかけら")}
    for u in PLAYER_UNITS])
# The pieces are items of their own, of the piece category.
doc["r_main_inventory_item"].extend(
    {"item_id": 40000 + u % 1000, "item_name": f"{units[u][0]}의 조각", "item_tab": 2, "item_category": 14,
     "reinforce_value": 0, "reinforce_price": 0, "sell_price": 0, "explanation": f"{units[u][0]}의 조각.",
     "item_name_tk": text(f"ITEM_NAME_{40000 + u % 1000}", f"{units[u][0]}의 조각", f"{units[u][1]}のかけら"),
     "explanation_tk": text(f"ITEM_EXPLAIN_{40000 + u % 1000}", f"{units[u][0]}의 조각을 모으면 유닛이 된다.",
                            f"{units[u][1]}のかけらを集めるとユニットになる。")}
    for u in PLAYER_UNITS)
table("r_cavalier", [
    {"unit_id": u, "unit_name": units[u][0], "attack_grow": 0.05, "defence_grow": 0.04, "magin_defence_grow": 0.04,
     "hp_grow": 0.06, "dialogue_before": 42000000 + u % 1000 * 10 + 1, "dialogue_after": 42000000 + u % 1000 * 10 + 2,
     "unit_name_tk": f"UNIT_NAME_{u}"}
    for u in PLAYER_UNITS])
table("r_unit_affinity", [{"affinity_level": lv, "affinity_exp": 100 * lv * lv} for lv in range(1, 11)])
voice_rows = []
for u in PLAYER_UNITS:
    for vtype, line_kr, line_jp in ((1, "잘 부탁해!", "よろしくね!"), (5, "내 차례야.", "私の番よ。"),
                                    (7, "이겼다!", "勝った!"), (11, "오늘도 힘내자.", "今日も頑張ろう。")):
        voice_rows.append({"unit_id": u, "voice_type": vtype, "voice_id": u * 100 + vtype, "image_id": u, "motion": vtype,
                           "voice_text": line_kr,
                           "voice_text_tk": text(f"VOICE_{u}_{vtype}", line_kr, line_jp)})
table("r_voice", voice_rows)
table("r_team", [
    # The development account's first heroine (111001) stands in the first team; each third step is the
    # team's buff (2000), three entries each: the second team's raise its members' HP, attack and defence
    # by percent, as the stat formula applies them.
    {"team_id": 1, "team_name": "해안 수비대", "unit1": 110001, "unit2": 110004, "unit3": 110005, "unit4": 111001,
     "reward1": 10001, "reward1_count": 5000, "reward1_lv": 1, "reward2": GEM, "reward2_count": 50, "reward2_lv": 2,
     "reward3": 2000, "reward3_count": 1, "reward3_lv": 3, "reward4": LB_STONE, "reward4_count": 10, "reward4_lv": 4,
     "reward5": RING, "reward5_count": 1, "reward5_lv": 5, "buff1": 1001, "buff1_val": 5, "buff2": 1002, "buff2_val": 5,
     "buff3": 1003, "buff3_val": 5, "team_name_tk": text("TEAM_NAME_1", "해안 수비대", "海岸守備隊")},
    {"team_id": 2, "team_name": "광산의 빛", "unit1": 110002, "unit2": 110003, "unit3": 110006, "unit4": 0,
     "reward1": 10001, "reward1_count": 5000, "reward1_lv": 1, "reward2": GEM, "reward2_count": 50, "reward2_lv": 2,
     "reward3": 2000, "reward3_count": 1, "reward3_lv": 3, "reward4": LB_STONE, "reward4_count": 10, "reward4_lv": 4,
     "reward5": RING, "reward5_count": 1, "reward5_lv": 5, "buff1": 1010, "buff1_val": 3, "buff2": 1011, "buff2_val": 5,
     "buff3": 1012, "buff3_val": 5, "team_name_tk": text("TEAM_NAME_2", "광산의 빛", "鉱山の光")},
])
table("data85", [
    {"unit_level": lv, "need_exp": 50 * lv * lv, "atk": 1.0 + 0.03 * (lv - 1), "def": 1.0 + 0.025 * (lv - 1),
     "hp": 1.0 + 0.04 * (lv - 1)}
    for lv in range(1, 61)])
table("data86", [
    {"npc_unit_id": 190004, "use_turn_1": 3, "skill_id_1": 261902, "use_turn_2": 6, "skill_id_2": 261902,
     "use_turn_3": 0, "skill_id_3": 0, "use_turn_4": 0, "skill_id_4": 0}])
# Seventy account levels, so that a player reaches level 60, where the fourth supply slot opens.
table("data23", [
    {"user_level": lv, "user_experience": 100 * lv * lv, "max_powerCapsule": 60 + lv, "max_battery": 20 + lv // 2,
     "max_friend": 20 + lv // 5, "max_fp": 100 + 5 * lv, "friendship_exp": 10 * lv}
    for lv in range(1, 71)])

# World map --------------------------------------------------------------------------------------
table("r_continent", [
    {"continent_id": 1, "continent_name": "잿빛 해안", "is_open": 1,
     "continent_name_tk": text("CONTINENT_NAME_1", "잿빛 해안", "灰色の海岸")},
    {"continent_id": 2, "continent_name": "소금 사막", "is_open": 0,
     "continent_name_tk": text("CONTINENT_NAME_2", "소금 사막", "塩の砂漠")}])
stations = {101: ("등대 마을", "灯台の村", 1, 41010100), 102: ("소금 광산", "塩の鉱山", 1, 41010200),
            201: ("신기루 오아시스", "蜃気楼のオアシス", 2, 0)}
table("r_station", [
    {"station_id": s, "station_name": kr, "continent_id": c, "is_open": 1 if c == 1 else 0, "dialogue_id": d,
     "station_name_tk": text(f"STATION_NAME_{s}", kr, jp)}
    for s, (kr, jp, c, d) in stations.items()])

# area id: (station, name kr, jp, type, boss, quest, fields [[(npc, level)...] per wave], start dialogue)
areas = {
    1001: (101, "첫 출격", "初出撃", 0, 0, 0, [[(190001, 1), (190001, 1)]], 41910100),
    1002: (101, "등대 아래", "灯台の下", 1, 0, 0, [[(190001, 2), (190002, 2)], [(190001, 2), (190003, 2)]], 41010100),
    1003: (101, "안개 낀 부두", "霧の埠頭", 1, 0, 0,
           [[(190002, 3), (190002, 3)], [(190003, 3), (190001, 3)], [(190002, 4), (190003, 4), (190001, 4)]], 0),
    1004: (102, "광산 입구", "鉱山の入口", 1, 0, 0,
           [[(190003, 4), (190001, 4)], [(190003, 5), (190003, 5)], [(190005, 6), (190001, 5)]], 41010200),
    1005: (102, "심해의 왕", "深海の王", 1, 1, 0, [[(190002, 5), (190002, 5)], [(190004, 6), (190002, 5)]], 41010300),
    2001: (101, "요일의 해변", "曜日の浜辺", 4, 0, 7001, [[(190001, 5), (190002, 5)]], 0),
    3001: (102, "소금 동굴 1층", "塩の洞窟1階", 6, 0, 0, [[(190003, 8), (190003, 8)], [(190005, 9)]], 0),
    # The arena's one field holds no enemies: the opponent's deck fills it.
    9001: (101, "아레나", "アリーナ", 10, 0, 0, [[]], 0),
    9101: (102, "길드 보스", "ギルドボス", 11, 1, 0, [[(190004, 20)]], 0),
    # Serena's episode: she fights it alone and wins.
    9801: (101, "세레나의 추억", "セレナの思い出", 98, 0, 0, [[(190102, 1)]], 0),
    # The prologue battle, fought with its fixed team.
    32110100: (101, "프롤로그", "プロローグ", 0, 1, 0,
               [[(191223, 1), (191248, 1)], [(191248, 2), (191223, 2), (191248, 2)], [(191249, 3)]], 0),
}
area_rows, field_rows = [], []
# Written out of id order on purpose: the loader sorts the areas.
for aid in sorted(areas, key=lambda a: (a % 7, a)):
    st, kr, jp, atype, boss, quest, waves, dlg = areas[aid]
    row = {"area_id": aid, "station_id": st, "continent_id": st // 100, "area_name": kr, "is_boss": boss,
           "area_type": atype, "quest_id": quest, "image_id": 600000 + aid, "sound_id": 910001 + boss,
           "need_capsule": 0 if atype in (0, 10, 11) else 6, "need_rank": 1 if aid < 1004 else 5,
           "clear_reward_type": GEM if atype == 1 else 0, "clear_reward_count": 20 if atype == 1 else 0,
           "mission1": 8101, "mission2": 8102, "mission3": 8103}
    drops = [(GOLD, 500, 100), (DRINK_S, 1, 40), (LB_STONE, 1, 10)]
    for n in range(1, 13):
        rid, amount, prob = drops[n - 1] if n <= len(drops) else (0, 0, 0)
        row.update({f"reward{n}_id": rid, f"reward{n}_amount": amount, f"reward{n}_probability": prob})
    row.update({"get_gold_min": 300, "get_gold_max": 600, "get_user_exp": 10 + aid % 100, "get_unit_exp": 20 + aid % 100,
                "unit_lv_min": 1, "unit_lv_max": 10, "start_dialogue": dlg, "end_dialogue": 0,
                "boss_dialogue": 41010301 if boss and atype == 1 else 0,
                "area_name_tk": text(f"AREA_NAME_{aid}", kr, jp)})
    area_rows.append(row)
    for w, wave in enumerate(waves, 1):
        boss_field = any(npc in BOSSES for npc, _ in wave)
        f = {"field_id": aid * 10 + w, "area_id": aid, "station_id": st, "continent_id": st // 100,
             "field_sound": 910001 + boss_field}
        for p in range(1, 6):
            npc, lv = wave[p - 1] if p <= len(wave) else (0, 0)
            f[f"field_npc{p}"] = npc
            f[f"field_npc{p}_level"] = lv
        f.update({"dialogue_id": 0, "attack_stat_ratio": 1.0, "defence_stat_ratio": 1.0,
                  "hp_stat_ratio": 1.5 if boss_field else 1.0, "speed_stat_ratio": 1.0,
                  "field_bg": 700000 + st if w == 1 else 0})
        field_rows.append(f)
table("data17", area_rows)
table("data18", field_rows)
table("r_quest", [
    {"quest_id": 7001, "quest_name": "주말 조개 줍기", "quest_type": 1, "mon": 0, "tue": 0, "wed": 0, "thu": 0,
     "fri": 0, "sat": 1, "sun": 1, "open_time": OPEN, "close_time": CLOSE, "unit_id": 0, "station_id": 101,
     "continent_id": 1, "quest_name_tk": text("QUEST_NAME_7001", "주말 조개 줍기", "週末の貝拾い")}])
table("data84", [
    {"mission_id": m, "comment": kr, "value1": v1, "value2": 0, "value3": 0, "reward_id": GEM, "reward_count": 5,
     "comment_tk": text(f"AREA_MISSION_{m}", kr, jp)}
    for m, kr, jp, v1 in ((8101, "스테이지 클리어", "ステージクリア", 1),
                          (8102, "아군 전원 생존", "味方全員生存", 0),
                          (8103, "10턴 이내 클리어", "10ターン以内にクリア", 10))])
table("r_star_reward", [
    {"continent_id": 1, "continet_type": 1, "reward_star_count": n, "reward_id": rid, "reward_amount": amt}
    for n, rid, amt in ((5, GOLD, 3000), (10, GEM, 30), (15, RING, 1))])
table("r_area_reward_equip_rare_probability_list", [
    {"area_type": t, "name": nm, "rare1": 50, "rare2": 30, "rare3": 15, "rare4": 4, "rare5": 1, "parts": p}
    for t, nm in ((1, "story"), (6, "dungeon")) for p in (1, 2, 3)])

# Story ------------------------------------------------------------------------------------------
def line(did, order, teller, content, c1=0, area=0):
    row = {"dialogue_id": did, "continent_id": 1, "area_id": area, "type": 1, "title": "", "order_number": order,
           "background_id": 800001, "bgm_id": 910101, "effect_id1": 0, "effect_sound1": 0, "effect_id2": 0,
           "effect_sound2": 0, "teller": teller}
    for c in (1, 2, 3):
        for f in ("id", "state", "reverse", "emotion_id", "emotion_reverse", "effect_id", "effect_sound"):
            row[f"character{c}_{f}"] = (c1 if f == "id" else 1 if f == "state" else 0) if c == 1 else 0
    row["dialogue_content"] = content
    return row
table("data14", [
    dict(line(41910100, 1, "세레나", "[주인공], 일어났어? 해안에 괴물이 나타났어!", 110001, 1001), title="첫 출격"),
    line(41910100, 2, "[주인공]", "좋아, 가 보자.", 0, 1001),
    line(41910110, 1, "세레나", "[주인공]... 멋진 이름이네. 앞으로 잘 부탁해, [주인공]!", 110001),
    line(41010100, 2, "미라", "등대 불빛이 꺼졌어요.", 110002, 1002),
    line(41010100, 1, "세레나", "여기가 등대 마을이야.", 110001, 1002),
    line(41010200, 1, "벨라", "광산 안쪽에서 이상한 소리가 나.", 110003, 1004),
    line(41010300, 1, "세레나", "저게... 심해의 왕?", 110001, 1005),
    line(41010301, 1, "심해의 왕", "바다를 어지럽히는 자, 누구냐.", 190004, 1005),
] + [line(42000000 + u % 1000 * 10 + k, 1, units[u][0], "[주인공]에게 맹세할게." if k == 1 else "고마워.", u)
     for u in PLAYER_UNITS for k in (1, 2)] + [
    # Serena's character story, the episode the story book plays.
    line(42001011, 1, "세레나", "어릴 적엔 등대지기가 되고 싶었어.", 110001),
    line(42001011, 2, "세레나", "지금은... [주인공] 곁에서 불을 밝히고 싶어.", 110001),
    # The sub story of the misty pier opens with its cat.
    line(41010150, 1, "미라", "부두에 고양이 한 마리가 앉아 있어요.", 110002, 1003),
    line(41010150, 2, "세레나", "안개 속에서 뭔가를 기다리는 것 같아.", 110001, 1003),
])
# The sub story's area plays its opening before the battle.
for area in doc["data17"]:
    if area["area_id"] == 1003:
        area["start_dialogue"] = 41010150
table("data98", [
    {"story_id": 1, "continent_id": 1, "story_name": "등대의 밤", "back_image_id": 800001, "area_id": 1002,
     "story_name_tk": text("MAIN_STORY_1", "등대의 밤", "灯台の夜")},
    {"story_id": 2, "continent_id": 1, "story_name": "소금의 노래", "back_image_id": 800002, "area_id": 1004,
     "story_name_tk": text("MAIN_STORY_2", "소금의 노래", "塩の歌")}])
table("r_sub_story", [
    {"story_id": 101, "continent_id": 1, "story_name": "부두의 고양이", "back_image_id": 800003, "area_id": 1003,
     "battle_area_id": 1003, "story_name_tk": text("SUB_STORY_101", "부두의 고양이", "埠頭の猫")}])
# A character's episodes are numbered by unit: episode n of unit u is u * 100 + n. The heroine's three
# (the server's story book holds them) and the first of Mira's, whom the gacha's draw brings new.
table("data99", [
    {"unit_story_id": unit * 100 + n, "unit_story_main_name": kr, "unit_id": unit, "area_id": area,
     "unit_story_reward": GEM, "unit_story_reward_count": 30, "condition_unit_level": level,
     "condition_unit_affinity": affinity, "unit_story_dialogue": dialogue,
     "unit_story_name_tk": text(key, kr, jp)}
    for unit, n, key, kr, jp, area, level, affinity, dialogue in (
        (110001, 1, "CHARACTER_STORY_1", "세레나의 추억", "セレナの思い出", 0, 1, 0, 42001011),
        (110001, 2, "CHARACTER_STORY_2", "세레나의 약속", "セレナの約束", 9801, 2, 2, 0),
        (110001, 3, "CHARACTER_STORY_3", "세레나의 등대", "セレナの灯台", 9801, 3, 3, 0),
        (110002, 1, "CHARACTER_STORY_110002_1", "미라의 첫 항해", "ミラの初航海", 0, 1, 0, 42001011))])

# Dialogue scripts ---------------------------------------------------------------------------------
def dialogue_scripts():
    """Scripts that show the dialogue engine whole: every line type (0, 1 and 2 title cards, 8 and 9
    hands-free), every screen effect, every expression and emotion of the speaker figures and every
    character effect. 41910101 is the prologue's opening: a two-part title over the video background,
    hands-free, so a new player's first battle follows it without a tap."""
    # These scripts belong to the first continent: 41910102's title card is its opening on the world map.
    continent = 310101
    def row(did, order, teller, content, typ=0, title="", bg=611004, fx=(0, 0), sounds=(0, 0), chars=()):
        r = {"dialogue_id": did, "continent_id": continent, "area_id": 0, "type": typ, "title": title,
             "order_number": order, "background_id": bg, "bgm_id": 910101, "effect_id1": fx[0],
             "effect_sound1": sounds[0], "effect_id2": fx[1], "effect_sound2": sounds[1], "teller": teller}
        for c in (1, 2, 3):
            # (character id = figure * 100 + expression, state, reverse, emotion, emotion reverse, effect, sound)
            v = chars[c - 1] if c <= len(chars) else (0, 0, 0, 0, 0, 0, 0)
            for f, x in zip(("id", "state", "reverse", "emotion_id", "emotion_reverse", "effect_id", "effect_sound"), v):
                r[f"character{c}_{f}"] = x
        r["dialogue_content"] = content
        return r
    serena, mira, bella = 111010, 111065, 113003
    def who(fig, expr, state=1, rev=0, emo=0, emo_rev=0, effect=0, sound=0):
        return (fig * 100 + expr, state, rev, emo, emo_rev, effect, sound)
    rows = [
        row(41910101, 1, "세레나", "...여기는 어디지?\\n몸이 움직이지 않아.", typ=2, title="프롤로그\\n깨어남",
            bg=999999, fx=(460001, 0), sounds=(922031, 0), chars=(who(serena, 2, emo=1, effect=461001),)),
        row(41910101, 2, "", "오래전, 바다는 노래했다.\\n그 노래가 멈춘 날, 괴물이 왔다.", typ=8, fx=(460008, 0),
            sounds=(922026, 0)),
        row(41910101, 3, "[주인공]", "[FFC974]세레나[-], 괴물이 온다!", typ=8, fx=(460007, 460004),
            chars=(who(serena, 5, state=0, emo=6, effect=461004), who(mira, 3, emo=2, effect=461001))),
        # Every screen effect in turn, with the figures' expressions, emotions and effects spread over them.
        row(41910102, 1, "미라", "등대의 불이 꺼졌어.", typ=1, title="제1장 등대의 밤", bg=0,
            fx=(460002, 0), chars=(who(mira, 4, emo=3, emo_rev=1, effect=461003),)),
        row(41910102, 2, "벨라", "뛰어!", fx=(460003, 460005),
            chars=(who(mira, 6, state=0, emo=4), who(bella, 7, emo=5, rev=1, effect=461005))),
        row(41910102, 3, "세레나", "이건... 기억의 조각?", bg=611038, fx=(460015, 460016),
            chars=(who(serena, 8, state=2, emo=7, effect=461006), who(bella, 9, state=0, emo=8))),
        row(41910102, 4, "미라", "방벽을 펼칠게!", fx=(460013, 0), sounds=(922027, 0),
            chars=(who(mira, 10, emo=9, effect=461007),)),
        row(41910102, 5, "미라", "조금만 더 버텨!", fx=(460013, 0), sounds=(922028, 0),
            chars=(who(mira, 11, emo=10, effect=461008),)),
        row(41910102, 6, "벨라", "방벽이 깨진다!", fx=(460014, 460011), sounds=(0, 922025),
            chars=(who(mira, 12, state=0, emo=11, effect=461009), who(bella, 13, emo=12))),
        row(41910102, 7, "세레나", "힘이... 솟아올라.", fx=(460012, 0),
            chars=(who(serena, 14, emo=13), who(0, 0), who(bella, 15, state=0, emo=14, rev=1))),
        row(41910102, 8, "", "", fx=(460010, 0), chars=(who(serena, 16, emo=15, effect=461002),)),
        row(41910102, 9, "미라", "다른 곳으로 가자.", bg=611004, fx=(460018, 0),
            chars=(who(mira, 1, emo=16), who(bella, 0, emo=17, state=0))),
        row(41910102, 10, "벨라", "눈이 감겨...", fx=(460009, 0), chars=(who(bella, 2, emo=104),)),
        row(41910102, 11, "세레나", "여기서 끝이야.", fx=(460001, 460006), chars=(who(serena, 3, emo=118),)),
        # A hands-free line of the other kind, and the dialogue drawn in front of the scene.
        row(41910103, 1, "미라", "자동으로 흘러가는 이야기.", typ=9, chars=(who(mira, 2),)),
        row(41910109, 1, "세레나", "앞에서 보여 줄게.", chars=(who(serena, 3), who(mira, 4, state=0))),
    ]
    doc["data14"].extend(rows)
    # The prologue battle opens with its script.
    for area in doc["data17"]:
        if area["area_id"] == 32110100:
            area["start_dialogue"] = 41910101


dialogue_scripts()

# Dungeons ---------------------------------------------------------------------------------------
dungeon = {"dungeon_id": 3001, "station_id": 102, "continent_id": 1, "dungeon_name": "소금 동굴 1층", "quest_id": 0,
           "is_boss": 0, "difficulty": 1, "dungeon_type": 1, "image_id": 603001, "sound_id": 910002, "need_capsule": 8,
           "need_rank": 5, "clear_reward_type": ENCHANT_DUST, "clear_reward_count": 3}
for n in range(1, 13):
    rid, cnt, prob = ((ENCHANT_DUST, 2, 0.5), (BOSS_CORE, 1, 0.05))[n - 1] if n <= 2 else (0, 0, 0)
    dungeon.update({f"reward{n}_id": rid, f"reward{n}_count": cnt, f"reward{n}_probability": prob})
dungeon.update({"get_user_exp": 30, "get_unit_exp": 60, "unit_lv_min": 8, "unit_lv_max": 12,
                "clear_tip_text": "기절에 주의하자.",
                "dungeon_name_tk": "AREA_NAME_3001",
                "clear_tip_text_tk": text("DUNGEON_TIP_3001", "기절에 주의하자.", "気絶に注意しよう。")})
table("r_dungeon", [dungeon])
table("r_dungeon_drop_set", [
    {"station_id": 102, "station_name": "소금 광산", "drop_set1": 1, "drop_set2": 2, "drop_set3": 0,
     "drop_enchant": ENCHANT_DUST}])

# Equipment --------------------------------------------------------------------------------------
equips = [  # id, name kr, jp, tier, rare, parts, branch, main option (type, value)
    (5001, "낡은 단검", "古びた短剣", 1, 1, 1, 1, (1001, 20.0)),
    (5002, "소금 갑옷", "塩の鎧", 1, 2, 2, 2, (1002, 15.0)),
    (5003, "등대지기의 반지", "灯台守の指輪", 2, 3, 3, 3, (1007, 3.5)),
    (5004, "심해의 창", "深海の槍", 3, 4, 1, 1, (1001, 60.0)),
    (5005, "파도의 망토", "波のマント", 3, 5, 2, 3, (1000, 400.0)),
]
table("r_equip", [
    {"equip_id": e, "origin_id": e, "name": kr, "tier": tier, "rare": rare, "parts": parts, "branch": BRANCH[br],
     # A weapon names the weapon kind of the units that wear it, the other parts their part.
     "type": SWORD if parts == 1 else parts,
     "unit_id": 0, "basic_option1": o[0], "basic_option1_value": o[1], "basic_option2": 0, "basic_option2_value": 0,
     "basic_option3": 0, "basic_option3_value": 0, "name_tk": text(f"EQUIP_NAME_{e}", kr, jp)}
    for e, kr, jp, tier, rare, parts, br, o in equips])
# One option row per stat code, tier and rarity, keyed by the stat code as the stat rules find them:
# the main-stat multiplier by enhancement level and the sub-option value and its step.
option_rows = []
for code, kr, jp, sub, step in ((1000, "체력", "HP", 60.0, 15.0), (1001, "공격력", "攻撃力", 12.0, 3.0),
                                (1002, "방어력", "防御力", 10.0, 2.5), (1007, "치명타 확률", "クリティカル率", 2.0, 0.5)):
    for tier in (1, 2, 3):
        for rare in range(1, 6):
            row = {"option_id": code, "option_name": kr, "option_type": code, "tier": tier, "rare": rare,
                   "sub_option_value": sub * tier, "sub_option_enhance": step * tier, "main_enhance_rate": 0.1,
                   "name_tk": text(f"EQUIP_OPTION_{code}", kr, jp)}
            row.update({f"basic_option_lv{lv}": round(1.0 + 0.1 * lv, 2) for lv in range(31)})
            row.update({f"limitbreak_lv{lv}_value": 5 * lv for lv in range(1, 6)})
            option_rows.append(row)
table("r_equip_option", option_rows)
table("r_equip_use", [
    {"tier": t, "parts": p, "rare": r, "get_gold": 100 * t * r, "get_enhance_exp": 50 * t * r,
     "get_limitbreak_material": t}
    for t in (1, 2, 3) for p in (1, 2, 3) for r in range(1, 6)])
grow_rows = []
for p in (1, 2, 3):
    for r in range(1, 6):
        row = {"parts": p, "rare": r}
        row.update({f"enhance_lv{lv}_exp": 100 * lv * r for lv in range(1, 31)})
        # Gold per point of experience gained: a stone of 50 points costs 250 gold at rarity 1.
        row.update({"tier": 1, "enhance_cost": 5 * r})
        row.update({f"limitbreak_lv{lv}_exp": 1000 * lv * r for lv in range(1, 6)})
        row["limitbreak_cost"] = 5000 * r
        grow_rows.append(row)
table("r_equip_grow", grow_rows)
table("r_enchant", [
    {"enchant_id": ENCHANT_SHARP, "name": "날카로움", "rare": 2, "cost_gold": 2000, "option1": 1001, "option1_value": 10,
     "option2": 1007, "option2_value": 2, "option3": 0, "option3_value": 0, "option4": 0, "option4_value": 0,
     "name_tk": text(f"ENCHANT_NAME_{ENCHANT_SHARP}", "날카로움", "鋭さ")}])
table("r_equip_set", [
    {"set_id": 111, "set_name": "심해 세트", "condition": 2, "option_id": 6001, "option_name": "공격력",
     "option_type": 1011, "set_option_value": 10}])
table("r_fixed_pattern", [
    {"fixed_id": 1, "rare": 4, "sub_option1": 1001, "sub_option2": 1007, "sub_option3": 0, "set_id": 111}])
# The sort popups' keys and the box use panel's question and hint.
for key, kr, jp in (("COMMON_TIER", "티어", "ティア"), ("COMMON_RARE", "등급", "レア度"), ("EQUIP_ENHANCE", "강화", "強化"),
                    ("COMMON_LOCK", "잠금", "ロック"), ("COMMON_LEVEL", "레벨", "レベル"), ("COMMON_NAME", "이름", "名前"),
                    ("COMMON_ATTACK_POWER", "전투력", "戦闘力"), ("AFFINITY_LEVEL", "호감도", "好感度"),
                    ("MAIN_INVENTORY_Q_USE", "을(를) 사용하시겠습니까?", "を使用しますか？"),
                    ("MAIN_INVENTORY_PLEASE_SELECT", "받을 아이템을 골라 주세요.", "受け取るアイテムを選んでください。")):
    text(key, kr, jp)
table("r_produce", [{"tier_min": 1, "tier_max": 2, "condition": 1}, {"tier_min": 2, "tier_max": 3, "condition": 10}])

# Shop, draws, exchange --------------------------------------------------------------------------
def shop(sid, kr, jp, cat, order, price_type, price, contents, comment_kr, comment_jp, possible=0):
    row = {"shop_id": sid, "item_name": kr, "image_id": 900000 + sid, "category": cat, "category_order": order,
           "item_sell_sign": 0, "term": 0, "price_type": price_type, "price_amount": price, "fst_discount_price": 0,
           "discount_price": 0}
    for n, (item, amount) in enumerate(contents, 1):
        row[f"item{n}"] = item
        row[f"item{n}_amount"] = amount
    row.update({"daily_item_1": 0, "daily_item_1_amount": 0, "daily_item_2": 0, "daily_item_2_amount": 0,
                "fst_bonus_amount": 0, "bonus_amount": 0, "possible_amount": possible, "reset_type": 1 if possible else 0,
                "open_time": OPEN, "close_time": CLOSE, "open_rank_type": 0, "open_rank": 0, "banner_id": 0,
                "banner_order": 0, "comment": comment_kr, "item_name_tk": text(f"SHOP_NAME_{sid}", kr, jp),
                "comment_tk": text(f"SHOP_COMMENT_{sid}", comment_kr, comment_jp)})
    return row
table("r_shop", [
    shop(1, "캡슐 묶음", "カプセルセット", 1, 1, GEM, 50, [(CAPSULE, 60)], "캡슐 60개.", "カプセル60個。", 5),
    shop(2, "강화 꾸러미", "強化パック", 1, 2, GOLD, 10000, [(DRINK_S, 10), (0, 0), (DRINK_L, 2)],
         "강화 음료 모음.", "強化ドリンクのセット。"),
    shop(3, "루나 100", "ルナ100", 2, 1, 0, 1200, [(GEM, 100)], "루나 100개.", "ルナ100個。"),
])
# The recommended goods are the recommended tab's own (sample_shop.py).
table("r_shop_recommend", [])
table("r_cgacha", [
    {"gacha_origin_id": 1, "gacha_id": 11, "gacha_bg": 1, "gacha_type": 2, "gacha_order": 2, "gacha_count": 10,
     "price": 3000, "gacha_cap": 0, "gacha_cap_reset": 0, "N": 60.0, "R": 35.0, "SR": 5.0, "ev_appear": 0,
     "ev_unit": 0, "open_time": OPEN, "close_time": CLOSE,
     "gacha_name_tk": text("CGACHA_NAME_11", "10회 모집", "10回募集")},
    {"gacha_origin_id": 1, "gacha_id": 10, "gacha_bg": 1, "gacha_type": 1, "gacha_order": 1, "gacha_count": 1,
     "price": 200, "gacha_cap": 0, "gacha_cap_reset": 0, "N": 60.0, "R": 35.0, "SR": 5.0, "ev_appear": 1.5,
     "ev_unit": 110006, "open_time": OPEN, "close_time": CLOSE,
     "gacha_name_tk": text("CGACHA_NAME_10", "1회 모집", "1回募集")}])
table("r_cgacha_list", [
    {"unit_id": u, "unit_rarity": units[u][4], "gacha_origin_id": 1, "open_time": OPEN, "close_time": CLOSE,
     "unit_name_tk": f"UNIT_NAME_{u}"}
    for u in PLAYER_UNITS])
table("r_gacha", [
    {"gacha_id": 21, "gacha_name": "장비 제작", "gacha_order": 1, "equip_count": 1, "appear_parts": 0, "isexchange": 0,
     "price": 200, "rare1_appear": 40.0, "rare2_appear": 30.0, "rare3_appear": 20.0, "rare4_appear": 8.0,
     "rare5_appear": 2.0, "event_ratio": 0, "open_time": OPEN, "close_time": CLOSE,
     "gacha_name_tk": text("GACHA_NAME_21", "장비 제작", "装備製作")}])
table("r_gacha_list", [
    {"equip_id": e, "gacha_id": 21, "equip_name": kr, "equip_category": parts, "equip_rarity": rare,
     "event_flag": 1 if e == 5005 else 0, "equip_name_tk": f"EQUIP_NAME_{e}"}
    for e, kr, jp, tier, rare, parts, br, o in equips])
table("data89", [
    {"reward_box_id": 1, "reward_box_name": "보물 상자", "reward_type": 1, "reward_id": rid, "reward_name": nm,
     "reward_count": cnt, "probability": prob,
     "reward_box_name_tk": text("REWARD_BOX_1", "보물 상자", "宝箱")}
    for rid, nm, cnt, prob in ((GOLD, "골드", 1000, 70), (GEM, "루나", 10, 25), (RING, "서약의 반지", 1, 5))])
table("r_exchange", [
    {"exchange_id": 1, "category": 1, "item_id": DRINK_L, "item_name": "큰 강화 음료", "equip_pattern": 0,
     "item_amount": 1, "price_type": BOSS_CORE, "price_amount": 1, "buy_limit_amount": 10, "open_time": OPEN,
     "close_time": CLOSE, "item_name_tk": f"ITEM_NAME_{DRINK_L}"}])
table("r_exchange_reset", [{"category": 1, "reset_order": n, "cost_type": GEM, "cost_amount": 20 * n}
                           for n in (1, 2, 3)])

# Missions, events, attendance, tutorials ---------------------------------------------------------
table("daily_mission", [
    {"mission_id": m, "mission_kind": k, "mission_clear_conditions": kr, "Mission_Clear_Count": c, "Reward": GEM,
     "Reward_amount": 10, "Mission_Clear_Conditions_tk": text(f"DAILY_MISSION_{m}", kr, jp)}
    for m, k, kr, jp, c in ((810001, 0, "일일 임무 모두 완료", "デイリー任務をすべて完了", 3),
                            (810002, 1, "스테이지 3회 클리어", "ステージを3回クリア", 3),
                            (810003, 2, "유닛 1회 강화", "ユニットを1回強化", 1),
                            (810004, 3, "보급 1회 완료", "補給を1回完了", 1))])
table("r_achieve", [
    {"achieve_id": a, "achieve_kind": k, "button_type": 1, "achieve_txt": kr, "clear_count": c, "reward": GEM,
     "reward_amount": 20, "achieve_txt_tk": text(f"ACHIEVE_{a}", kr, jp)}
    for a, k, kr, jp, c in ((820001, 401, "플레이어 레벨 10 달성", "プレイヤーレベル10到達", 10),
                            (820002, 203, "유닛 5명 모으기", "ユニットを5人集める", 5))])
table("data97", [
    {"event_id": 1, "event_quest_id": q, "event_name": "여름 축제", "event_quest_name": kr, "target_cnt": c,
     "reward1": GEM, "reward1_count": 10, "reward2": 0, "reward2_count": 0, "reward3": 0, "reward3_count": 0,
     "reward4": 0, "reward4_count": 0, "reward5": 0, "reward5_count": 0, "open_time": OPEN, "close_time": CLOSE,
     "view_order": q, "event_name_tk": text("EVENT_NAME_1", "여름 축제", "夏祭り"),
     "event_quest_name_tk": text(f"EVENT_QUEST_{q}", kr, jp), "isHide": 0}
    for q, kr, jp, c in ((1, "해변 스테이지 5회", "浜辺ステージ5回", 5), (2, "게 20마리 처치", "カニを20匹倒す", 20))])
table("r_attendance", [{"attendance_day": d, "reward_id": GOLD if d % 7 else GEM, "reward_amount": 1000 if d % 7 else 50}
                       for d in range(1, 29)])
tutorials = [(891000, 1, 1001, "스킬 사용", "スキル使用"), (891002, 2, 1002, "모집", "募集"),
             (891005, 3, 1003, "유닛 강화", "ユニット強化"), (891007, 3, 1003, "장비 장착", "装備装着"),
             (891100, 4, 1004, "보급", "補給")]
table("r_tutorial", [
    {"tutorial_id": t, "tutorial_type": ty, "tutorial_condition": cond, "tutorial_title": kr, "dialogue_id": 0,
     "tutorial_title_tk": text(f"r_tutorial_tutorial_title_{t}", kr, jp),
     "reward1_id": GEM, "reward1_amount": 50, "reward1_type": 1, "reward2_id": 0, "reward2_amount": 0,
     "reward2_type": 0, "reward3_id": 0, "reward3_amount": 0, "reward3_type": 0, "reward4_id": 0,
     "reward4_amount": 0, "reward4_type": 0, "reward5_id": 0, "reward5_amount": 0, "reward5_type": 0}
    for t, ty, cond, kr, jp in tutorials])

# Supply, facilities, MyRoom ---------------------------------------------------------------------
table("data91", [
    {"supply_id": s, "quest_name": kr, "possible_rank": 1, "include_branch": 0, "unit_level": lv, "unit_count": n,
     "reward_exp": 50 * tt, "q_reward_1": GOLD, "reward_count_min_1": 500 * tt, "reward_count_max_1": 1000 * tt,
     "q_reward_2": DRINK_S, "reward_count_min_2": 1, "reward_count_max_2": tt, "q_reward_3": 0,
     "reward_count_min_3": 0, "reward_count_max_3": 0, "time_required": minutes, "time_type": tt,
     "default_supply": 1 if s == 1 else 0, "quest_name_tk": text(f"SUPPLY_NAME_{s}", kr, jp)}
    for s, kr, jp, lv, n, minutes, tt in ((1, "해변 순찰", "浜辺の巡回", 1, 2, 30, 1),
                                          (2, "광산 조사", "鉱山の調査", 5, 3, 240, 2),
                                          (3, "사막 원정", "砂漠遠征", 10, 4, 720, 3))])
table("r_incubate", [
    dict({"incubate_id": 1, "incubate_type": 1, "story_type": 0, "rarity": 3, "cost_id": GOLD, "cost_amount": 5000},
         **{f"material{n}_id": (LB_STONE if n == 1 else 0) for n in range(1, 7)},
         **{f"material{n}_amount": (5 if n == 1 else 0) for n in range(1, 7)})])
table("r_shelter", [
    {"shelter_unit_id": 1, "shelter_unit_name": "떠돌이 상인 모모", "condition": 0, "main_text_low": 1,
     "main_text_high": 3, "dialog_text_low": 4, "dialog_text_high": 6, "dialog_friendship": 1,
     "compliment_text_low": 7, "compliment_text_high": 8, "compliment_price_type": GOLD, "compliment_price": 100,
     "compliment_friendship": 2, "gift_text_low": 9, "gift_text_high": 10, "gift_price_type": GEM, "gift_price": 10,
     "gift_friendship": 5, "market_text": 11, "shelter_unit_name_tk": text("SHELTER_NAME_1", "떠돌이 상인 모모", "流れの商人モモ")}])
table("r_junkmarket_list", [
    {"market_id": m, "item_id": i, "item_name": nm, "item_count": c, "min_rank": 1, "max_rank": 50, "goods_type": 1,
     "goods_tier": 1, "goods_rare": r, "goods_etc": 0, "probability": p, "item_name_tk": f"ITEM_NAME_{i}"}
    for m, i, nm, c, r, p in ((1, DRINK_S, "작은 강화 음료", 5, 1, 60), (2, LB_STONE, "돌파석", 2, 2, 40))])
table("r_junkmarket_price", [{"goods_type": 1, "tier": 1, "rare": r, "etc": 0, "price_type": GOLD, "price": 300 * r}
                             for r in (1, 2)])
products = [(1, "조개 침대", "貝のベッド", 1, 2, 2), (2, "등대 램프", "灯台ランプ", 2, 1, 1), (3, "소금 화분", "塩の植木鉢", 2, 1, 1)]
table("product", [
    {"product_id": p, "is_function": 1 if p == 2 else 0, "product_type": ty, "type_detail": 0, "tab_number": ty,
     "product_name": kr, "view_order": p, "width": w, "height": h, "motion": 0, "mition_count": 0, "gold_price": 1000 * p,
     "dia_price": 0, "cash_price": 0, "buy_count": 1, "sell_price": 500 * p, "buy_time": 0, "comment": f"{kr}.",
     "add_point": 10 * p, "product_name_tk": text(f"MYROOM_PRODUCT_{p}", kr, jp),
     "comment_tk": text(f"MYROOM_PRODUCT_COMMENT_{p}", f"{kr}.", f"{jp}。")}
    for p, kr, jp, ty, w, h in products])
table("product_level", [
    {"product_id": 2, "product_level": lv, "reward": GOLD, "reward_amount": 100 * lv, "time": 60, "pickup_min": 10,
     "storage": 1000 * lv, "up_cost": 2000 * lv, "up_time": 30 * lv, "comment": f"레벨 {lv}",
     "comment_tk": text(f"MYROOM_PRODUCT_LEVEL_2_{lv}", f"시간당 골드 {100 * lv}", f"毎時ゴールド{100 * lv}")}
    for lv in (1, 2, 3)])
table("r_myroom_product_theme", [
    {"theme_id": 1, "product_id": p, "product_x": x, "product_y": y, "is_rotate": 0}
    for p, x, y in ((1, 2, 3), (2, 5, 1), (3, 6, 4))])

# Guild and arena --------------------------------------------------------------------------------
table("r_guild", [
    {"guild_create_need_player_rank": 10, "guild_create_need_luna": 300, "guild_day_bonus_food": 5,
     "guild_give_limit_luna": 100, "guild_rejoin_condition_time": 24}])
# need_guild_exp is the total experience at which a level is reached: a new guild starts at level 1.
table("r_guild_level", [{"guild_level": lv, "need_guild_exp": 1000 * (lv - 1), "guild_mark": lv} for lv in range(1, 6)])
table("r_guild_get_exp", [{"get_guild_exp": 100, "reward1": GOLD, "reward1_count": 1000}])
table("r_guild_boss", [
    {"boss_id": 190004, "boss_name": "심해의 왕", "boss_order": 1, "area_id": 9101, "season": 1,
     "boss_name_tk": "UNIT_NAME_190004",
     "boss_text_tk": text("GUILD_BOSS_TEXT_1", "물의 공격에 강하다.", "水の攻撃に強い。")}])
table("r_guild_boss_reward", [
    {"reward_id": n, "reward_type": "member_ranking", "min_value": lo, "max_value": hi, "reward1_id": GEM, "reward1_count": amt,
     "reward2_id": BOSS_CORE, "reward2_count": n}
    for n, lo, hi, amt in ((1, 1, 1, 300), (2, 2, 10, 150), (3, 11, 100, 50))])
table("r_guild_boss_stamina", [{"consume_food": f, "join_able": 1} for f in (10, 5, 20)])
table("r_guild_boss_stat_up", [
    {"appear_count": n, "bonus_damge_value": 0.1 * n, "boss_atk_rate": 1 + 0.1 * n, "boss_def_rate": 1 + 0.1 * n,
     "boss_hp_rate": 1 + 0.2 * n}
    for n in (1, 2, 3)])
table("r_arena_rank", [
    {"arena_rank_id": r, "tier": t, "arena_rank_name": kr, "mmr_condition": mmr, "tier_need_rank": 0,
     "tier_need_ratio": 0.0, "attack_reward_amount": 10 * r, "defence_reward_amount": 5 * r, "constant_mmr_up": 20,
     "constant_win_rate": 50, "weekly_mmr_down": 0, "season_mmr_down": 100, "weekly_reward1_id": GEM,
     "weekly_reward1_amount": 50 * r, "weekly_reward2_id": 0, "weekly_reward2_amount": 0, "season_reward1_id": GEM,
     "season_reward1_amount": 200 * r, "season_reward2_id": 0, "season_reward2_amount": 0,
     "arena_rank_name_tk": text(f"ARENA_RANK_{r}", kr, jp)}
    for r, t, kr, jp, mmr in ((1, 1, "브론즈", "ブロンズ", 0), (2, 2, "실버", "シルバー", 1200), (3, 3, "골드", "ゴールド", 1500))])
table("r_arena_attack_hof", [
    {"season_id": 1, "ranking": n, "reward_id": GEM, "reward_name": "루나", "reward_name_tk": f"ITEM_NAME_{GEM}"}
    for n in (1, 2, 3)])

# Help -------------------------------------------------------------------------------------------
# Each topic a screen's help button names (the battle's 1, the inventory's 8, the story book's 12), its
# middle topics as tabs (more than three page), each with its pages and a picture of the help bundle.
HELP_TOPICS = {
    1: (("전투", "戦闘"), [
        (("턴", "ターン"), [("속도가 빠른 유닛이 먼저 행동한다.", "速いユニットが先に行動する。"),
                          ("[DCDC00]스킬[-]은 쿨타임이 지나면 다시 쓸 수 있다.", "[DCDC00]スキル[-]はクールタイム後に再使用できる。")])]),
    8: (("가방", "バッグ"), [
        (("아이템", "アイテム"), [("[사용]\n소모품은 가방에서 바로 쓸 수 있다.", "[使用]\n消耗品はバッグからすぐ使える。")]),
        (("장비", "装備"), [("[장착]\n장비는 유닛 화면에서 장착한다.\n[강화]\n강화하면 주 옵션이 오른다.",
                            "[装着]\n装備はユニット画面で装着する。\n[強化]\n強化するとメインオプションが上がる。")]),
        (("재료", "素材"), [("[재료]\n재료는 성장과 제작에 쓰인다.", "[素材]\n素材は成長と製作に使われる。")]),
        (("판매", "売却"), [("[판매]\n판매한 아이템은 골드가 된다.", "[売却]\n売却したアイテムはゴールドになる。"),
                           ("[잠금]\n잠긴 장비는 판매되지 않는다.", "[ロック]\nロックした装備は売却されない。")])]),
    12: (("스토리북", "ストーリーブック"), [
        (("메인 스토리", "メインストーリー"), [("[다시 보기]\n클리어한 장의 이야기를 다시 본다.", "[再視聴]\nクリアした章の物語をもう一度見る。")]),
        (("서브 스토리", "サブストーリー"), [("[서브 스토리]\n대륙마다 따로 이어지는 이야기.", "[サブストーリー]\n大陸ごとに続く物語。")]),
        (("캐릭터 스토리", "キャラクターストーリー"), [("[조건]\n레벨과 호감도가 차면 열린다.", "[条件]\nレベルと好感度が満ちると開く。")]),
        (("보상", "報酬"), [("[보상]\n에피소드를 마치면 보상을 받는다.", "[報酬]\nエピソードを終えると報酬がもらえる。")]),
        (("도움말", "ヘルプ"), [("[탭]\n탭 화살표로 다음 주제를 본다.", "[タブ]\nタブの矢印で次の話題を見る。")])]),
}
table("r_help_text", [
    {"major_num": major, "middle_num": middle, "minor_num": minor,
     "major_num_tk": text(f"HELP_MAJOR_{major}", *title),
     "middle_num_tk": text(f"HELP_MIDDLE_{major}_{middle}", *tab),
     "minor_num_tk": text(f"HELP_MINOR_{major}_{middle}_{minor}", f"페이지 {minor}", f"ページ{minor}"),
     "help_image": major * 1000 + middle * 10 + minor,
     "help_text_tk": text(f"HELP_TEXT_{major}_{middle}_{minor}", *body)}
    for major, (title, tabs) in HELP_TOPICS.items()
    for middle, (tab, pages) in enumerate(tabs, 1)
    for minor, body in enumerate(pages, 1)])

# Interface texts the client looks up by key -----------------------------------------------------
for key, kr, jp in (
        ("MAX_HP", "최대 체력", "最大HP"), ("STAT_ATTACK", "공격력", "攻撃力"), ("STAT_DEFFENCE", "방어력", "防御力"),
        ("STAT_MAGIC_DEF", "마법 방어력", "魔法防御力"), ("STAT_SPEED", "속도", "速度"),
        ("STAT_ACCURACY", "명중", "命中"), ("STAT_EVASION", "회피", "回避"),
        ("STAT_CRITICAL_RATIO", "치명타 확률", "クリティカル率"), ("STAT_CRITICAL_DAMAGE", "치명타 피해", "クリティカルダメージ"),
        ("POPUP_TO_LACK_GOLD", "골드가 부족합니다.", "ゴールドが足りません。"),
        ("POPUP_TOUCHMSG", "화면을 터치하세요", "画面をタッチしてください"),
        ("WARNING_TIMESTAMP", "기기의 시간 설정을 확인해 주세요.", "端末の時刻設定を確認してください。"),
        ("NO_USE_BACK_GACHA_RESULT", "결과 화면에서는 뒤로 갈 수 없습니다.", "結果画面では戻れません。"),
        ("DOWNLOADING", "다운로드 중", "ダウンロード中"),
        ("POPUP_GET_REWARD", "[FFC974]#value[-]개를 받았습니다.", "[FFC974]#value[-]個獲得しました。"),
        ("POPUP_LEVEL_UP", "레벨 #value1 → #value2", "レベル #value1 → #value2"),
        ("NETWORK_ERROR", "네트워크 오류가 발생했습니다.", "ネットワークエラーが発生しました。"),
        ("EMPTY_JP_TEXT", "한국어만 있는 글", "")):
    text(key, kr, jp)

# Status effects -----------------------------------------------------------------------------------
def status_effect_rows():
    """Equipment special skills and the item that names one: the old bronze shield (graded effect
    242565, slot 65) raises its wearer's magic defence by value1 % every value3 seconds, up to 3 times.
    An item names its special skill in basic_option2 and the skill's level in basic_option2_value."""
    special = {  # skill id: (kr, jp, value1, value2, value3)
        242565: ("낡은 청동 방패", "古びた青銅の盾", 10, 0, 2),
        # The first grade's infection guard: the next two poisons, bleedings, burns or vampire marks.
        242101: ("감염 차단", "感染遮断", 2, 0, 0),
    }
    for sid, (kr, jp, v1, v2, v3) in special.items():
        doc["r_skill"].append({"skill_id": sid, "skill_type": 250002, "max_Skill_lv": 1, "skill_name": kr,
                               "explanation": kr, "skill_name_tk": text(f"SKILL_NAME_{sid}", kr, jp),
                               "explanation_tk": text(f"SKILL_EXPLAIN_{sid}", kr, jp)})
        stem = f"SKILL_LEVEL_EXPLAIN_{sid}"
        row = {"skill_id": sid, "skill_level": 1, "value1": v1, "value2": v2, "value3": v3, "value4": 0, "cool_time": 0,
               "explanation": kr, "explanation_tk": stem}
        for slot in (1, 2, 3):
            row.update({f"buff{slot}_id": 0, f"buff{slot}_rate": 0, f"buff{slot}_turn": 0})
        doc["r_skill_level"].append(row)
        text(f"{stem}_1", kr, jp)
    text("B_EQ_OldBronzeShield", "청동 방패의 가호", "青銅の盾の加護")
    doc["r_equip"].append(
        {"equip_id": 5006, "origin_id": 5006, "name": "낡은 청동 방패", "tier": 2, "rare": 3, "parts": 2, "branch": BRANCH[2],
         "type": 2, "unit_id": 0, "basic_option1": 1002, "basic_option1_value": 10.0, "basic_option2": 242565,
         "basic_option2_value": 1, "basic_option3": 0, "basic_option3_value": 0,
         "name_tk": text("EQUIP_NAME_5006", "낡은 청동 방패", "古びた青銅の盾")})
    doc["r_equip"].append(
        {"equip_id": 5007, "origin_id": 5007, "name": "정화의 반지", "tier": 1, "rare": 2, "parts": 6, "branch": BRANCH[3],
         "type": 6, "unit_id": 0, "basic_option1": 1007, "basic_option1_value": 2.0, "basic_option2": 242101,
         "basic_option2_value": 1, "basic_option3": 0, "basic_option3_value": 0,
         "name_tk": text("EQUIP_NAME_5007", "정화의 반지", "浄化の指輪")})


status_effect_rows()


# World map: the story continents, their stations and areas, star rewards, reward boxes, the daily
# quests and the hidden spaces -------------------------------------------------------------------
def world_map_rows():
    continent_names = {310101: ("새벽의 항구", "夜明けの港"), 310102: ("붉은 협곡", "赤い峡谷"),
                       310103: ("얼음 호수", "氷の湖"), 310104: ("잊힌 숲", "忘れられた森"),
                       310105: ("황금 평원", "黄金の平原"), 310106: ("별의 탑", "星の塔"),
                       310107: ("검은 늪", "黒い沼"), 310108: ("하늘 섬", "空の島"),
                       310301: ("새벽의 항구 탐색", "夜明けの港探索"), 310302: ("붉은 협곡 탐색", "赤い峡谷探索")}
    for cid, (kr, jp) in continent_names.items():
        doc["r_continent"].append({"continent_id": cid, "continent_name": kr,
                                   "is_open": 1 if cid in (310101, 310102, 310301, 310302) else 0,
                                   "continent_name_tk": text(f"CONTINENT_NAME_{cid}", kr, jp)})
    # Stations 321c0n of continent 31010c; the search continent 31030c has 323c0n.
    story = {310101: 321100, 310102: 321200}
    search = {310301: 323100, 310302: 323200}
    for cid, base in list(story.items()) + list(search.items()):
        for n in range(1, 9):
            sid = base + n
            kr, jp = f"{continent_names[cid][0]} {n}", f"{continent_names[cid][1]} {n}"
            doc["r_station"].append({"station_id": sid, "station_name": kr, "continent_id": cid, "is_open": 1,
                                     "dialogue_id": 0, "station_name_tk": text(f"STATION_NAME_{sid}", kr, jp)})
    # The dungeon station of the first continent and the daily stations.
    for sid, cid, kr, jp in ((322201, 310101, "항구 지하 미궁", "港の地下迷宮"), (322101, 0, "시뮬레이터 룸", "シミュレータールーム"),
                             (322102, 0, "잃어버린 도서관", "失われた図書館"), (322103, 0, "숨겨진 공간", "隠された空間")):
        doc["r_station"].append({"station_id": sid, "station_name": kr, "continent_id": cid, "is_open": 1,
                                 "dialogue_id": 0, "station_name_tk": text(f"STATION_NAME_{sid}", kr, jp)})

    def area(aid, sid, cid, kr, atype, quest=0, boss=0, rank=1, rewards=((GOLD, 500),), reward3=0):
        row = {"area_id": aid, "station_id": sid, "continent_id": cid, "area_name": kr, "is_boss": boss,
               "area_type": atype, "quest_id": quest, "image_id": 621000 + sid % 100, "sound_id": 910001,
               "need_capsule": 6 if atype in (1, 2) else 4, "need_rank": rank,
               "clear_reward_type": GEM, "clear_reward_count": 20, "mission1": 8101, "mission2": 8102,
               "mission3": 8103}
        for n in range(1, 13):
            rid, amount = rewards[n - 1] if n <= len(rewards) else (0, 0)
            if n == 3 and reward3:
                rid, amount = reward3, 1
            row.update({f"reward{n}_id": rid, f"reward{n}_amount": amount, f"reward{n}_probability": 50 if rid else 0})
        row.update({"get_gold_min": 300, "get_gold_max": 600, "get_user_exp": 12, "get_unit_exp": 24,
                    "unit_lv_min": 1, "unit_lv_max": 10, "start_dialogue": 0, "end_dialogue": 0, "boss_dialogue": 0,
                    "area_name_tk": text(f"AREA_NAME_{aid}", kr, kr)})
        doc["data17"].append(row)
        # The enemies grow a level a station, so the sample team's battles are contested: its first
        # stations it wins most seeds, its last ones it loses most.
        level = 5 + (sid % 100 - 1) if atype in (1, 2) else 3
        doc["data18"].append({"field_id": aid * 10 + 1, "area_id": aid, "station_id": sid, "continent_id": cid,
                              "field_sound": 910001, "field_npc1": 190001, "field_npc1_level": level,
                              "field_npc2": 190002, "field_npc2_level": level, "field_npc3": 0, "field_npc3_level": 0,
                              "field_npc4": 0, "field_npc4_level": 0, "field_npc5": 0, "field_npc5_level": 0,
                              "dialogue_id": 0, "attack_stat_ratio": 1.0, "defence_stat_ratio": 1.0,
                              "hp_stat_ratio": 1.0, "speed_stat_ratio": 1.0, "field_bg": 700101})

    for cid, base in story.items():
        for n in range(1, 9):
            sid = base + n
            for k in (1, 2):
                rewards = ((GOLD, 500), (REWARD_BOX_EQUIP, 1)) if k == 2 else ((GOLD, 500), (DRINK_S, 1))
                area(sid * 100 + k, sid, cid, f"{sid % 100}-{k}", 1, boss=1 if k == 2 else 0, rewards=rewards)
            if cid == 310101:
                area(sid * 100 + 51, sid, cid, f"{sid % 100}-H", 2, boss=1)
    for cid, base in search.items():
        for n in range(1, 9):
            sid = base + n
            area(sid * 100 + 1, sid, cid, f"탐색 {n}", 7, reward3=110001 + n % 6)
    # The daily areas: grade is the area id's last digit.
    for quest, sid, grades in ((352101, 322101, (1, 2, 3)), (352102, 322102, (1, 2))):
        for g in grades:
            area(quest * 100 + 10 + g, sid, 0, f"일일 {quest % 10}-{g}", 4, quest=quest, rank=g * 5,
                 rewards=((DRINK_S, 1), (SKILL_BOOK, 1), (DRINK_S, 2)))

    # Star rewards: three per continent and mode.
    for cid, mode, rows in ((310101, 1, ((15, GOLD, 5000), (30, GEM, 50), (45, 5005, 1))),
                            (310101, 2, ((6, GOLD, 3000), (12, GEM, 30), (24, RING, 1))),
                            (310102, 1, ((10, GEM, 20), (20, 110002, 1), (48, 1101301, 1)))):
        for need, rid, amount in rows:
            doc["r_star_reward"].append({"continent_id": cid, "continet_type": mode, "reward_star_count": need,
                                         "reward_id": rid, "reward_amount": amount})

    # Equipment families of the reward box: the hundreds digit is the rarity step.
    for eid, rare in ((1101101, 1), (1101201, 2), (1101301, 3), (1102101, 2), (1102201, 4)):
        doc["r_equip"].append(
            {"equip_id": eid, "origin_id": eid, "name": f"항구의 검 {rare}", "tier": 1, "rare": rare, "parts": 1,
             "branch": BRANCH[1], "type": SWORD, "unit_id": 0, "basic_option1": 1001, "basic_option1_value": 10.0 * rare,
             "basic_option2": 0, "basic_option2_value": 0, "basic_option3": 0, "basic_option3_value": 0,
             "name_tk": text(f"EQUIP_NAME_{eid}", f"항구의 검 {rare}", f"港の剣 {rare}")})
    for rid, cnt, prob in ((1101101, 1, 50), (1101201, 1, 30), (1101301, 1, 10), (1102101, 1, 7), (1102201, 1, 3)):
        doc["data89"].append({"reward_box_id": REWARD_BOX_EQUIP, "reward_box_name": "항구의 상자", "reward_type": 2,
                              "reward_id": rid, "reward_name": "", "reward_count": cnt, "probability": prob,
                              "reward_box_name_tk": text(f"REWARD_BOX_{REWARD_BOX_EQUIP}", "항구의 상자", "港の箱")})

    # The daily quests ("unit_id" is the number of entries a day) and the three hidden spaces.
    def quest(qid, kr, days, limit, sid):
        row = {"quest_id": qid, "quest_name": kr, "quest_type": 2}
        for d in ("mon", "tue", "wed", "thu", "fri", "sat", "sun"):
            row[d] = 1 if d in days else 0
        row.update({"open_time": OPEN, "close_time": CLOSE, "unit_id": limit, "station_id": sid, "continent_id": 0,
                    "quest_name_tk": text(f"QUEST_NAME_{qid}", kr, kr)})
        doc["r_quest"].append(row)
    everyday = ("mon", "tue", "wed", "thu", "fri", "sat", "sun")
    quest(352101, "시뮬레이터 룸", everyday, 3, 322101)
    quest(352102, "잃어버린 도서관", everyday, 3, 322102)
    quest(362101, "깊은 숲", ("mon", "thu"), 5, 322103)
    quest(362102, "수원지", ("tue", "fri"), 5, 322103)
    quest(362103, "고원", ("wed", "sat", "sun"), 5, 322103)
    for qid in (362101, 362102, 362103):
        for k in (1, 2, 3):
            d = {"dungeon_id": qid * 100 + k, "station_id": 322103, "continent_id": 0,
                 "dungeon_name": f"{qid % 10}-{k}", "quest_id": qid, "is_boss": 1 if k == 3 else 0, "difficulty": k,
                 "dungeon_type": 5, "image_id": 603000 + k, "sound_id": 910002, "need_capsule": 8, "need_rank": k * 5,
                 "clear_reward_type": ENCHANT_DUST, "clear_reward_count": 2}
            drops = ((ENCHANT_DUST, 2, 0.5), (BOSS_CORE if k == 3 else LB_STONE, 1, 0.1))
            for n in range(1, 13):
                rid, c, pr = drops[n - 1] if n <= len(drops) else (0, 0, 0)
                d.update({f"reward{n}_id": rid, f"reward{n}_count": c, f"reward{n}_probability": pr})
            d.update({"get_user_exp": 30, "get_unit_exp": 60, "unit_lv_min": 8, "unit_lv_max": 12,
                      "clear_tip_text": "", "dungeon_name_tk": text(f"DUNGEON_NAME_{qid * 100 + k}", f"{qid % 10}-{k}", ""),
                      "clear_tip_text_tk": ""})
            doc["r_dungeon"].append(d)
    # The first continent's dungeon gate.
    gate = dict(doc["r_dungeon"][-1])
    gate.update({"dungeon_id": 32220101, "station_id": 322201, "continent_id": 310101, "quest_id": 0,
                 "dungeon_name_tk": text("DUNGEON_NAME_32220101", "지하 미궁 1층", "地下迷宮1階")})
    doc["r_dungeon"].append(gate)
    doc["r_dungeon_drop_set"].append({"station_id": 321102, "station_name": "", "drop_set1": 111, "drop_set2": 115,
                                      "drop_set3": 0, "drop_enchant": ENCHANT_DUST})



def side_story_rows():
    """A side story told as an event: three story stations of continent 410101, three search stations of
    its search continent 410301, and its exchange shop (category 5) paid in shells."""
    story, search, shell = 410101, 410301, 20009
    doc["r_main_inventory_item"].append(
        {"item_id": shell, "item_name": "여름 조개", "item_tab": 2, "item_category": 10, "reinforce_value": 0,
         "reinforce_price": 0, "sell_price": 0, "explanation": "교환소에서 쓰인다.",
         "item_name_tk": text(f"ITEM_NAME_{shell}", "여름 조개", "夏の貝"),
         "explanation_tk": text(f"ITEM_EXPLAIN_{shell}", "교환소에서 쓰인다.", "交換所で使う。")})
    for cid, kr, jp in ((story, "여름 섬", "夏の島"), (search, "여름 섬 탐색", "夏の島探索")):
        doc["r_continent"].append({"continent_id": cid, "continent_name": kr, "is_open": 1,
                                   "continent_name_tk": text(f"CONTINENT_NAME_{cid}", kr, jp)})
    base_area, base_field = doc["data17"][0], doc["data18"][0]
    for cid, first, kind, count in ((story, 411101, 1, 3), (search, 413101, 7, 1)):
        for sid in range(first, first + 3):
            kr = f"{'여름 섬' if kind == 1 else '여름 탐색'} {sid % 10}"
            doc["r_station"].append({"station_id": sid, "station_name": kr, "continent_id": cid, "is_open": 1,
                                     "dialogue_id": 0, "station_name_tk": text(f"STATION_NAME_{sid}", kr, kr)})
            for k in range(1, count + 1):
                aid = sid * 100 + k
                name = f"{sid % 10}-{k}"
                row = dict(base_area)
                row.update({"area_id": aid, "station_id": sid, "continent_id": cid, "area_name": name,
                            "is_boss": 1 if k == count else 0, "area_type": kind, "quest_id": 0,
                            "image_id": 624000 + sid % 100, "need_capsule": 5, "need_rank": 1,
                            "start_dialogue": 0, "end_dialogue": 0, "boss_dialogue": 0,
                            "reward3_id": 110002 if kind == 7 else 0, "reward3_amount": 1 if kind == 7 else 0,
                            "area_name_tk": text(f"AREA_NAME_{aid}", name, name)})
                doc["data17"].append(row)
                field = dict(base_field)
                field.update({"field_id": aid * 10 + 1, "area_id": aid, "station_id": sid, "continent_id": cid,
                              "field_npc1": 190001, "field_npc1_level": 2, "field_npc2": 0, "field_npc2_level": 0,
                              "field_npc3": 0, "field_npc3_level": 0, "field_bg": 700101})
                doc["data18"].append(field)
    doc["r_dungeon_drop_set"].append({"station_id": 411101, "station_name": "", "drop_set1": 113, "drop_set2": 118,
                                      "drop_set3": 0, "drop_enchant": ENCHANT_DUST})
    # The side story comes first among the events, so the scene shows it.
    doc["data97"].insert(0, {
        "event_id": 3, "event_quest_id": story, "event_name": "여름 섬", "event_quest_name": "여름 섬", "target_cnt": 0,
        "reward1": 0, "reward1_count": 0, "reward2": 0, "reward2_count": 0, "reward3": 0, "reward3_count": 0,
        "reward4": 0, "reward4_count": 0, "reward5": 0, "reward5_count": 0, "open_time": OPEN, "close_time": CLOSE,
        "view_order": 0, "event_name_tk": text("EVENT_NAME_3", "여름 섬", "夏の島"),
        "event_quest_name_tk": text("EVENT_QUEST_3", "여름 섬", "夏の島"), "isHide": 0})
    for eid, item, kr, pattern, amount, price, limit in (
            (501, DRINK_L, "큰 강화 음료", 0, 2, 5, 3), (502, 1101201, "항구의 검 2", 1, 1, 20, 1),
            (503, LB_STONE, "돌파석", 0, 1, 3, 5)):
        doc["r_exchange"].append(
            {"exchange_id": eid, "category": 5, "item_id": item, "item_name": kr, "equip_pattern": pattern,
             "item_amount": amount, "price_type": shell, "price_amount": price, "buy_limit_amount": limit,
             "open_time": OPEN, "close_time": CLOSE,
             "item_name_tk": f"EQUIP_NAME_{item}" if pattern else f"ITEM_NAME_{item}"})
    doc["r_exchange_reset"].extend({"category": 5, "reset_order": n, "cost_type": shell, "cost_amount": 10 * n}
                                   for n in (1, 2))
    text("AREA_OPEN_CONDITION", "#value 클리어 시 개방", "#valueクリアで開放")
    text("EVENT_SEARCH_JOIN_ABLE", "참가 가능 #value회", "参加可能 #value回")
    text("RESET_EXCHANGE_EXPLAIN", "#value개로 교환 횟수를 초기화합니다.", "#value個で交換回数をリセットします。")

REWARD_BOX_EQUIP = 901101
world_map_rows()
side_story_rows()


# The station dungeons of the first continent's ninth station, the one the lobby and the station dungeon
# tutorial open: three difficulties, the last a boss's, whose second wave brings it on with its entrance.
DUNGEON_STATION = 321109


def station_dungeon_rows():
    doc["r_station"].append({"station_id": DUNGEON_STATION, "station_name": "항구 지하 유적", "continent_id": 310101,
                             "is_open": 1, "dialogue_id": 0,
                             "station_name_tk": text(f"STATION_NAME_{DUNGEON_STATION}", "항구 지하 유적", "港の地下遺跡")})
    gate = next(d for d in doc["r_dungeon"] if d["dungeon_id"] == 32220101)
    for k in (1, 2, 3):
        d = dict(gate)
        did = DUNGEON_STATION * 100 + k
        d.update({"dungeon_id": did, "station_id": DUNGEON_STATION, "continent_id": 310101,
                  "dungeon_name": f"유적 {k}층", "quest_id": 0, "is_boss": 1 if k == 3 else 0, "difficulty": k,
                  "dungeon_type": 6, "need_capsule": 6, "need_rank": 1,
                  "dungeon_name_tk": text(f"DUNGEON_NAME_{did}", f"유적 {k}층", f"遺跡{k}階")})
        doc["r_dungeon"].append(d)
    doc["r_dungeon_drop_set"].append({"station_id": DUNGEON_STATION, "station_name": "항구 지하 유적",
                                      "drop_set1": 111, "drop_set2": 112, "drop_set3": 0,
                                      "drop_enchant": ENCHANT_DUST})


station_dungeon_rows()




# Battles that end: units whose first skill names no master row fight with the default normal attack
# (skill id 0), so the development account's deck and the first story area's enemies need no skill
# classes ------------------------------------------------------------------------------------------
FIRST_STORY_AREA = 32110101


def battle_sample_rows():
    # The development account's two units, by the ids its player data gives them (unit_uid 5001 and
    # 5002 of the sign-in and lobby replies); kept out of the draws.
    own = {111001: ("하루", "ハル", 130101, 1, 3, 1, (120, 80, 60, 1000, 110), (0, 0, 0)),
           111002: ("유나", "ユナ", 130101, 1, 4, 1, (120, 80, 60, 1000, 110), (0, 0, 0))}
    # The first story area's enemies: they strike back, but the account's units (as the development
    # server gives them, and as the sample team file holds them) win every seed with all three stars,
    # losing no unit, which the play road relies on.
    enemies = {190101: ("잿빛 게", "灰色ガニ", 130101, 2, 1, 1, (110, 40, 30, 4200, 90), (0, 0, 0)),
               190102: ("안개 방울", "霧のしずく", 130102, 3, 1, 2, (100, 30, 40, 3800, 100), (0, 0, 0))}
    for uid, spec in list(own.items()) + list(enemies.items()):
        row = unit_row(uid, spec)
        row.update({"premium_drawing": 0, "normal_drawing": 0})
        doc["data1"].append(row)
    waves = {FIRST_STORY_AREA * 10 + 1: ((190101, 2), (190102, 2))}
    for field in doc["data18"]:
        if field["field_id"] in waves:
            for p, (npc, lv) in enumerate(waves[field["field_id"]], 1):
                field[f"field_npc{p}"] = npc
                field[f"field_npc{p}_level"] = lv


battle_sample_rows()


# The development account's own units grow as the heroines do: their pieces, link and pledge rows,
# so the server can rule a limit break, a link and a pledge of them.
def account_unit_growth_rows():
    for uid, kr in ((111001, "하루"), (111002, "유나")):
        doc["r_piece"].append({"piece_id": 40000 + uid % 1000 + 1000, "unit_id": uid, "name": f"{kr}의 조각",
                               "need_piece": 60, "name_tk": text(f"PIECE_NAME_{uid}", f"{kr}의 조각", f"{kr}のかけら")})
        doc["r_link"].append({"unit_id": uid, "cost_1_id": LINK_STONE, "cost_1_count": 10, "cost_2_id": GOLD,
                              "cost_2_count": 10000, "stat1_id": 1000, "stat1_value": 120, "stat2_id": 1011,
                              "stat2_value": 2.5, "stat3_id": 1007, "stat3_value": 3})
        doc["r_cavalier"].append({"unit_id": uid, "unit_name": kr, "attack_grow": 0.05, "defence_grow": 0.04,
                                  "magin_defence_grow": 0.04, "hp_grow": 0.06,
                                  "dialogue_before": 42000000 + uid % 1000 * 10 + 1,
                                  "dialogue_after": 42000000 + uid % 1000 * 10 + 2, "unit_name_tk": f"UNIT_NAME_{uid}"})


account_unit_growth_rows()


# Every enemy fights with the default normal attack: their own skills (261901, ...) have master rows but
# no logic class yet, and an enemy whose skill has none would lose each turn it uses it.
def enemy_skill_rows():
    for row in doc["data1"]:
        if row["unit_id"] >= 190000:
            row.update({"skill_1_id": 0, "skill_2_id": 0, "skill_3_id": 0})


enemy_skill_rows()


# The prologue's opening battle ends the same way: its fixed team and the enemies of its waves fight
# with the default normal attack, but for the third skills its skill-use tutorial has the player use:
# 세레나's strikes every enemy and 미라's goes on one ally drawn by the battle, whichever unit the player taps.
PROLOGUE_AREA = 32110100
TUTORIAL_THIRD_SKILLS = {180003: 211001, 180016: 211021}


def prologue_battle_rows():
    fighters = set(FIGURES)
    for field in doc["data18"]:
        if field["area_id"] == PROLOGUE_AREA:
            fighters |= {field[f"field_npc{p}"] for p in range(1, 6) if field[f"field_npc{p}"]}
    for row in doc["data1"]:
        if row["unit_id"] in fighters:
            row.update({"skill_1_id": 0, "skill_2_id": 0, "skill_3_id": TUTORIAL_THIRD_SKILLS.get(row["unit_id"], 0)})


prologue_battle_rows()


# Skills on the skill forms: monster skills of the second search continent's areas, one enemy each,
# with the level rows and the buff rows their effects read. Their first skill is the default normal
# attack, so the battles end.
def skill_form_rows():
    buffs = ((520001, 6, "도발", "挑発", 0, 0), (520002, 5, "맹독", "猛毒", 5, 0),
             (520003, 7, "치유 불가", "回復不可", 0, 0), (520004, 8, "화상", "火傷", 0, 0))
    for bid, btype, kr, jp, v1, v2 in buffs:
        doc["r_buff"].append({"buff_id": bid, "buff_type": btype, "name": kr, "overlay": 0, "buff_value1": v1,
                              "buff_value2": v2, "name_tk": text(f"BUFF_NAME_{bid}", kr, jp),
                              "explain_tk": text(f"BUFF_EXPLAIN_{bid}", kr, jp)})
    # skill id: (kr, jp, value1, buffs (id, rate, turns), enemy id, area id)
    forms = {271001: ("도발 일격", "挑発の一撃", 110, ((520001, 60, 2),), 190201, 32320101),
             271003: ("할퀴기", "引っかき", 130, (), 190202, 32320201),
             271008: ("독 송곳니", "毒牙", 120, ((520002, 70, 3),), 190203, 32320301),
             271084: ("지옥불", "地獄の炎", 90, ((520003, 60, 2), (520004, 45, 3)), 190204, 32320401),
             281024: ("위협의 포효", "威嚇の咆哮", 100, ((520001, 50, 2),), 190205, 32320501)}
    for sid, (kr, jp, power, sbuffs, enemy, area) in forms.items():
        doc["r_skill"] = [r for r in doc["r_skill"] if r["skill_id"] != sid]
        doc["r_skill_level"] = [r for r in doc["r_skill_level"] if r["skill_id"] != sid]
        doc["r_skill"].append({"skill_id": sid, "skill_type": 250001, "max_Skill_lv": 3, "skill_name": kr,
                               "explanation": kr, "skill_name_tk": text(f"SKILL_NAME_{sid}", kr, jp),
                               "explanation_tk": text(f"SKILL_EXPLAIN_{sid}", kr, jp)})
        for lv in range(3, 0, -1):
            row = {"skill_id": sid, "skill_level": lv, "value1": power + 10 * lv, "value2": 0, "value3": 0,
                   "value4": 0, "cool_time": 3, "explanation": kr, "explanation_tk": f"SKILL_LEVEL_EXPLAIN_{sid}"}
            for slot in (1, 2, 3):
                bid, rate, turns = sbuffs[slot - 1] if slot <= len(sbuffs) else (0, 0, 0)
                row.update({f"buff{slot}_id": bid, f"buff{slot}_rate": rate, f"buff{slot}_turn": turns})
            doc["r_skill_level"].append(row)
            text(f"SKILL_LEVEL_EXPLAIN_{sid}_{lv}", f"{kr} 위력 {power + 10 * lv}%.", f"{jp} 威力{power + 10 * lv}%。")
        row = unit_row(enemy, (kr, jp, 130101, 2, 1, 1, (120, 60, 50, 1400, 100), (0, sid, 0)))
        row.update({"premium_drawing": 0, "normal_drawing": 0})
        doc["data1"].append(row)
        for field in doc["data18"]:
            if field["area_id"] == area:
                field.update({"field_npc1": enemy, "field_npc1_level": 3, "field_npc2": 190002, "field_npc2_level": 1})


skill_form_rows()
SKILL_FORM_IDS = {271001, 271003, 271008, 271084, 281024}
SKILL_FORM_ENEMIES = {190201, 190202, 190203, 190204, 190205}


# Every skill id of the skill families, for those that have no rows above: three level rows each (the
# buffs they name are two shared rows), carried two by two by enemies that the first continent's search
# areas and the second's last three meet in further waves. Their first skill is the default normal
# attack, so the battles end.
FAMILY_SKILL_IDS = [
    211001, 211002, 211003, 211004, 211005, 211006, 211007, 211008, 211009, 211010, 211011, 211012, 211013,
    211014, 211015, 211016, 211017, 211018, 211019, 211020, 211021, 211022, 211023, 211024, 211025, 211026,
    211027, 211028, 211029, 211030, 211031, 211032, 211033, 211034, 211035, 211036, 211037, 211038, 211039,
    211040, 211041, 211042, 211043, 211044, 211045, 211046, 211047, 211048, 211049, 211050, 211051, 211052,
    211053, 211054, 211055, 211056, 211057, 211058, 211059, 211060, 211061, 211062, 211063, 211064, 211065,
    211066, 211067, 211068, 211069, 211070, 211071, 211072, 211073, 211074, 211075, 211076, 211077, 211078,
    211079, 211080, 211081, 211082, 211083, 211084, 211085, 211086, 211087, 211088, 211089, 211090, 211091,
    211092, 211093, 211094, 211095, 211096, 211097, 211098, 211099, 213001, 231001, 231002, 231003, 231004,
    231005, 231006, 231008, 231009, 231010, 231011, 231012, 231013, 231014, 231015, 231016, 231017, 231018,
    231019, 231021, 231022, 231023, 231024, 231025, 231026, 231027, 231028, 231029, 231030, 231031, 231033,
    231034, 231035, 231036, 231037, 231038, 231039, 231040, 231041, 231042, 231043, 241001, 241002, 241003,
    251001, 251003, 251004, 251005, 251006, 251007, 251008, 251009, 251010, 251011, 251012, 251013, 251014,
    251015, 251016, 251017, 251018, 251019, 251020, 251021, 251022, 251023, 251024, 251025, 251026, 251027,
    251028, 251029, 251030, 251031, 251032, 251033, 251034, 251035, 251036, 251037, 251038, 251039, 251040,
    251041, 251042, 251043, 251044, 251045, 251046, 251047, 251048, 251049, 251050, 251051, 251052, 251053,
    251054, 251055, 251056, 251057, 251058, 251063, 251064, 251067, 251068, 251069, 251070, 251071, 251072,
    251073, 251074, 251075, 251076, 251077, 251078, 251079, 251080, 251081, 251082, 261001, 261003, 261004,
    261005, 261006, 261007, 261008, 261009, 261010, 261011, 261012, 261013, 261014, 261015, 261016, 261017,
    261018, 261019, 261020, 261021, 261022, 261023, 261024, 261025, 261026, 261027, 261028, 261029, 261030,
    261031, 261032, 261033, 261034, 261035, 261036, 261037, 261038, 261039, 261040, 261042, 261043, 261044,
    261045, 261046, 261047, 261048, 261049, 261051, 261052, 261053, 261054, 261055, 261056, 261057, 261058,
    261059, 261060, 261061, 261062, 261063, 261064, 261065, 261066, 261067, 261069, 261070, 261071, 261072,
    261073, 261074, 261075, 261076, 261078, 261079, 261080, 261081, 261082, 261083, 261084, 261085, 261086,
    261087, 261088, 261089, 261090, 261091, 261092, 261093, 261094, 261095, 261096, 261097, 261098, 261099,
    261100, 261101, 261102, 261103, 261105, 261106, 261107, 261108, 261109, 261110, 261111, 261112, 261114,
    261115, 261116, 261117, 261118, 261119, 261120, 261121, 261122, 261123, 261124, 261125, 261126, 261128,
    261129, 261130, 261131, 261132, 261133, 261134, 261135, 261136, 261137, 261138, 261139, 261140, 261141,
    261142, 261143, 261145, 261146, 261147, 261148, 271001, 271002, 271003, 271004, 271005, 271006, 271007,
    271008, 271009, 271010, 271011, 271012, 271013, 271015, 271016, 271017, 271018, 271019, 271020, 271021,
    271022, 271023, 271024, 271025, 271026, 271027, 271028, 271029, 271030, 271031, 271032, 271033, 271034,
    271035, 271036, 271037, 271038, 271039, 271040, 271041, 271042, 271043, 271044, 271045, 271046, 271047,
    271048, 271049, 271050, 271051, 271052, 271053, 271054, 271055, 271056, 271057, 271058, 271059, 271060,
    271061, 271062, 271063, 271064, 271065, 271066, 271067, 271068, 271069, 271070, 271071, 271072, 271073,
    271074, 271075, 271076, 271077, 271078, 271079, 271080, 271081, 271082, 271083, 271084, 281001, 281002,
    281003, 281004, 281005, 281006, 281007, 281008, 281009, 281010, 281011, 281012, 281013, 281014, 281015,
    281016, 281017, 281018, 281019, 281020, 281021, 281022, 281023, 281024, 281025, 281026, 281027, 281028,
    281030, 281031, 281032, 281033, 281034, 281035, 281036, 281037, 281039, 281040, 281041, 281042, 281043,
    281044, 281045,
    281046, 281047, 281048, 281049, 281050, 281051, 281052, 281053, 281055, 281056, 281057, 281058, 281059,
    281060, 281061, 281062, 281063, 281064, 281065, 281066, 281067, 281068, 281070, 281071, 281073, 281074,
    281076, 281077, 281079, 281080, 281082, 281083, 281085, 281086, 281088, 281089, 281100, 281101, 281102,
    281103, 281104, 281105, 281106, 281107, 281108, 281109, 281110, 281111, 281112, 281113, 281114, 281115,
    281116, 281117
]


# The skills that hit with their caster's normal attack, by family: a heroine of the 261 family has her
# normal attack and her two actives in three ids in a row; a monster of the 271 family its normal attack
# (odd) and one active, the 281 family's monsters their normal attack and up to two actives after it.
HEROINE_NORMALS = [
    261001, 261004, 261007, 261010, 261013, 261016, 261019, 261022, 261025, 261028, 261031, 261034, 261037,
    261040, 261043, 261046, 261049, 261052, 261055, 261058, 261061, 261064, 261067, 261070, 261073, 261076,
    261079, 261081, 261082, 261085, 261088, 261091, 261094, 261096, 261097, 261099, 261100, 261103, 261106,
    261109, 261112, 261115, 261121, 261124, 261126, 261128, 261130, 261131, 261134, 261135, 261136, 261137,
    261138, 261139, 261140, 261142, 261143, 261145, 261146]
MONSTER_NORMALS_281 = [
    281004, 281007, 281010, 281013, 281016, 281019, 281022, 281025, 281028, 281031, 281037, 281040, 281043,
    281046, 281049, 281052, 281055, 281056, 281058, 281061, 281064, 281067, 281070, 281100, 281103, 281106,
    281109, 281112, 281115]


def family_kind(sid):
    if sid // 1000 == 241:
        return PASSIVE
    if sid in HEROINE_NORMALS or sid in MONSTER_NORMALS_281 or (sid // 1000 == 271 and sid % 2 == 1):
        return NORMAL
    return ACTIVE


# Who carries the family skills. The development account's two units are heroines with their normal
# attack, both actives and a passive (defence, attack); 261039 and 261108 follow up with their caster's 261037 and 261106,
# so each pair stands on one unit.
ACCOUNT_SKILLS = {111001: ((261037, 261038, 261039), 241003), 111002: ((261106, 261107, 261108), 241002)}


# Skills whose effects last as many turns as their value1 or value2 says (the others read those as
# percents): a few turns, not a hundred. The skills without a play of their own that give a kind lasting
# value1 turns (211010 to 211023) use value1 for nothing else.
TURNS_IN_VALUE1 = {
    211010, 211012, 211015, 211017, 211019, 211020, 211021, 211022, 211023, 211035, 211051, 211067, 231004,
    231033, 231038, 231039, 231040, 231041, 231043, 251012, 251019, 251025, 251027, 251029, 251031, 251035,
    251039, 251045, 251047, 251055, 251057, 251058, 251069, 251079,
    # The kinds these give (a provocation, a heal over time, a barrier, a stat change, a sacrifice...) last
    # value1 turns or seconds.
    211011, 211036, 211037, 211039, 211041, 211043, 211044, 211045, 211047, 211048, 211049, 211053, 211055,
    211057, 211059, 211061, 211063, 211069, 211073, 211075, 211077, 211083, 211088, 211091, 211093, 211097,
    231001, 231011, 231013, 231015, 231021, 231029, 231031, 231042, 251006, 251008, 251015, 251041, 251053,
    251067, 251071, 261138}
TURNS_IN_VALUE2 = {
    211040, 211046, 211065, 211066, 211068, 211078, 211081, 211087, 211089, 211095, 211099, 231012, 231014,
    231016, 231017, 231018, 231019, 231022, 231023, 231024, 231034, 251004, 251014, 251022, 251023, 251033,
    251043, 251048, 251054, 251063, 251075, 251080, 251081, 211016, 231030}
# Skills whose value1 is a chance or a share of a gauge or of max hp: a percent below a hundred.
PERCENT_IN_VALUE1 = {
    211065, 211087, 211099, 251014, 251022, 251023, 251033, 271012, 271026, 271034, 271044, 271050, 271054,
    271070, 271072, 271078}


# Skills with a third effect, which reads the level row's third buff: 261136's own defence raise, the
# defence cuts of 261139 and 281114.
THIRD_EFFECT_UP = {261136}
THIRD_EFFECT_DOWN = {261139, 281114}
THIRD_EFFECT = THIRD_EFFECT_UP | THIRD_EFFECT_DOWN
# The timed cleanses act once every cool_time seconds; with none they would cleanse every frame.
TIMED_PASSIVES = {241035: 10, 241058: 10, 241085: 10}
# The bosses that call reinforcements name the unit (value1) and its level (value2): two shadow lancers,
# shadow soldiers sturdy and quick enough to take a turn before the team fells them.
REINFORCEMENT = 191251
REINFORCEMENTS = {251007: REINFORCEMENT, 251051: REINFORCEMENT}


# Fields whose reader takes something else than the power, the percents and the turns above, by skill:
# counts of hits, stacks and units, chances, thresholds and seconds, each as its effect reads it.
OWN_VALUES = {
    # The boss's stun gauge grows value1 % slower; it strikes back at every enemy with a value1 % chance
    # for value2 % of its attack; a barrier of value1 % of its max hp.
    241091: {"value1": 30}, 241092: {"value1": 40, "value2": 50}, 241093: {"value1": 20},
    # The self-destructs: below value1 % hp a countdown of value2 seconds, then value4 % of its attack to
    # every enemy; the timed one after value1 seconds, value3 %.
    241094: {"value1": 60, "value2": 3, "value4": 50}, 241095: {"value1": 8, "value3": 50},
    # Attack by value1 % while healthy, defence by value2 % once wounded.
    261002: {"value1": 20, "value2": 30},
    # Cleanses value1 allies of up to value2 harmful effects each and heals them by value3 %.
    261113: {"value1": 2, "value2": 1, "value3": 10, "value4": 0},
    # Takes value1 % less damage; value2 % of the turn gauge after a hit.
    271014: {"value1": 20, "value2": 30},
    # A drill strike of value2 % of its attack every value1-th hit it takes.
    281038: {"value1": 3, "value2": 80},
    # Outrage: value2 % defence a stack, value3 stacks, then a rage attack of value1 % of its attack.
    281054: {"value1": 120, "value2": 10, "value3": 2}, 281069: {"value1": 120, "value2": 10, "value3": 2},
    281072: {"value1": 120, "value2": 10, "value3": 2},
    # 281082 strikes again once its user's overload passive holds value2 stacks (the passive stacks at
    # each turn's end from the second): ready at every turn, it does so from its user's third.
    281082: {"value2": 1, "value4": 0, "cool_time": 1},
    # 251043's poison lands when the draw is above value1 %.
    251043: {"value1": 30},
    # 281036's deep wound lands on a value2 % dice, and stacks when it lands again on a wounded foe: its
    # gauge fills at every turn.
    281036: {"value2": 90, "cool_time": 1},
}
# The bonuses bound to their holder's hp hold from or up to value1 % of it (their bonus is value2).
HP_BOUND_PASSIVES = set(range(241019, 241033)) | {241074, 241075}
OWN_VALUES.update({sid: {"value1": 50} for sid in HP_BOUND_PASSIVES})


def level_values(sid, lv, kind):
    """One level row's numbers, each field its own: power grows by level, the second and third values,
    the two effects' chances and turns all differ within the row and from skill to skill."""
    spread = sid % 7
    # A passive raises a stat by value1 percent.
    power = 8 + spread + 2 * lv if kind == PASSIVE else (90 if kind == NORMAL else 120) + 5 * spread + 15 * lv
    value3 = 2 + sid % 2
    # A count of turns, unlike value3's.
    turns = 5 - sid % 2
    if sid in REINFORCEMENTS:
        value1, value2 = REINFORCEMENTS[sid], 4 + lv
    else:
        # A chance high enough that the effect is seen to land.
        value1 = turns if sid in TURNS_IN_VALUE1 else 80 + spread + 3 * lv if sid in PERCENT_IN_VALUE1 else power
        value2 = 4 + sid % 2 if sid in TURNS_IN_VALUE2 else 20 + 3 * spread + 5 * lv
    own = OWN_VALUES.get(sid, {})
    return {"value1": own.get("value1", value1), "value2": own.get("value2", value2),
            "value3": own.get("value3", value3), "value4": own.get("value4", 1),
            "cool_time": own.get("cool_time", TIMED_PASSIVES.get(sid, 0) if kind != ACTIVE else 3 + sid % 2 - (lv > 1)),
            "buff1_id": 530001, "buff1_rate": 40 + 5 * (sid % 5) + 5 * lv, "buff1_turn": 2,
            "buff2_id": 530002, "buff2_rate": 25 + 3 * (sid % 4) + 2 * lv, "buff2_turn": 3,
            "buff3_id": 530001 if sid in THIRD_EFFECT_UP else 530002 if sid in THIRD_EFFECT_DOWN else 0,
            "buff3_rate": 30 + 5 * lv if sid in THIRD_EFFECT else 0, "buff3_turn": 2 if sid in THIRD_EFFECT else 0}


# The explanations the family skills share, by what their numbers are: the screens fill in each level's
# values and colour the percents and the turns they name.
FAMILY_EXPLANATIONS = {
    "SKILL_EXPLAIN_FAMILY_NORMAL": ("적 하나에게 공격력의 #value1% 피해를 준다.", "敵一体に攻撃力の#value1%のダメージを与える。"),
    "SKILL_EXPLAIN_FAMILY_ACTIVE": ("공격력의 #value1% 피해를 주고, #buff1_rate% 확률로 #buff1_turn턴 동안 약화시킨다.",
                                    "攻撃力の#value1%のダメージを与え、#buff1_rate%の確率で#buff1_turnターン弱化させる。"),
    "SKILL_EXPLAIN_FAMILY_TURNS": ("#value1턴 동안 효과를 주고, #buff2_rate% 확률로 #buff2_turn턴 동안 약화시킨다.",
                                   "#value1ターン効果を与え、#buff2_rate%の確率で#buff2_turnターン弱化させる。"),
    "SKILL_EXPLAIN_FAMILY_CHANCE": ("#value1% 확률로 효과를 주고, #value3턴마다 다시 쓸 수 있다.",
                                    "#value1%の確率で効果を与え、#value3ターンごとに再び使える。"),
    "SKILL_EXPLAIN_FAMILY_PASSIVE": ("능력치가 #value1% 오른다.", "能力値が#value1%上がる。"),
}


def explain_texts():
    for key, (kr, jp) in FAMILY_EXPLANATIONS.items():
        text(key, kr, jp)
    for lv in (1, 2, 3):
        text(f"SKILL_LEVEL_EXPLAIN_FAMILY_{lv}", f"위력 {100 + 10 * lv}%.", f"威力{100 + 10 * lv}%。")


def explain_key(sid, kind):
    if kind == PASSIVE:
        return "SKILL_EXPLAIN_FAMILY_PASSIVE"
    if sid in TURNS_IN_VALUE1:
        return "SKILL_EXPLAIN_FAMILY_TURNS"
    if sid in PERCENT_IN_VALUE1:
        return "SKILL_EXPLAIN_FAMILY_CHANCE"
    return "SKILL_EXPLAIN_FAMILY_NORMAL" if kind == NORMAL else "SKILL_EXPLAIN_FAMILY_ACTIVE"


def family_skill_rows():
    for bid, kr, jp, v1, v2 in ((530001, "강화", "強化", 20, 5), (530002, "약화", "弱化", 15, 3)):
        doc["r_buff"].append({"buff_id": bid, "buff_type": 1, "name": kr, "overlay": 0, "buff_value1": v1,
                              "buff_value2": v2, "name_tk": text(f"BUFF_NAME_{bid}", kr, jp),
                              "explain_tk": text(f"BUFF_EXPLAIN_{bid}", kr, jp)})
    have = {r["skill_id"] for r in doc["r_skill"]}
    new = [sid for sid in FAMILY_SKILL_IDS if sid not in have]
    # One shared name keeps the document small.
    name = text("SKILL_NAME_FAMILY", "훈련 스킬", "訓練スキル")
    explain_texts()
    for sid in new:
        kind = family_kind(sid)
        doc["r_skill"].append({"skill_id": sid, "skill_type": kind, "max_Skill_lv": 3, "skill_name": "훈련 스킬",
                               "explanation": "", "skill_name_tk": name, "explanation_tk": explain_key(sid, kind)})
        for lv in range(3, 0, -1):
            row = {"skill_id": sid, "skill_level": lv}
            row.update(level_values(sid, lv, kind))
            row.update({"explanation": "", "explanation_tk": "SKILL_LEVEL_EXPLAIN_FAMILY"})
            doc["r_skill_level"].append(row)
    account_skills()
    station_enemy_rows()
    enemies = []
    # The dolls carry what neither the account's units nor the station monsters do (the draw's heroines
    # fight in no area): a heroine's normal attack with the actives that follow it, the other actives
    # two by two.
    fighters = [u for u in doc["data1"] if u["unit_id"] in ACCOUNT_SKILLS or 196000 <= u["unit_id"] < 197000]
    carried = {u[f"skill_{k}_id"] for u in fighters for k in (1, 2, 3)}
    carried |= {u[f"passive_skill_{k}_id"] for u in fighters for k in (1, 2, 3)}
    new = [sid for sid in new if sid not in carried]
    sets, actives = [], []
    for sid in new:
        if family_kind(sid) == NORMAL:
            sets.append([sid])
        elif sets and sid // 1000 == sets[-1][0] // 1000 and len(sets[-1]) < 3 and family_kind(sid) == ACTIVE:
            sets[-1].append(sid)
        else:
            actives.append(sid)
    sets = [tuple(x) + (0,) * (3 - len(x)) for x in sets]
    sets += [(0, actives[n], actives[n + 1] if n + 1 < len(actives) else 0) for n in range(0, len(actives), 2)]
    for n, slots in enumerate(sets):
        uid = 195001 + n
        row = unit_row(uid, ("훈련 인형", "訓練人形", 130101 + n % 3, 1 + n % 3, 1, 1, (70, 60, 50, 6000, 95), slots))
        row.update({"premium_drawing": 0, "normal_drawing": 0})
        doc["data1"].append(row)
        enemies.append(uid)
    # A family skill that had its own row before but that no unit carries gets a doll of its own, after
    # the pairs so that their dolls keep their ids; a normal attack is its doll's first skill.
    carried = {u[f"skill_{k}_id"] for u in doc["data1"] for k in (1, 2, 3)}
    kinds = {r["skill_id"]: r["skill_type"] for r in doc["r_skill"]}
    for n, sid in enumerate(s for s in FAMILY_SKILL_IDS if s in have and s not in carried):
        uid = 195001 + len(sets) + n
        slots = (sid, 0, 0) if kinds[sid] == NORMAL else (0, sid, 0)
        row = unit_row(uid, ("훈련 인형", "訓練人形", 130101 + n % 3, 1 + n % 3, 1, 1, (100, 60, 50, 1200, 95), slots))
        row.update({"premium_drawing": 0, "normal_drawing": 0})
        doc["data1"].append(row)
        enemies.append(uid)
    # A doll that calls reinforcements stands last of its three: the call replaces the two front places.
    callers = {row["unit_id"] for row in doc["data1"]
               if {row["skill_1_id"], row["skill_2_id"], row["skill_3_id"]} & set(REINFORCEMENTS)}
    for k in range(0, len(enemies), 3):
        group = enemies[k:k + 3]
        for n, uid in enumerate(group[:-1]):
            if uid in callers:
                group[n], group[-1] = group[-1], group[n]
        enemies[k:k + 3] = group
    # Three dolls open each world-map area but the first story area and the skill forms' areas (whose
    # enemy comes first), so every doll meets the team before the station's monsters do.
    areas = sorted({f["area_id"] for f in doc["data18"] if f["area_id"] // 100000 in (321, 323)}
                   - {FIRST_STORY_AREA, PROLOGUE_AREA}
                   - {f["area_id"] for f in doc["data18"] if f["field_npc1"] in SKILL_FORM_ENEMIES})
    for k in range(0, len(enemies), 3):
        area = areas[(k // 3) % len(areas)]
        fields = sorted((f for f in doc["data18"] if f["area_id"] == area), key=lambda f: f["field_id"])
        first = dict(fields[0])
        for f in reversed(fields):
            f["field_id"] += 1
            f["field_bg"] = 0
        for p in range(1, 6):
            npc = enemies[k + p - 1] if p <= 3 and k + p - 1 < len(enemies) else 0
            first.update({f"field_npc{p}": npc, f"field_npc{p}_level": 1 if npc else 0})
        doc["data18"].append(first)


# The draw's heroines strike with a heroine's normal attack (their own, 2111xx, have no logic).
HEROINE_STRIKES = {110001: 261010, 110002: 261001, 110003: 261016, 110004: 261019, 110005: 261025,
                   110006: 261028}


def account_skills():
    for row in doc["data1"]:
        if row["unit_id"] in HEROINE_STRIKES:
            row["skill_1_id"] = HEROINE_STRIKES[row["unit_id"]]
        if row["unit_id"] in ACCOUNT_SKILLS:
            (s1, s2, s3), passive = ACCOUNT_SKILLS[row["unit_id"]]
            row.update({"skill_1_id": s1, "skill_2_id": s2, "skill_3_id": s3, "passive_skill_1_id": passive})


def station_enemy_rows():
    """The monsters of the world map: each story and search station has its own, every monster skill of
    the 271 and 281 families carried by one of them (its normal attack first, then its actives), and
    they fight in the station's areas in place of the crabs and jellyfish."""
    kinds = {r["skill_id"]: r["skill_type"] for r in doc["r_skill"]}
    monster = [sid for sid in FAMILY_SKILL_IDS if sid // 10000 in (27, 28)]
    normals = [sid for sid in monster if kinds.get(sid) == NORMAL and sid not in SKILL_FORM_IDS]
    actives = [sid for sid in monster if kinds.get(sid) != NORMAL and sid not in SKILL_FORM_IDS]
    # A skill form's area keeps its enemies: the form's play is what it shows.
    form_stations = {f["station_id"] for f in doc["data18"] if f["field_npc1"] in SKILL_FORM_ENEMIES}
    stations = [base + n for base in (321100, 321200, 323100, 323200) for n in range(1, 9)
                if base + n not in form_stations]
    # Three a station, so that the station's level alone makes its battles harder.
    count = 3 * len(stations)
    assert count >= len(normals) and 2 * count >= len(actives)
    per = {st: [] for st in stations}
    for j in range(count):
        per[stations[j % len(stations)]].append(j)
    for si, (st, ids) in enumerate(per.items()):
        placed = []
        for n, j in enumerate(ids):
            uid = 196000 + 10 * si + n
            slots = (normals[j % len(normals)], actives[(2 * j) % len(actives)],
                     actives[(2 * j + 1) % len(actives)])
            row = unit_row(uid, ("역의 마물", "駅の魔物", 130101 + j % 3, 1 + j % 3, 1, 1 + j % 2,
                                 (150, 90, 80, 2400, 92 + j % 9), slots))
            row.update({"premium_drawing": 0, "normal_drawing": 0})
            doc["data1"].append(row)
            placed.append(uid)
        for field in doc["data18"]:
            if field["station_id"] != st or field["field_id"] != field["area_id"] * 10 + 1:
                continue
            if field["area_id"] == FIRST_STORY_AREA:
                continue
            level = field["field_npc1_level"]
            for p in range(1, 6):
                npc = placed[p - 1] if p - 1 < len(placed) else 0
                field.update({f"field_npc{p}": npc, f"field_npc{p}_level": level if npc else 0})


family_skill_rows()


# The figures whose clips hold the hit events the carried plays wait on (the stand-in figure's attack has
# one hit, its second skill clip three, and it has no beast clip): the station monsters' figure strikes its
# second skill once and has a bite and a claw; the monsters of 271006 strike it a second in, after the
# attack raise their play gives them 0.8 s in, so the raise counts for that strike; those of 271002 and
# 271004, whose plays count every event of the clip, strike it at each of its two events, so their last
# hit comes and calls back; 261128's seven slashes and 231005's six hits (the second branch's variant) have
# figures of their own. The monsters' multi-hit plays count their hits from the skill clip's events too:
# their carriers draw the six hits' figure, so each of its six events is a hit (the bites of every third,
# the offsets and templates that alternate by hit, 251024's picks before its last).
MONSTER_FIGURE, SEVEN_SLASHES_FIGURE, SIX_HITS_FIGURE, RISING_FIGURE, TWO_STRIKES_FIGURE = (
    197001, 197002, 197003, 197004, 197005)
MULTI_HIT_SKILLS = {251022, 251024, 251026, 251028, 251032, 251033, 251034, 251036, 251038, 251040, 251042,
                    251044, 251046, 251048, 251050, 251052, 251054, 251056, 251063, 251064, 251070, 251072}


def figure_rows(units=None):
    for row in doc["data1"]:
        if units is not None and row["unit_id"] not in units:
            continue
        skills_of = {row["skill_1_id"], row["skill_2_id"], row["skill_3_id"]}
        figure = None
        if 196000 <= row["unit_id"] < 197000:
            figure = (RISING_FIGURE if 271006 in skills_of else
                      TWO_STRIKES_FIGURE if 271002 in skills_of or 271004 in skills_of else MONSTER_FIGURE)
        elif 261128 in skills_of:
            figure = SEVEN_SLASHES_FIGURE
        elif 231005 in skills_of:
            figure = SIX_HITS_FIGURE
            row["branch"] = BRANCH[2]
        elif 231008 in skills_of:
            # 231008 plays its six hits for the third branch.
            figure = SIX_HITS_FIGURE
            row["branch"] = BRANCH[3]
        elif skills_of & MULTI_HIT_SKILLS:
            figure = SIX_HITS_FIGURE
        if figure:
            row.update({"origin_id": figure, "spine_id": figure})


figure_rows()




# The guide unit the guided tutorials hand the account (111065, the one its scenarios' unit rows name,
# with their skills), the two guild members the guild tutorial shows beside it, and that tutorial's guild
# boss (180311), each drawn with its own figure. Written after the dolls, whose ids follow the skills
# carried before them.
GUIDE_UNITS = {
    111065: ("미라", "ミラ", 130103, 3, 4, 2, (130, 90, 70, 1100, 108), (261037, 261038, 261039)),
    111010: ("세레나", "セレナ", 130102, 1, 5, 1, (140, 85, 65, 1150, 106), (261013, 261014, 261015)),
    111069: ("루나", "ルナ", 130101, 2, 4, 1, (125, 95, 75, 1200, 104), (261019, 261020, 261021)),
}
TUTORIAL_GUILD_BOSS = 180311


def guide_unit_rows():
    for uid, spec in GUIDE_UNITS.items():
        row = unit_row(uid, spec)
        row.update({"premium_drawing": 0, "normal_drawing": 0, "passive_skill_1_id": 241003 if uid == 111065 else 0})
        doc["data1"].append(row)
    # Units a player may own: their link, pieces and voices, as the draw's heroines have them.
    for uid, (kr, jp, attr, br, rare, *_rest) in GUIDE_UNITS.items():
        doc["r_link"].append(
            {"unit_id": uid, "cost_1_id": LINK_STONE, "cost_1_count": 10, "cost_2_id": GOLD, "cost_2_count": 10000,
             "stat1_id": 1000, "stat1_value": 120, "stat2_id": 1011, "stat2_value": 2.5, "stat3_id": 1007,
             "stat3_value": 3})
        piece = 40000 + uid % 1000
        doc["r_piece"].append({"piece_id": piece, "unit_id": uid, "name": f"{kr}의 조각", "need_piece": 30 + 10 * rare,
                               "name_tk": text(f"PIECE_NAME_{uid}", f"{kr}의 조각", f"{jp}のかけら")})
        doc["r_main_inventory_item"].append(
            {"item_id": piece, "item_name": f"{kr}의 조각", "item_tab": 2, "item_category": 14, "reinforce_value": 0,
             "reinforce_price": 0, "sell_price": 0, "explanation": f"{kr}의 조각.",
             "item_name_tk": text(f"ITEM_NAME_{piece}", f"{kr}의 조각", f"{jp}のかけら"),
             "explanation_tk": text(f"ITEM_EXPLAIN_{piece}", f"{kr}의 조각을 모으면 유닛이 된다.",
                                    f"{jp}のかけらを集めるとユニットになる。")})
        for vtype, line_kr, line_jp in ((1, "잘 부탁해!", "よろしくね!"), (5, "내 차례야.", "私の番よ。"),
                                        (7, "이겼다!", "勝った!"), (11, "오늘도 힘내자.", "今日も頑張ろう。")):
            doc["r_voice"].append({"unit_id": uid, "voice_type": vtype, "voice_id": uid * 100 + vtype, "image_id": uid,
                                   "motion": vtype, "voice_text": line_kr,
                                   "voice_text_tk": text(f"VOICE_{uid}_{vtype}", line_kr, line_jp)})
    boss = unit_row(TUTORIAL_GUILD_BOSS, ("심연의 군주", "深淵の君主", 130102, 2, 3, 2, (240, 170, 170, 9000, 95),
                                          (0, 0, 0)))
    boss.update({"premium_drawing": 0, "normal_drawing": 0, "is_boss": 1, "age": 0, "height": 0, "weight": 0})
    doc["data1"].append(boss)


guide_unit_rows()


# Every passive effect the battle knows, on units that fight in no area (but those below): a battle of
# one of them (the runner's --skill) shows it at its carrier's first turn. Three passives a carrier; written after the
# dolls, whose ids follow the skills carried before them.
PASSIVE_IDS = [
    241004, 241005, 241006, 241007, 241008, 241009, 241010, 241011, 241012, 241013, 241014, 241015, 241016,
    241017, 241018, 241019, 241020, 241021, 241022, 241023, 241024, 241025, 241026, 241027, 241028, 241029,
    241030, 241031, 241032, 241033, 241034, 241035, 241036, 241037, 241038, 241039, 241040, 241041, 241042,
    241043, 241044, 241045, 241046, 241047, 241048, 241049, 241050, 241051, 241052, 241053, 241054, 241058,
    241059, 241060, 241061, 241062, 241063, 241064, 241065, 241066, 241067, 241068, 241069, 241070, 241071,
    241072, 241073, 241074, 241075, 241076, 241077, 241078, 241079, 241080, 241081, 241082, 241083, 241084,
    241085, 241086, 241087, 241088, 241089, 241090, 241091, 241092, 241093, 241094, 241095, 261002, 261041,
    261050, 261068, 261077, 261104, 261113, 261144, 271014, 281029, 281038, 281054, 281069, 281072, 281075,
    281078, 281081, 281084, 281087, 281090, 281118]
PASSIVE_CARRIER = 198001


def passive_carrier_rows():
    name = "SKILL_NAME_FAMILY"
    for sid in PASSIVE_IDS:
        doc["r_skill"].append({"skill_id": sid, "skill_type": PASSIVE, "max_Skill_lv": 1, "skill_name": "훈련 스킬",
                               "explanation": "", "skill_name_tk": name, "explanation_tk": explain_key(sid, PASSIVE)})
        # One level each, which keeps the document small enough to be read whole.
        row = {"skill_id": sid, "skill_level": 1}
        row.update(level_values(sid, 1, PASSIVE))
        row.update({"explanation": "", "explanation_tk": "SKILL_LEVEL_EXPLAIN_FAMILY"})
        doc["r_skill_level"].append(row)
    for n in range(0, len(PASSIVE_IDS), 3):
        uid = PASSIVE_CARRIER + n // 3
        row = unit_row(uid, ("수호 인형", "守護人形", 130101 + n % 3, 1 + n % 3, 1, 1, (90, 60, 50, 3000, 100), (0, 0, 0)))
        # One name and story for them all keeps the document small.
        del texts[f"UNIT_NAME_{uid}"], texts[f"UNIT_STORY_{uid}"]
        row.update({"name_tk": text("UNIT_NAME_PASSIVE_DOLL", "수호 인형", "守護人形"),
                    "story_tk": text("UNIT_STORY_PASSIVE_DOLL", "수호 인형의 이야기.", "守護人形の物語。")})
        carried = PASSIVE_IDS[n:n + 3] + [0, 0]
        row.update({"premium_drawing": 0, "normal_drawing": 0, "passive_skill_1_id": carried[0],
                    "passive_skill_2_id": carried[1], "passive_skill_3_id": carried[2]})
        doc["data1"].append(row)


passive_carrier_rows()


# The passives that act only when their holder fights (a death, an attack taken, a skill used, a
# harmful effect landed) stand on carriers that strike with a normal attack that weakens its target,
# in the first two waves of the first station's second area, which a fresh account may enter: the
# dying healer, the dying shield-giver, the guard and the drainer on the first, the skill-user gaining
# strength and speed alone on the second, quicker than the team so that it strikes before it falls.
FIGHTING_PASSIVES = ((241033, 241034, 261068, 241088), (241086,))
FIGHTING_PASSIVE_AREA = 32110102
FIGHTING_PASSIVE_STRIKE = 261010
FIGHTING_PASSIVE_QUICK = {241086: 120}
FIGHTING_PASSIVE_FIGURE = 190101


def fighting_passive_rows():
    carriers = {PASSIVE_CARRIER + PASSIVE_IDS.index(sid) // 3: sid for wave in FIGHTING_PASSIVES for sid in wave}
    for row in doc["data1"]:
        if row["unit_id"] in carriers:
            # The first story area's crab: a figure of the unit bundle whose attack clip holds the hit its
            # normal attack waits on.
            row.update({"skill_1_id": FIGHTING_PASSIVE_STRIKE, "origin_id": FIGHTING_PASSIVE_FIGURE,
                        "spine_id": FIGHTING_PASSIVE_FIGURE})
            row["speed"] = FIGHTING_PASSIVE_QUICK.get(carriers[row["unit_id"]], row["speed"])
    fields = sorted((f for f in doc["data18"] if f["area_id"] == FIGHTING_PASSIVE_AREA), key=lambda f: f["field_id"])
    first = dict(fields[0])
    for f in reversed(fields):
        f["field_id"] += len(FIGHTING_PASSIVES)
        f["field_bg"] = 0
    for n, wave in enumerate(FIGHTING_PASSIVES):
        field = dict(first)
        field.update({"field_id": first["field_id"] + n, "field_bg": first["field_bg"] if n == 0 else 0})
        for p in range(1, 6):
            npc = PASSIVE_CARRIER + PASSIVE_IDS.index(wave[p - 1]) // 3 if p <= len(wave) else 0
            field.update({f"field_npc{p}": npc, f"field_npc{p}_level": 1 if npc else 0})
        doc["data18"].append(field)


fighting_passive_rows()


# The other passives that act only in a fight, each on a guardian of its own that strikes with the same
# weakening normal attack, in the second wave (after the dolls') of four of the second continent's story
# areas, where its moment comes: it is struck (the counterstrike, the drill, the outrage and its rage
# attack, the damage cut, the hp-bound stance, the wound that makes it explode), it lives on (the barrier
# renewed from its fifth second, the timed explosion), it takes turns (the heal, the cleanse of its
# weakened allies, the poison or heal at its turn's end) or the team tries to stun it (the control
# immunity); and beside allies of the origins its magic defence waits for (the origin trial below, whose
# first guardian is of one origin and whose second, 241081's own holder, of the other).
GUARDIAN = 199001
# The bonuses that wait for an ally's origin show at the first wave: their guardians open an area of
# their own, a tutorial area after every other (the runner's --skill plays a skill in the first area
# whose first wave carries it).
ORIGIN_TRIAL = 49000007
GUARDIAN_WAVES = {
    32120101: (241092, 241093, 271014, 281038),
    32120201: (261002, 261104, 281075, 281078),
    32120301: (281054, 281069, 281072, 281081),
    32120401: (241094, 241095, 261113, 281118),
    ORIGIN_TRIAL: (241082, 241081),
}
# The guardians that take several hits before they act have the hp for them.
GUARDIAN_HP = {281038: 9000, 281054: 9000, 281069: 9000, 281072: 9000, 241094: 6000}
# 241081's holder stands with an ally of one of the origins it waits for, and is of the other (their
# figures are the unit bundle's under those origins).
MAGIC_GUARD_ORIGINS = {241082: 112010, 241081: 112065}


def guardian_rows():
    uid = GUARDIAN
    for area, passives in GUARDIAN_WAVES.items():
        placed = []
        for sid in passives:
            row = unit_row(uid, ("수호 인형", "守護人形", 130101 + uid % 3, 1 + uid % 3, 1, 1,
                                 (90, 60, 50, GUARDIAN_HP.get(sid, 3000), 100), (FIGHTING_PASSIVE_STRIKE, 0, 0)))
            del texts[f"UNIT_NAME_{uid}"], texts[f"UNIT_STORY_{uid}"]
            row.update({"name_tk": "UNIT_NAME_PASSIVE_DOLL", "story_tk": "UNIT_STORY_PASSIVE_DOLL",
                        "premium_drawing": 0, "normal_drawing": 0, "passive_skill_1_id": sid,
                        "spine_id": FIGHTING_PASSIVE_FIGURE})
            row["origin_id"] = MAGIC_GUARD_ORIGINS.get(sid, FIGHTING_PASSIVE_FIGURE)
            doc["data1"].append(row)
            placed.append(uid)
            uid += 1
        if area == ORIGIN_TRIAL:
            own_area(area, [(npc, 1) for npc in placed], "수호 인형의 시련", "守護人形の試練")
        else:
            second_wave(area, [(npc, 1) for npc in placed])


def own_area(area, enemies, kr, jp):
    """A tutorial area of one wave, the first story area's row and field with the given enemies."""
    row = dict(next(a for a in doc["data17"] if a["area_id"] == FIRST_STORY_AREA))
    row.update({"area_id": area, "area_type": 0, "is_boss": 0, "need_capsule": 0,
                "area_name_tk": text(f"AREA_NAME_{area}", kr, jp)})
    doc["data17"].append(row)
    field = dict(next(f for f in doc["data18"] if f["area_id"] == FIRST_STORY_AREA))
    field.update({"field_id": area * 10 + 1, "area_id": area})
    for p in range(1, 6):
        npc, level = enemies[p - 1] if p <= len(enemies) else (0, 0)
        field.update({f"field_npc{p}": npc, f"field_npc{p}_level": level})
    doc["data18"].append(field)


def second_wave(area, enemies):
    """A wave put in after the area's first (its doll wave): the fields after the first move one on."""
    fields = sorted((f for f in doc["data18"] if f["area_id"] == area), key=lambda f: f["field_id"])
    wave = dict(fields[0])
    for f in reversed(fields[1:]):
        f["field_id"] += 1
    wave.update({"field_id": fields[0]["field_id"] + 1, "field_bg": 0})
    for p in range(1, 6):
        npc, level = enemies[p - 1] if p <= len(enemies) else (0, 0)
        wave.update({f"field_npc{p}": npc, f"field_npc{p}_level": level})
    doc["data18"].append(wave)


guardian_rows()


# The other passives (the standing bonuses) stand where their conditions hold: each carrier that no field
# holds yet is the fourth enemy of a station monsters' wave of the second continent's story areas and of
# the search continents' (a story area is what the story-only bonuses wait for), then of the group
# trials' doll waves, and the carriers of the dungeon's
# bonuses also guard the dungeon area 3001. The carriers of 241079 and 241080, whose bonuses wait for an
# ally of origin 112010, 112065 or 112069, join the guardians of the origins 241081 waits for.
DUNGEON_PASSIVES = {241038, 241042, 241046, 241076, 241077}
DUNGEON_AREA = 3001


def passive_field_rows():
    fought = {f[f"field_npc{p}"] for f in doc["data18"] for p in range(1, 5)}
    carriers = [PASSIVE_CARRIER + n // 3 for n in range(0, len(PASSIVE_IDS), 3)]
    waiting = [c for c in carriers if c not in fought]
    by_origin = PASSIVE_CARRIER + PASSIVE_IDS.index(241079) // 3
    for row in doc["data1"]:
        if row["unit_id"] in waiting:
            row.update({"origin_id": FIGHTING_PASSIVE_FIGURE, "spine_id": FIGHTING_PASSIVE_FIGURE})
    waves = sorted((f for f in doc["data18"] if f["area_id"] // 100000 in (321, 323) and f["area_id"] // 10000 != 3211
                    and 196000 <= f["field_npc1"] < 197000 and f["field_npc4"] == 0), key=lambda f: f["field_id"])
    # The group trials' doll waves (their second) take the rest.
    waves += sorted((f for f in doc["data18"] if f["area_id"] in sample_equipment.TRIAL_AREAS.values()
                     and f["field_npc1"] >= sample_equipment.TRIAL_DOLL and f["field_npc4"] == 0),
                    key=lambda f: f["field_id"])
    # The sample team strikes with magic, which 241054 turns away whole: its carrier goes last, to a trial
    # whose team strikes with weapons too.
    magic_proof = PASSIVE_CARRIER + PASSIVE_IDS.index(241054) // 3
    order = [c for c in waiting if c not in (by_origin, magic_proof)] + [magic_proof]
    for field, carrier in zip(waves, order):
        field.update({"field_npc4": carrier, "field_npc4_level": 1})
    guardians = next(f for f in doc["data18"] if f["area_id"] == ORIGIN_TRIAL)
    guardians.update({"field_npc3": by_origin, "field_npc3_level": 1})
    dungeon = next(f for f in doc["data18"] if f["area_id"] == DUNGEON_AREA)
    slot = next(p for p in range(1, 5) if not dungeon[f"field_npc{p}"])
    for carrier in sorted({PASSIVE_CARRIER + PASSIVE_IDS.index(sid) // 3 for sid in DUNGEON_PASSIVES}):
        if slot <= 4:
            dungeon.update({f"field_npc{slot}": carrier, f"field_npc{slot}_level": 1})
            slot += 1


# The three large bosses' origins, each drawn with the shadow knight's figure under its own origin in
# the unit bundle (the bundle holds a figure for each): one in the second wave of a boss area of the
# second continent, where the team wears its stun gauge down (and its stun skill lands), so the stun
# is placed as each boss's art wants it. The first also slows its stun gauge by its passive.
LARGE_BOSSES = {181221: 32120202, 181211: 32120402, 181231: 32120602}
LARGE_BOSS = 199201
LARGE_BOSS_PASSIVES = {181221: 241091}


def large_boss_rows():
    for n, (origin, area) in enumerate(LARGE_BOSSES.items()):
        uid = LARGE_BOSS + n
        row = unit_row(uid, ("심연의 거수", "深淵の巨獣", 130102, 2, 3, 1, (110, 120, 100, 30000, 96), (0, 0, 0)))
        del texts[f"UNIT_NAME_{uid}"], texts[f"UNIT_STORY_{uid}"]
        row.update({"name_tk": text("UNIT_NAME_LARGE_BOSS", "심연의 거수", "深淵の巨獣"),
                    "story_tk": text("UNIT_STORY_LARGE_BOSS", "심연의 거수의 이야기.", "深淵の巨獣の物語。"),
                    "premium_drawing": 0, "normal_drawing": 0, "is_boss": 1, "origin_id": origin,
                    "spine_id": origin, "passive_skill_1_id": LARGE_BOSS_PASSIVES.get(origin, 0),
                    "age": 0, "height": 0, "weight": 0})
        doc["data1"].append(row)
        second_wave(area, [(uid, 3)])


large_boss_rows()


# Carriers that the situation of their skill needs: 281060 acts only on a user that holds a barrier,
# which its carrier's passive renews; 281082 strikes again on the stacks of its user's overload passive;
# 271018 sounds the sword of a user that strikes with one; a hit of an attribute that loses to its
# target's rolls no critical, so the carriers of 281004 (whose extra turn follows a critical) and of
# 281064 (whose provocation does) are of the attribute that wins against the sample team's (130101).
SKILL_NEEDS = {281060: {"passive_skill_1_id": 241093}, 281082: {"passive_skill_1_id": 281084},
               271018: {"weapon_id": SWORD}, 281004: {"attribute": 130103}, 281064: {"attribute": 130103},
               # 271084's laser volley fires its laser from the weapon effect of a user whose weapon is one.
               271084: {"weapon_id": LASER}}
# The passives that act on the player's side, where their holder lives into a later wave or fells a foe
# with its own skill: the draw's heroines of the passive team (assets/teams/passive_team.json).
PLAYER_PASSIVES = {110003: 241083, 110005: 241084, 110006: 261144}


def skill_need_rows():
    for row in doc["data1"]:
        for sid, need in SKILL_NEEDS.items():
            if sid in (row["skill_1_id"], row["skill_2_id"], row["skill_3_id"]):
                row.update(need)
        if row["unit_id"] in PLAYER_PASSIVES:
            row["passive_skill_1_id"] = PLAYER_PASSIVES[row["unit_id"]]


skill_need_rows()


# The advanced battle tutorial's battle (tutorial 891001), which the lobby opens by its area id: two
# fields of the first story area's crabs and jellyfish; the auto and speed part of the guide comes on
# the second. A tutorial area, so no station lists it.
ADV_BATTLE_AREA = 32110106


def adv_battle_rows():
    first = next(a for a in doc["data17"] if a["area_id"] == 32110101)
    row = dict(first)
    row.update({"area_id": ADV_BATTLE_AREA, "area_type": 0, "is_boss": 0, "need_capsule": 0,
                "area_name_tk": text(f"AREA_NAME_{ADV_BATTLE_AREA}", "전투 훈련", "戦闘訓練")})
    doc["data17"].append(row)
    field = next(f for f in doc["data18"] if f["area_id"] == 32110101)
    for wave, level in ((1, 1), (2, 2)):
        f = dict(field)
        f.update({"field_id": ADV_BATTLE_AREA * 10 + wave, "area_id": ADV_BATTLE_AREA,
                  "field_bg": field["field_bg"] if wave == 1 else 0})
        f.update({"field_npc1": 190101, "field_npc1_level": level, "field_npc2": 190102, "field_npc2_level": level})
        doc["data18"].append(f)


adv_battle_rows()


# The first continent is won by levelling the starting units on it: its story areas give their units
# 800 experience at the first station and 200 more at each station after it, so the player who plays
# the first area over levels the units to the second's strength (the development server's
# ProgressGrind test plays the continent so). The first story area pays each of a new player's battles
# with every kind of reward: its gold, a small drink and a harbour sword, each for sure.
HARBOUR_SWORD = 1101101


def first_continent_rows():
    for row in doc["data17"]:
        if row["continent_id"] == 310101 and row["area_type"] in (1, 2):
            row["get_unit_exp"] = 800 + 200 * (row["station_id"] % 100 - 1)
    row = next(a for a in doc["data17"] if a["area_id"] == 32110101)
    for n, (rid, amount) in enumerate(((GOLD, 500), (DRINK_S, 1), (HARBOUR_SWORD, 1)), 1):
        row.update({f"reward{n}_id": rid, f"reward{n}_amount": amount, f"reward{n}_probability": 100})


first_continent_rows()


# The station monsters' skills differ in strength, so each area scales its enemies' attack and HP by its
# own factor, found with the battle runner: the sample team wins most seeds at a continent's first
# stations and loses most at its last, and wins and loses some in every area (the first story area and
# the prologue excepted, which it always wins).
AREA_STRENGTH = {
    32110102: 0.52, 32110151: 0.61, 32110201: 0.81, 32110202: 0.64, 32110251: 0.93, 32110301: 0.6,
    32110302: 0.49, 32110351: 0.62, 32110401: 0.8, 32110402: 1.03, 32110451: 0.77, 32110501: 1.35,
    32110502: 1.18, 32110551: 1.35, 32110601: 0.68, 32110602: 0.6, 32110651: 0.68, 32110701: 0.75,
    32110702: 0.85, 32110751: 0.97, 32110801: 1.46, 32110802: 0.71, 32110851: 1.41, 32120101: 0.52,
    32120102: 0.68, 32120201: 0.62, 32120202: 0.62, 32120301: 0.72, 32120302: 1.33, 32120401: 0.46,
    32120402: 0.56, 32120501: 0.93, 32120502: 0.93, 32120601: 0.85, 32120602: 0.74, 32120701: 0.67,
    32120702: 0.64, 32120801: 0.58, 32120802: 0.8, 32310101: 0.68, 32310201: 0.8, 32310301: 0.98,
    32310401: 1.52, 32310501: 0.95, 32310601: 0.9, 32310701: 1.68, 32310801: 0.95, 32320101: 3.07,
    32320201: 3.52, 32320301: 3.32, 32320401: 3.46, 32320501: 3.39, 32320601: 1.28, 32320701: 1.58,
    32320801: 0.38}


def area_strength_rows():
    for field in doc["data18"]:
        if field["area_id"] in AREA_STRENGTH:
            ratio = AREA_STRENGTH[field["area_id"]]
            field.update({"attack_stat_ratio": ratio, "hp_stat_ratio": ratio})


area_strength_rows()


# The level tables give the total experience at which each level begins, so the first level begins
# at 0 (a fresh unit or account sits on it); the development server's records lie within their levels.
def level_table_rows():
    for row in doc["data85"]:
        row["need_exp"] = 50 * row["unit_level"] * (row["unit_level"] - 1)
    for row in doc["data23"]:
        row["user_experience"] = 100 * row["user_level"] * (row["user_level"] - 1)


level_table_rows()


# The story book's chapter pages: main-story episodes of the first two chapters (a prologue, a
# chapter opening, a row without an area) and sub-story episodes with and without a battle.
def story_book_rows():
    mains = ((301100, 310101, 32110100, "새벽의 서막", "夜明けの序幕"), (301101, 310101, 1, "항구의 아침", "港の朝"),
             (301102, 310101, 32110101, "첫 번째 항해", "最初の航海"), (301103, 310101, 32110102, "안개 속으로", "霧の中へ"),
             (301104, 310101, 32110201, "붉은 등불", "赤い灯火"), (301109, 310101, 0, "예고", "予告"),
             (301201, 310102, 32120101, "협곡의 바람", "峡谷の風"))
    for sid, cid, aid, kr, jp in mains:
        doc["data98"].append({"story_id": sid, "continent_id": cid, "story_name": kr, "back_image_id": 800001,
                              "area_id": aid, "story_name_tk": text(f"MAIN_STORY_{sid}", kr, jp)})
    subs = ((3101011, 310101, 32110101, 0, "항구의 고양이", "港の猫"),
            (3101012, 310101, 32110102, 32110102, "안개 속 그림자", "霧の中の影"),
            (3101010, 310101, 32110201, 0, "열 번째 편지", "十通目の手紙"),
            (3101021, 310102, 32120101, 32120102, "협곡의 메아리", "峡谷のこだま"))
    for sid, cid, aid, battle, kr, jp in subs:
        doc["r_sub_story"].append({"story_id": sid, "continent_id": cid, "story_name": kr, "back_image_id": 800003,
                                   "area_id": aid, "battle_area_id": battle,
                                   "story_name_tk": text(f"SUB_STORY_{sid}", kr, jp)})
    # The sub-story page's title.
    text("STORY_BOOK_SUBSTORY", "서브 스토리", "サブストーリー")


story_book_rows()

# Texts of the lobby, the world map, the story and the battle preparation screens ---------------------
for key, kr, jp in (
        # The lobby and its gate page.
        ("GATE_SUPPLY_TXT", "보급", "補給"), ("GATE_SIMULATOR_TXT", "시뮬레이터 룸", "シミュレータールーム"),
        ("GATE_LIBRARY_TXT", "잃어버린 서고", "失われた書庫"), ("GATE_INCUBATE_TXT", "인큐베이트", "インキュベート"),
        ("SUPPLYSLOTOPEN", "보급 슬롯 개방", "補給スロット開放"),
        ("SUPPLYSLOTOPEN2TO3", "세 번째 보급 슬롯이 열렸습니다.", "3つ目の補給スロットが開放されました。"),
        ("SUPPLYSLOTOPEN3TO4", "네 번째 보급 슬롯이 열렸습니다.", "4つ目の補給スロットが開放されました。"), ("FROMOPEN", "부터 개방", "から開放"),
        ("TUTORIAL_INFO_TEXT", "화면을 터치해 진행하세요.", "画面をタッチして進んでください。"),
        ("QUICK_MOVE_DECK", "덱 ", "デッキ "), ("QUICK_MOVE_MY_ROOM", "마이룸", "マイルーム"),
        ("QUICK_MOVE_GUILD", "길드", "ギルド"), ("NOT_MORE_BUY_FOOD", "오늘은 더 살 수 없습니다.", "本日はこれ以上購入できません。"),
        # The names of the contents that open.
        ("CARDINVEN_ENHANCE", "캐릭터 강화", "キャラクター強化"), ("CARDINVEN_SKILLLEVELUP", "스킬 레벨업", "スキルレベルアップ"),
        ("TUTORIAL_EQUIP_AND_ENHANCE", "장비 장착과 강화", "装備の装着と強化"), ("TUTORIAL_EQUIP_GACHA", "장비 제작", "装備製作"),
        ("SUPPLY_NAME", "보급", "補給"), ("INCUBATE_MAKE", "제작", "製作"), ("TUTORIAL_STAR_REWARD", "별 보상", "スター報酬"),
        ("TUTORIAL_SHELTER", "쉼터", "シェルター"), ("EXPLORE_SIMULATORROOM_NAME", "시뮬레이터 룸", "シミュレータールーム"),
        ("EXPLORE_LOSTLIBRARY_NAME", "잃어버린 서고", "失われた書庫"), ("TUTORIAL_CHARACTER_STORY", "캐릭터 스토리", "キャラクターストーリー"),
        ("TUTORIAL_EXPLORE", "탐색", "探索"), ("COMMON_LIMITBREAK", "한계 돌파", "限界突破"),
        ("TUTORIAL_INCUBATE", "인큐베이트", "インキュベート"), ("TUTORIAL_GUILD_EXPLOR", "길드 탐색", "ギルド探索"),
        ("TUTORIAL_PVP", "아레나", "アリーナ"), ("TUTORIAL_DUNGEON", "요일 던전", "曜日ダンジョン"),
        ("TUTORIAL_DUNGEON_NEW", "스테이션 던전", "ステーションダンジョン"), ("COMMON_LINK", "소울 링크", "ソウルリンク"),
        ("TUTORIAL_TOWER", "탑", "塔"), ("TUTORIAL_RAID", "레이드", "レイド"), ("COMMON_OK", "확인", "確認"),
        # The world map, its stations and areas.
        ("COMMON_SEARCH_MODE", "탐색 모드", "探索モード"), ("MAIN_BUTTON_STORY", "스토리", "ストーリー"),
        ("MOVE_DUNGEON_TXT", "던전으로", "ダンジョンへ"), ("OPENWHENCLEAR", "클리어 시 개방", "クリアで開放"),
        ("OPENWHENCLEAR_VALUE", "클리어 시 #value1 개방", "クリアで#value1開放"), ("USE_GET", "획득", "獲得"),
        ("COMMON_GETREWARD_TITLE", "보상 획득", "報酬獲得"), ("COMMON_GET_2", "획득 완료", "獲得済み"),
        ("EXPLORE_COUNT_NULL", "남은 탐색 횟수가 없습니다.", "残りの探索回数がありません。"),
        ("EXPLORE_COUNT_RECHARGE", "탐색 횟수가 충전되었습니다.", "探索回数が回復しました。"),
        ("FAILED_SUPPLY", "구매하지 못했습니다.", "購入できませんでした。"),
        ("DIA_TO_LACK_BUY_QUESTION_02", "루나가 부족합니다. 상점으로 갈까요?", "ルナが足りません。ショップへ移動しますか？"),
        ("EVENT_GET", "이벤트 획득", "イベント獲得"), ("OPEN", "개방", "開放"),
        # The story book and the stories.
        ("CHARACTER_STORY", "캐릭터 스토리", "キャラクターストーリー"), ("STORY_BOOK_MAINSTORY", "메인 스토리", "メインストーリー"),
        ("MENU_BUTTON_STORY_BOOK", "스토리북", "ストーリーブック"), ("PROLOGUE", "프롤로그", "プロローグ"),
        ("COMMON_EPISODE", "에피소드", "エピソード"), ("COMMON_THE", "제", "第"), ("OPEN_CONDITION", "개방 조건", "開放条件"),
        ("STORYBOOK_OPEN_CONDITION", "클리어 시 개방", "クリアで開放"),
        ("STORYBOOK_OPEN_CONDITION2", "클리어 후 감상 가능", "クリア後に観賞可能"),
        ("GET_REWARD_COMPLETE", "보상을 받았습니다.", "報酬を受け取りました。"),
        ("POPUP_CHARACTER_OPEN_COUNT", "#value1화 #value2 개방", "第#value1話 #value2 開放"),
        ("JUNKMARKET_BUY", "교환", "交換"),
        # Battle preparation and its dungeons.
        ("COMMON_ENTRY", "입장", "入場"), ("REMAINING_LABEL", "회 남음", "回残り"),
        ("REPEAT_BATTLE_COUNT", "반복 #1회", "リピート#1回"), ("DIFFICULTY_LEVEL", "난이도", "難易度"),
        ("DUNGEON_NUMBER_TXT", "던전 #value1", "ダンジョン#value1"), ("CHANGE_DATE_TXT", "날짜 변경", "日付変更"),
        ("NOT_OPEN_DUNGEON", "아직 열리지 않은 던전입니다.", "まだ開放されていないダンジョンです。"),
        ("POPUP_NOT_TODAY_IN", "오늘은 입장할 수 없습니다.", "本日は入場できません。"),
        ("POPUP_TODAY_USE_ALL_TIMES", "오늘의 입장 횟수를 모두 썼습니다.", "本日の入場回数を使い切りました。"),
        ("POPUP_DECK_UNIT_SET", "덱에 유닛을 배치해 주세요.", "デッキにユニットを配置してください。"),
        ("POPUP_UNIT_IN_NOT_DECK", "덱에 보유한 유닛이 없습니다.", "デッキに所持ユニットがいません。"),
        ("POPUP_NOT_EMPTY_INVENTORY", "장비 가방이 가득 찼습니다. 인벤토리로 갈까요?", "装備バッグがいっぱいです。インベントリへ移動しますか？"),
        ("POWERCAPSULE_LAKE", "에너지 캡슐이 부족합니다.", "エネルギーカプセルが足りません。"),
        ("POPUP_TO_READY", "준비 중입니다.", "準備中です。"),
        ("POPUP_ERROR", "요청을 처리하지 못했습니다.", "リクエストを処理できませんでした。"),
        ("GVE_START_CHECK", "덱에 유닛을 배치해 주세요.", "デッキにユニットを配置してください。")):
    text(key, kr, jp)

# Texts of the keys the screens look up by name: start-up and account, the unit and equipment screens,
# the inventory, the battle and its popups ---------------------------------------------------------
for key, kr, jp in (
        # Start-up, nickname and account.
        ("LOADING_GAME", "게임을 불러오는 중입니다.", "ゲームを読み込んでいます。"),
        ("NO_ACCOUNT_ID", "계정 정보를 찾을 수 없습니다.", "アカウント情報が見つかりません。"),
        ("LOGIN_FAIL", "로그인에 실패했습니다.", "ログインに失敗しました。"),
        ("CANCEL_ACCOUNT_SECESSION_EXPLAIN", "탈퇴 신청 중인 계정입니다.\n#value\n탈퇴를 취소할까요?",
         "退会申請中のアカウントです。\n#value\n退会を取り消しますか？"),
        ("SERVER_STATUS_PROBLEM", "서버 상태가 좋지 않습니다. 잠시 후 다시 시도해 주세요.", "サーバーの状態が不安定です。しばらくしてからお試しください。"),
        ("GOOGLE_ACCOUNT_MULTI_DEVICE", "다른 기기에서 같은 계정으로 접속했습니다.", "別の端末で同じアカウントに接続しました。"),
        ("USER_STATE_DEFAULT", "계정 상태를 확인해 주세요.", "アカウントの状態を確認してください。"),
        ("NICKNAME_MAKE_EXPLAIN", "사용할 닉네임을 입력하세요.", "使用するニックネームを入力してください。"),
        ("NICKNAME_ARE_YOU_CONFIRM", "(으)로 정할까요?", "にしますか？"),
        ("NICKNAME_ARE_YOU_CONFIRM3", "닉네임은 나중에 바꿀 수 없습니다.", "ニックネームは後で変更できません。"),
        ("NICKNAME_ERROR_TITLE", "닉네임 오류", "ニックネームエラー"),
        ("NICKNAME_ERROR_MESSAGE", "사용할 수 없는 닉네임입니다.", "使用できないニックネームです。"),
        ("NICKNAME_EXCEPTION_NG_WORD", "금지어가 들어 있습니다.", "禁止語が含まれています。"),
        ("NICKNAME_EXCEPTION_NOT_ALLOW", "닉네임은 2~8자로 입력해 주세요.", "ニックネームは2～8文字で入力してください。"),
        ("NICKNAME_EXCEPTION_SAME_NICKNAME", "이미 쓰이고 있는 닉네임입니다.", "既に使われているニックネームです。"),
        ("NICKNAME_SET_COMPLETED", "닉네임이 정해졌습니다.", "ニックネームが決まりました。"),
        ("NICKNAME_SET_NOT_COMPLETED", "닉네임을 정하지 못했습니다.", "ニックネームを決められませんでした。"),
        ("ACCOUNT", "계정", "アカウント"), ("GAME_PLAY", "게임 플레이", "ゲームプレイ"), ("OPTION_ALRAM", "알림", "通知"),
        ("CHATTING", "채팅", "チャット"), ("LOGOUT", "로그아웃", "ログアウト"),
        ("LOG_OUT_EXPLAIN", "로그아웃하고 처음 화면으로 돌아갈까요?", "ログアウトしてタイトル画面に戻りますか？"),
        ("LOGIN_LINK", "연동 상태: ", "連携状態："),
        ("ACCOUNT_LINK_SUCCESS", "계정이 연동되었습니다.", "アカウントを連携しました。"),
        ("ACCOUNT_LINK_FAIL_TITLE", "연동 실패", "連携失敗"),
        ("ACCOUNT_LINK_FAIL_1", "계정을 연동하지 못했습니다.", "アカウントを連携できませんでした。"),
        ("ACCOUNT_LINK_FAIL_2", "이미 다른 계정에 연동된 계정입니다.", "既に別のアカウントと連携しています。"),
        ("ACCOUNT_LEAVE", "회원 탈퇴", "退会"),
        ("ACCOUT_DELETE_WARNING1", "탈퇴하면 모든 데이터가 지워집니다. 계속할까요?", "退会するとすべてのデータが消えます。続けますか？"),
        ("ACCOUT_SECESSION_INPUT_TEXT", "탈퇴", "退会"),
        ("ACCOUT_SECESSION_INPUT_ERROR1", "입력한 글이 맞지 않습니다.", "入力した文字が一致しません。"),
        ("ACCOUT_SECESSION_WARNING3", "탈퇴 신청을 받았습니다.", "退会申請を受け付けました。"),
        ("ACCOUNT_SECESSION_FAIL_1", "탈퇴 신청을 하지 못했습니다.", "退会申請ができませんでした。"),
        ("ACCOUNT_SECESSION_FAIL_2", "이미 탈퇴 신청 중입니다.", "既に退会申請中です。"),
        ("GUILDMASTER_CANNOT_SECESSION", "길드 마스터는 탈퇴할 수 없습니다.", "ギルドマスターは退会できません。"),
        ("LOCAL_PUSH_TITLE", "문킨들", "ムーンキンドル"),
        ("LOCAL_PUSH_1", "에너지 캡슐이 가득 찼습니다.", "エネルギーカプセルが満タンになりました。"),
        ("LOCAL_PUSH_2", "마이룸의 자원이 가득 찼습니다.", "マイルームの資源が満タンになりました。"),
        ("LOCAL_PUSH_3", "보급이 도착했습니다.", "補給が到着しました。"),
        # Shops, purchases and missing goods.
        ("SB_NOT_ENOUGH_GEM", "루나가 부족합니다. 상점으로 갈까요?", "ルナが足りません。ショップへ移動しますか？"),
        ("NOT_ENOUGH_GEM", "루나가 부족합니다.", "ルナが足りません。"),
        ("POPUP_MOVE_GOLD_SHOP", "골드가 부족합니다. 골드 상점으로 갈까요?", "ゴールドが足りません。ゴールドショップへ移動しますか？"),
        ("POPUP_MOVE_CAVALIER_SHOP", "재료가 부족합니다. 상점으로 갈까요?", "素材が足りません。ショップへ移動しますか？"),
        ("POPUP_MOVE_DIA_SHOP", "루나가 부족합니다. 루나 상점으로 갈까요?", "ルナが足りません。ルナショップへ移動しますか？"),
        ("GOLD_TO_LACK_BUY_QUESTION", "골드가 부족합니다. 구매하러 갈까요?", "ゴールドが足りません。購入しに行きますか？"),
        ("PAY_DIA_TO_LACK_BUY_QUESTION", "유료 루나가 부족합니다. 구매하러 갈까요?", "有償ルナが足りません。購入しに行きますか？"),
        ("AP_BUY_RESULT_POPUP_TXT", "에너지 캡슐 #value개를 충전했습니다.", "エネルギーカプセルを#value個回復しました。"),
        ("ARENA_TICKET_RECOVERY", "아레나 입장권을 충전할까요?", "アリーナチケットを回復しますか？"),
        ("ARENA_TICKET_RECOVERY_RESULT", "아레나 입장권 #value장을 충전했습니다.", "アリーナチケットを#value枚回復しました。"),
        ("FOOD_RECOVERY", "식량을 충전할까요?", "食料を回復しますか？"),
        ("BATTLE_COUNT_RECHARGE_DIA", "루나로 도전 횟수를 충전할까요?", "ルナで挑戦回数を回復しますか？"),
        ("SHOP_BUY_QUESTION", "을(를) 구매할까요?", "を購入しますか？"),
        ("BUY_COUNT_MAX", "더 이상 교환할 수 없습니다.", "これ以上交換できません。"),
        ("BUY_LAKE_MONEY", "교환 재화가 부족합니다.", "交換する通貨が足りません。"),
        ("EXCHANGE_NOT_OPEN_TIME", "교환 기간이 아닙니다.", "交換期間ではありません。"),
        ("GOODS_LAKE", "#value이(가) 부족합니다.", "#valueが足りません。"),
        ("MATERIAL_LAKE", "재료가 부족합니다.", "素材が足りません。"),
        ("COMMON_PCS", "개", "個"),
        # The content-open conditions and their popups.
        ("CONTENS_OPEN_CONDITION_1", "#V1 클리어 시 탐색이 개방됩니다.", "#V1クリアで探索が開放されます。"),
        ("CONTENS_OPEN_CONDITION_2", "#V1 클리어 시 인큐베이트가 개방됩니다.", "#V1クリアでインキュベートが開放されます。"),
        # The announcements of a continent's newly open difficulty or of a continent: #V1 is its name.
        ("CONTENS_OPEN_CONDITION_HARD", "#V1의 하드 모드가 개방되었습니다.", "#V1のハードモードが開放されました。"),
        ("CONTENS_OPEN_CONDITION_VERYHARD", "#V1의 베리 하드 모드가 개방되었습니다.", "#V1のベリーハードモードが開放されました。"),
        ("CONTENS_OPEN_CONDITION_CONTINENT", "#V1 대륙이 개방되었습니다.", "#V1大陸が開放されました。"),
        ("POPUP_NOT_DATE_TYPE", "기간이 지났습니다.", "期間が終了しました。"),
        ("POPUP_BELOW_RANK", "랭크가 부족합니다.", "ランクが足りません。"),
        ("POPUP_WRONG_APPROACH", "잘못된 접근입니다.", "不正なアクセスです。"),
        ("POPUP_NOT_GET_REWARD", "받을 수 있는 보상이 없습니다.", "受け取れる報酬がありません。"),
        ("MAIN_DUNGEON_DEEP_FOREST_OPEN_DAY_INFO", "월요일, 목요일 개방", "月曜日・木曜日開放"),
        ("MAIN_DUNGEON_WATER_SOURCE_OPEN_DAY_INFO", "화요일, 금요일 개방", "火曜日・金曜日開放"),
        ("MAIN_DUNGEON_PLATEAU_OPEN_DAY_INFO", "수요일, 토요일, 일요일 개방", "水曜日・土曜日・日曜日開放"),
        # The weekdays a day-of-week dungeon opens on.
        ("MONDAY", "월", "月"), ("TUESDAY", "화", "火"), ("WEDNESDAY", "수", "水"), ("THURSDAY", "목", "木"),
        ("FRIDAY", "금", "金"), ("SATURDAY", "토", "土"), ("SUNDAY", "일", "日"),
        ("COMMON_GRADE_01", "초급", "初級"), ("COMMON_GRADE_02", "중급", "中級"), ("COMMON_GRADE_03", "상급", "上級"),
        ("COMMON_GRADE_04", "최상급", "最上級"), ("COMMON_GRADE_05", "극한", "極限"),
        ("GACHA", "모집", "募集"), ("GACHAMOVE", "모집하러 가기", "募集へ"),
        ("CHARACTER_ENHANCE_MOVE", "강화하러 가기", "強化へ"), ("ARENA", "아레나", "アリーナ"),
        ("TUTORIAL_SOUL_LINK", "소울 링크", "ソウルリンク"),
        # Sort, list and common words.
        ("COMMON_TIER", "티어", "ティア"), ("COMMON_RARE", "등급", "レア度"), ("COMMON_NAME", "이름", "名前"),
        ("COMMON_LEVEL", "레벨", "レベル"), ("COMMON_LOCK", "잠금", "ロック"), ("COMMON_ATTACK_POWER", "전투력", "戦闘力"),
        ("AFFINITY_LEVEL", "호감도", "好感度"), ("EQUIP_ENHANCE", "강화 수치", "強化値"),
        ("COMMON_SELECT", "선택", "選択"), ("COMMON_CHARACTER", "캐릭터", "キャラクター"), ("NONE", "없음", "なし"),
        ("NONE_DATA", "기록 없음", "記録なし"), ("NONE_DATA_02", "정보가 없습니다.", "情報がありません。"),
        ("COMMON_YEAR", "년", "年"), ("COMMON_MONTH", "월", "月"), ("COMMON_DAY", "일", "日"),
        ("CARDINVEN_CARDLIST", "캐릭터 목록", "キャラクター一覧"), ("MYROOM_CHARACTER_DISPOSE", "캐릭터 배치", "キャラクター配置"),
        ("LEVEL_LAKE", "레벨 부족", "レベル不足"), ("USE_IMPOSSIBLE", "사용 불가", "使用不可"),
        ("DEFENSE_DECK_CONDITION_TEXT", "방어 덱에는 유닛이 한 명 이상 있어야 합니다.", "防衛デッキにはユニットが1体以上必要です。"),
        ("POPUP_FIRST_MAIN_UNIT_NOT_REMOVE", "첫 번째 덱의 마지막 유닛은 뺄 수 없습니다.", "最初のデッキの最後のユニットは外せません。"),
        ("INPUT_NAME_TEXT", "이름을 입력해 주세요.", "名前を入力してください。"),
        ("INPUT_MAX_TEXT", "이름은 #value1자까지 쓸 수 있습니다.", "名前は#value1文字まで入力できます。"),
        # The unit pages.
        ("CARDINVEN_ENHANCE_CONFIRM", "선택한 재료로 강화할까요?", "選択した素材で強化しますか？"),
        ("CARDINVEN_ENHANCE_SUCCESS", "강화에 성공했습니다.", "強化に成功しました。"),
        ("CARDINVEN_ENHANCE_ERROR_1", "강화할 수 없는 유닛입니다.", "強化できないユニットです。"),
        ("CARDINVEN_ENHANCE_ERROR_2", "강화 재료가 부족합니다.", "強化素材が足りません。"),
        ("CARDINVEN_ENHANCE_ERROR_3", "최대 레벨입니다.", "最大レベルです。"),
        ("POPUP_SUCCES_ENHANCE", "강화했습니다.", "強化しました。"),
        ("CARDINVEN_LIMITBREAK_CONFIRM", "한계 돌파할까요?", "限界突破しますか？"),
        ("CARDINVEN_LIMITBREAK_ERROR_2", "돌파 재료가 부족합니다.", "突破素材が足りません。"),
        ("CARDINVEN_LIMITBREAK_ERROR_3", "더 이상 돌파할 수 없습니다.", "これ以上突破できません。"),
        ("CARDINVEN_LINK_CONFIRM", "소울 링크할까요?", "ソウルリンクしますか？"),
        ("CARDINVEN_LINK_ERROR_1", "링크 재료가 부족합니다.", "リンク素材が足りません。"),
        ("CARDINVEN_LINK_ERROR_2", "골드가 부족합니다.", "ゴールドが足りません。"),
        ("CARDINVEN_LINK_ERROR_4", "더 이상 링크할 수 없습니다.", "これ以上リンクできません。"),
        ("CARDINVEN_SKILLLEVELUP_CONFIRM", "스킬 레벨을 올릴까요?", "スキルレベルを上げますか？"),
        ("CARDINVEN_SKILL_SECONE", "턴", "ターン"), ("CARDINVEN_YEARS", "#세", "#歳"),
        ("SKILL_LOCK", "잠긴 스킬", "未開放スキル"), ("SKILL_UPGRADE", "스킬 강화", "スキル強化"), ("PASSIVE", "패시브", "パッシブ"),
        ("LEADER_EXPLAIN_EXAMPLE", "덱의 첫 번째 유닛이 리더가 됩니다.", "デッキの最初のユニットがリーダーになります。"),
        ("CAVALIER_PLEDGE", "서약", "誓約"), ("COMMON_CHEVALIER", "기사", "騎士"),
        ("CAVALIER_ABLE", "서약할 수 있습니다.", "誓約できます。"), ("CAVALIER_COMPLETED_TEXT", "서약을 마쳤습니다.", "誓約済みです。"),
        ("CAVALIER_DATE", "서약일", "誓約日"), ("NONE_SET_EFFECT", "세트 효과 없음", "セット効果なし"),
        ("SKILL_DATA_EMPTY", "일반 공격", "通常攻撃"), ("SKILL_DATA_EMPTY_EXPLANATION", "적 하나를 공격한다.", "敵1体を攻撃する。"),
        ("PHYSICAL_ATTACK", "물리 공격형", "物理攻撃タイプ"), ("MAGIC_ATTACK", "마법 공격형", "魔法攻撃タイプ"),
        ("IS_TYPE", "입니다.", "です。"), ("MR_POPUP_MSG_10", "아직 만나지 못한 캐릭터입니다.", "まだ出会っていないキャラクターです。"),
        # The collection book.
        ("ACHIEVE", "달성", "達成"), ("VALUE_UP", "증가", "上昇"), ("DICTIONARY_ALWAY", " (항상 적용)", "（常時適用）"),
        ("DICTIONARY_TOTAL_LEVEL", "총 레벨", "合計レベル"),
        ("DICTIONARY_PROMOTE_COMPLETE", "승급 완료", "昇級完了"), ("DICTIONARY_PROMOTE_REWARD", "승급 보상", "昇級報酬"),
        # Equipment and the inventory.
        ("COMMON_EQUIP", "장착", "装着"), ("COMMON_RELEASE", "해제", "解除"), ("COMMON_ENCHANT", "인챈트", "エンチャント"),
        ("COMMON_SET", "세트", "セット"), ("SET", "# 세트", "#セット"),
        ("SET_1", "수호 세트", "守護セット"), ("SET_2", "분노 세트", "憤怒セット"), ("SET_3", "신속 세트", "迅速セット"),
        ("SET_4", "집중 세트", "集中セット"), ("SET_5", "생명 세트", "生命セット"), ("SET_6", "회피 세트", "回避セット"),
        ("SET_7", "치명 세트", "致命セット"), ("SET_8", "마력 세트", "魔力セット"),
        ("SET_1_EXPLATION", "2세트: 방어력 +15%", "2セット：防御力+15%"),
        ("SET_2_EXPLATION", "2세트: 공격력 +15%", "2セット：攻撃力+15%"),
        ("SET_3_EXPLATION", "2세트: 속도 +10%", "2セット：速度+10%"),
        ("SET_4_EXPLATION", "2세트: 명중 +15%", "2セット：命中+15%"),
        ("SET_5_EXPLATION", "2세트: 최대 체력 +15%", "2セット：最大HP+15%"),
        ("SET_6_EXPLATION", "2세트: 회피 +10%", "2セット：回避+10%"),
        ("SET_7_EXPLATION", "2세트: 치명타 확률 +10%", "2セット：クリティカル率+10%"),
        ("SET_8_EXPLATION", "2세트: 마법 방어력 +15%", "2セット：魔法防御力+15%"),
        ("NOT_SUBOPTION", "보조 옵션 없음", "サブオプションなし"), ("RANDOM_OPTION_INSERT", "무작위 옵션 부여", "ランダムオプション付与"),
        ("SP_EQUIP_NOT_ENCHANT_TXT", "특수 장비는 인챈트할 수 없습니다.", "特殊装備はエンチャントできません。"),
        ("CARDINVEN_ENCHANT_CONFIRM", "인챈트할까요?", "エンチャントしますか？"),
        ("NONE_SELECTED_MATERIAL", "재료를 선택해 주세요.", "素材を選択してください。"),
        ("EQUIP_SALE_EXPLAIN", "선택한 장비를 판매할까요?", "選択した装備を売却しますか？"),
        ("EQUIP_SALE_SUCCESS", "장비를 판매했습니다.", "装備を売却しました。"),
        ("EQUIP_WARNING_EXPLAIN", "선택한 장비를 분해할까요?", "選択した装備を分解しますか？"),
        ("EQ_SELL_CAUTION_2", "귀한 장비가 들어 있습니다. 판매할까요?", "貴重な装備が含まれています。売却しますか？"),
        ("EQ_DISASSEMBLE_CAUTION_1", "분해한 장비는 되돌릴 수 없습니다.", "分解した装備は元に戻せません。"),
        ("EQ_DISASSEMBLE_CAUTION_2", "귀한 장비가 들어 있습니다. 분해할까요?", "貴重な装備が含まれています。分解しますか？"),
        ("ALL_SALE", "일괄 판매", "一括売却"), ("ALL_RELEASE", "일괄 분해", "一括分解"), ("BELOW", "이하", "以下"),
        ("SELECT_ALL", "전체 선택", "全選択"), ("RELEASE_ALL", "전체 해제", "全解除"),
        ("EQ_SORT_ITEM_1", "전체", "すべて"), ("EQ_SORT_ITEM_2", "무기", "武器"), ("EQ_SORT_ITEM_3", "방어구", "防具"),
        ("EQ_SORT_ITEM_4", "장신구", "アクセサリー"), ("EQ_SORT_ITEM_5", "1성", "★1"), ("EQ_SORT_ITEM_6", "2성", "★2"),
        ("EQ_SORT_ITEM_7", "3성", "★3"), ("EQ_SORT_ITEM_8", "4성", "★4"), ("EQ_SORT_ITEM_9", "5성", "★5"),
        ("EQ_SORT_ITEM_10", "장착 중", "装着中"), ("EQ_SORT_ITEM_11", "잠금", "ロック"),
        ("MAININVEN_EXTEND_SLOT", "장비 가방을 늘립니다. (최대 #value칸)", "装備バッグを拡張します。（最大#value枠）"),
        ("EQ_SLOT_UP_SUCCESS", "장비 가방이 #value칸 늘었습니다.", "装備バッグが#value枠増えました。"),
        ("EQ_SLOT_UP_FAIL", "장비 가방을 늘리지 못했습니다.", "装備バッグを拡張できませんでした。"),
        ("EQ_SLOT_MAXIMUM", "최대", "最大"), ("EQ_SLOT_MAX_TXT", "더 이상 늘릴 수 없습니다.", "これ以上拡張できません。"),
        ("MAIN_INVENTORY_PLEASE_SELECT", "사용할 아이템을 선택해 주세요.", "使用するアイテムを選択してください。"),
        ("MAIN_INVENTORY_Q_USE", "아이템을 사용할까요?", "アイテムを使用しますか？"),
        ("POPUP_NOT_EMPTY_INVENTORY2", "장비 가방이 가득 찼습니다.", "装備バッグがいっぱいです。"),
        ("MAIN_FOOD_EMPTY_POPUP", "식량이 부족합니다.", "食料が足りません。"),
        # The battle, its messages and popups.
        ("COMMON_CRITICAL", "치명타", "クリティカル"), ("COMMON_EVASION", "회피", "回避"), ("COMMON_BASH", "강타", "強打"),
        ("COMMON_MISMATCH", "상성 불리", "相性不利"), ("RESISTANCE", "저항", "抵抗"), ("OUTRAGE", "격노", "激怒"),
        ("OVERLOAD", "과부하", "過負荷"), ("UNIT_GET_TURN_REGAIN", "턴 회복", "ターン回復"), ("BUFF_DELETE", "강화 해제", "強化解除"),
        ("DEBUFF_CANCEL", "약화 해제", "弱体解除"), ("REDUECE_DAMAGE", "피해 감소", "ダメージ減少"),
        ("ATTACK_UP_STACK", "공격력 누적 증가", "攻撃力累積上昇"), ("DEFENCE_UP_STACK", "방어력 누적 증가", "防御力累積上昇"),
        ("B_TurnPointGet", "턴 게이지 증가", "ターンゲージ上昇"), ("B_TurnPointLost", "턴 게이지 감소", "ターンゲージ減少"),
        ("B_CoolTimeIncrease", "쿨타임 증가", "クールタイム増加"), ("B_CoolTimeDecrease", "쿨타임 감소", "クールタイム減少"),
        ("B_Immune", "면역", "免疫"), ("B_AttackUp", "공격력 증가", "攻撃力上昇"), ("B_DeffenceUp", "방어력 증가", "防御力上昇"),
        ("B_EvasionUpEQ_RunningBackShoes", "회피 증가", "回避上昇"), ("B_Passive_261127", "광폭화", "狂暴化"),
        ("SP_251001", "강습", "強襲"),
        ("BERSERK_NAME1", "광폭화 1단계", "狂暴化1段階"), ("BERSERK_NAME2", "광폭화 2단계", "狂暴化2段階"),
        ("BERSERK_NAME3", "광폭화 3단계", "狂暴化3段階"),
        ("BERSERK_EXPLANATION_ARENA1", "전투가 길어져 모두의 공격력이 오릅니다.", "戦闘が長引き、全員の攻撃力が上がります。"),
        ("BERSERK_EXPLANATION_ARENA2", "모두의 공격력이 크게 오릅니다.", "全員の攻撃力が大きく上がります。"),
        ("BERSERK_EXPLANATION_ARENA3", "모두의 공격력이 아주 크게 오릅니다.", "全員の攻撃力が非常に大きく上がります。"),
        ("BATTLE_PAUSE_1", "전투를 포기하면", "戦闘を放棄すると"), ("BATTLE_PAUSE_2", "보상을 받을 수 없습니다.", "報酬を受け取れません。"),
        ("BATTLE_PAUSE_3", "사용한 에너지 캡슐은 돌려받지 못합니다.", "使用したエネルギーカプセルは戻りません。"),
        ("BATTLE_PAUSE_4", "아레나 전투를 포기하면", "アリーナ戦闘を放棄すると"),
        ("BATTLE_PAUSE_5", "패배로 기록됩니다.", "敗北として記録されます。"),
        ("BATTLE_PAUSE_6", "길드 보스 전투를 포기하면 준 피해만 기록됩니다.", "ギルドボス戦闘を放棄すると与えたダメージのみ記録されます。"),
        ("POPUP_PAUSE_TXT", "일시 정지", "一時停止"), ("POPUP_PAUSE_TXT_2", "전투를 그만둘까요?", "戦闘をやめますか？"),
        ("POPUP_PAUSE_GVE_TXT", "길드 보스 전투를 그만둘까요?", "ギルドボス戦闘をやめますか？"),
        ("POPUP_BATTLE_END_QUESTION", "전투를 끝낼까요?", "戦闘を終了しますか？"),
        ("REPEAT_BATTLE_START", "#1초 뒤 반복 전투를 시작합니다.", "#1秒後にリピート戦闘を開始します。"),
        ("AUTO_REFUSE", "초 뒤 자동으로 거절합니다.", "秒後に自動で拒否します。"),
        ("GUILD_SEASON", "시즌 ", "シーズン "), ("GVE_RESULT_FAIL1", "이번 공격은 기록되지 않았습니다.", "今回の攻撃は記録されませんでした。"),
        ("BATTLE_RESULT_REFUSED", "이번 전투 결과는 기록되지 않았습니다. 로비로 돌아갑니다.",
         "今回の戦闘結果は記録されませんでした。ロビーに戻ります。"),
        ("GVE_START_FAIL1", "도전할 수 있는 시간이 아닙니다.", "挑戦できる時間ではありません。"),
        ("GVE_START_FAIL2", "식량이 부족합니다.", "食料が足りません。"),
        ("GVE_START_FAIL3", "이미 쓰러진 보스입니다.", "既に倒されたボスです。"),
        ("GUILD_ACTIVITY_GVE_CHALLENGE", "#value1님이 길드 보스에 도전했습니다.", "#value1さんがギルドボスに挑戦しました。"),
        ("GUILD_ACTIVITY_GVE_DAMAGE", "#value1님이 #value2에게 #value3의 피해를 주었습니다.", "#value1さんが#value2に#value3のダメージを与えました。"),
        ("GUILD_ACTIVITY_GVE_KILL", "#value1님이 #value2을(를) 쓰러뜨렸습니다.", "#value1さんが#value2を倒しました。"),
        ("GUILD_ACTIVITY_GVE_PHASE", "길드 보스가 #value1 단계가 되었습니다.", "ギルドボスが#value1段階になりました。"),
        ("GUILD_ACTIVITY_GVE_ROUND", "#value1 회차가 시작되었습니다.", "#value1周目が始まりました。"),
        ("r_area_area_name_32220903", "지하 미궁", "地下迷宮"),
        ("r_station_station_name_322201", "항구 지하 미궁", "港の地下迷宮"),
        ("r_station_station_name_102", "소금 광산", "塩の鉱山"),
        # The currencies a team reward of the collection book names.
        ("r_main_inventory_item_item_name_710101", "행동력", "行動力"),
        ("r_main_inventory_item_item_name_710104", "골드", "ゴールド"),
        ("r_main_inventory_item_item_name_710105", "다이아", "ダイヤ")):
    text(key, kr, jp)

# The landing messages of the status effects in battle, by their kinds' keys ----------------------
for key, kr, jp in (
        ("ACCURACYUP", "명중 증가", "命中上昇"), ("ACCURACYDOWN", "명중 감소", "命中低下"), ("BLIND", "실명", "暗闇"),
        ("BUFF_BLOCK", "강화 봉인", "強化封印"), ("HEALING_IMPOSSIBLE", "회복 불가", "回復不可"), ("INCURABLE", "치유 불가", "治癒不可"),
        ("INVINCIBLE", "무적", "無敵"), ("ESCORT", "호위", "護衛"), ("COUNTERATTACK", "반격", "反撃"), ("STEALTH", "은신", "隠密"),
        ("RAGE", "분노", "憤怒"), ("RUNAWAY", "도주", "逃走"), ("STIGMA", "낙인", "烙印"), ("DAMAGE_DOWN", "피해 감소", "ダメージ減少"),
        ("B_AttackDown", "공격력 감소", "攻撃力低下"), ("B_DeffenceDown", "방어력 감소", "防御力低下"),
        ("B_AllDeffenceUp", "전체 방어력 증가", "全防御力上昇"), ("B_AllDeffenceDown", "전체 방어력 감소", "全防御力低下"),
        ("B_MagicDeffenceUp", "마법 방어력 증가", "魔法防御力上昇"), ("B_MagicDeffenceDown", "마법 방어력 감소", "魔法防御力低下"),
        ("B_AttackAndCriticalUp", "공격력·치명타 증가", "攻撃力・クリティカル上昇"),
        ("B_CriticalRatioUp", "치명타 확률 증가", "クリティカル率上昇"), ("B_CriticalRatioDown", "치명타 확률 감소", "クリティカル率低下"),
        ("B_CriticalDamageUp", "치명타 피해 증가", "クリティカルダメージ上昇"),
        ("B_EvasionUp", "회피 증가", "回避上昇"), ("B_EvasionDown", "회피 감소", "回避低下"), ("B_EvasionImpossible", "회피 불가", "回避不可"),
        ("B_SpeedUp", "속도 증가", "速度上昇"), ("B_SpeedDown", "속도 감소", "速度低下"),
        ("B_AutoRecorvery", "자동 회복", "自動回復"), ("B_HealOverTime", "지속 회복", "継続回復"), ("B_Endurance", "인내", "忍耐"),
        ("B_Barrier", "방벽", "障壁"), ("B_Shield", "보호막", "シールド"), ("B_ReflectDamage", "피해 반사", "ダメージ反射"),
        ("B_ProtectDebuff", "약화 면역", "弱体免疫"), ("B_ProtectStatDown", "능력 감소 면역", "能力低下免疫"),
        ("B_Provocation", "도발", "挑発"), ("B_Sacrifice", "희생", "犠牲"), ("B_VampireMark", "흡혈의 표식", "吸血の印"),
        ("B_Poison", "중독", "毒"), ("B_Bleeding", "출혈", "出血"), ("B_Fire", "화상", "火傷"), ("B_Freezing", "빙결", "凍結"),
        ("B_DeepWound", "깊은 상처", "深い傷"), ("B_Dark", "어둠", "闇"), ("B_Oblivion", "망각", "忘却"), ("B_Panic", "공포", "恐怖"),
        ("B_Paralysis", "마비", "麻痺"), ("B_Sleep", "수면", "睡眠"), ("B_Slience", "침묵", "沈黙"), ("B_Stun", "기절", "気絶"),
        ("B_TimeBome", "시한폭탄", "時限爆弾"), ("B_PreventionCritical", "치명타 방지", "クリティカル防止"),
        ("B_Active_231040", "지속 회복", "継続回復"),
        ("B_Passive_241002", "공격력 증가", "攻撃力上昇"), ("B_Passive_241033", "최후의 일격", "最後の一撃"),
        ("B_Passive_241034", "유언", "遺言"), ("B_Passive_241035", "정화", "浄化"), ("B_Passive_241036", "처치 가속", "撃破加速"),
        ("B_Passive_241049", "물리 피해 감소", "物理ダメージ減少"), ("B_Passive_241050", "물리 피해 반감", "物理ダメージ半減"),
        ("B_Passive_241051", "물리 피해 무효", "物理ダメージ無効"), ("B_Passive_241052", "마법 피해 감소", "魔法ダメージ減少"),
        ("B_Passive_241053", "마법 피해 반감", "魔法ダメージ半減"), ("B_Passive_241054", "마법 피해 무효", "魔法ダメージ無効"),
        ("B_Passive_241059", "피해 감소", "ダメージ減少"), ("B_Passive_241060", "추가 피해", "追加ダメージ"),
        ("B_Passive_241078", "선제 가속", "先制加速"), ("B_Passive_241082", "경험치 증가", "経験値上昇"),
        ("B_Passive_241083", "웨이브 회복", "ウェーブ回復"), ("B_Passive_241085", "정화", "浄化"),
        ("B_Passive_241086", "보스의 힘", "ボスの力"), ("B_Passive_241087", "보스의 힘", "ボスの力"),
        ("B_Passive_241088", "보스의 힘", "ボスの力"), ("B_Passive_241089", "보스의 힘", "ボスの力"),
        ("B_Passive_241090", "보스의 힘", "ボスの力"), ("B_Passive_241091", "보스의 힘", "ボスの力"),
        ("B_Passive_241092", "보스의 힘", "ボスの力"), ("B_Passive_241093", "정화", "浄化"), ("B_Passive_241094", "정화", "浄化")):
    text(key, kr, jp)

import sample_myroom
sample_myroom.add(doc, text)
import sample_guild
sample_guild.add(doc, text)
import sample_social
sample_social.add(doc, text)
import sample_missions
sample_missions.add(doc, text)
import sample_shop
sample_shop.add(doc, text)
import sample_arena
sample_arena.add(doc, text)
import sample_facilities
sample_facilities.add(doc, text)
import sample_myroom_windows
sample_myroom_windows.add(doc, text)
import sample_tutorials
sample_tutorials.add(doc, text)
import sample_myroom_shop
sample_myroom_shop.add(doc, text)
import sample_myroom_chars
sample_myroom_chars.add(doc, text)
import sample_refusals
sample_refusals.add(doc, text)
import sample_screens
sample_screens.add(doc, text)
# Once every tutorial row is written.
sample_tutorials.content_conditions(doc)


# The berserk every unit of an arena battle and a guild boss carry: from the battle's fourth turn
# (cool_time) its attack grows by value1 %, then by value2 % and value3 % more, a stage every value4
# turns, and the battle's berserk mark counts the turns to the next stage.
def berserk_rows():
    kr, jp = "광폭화", "狂暴化"
    doc["r_skill"].append({"skill_id": 261127, "skill_type": 250002, "max_Skill_lv": 1, "skill_name": kr,
                           "explanation": kr, "skill_name_tk": text("SKILL_NAME_261127", kr, jp),
                           "explanation_tk": text("SKILL_EXPLAIN_261127", "전투가 길어지면 공격력이 오른다.",
                                                  "戦闘が長引くと攻撃力が上がる。")})
    row = {"skill_id": 261127, "skill_level": 1, "value1": 10, "value2": 11, "value3": 12, "value4": 3,
           "cool_time": 4, "explanation": kr, "explanation_tk": "SKILL_LEVEL_EXPLAIN_261127"}
    for slot in (1, 2, 3):
        row.update({f"buff{slot}_id": 0, f"buff{slot}_rate": 0, f"buff{slot}_turn": 0})
    doc["r_skill_level"].append(row)
    text("SKILL_LEVEL_EXPLAIN_261127_1", kr, jp)


berserk_rows()


# Every dungeon fights a wave of its own, by its dungeon id as an area's waves go by its area id: the
# enemies whose figures the development server's unit bundle holds, two levels more a difficulty.
def dungeon_field_rows():
    fought = {f["area_id"] for f in doc["data18"]}
    for d in doc["r_dungeon"]:
        if d["dungeon_id"] in fought:
            continue
        level = 3 + 2 * d["difficulty"]
        field = {"field_id": d["dungeon_id"] * 10 + 1, "area_id": d["dungeon_id"], "station_id": d["station_id"],
                 "continent_id": d["continent_id"], "field_sound": 910002, "field_npc1": 190101,
                 "field_npc1_level": level, "field_npc2": 190102, "field_npc2_level": level}
        for p in (3, 4, 5):
            field.update({f"field_npc{p}": 0, f"field_npc{p}_level": 0})
        field.update({"dialogue_id": 0, "attack_stat_ratio": 1.0, "defence_stat_ratio": 1.0, "hp_stat_ratio": 1.0,
                      "speed_stat_ratio": 1.0, "field_bg": 700101})
        doc["data18"].append(field)


dungeon_field_rows()


def boss_dungeon_rows():
    boss = DUNGEON_STATION * 100 + 3
    first = next(f for f in doc["data18"] if f["area_id"] == boss)
    second = dict(first)
    second.update({"field_id": boss * 10 + 2, "field_npc1": 190005, "field_npc1_level": 6, "field_npc2": 0,
                   "field_npc2_level": 0, "field_bg": 0, "hp_stat_ratio": 1.0})
    doc["data18"].append(second)


boss_dungeon_rows()
# The equipment bag's multi-sell lists: the tier and enhancement ceilings.
text("UNDER_TIER_ALL", "티어 전체", "ティアすべて")
text("UNDER_TIER", "티어 이하", "ティア以下")
text("BELOW_ALL", "강화 전체", "強化すべて")
text("NO_ENHANCE_EQUIP", "강화하지 않은 장비", "未強化の装備")


# The mermaid's tear (equipment 5008), whose special skill 242162 (grade 1, slot 62) every value3
# seconds fills its wearer's skill gauges by value1 % and speeds it up by value2 % for value4 seconds.
# Written last, so that its texts follow the others.
def mermaid_tear_rows():
    sid, kr, jp = 242162, "인어의 눈물", "人魚の涙"
    doc["r_skill"].append({"skill_id": sid, "skill_type": 250002, "max_Skill_lv": 1, "skill_name": kr,
                           "explanation": kr, "skill_name_tk": text(f"SKILL_NAME_{sid}", kr, jp),
                           "explanation_tk": text(f"SKILL_EXPLAIN_{sid}", kr, jp)})
    stem = f"SKILL_LEVEL_EXPLAIN_{sid}"
    row = {"skill_id": sid, "skill_level": 1, "value1": 15, "value2": 20, "value3": 10, "value4": 5, "cool_time": 0,
           "explanation": kr, "explanation_tk": stem}
    for slot in (1, 2, 3):
        row.update({f"buff{slot}_id": 0, f"buff{slot}_rate": 0, f"buff{slot}_turn": 0})
    doc["r_skill_level"].append(row)
    text(f"{stem}_1", kr, jp)
    text("B_EQ_MermaidTear", "인어의 노래", "人魚の歌")
    doc["r_equip"].append(
        {"equip_id": 5008, "origin_id": 5008, "name": kr, "tier": 1, "rare": 2, "parts": 7, "branch": BRANCH[2], "type": 7,
         "unit_id": 0, "basic_option1": 1007, "basic_option1_value": 2.0, "basic_option2": sid,
         "basic_option2_value": 1, "basic_option3": 0, "basic_option3_value": 0,
         "name_tk": text("EQUIP_NAME_5008", kr, jp)})


mermaid_tear_rows()


# The sylph's bracelet's special skill 242152 (slot 52): at each wave's start its wearer runs value1 %
# faster for value2 seconds. No sample piece carries it; the runner's --skill gives it a wearer.
def sylph_bracelet_rows():
    sid, kr, jp = 242152, "실프의 팔찌", "シルフの腕輪"
    doc["r_skill"].append({"skill_id": sid, "skill_type": 250002, "max_Skill_lv": 1, "skill_name": kr,
                           "explanation": kr, "skill_name_tk": text(f"SKILL_NAME_{sid}", kr, jp),
                           "explanation_tk": text(f"SKILL_EXPLAIN_{sid}", kr, jp)})
    stem = f"SKILL_LEVEL_EXPLAIN_{sid}"
    row = {"skill_id": sid, "skill_level": 1, "value1": 20, "value2": 10, "value3": 0, "value4": 0, "cool_time": 0,
           "explanation": kr, "explanation_tk": stem}
    for slot in (1, 2, 3):
        row.update({f"buff{slot}_id": 0, f"buff{slot}_rate": 0, f"buff{slot}_turn": 0})
    doc["r_skill_level"].append(row)
    text(f"{stem}_1", kr, jp)
    text("B_EQ_BraceletSylphid", "실프의 바람", "シルフの風")


sylph_bracelet_rows()


# The rest of the numbered equipment effects, a piece for each, and the trial areas and teams that wear
# them (sample_equipment.py). The teams' files are written beside the sample team's.
import sample_equipment

EQUIP_TRIAL_FIGURE = MONSTER_FIGURE


def equipment_trial_rows():
    have = {r["skill_id"] for r in doc["r_skill"]}
    sample_equipment.add_effects(doc, text, have)
    sample_equipment.add_pieces(doc, sample_equipment.piece_parts())
    template = next(a for a in doc["data17"] if a["area_id"] == FIRST_STORY_AREA)
    field = next(f for f in doc["data18"] if f["area_id"] == FIRST_STORY_AREA)

    def doll(uid, spec):
        row = unit_row(uid, spec)
        del texts[f"UNIT_NAME_{uid}"], texts[f"UNIT_STORY_{uid}"]
        row.update({"name_tk": text("UNIT_NAME_TRIAL_DOLL", "시련 인형", "試練人形"),
                    "story_tk": text("UNIT_STORY_TRIAL_DOLL", "시련 인형의 이야기.", "試練人形の物語。"),
                    "premium_drawing": 0, "normal_drawing": 0, "origin_id": EQUIP_TRIAL_FIGURE,
                    "spine_id": EQUIP_TRIAL_FIGURE})
        return row

    def trial_field(area, wave, enemies):
        f = dict(field)
        f.update({"field_id": area * 10 + wave, "area_id": area, "field_bg": field["field_bg"] if wave == 1 else 0})
        for p in range(1, 6):
            npc, lv = enemies[p - 1] if p <= len(enemies) else (0, 0)
            f.update({f"field_npc{p}": npc, f"field_npc{p}_level": lv})
        return f

    looks = {u["unit_id"]: u for u in doc["data1"]}

    def heroine(uid, look, skills):
        row = dict(looks[look])
        row.update({"unit_id": uid, "origin_id": look, "spine_id": look, "premium_drawing": 0, "normal_drawing": 0,
                    "skill_1_id": skills[0], "skill_2_id": skills[1], "skill_3_id": skills[2],
                    "passive_skill_1_id": 0, "passive_skill_2_id": 0, "passive_skill_3_id": 0})
        return row

    dolls = sample_equipment.add_trials(doc, text, doll, heroine, trial_field)
    # The dolls whose plays strike several times draw the figures that carry those hits.
    figure_rows(set(dolls))
    for name, area in sample_equipment.TRIAL_AREAS.items():
        row = dict(template)
        row.update({"area_id": area, "area_type": 0, "is_boss": 0, "need_capsule": 0,
                    "area_name_tk": text(f"AREA_NAME_{area}", "장비 시련", "装備の試練")})
        doc["data17"].append(row)


equipment_trial_rows()
passive_field_rows()
# The heroine teams: the heroine plays that their own steps give a main skill, each the third skill of a
# heroine of the player's side (the first two, whose play ends on the linked pose, linked); one heroine
# also plays the five-creature summon of 261012, whose third creature aims at the foe in the third place,
# and another stacks 281036's deep wounds on the sturdy hitters of the item trial.
HEROINE_TEAMS = {
    "heroines_1.json": ((211066, True), (211067, True), (211068, False), (211094, False)),
    "heroines_2.json": ((211095, False), (211096, False), (211097, False), (211098, False)),
    "heroines_3.json": ((211099, False), (261012, False), (281036, False)),
}
HEROINE_TRIAL = 119101
HEROINE_LOOK = 111010


def heroine_team_rows():
    uid = HEROINE_TRIAL
    look = next(u for u in doc["data1"] if u["unit_id"] == HEROINE_LOOK)
    strong = next(u for u in doc["data1"] if u["unit_id"] == 110001)
    teams = {}
    for name, mains in HEROINE_TEAMS.items():
        units = []
        for sid, linked in mains:
            row = dict(look)
            # The stats of the draw's first heroine, so they live long enough to use each skill again.
            row.update({k: strong[k] for k in ("attack", "defence", "magic_defence", "hp", "speed")})
            row.update({"unit_id": uid, "premium_drawing": 0, "normal_drawing": 0, "passive_skill_1_id": 0,
                        "skill_1_id": 261013, "skill_2_id": 261014, "skill_3_id": sid})
            if sid // 1000 != 211:
                row.update({"skill_2_id": sid, "skill_3_id": 261015})
            doc["data1"].append(row)
            units.append((uid, linked))
            uid += 1
        teams[name] = units
    return teams


HEROINE_TEAM_UNITS = heroine_team_rows()


# The black list's unblock the server did not take: the player stays on the list.
text("BLACK_REMOVE_REFUSED", "차단을 해제하지 못했습니다.", "ブロックを解除できませんでした。")

table("r_translation", [{"idx": n, "keyword": k, "kr": kr, "jp": jp} for n, (k, (kr, jp)) in enumerate(texts.items(), 1)])

ORDER = ["data1", "data6", "data14", "data17", "data18", "data23", "data84", "data85", "data86", "data89", "data91",
         "data97", "data98", "data99", "r_buff", "r_skill_level", "r_skill", "r_continent", "r_station", "r_quest",
         "r_sub_story", "r_guild", "r_link", "r_star_reward", "r_voice", "r_unit_growth_rate", "r_shop", "r_equip",
         "r_equip_option", "r_equip_use", "r_equip_grow", "r_skill_exp", "r_unit_limitbreak", "r_main_inventory_item",
         "r_cgacha", "r_cgacha_list", "r_cavalier", "r_gacha", "r_team", "r_enchant", "r_piece", "daily_mission",
         "r_incubate", "r_achieve", "r_dungeon", "r_guild_boss", "r_guild_boss_reward", "r_guild_boss_stamina",
         "r_guild_boss_stat_up", "product", "product_level", "r_translation", "r_gacha_list",
         "r_area_reward_equip_rare_probability_list", "r_fixed_pattern", "r_guild_level", "r_guild_get_exp",
         "r_tutorial", "r_shelter", "r_junkmarket_list", "r_junkmarket_price", "r_myroom_product_theme", "r_equip_set",
         "r_arena_rank", "r_arena_attack_hof", "r_unit_affinity", "r_dungeon_drop_set", "r_attendance", "r_exchange",
         "r_exchange_reset", "r_produce", "r_shop_recommend", "r_help_text"]
assert sorted(ORDER) == sorted(doc), set(ORDER) ^ set(doc)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sample.json")
teams_dir = os.path.join(os.path.dirname(out), "..", "teams")
sample_equipment.write_teams(doc, teams_dir)
PASSIVE_TEAM = (110003, 110005, 110006, 111002)
masters = {u["unit_id"]: u for u in doc["data1"]}
sample_equipment.write_team(
    os.path.join(teams_dir, "passive_team.json"),
    [sample_equipment.owned_unit(n, masters[u], [masters[u][f"skill_{k}_id"] for k in (1, 2, 3)])
     for n, u in enumerate(PASSIVE_TEAM, 1)],
    list(range(1, len(PASSIVE_TEAM) + 1)))
for name, units in HEROINE_TEAM_UNITS.items():
    rows = []
    for n, (uid, linked) in enumerate(units, 1):
        row = sample_equipment.owned_unit(n, masters[uid], [masters[uid][f"skill_{k}_id"] for k in (1, 2, 3)])
        row["link"] = 1 if linked else 0
        rows.append(row)
    sample_equipment.write_team(os.path.join(teams_dir, name), rows, list(range(1, len(rows) + 1)))
with open(out, "w", encoding="utf-8") as f:
    f.write("{\n")
    for i, key in enumerate(ORDER):
        f.write(f' {json.dumps(key)}: [\n')
        rows = doc[key]
        for j, row in enumerate(rows):
            f.write("  " + json.dumps(row, ensure_ascii=False) + ("," if j + 1 < len(rows) else "") + "\n")
        f.write(" ]" + ("," if i + 1 < len(ORDER) else "") + "\n")
    f.write("}\n")
print(f"{out}: {len(ORDER)} tables, {sum(len(r) for r in doc.values())} rows, {len(texts)} texts")
