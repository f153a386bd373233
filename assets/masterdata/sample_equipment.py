"""The equipment effects of the sample: the 340 numbered effects 242101 to 242568 (grade 1 to 5, slot 01
to 68), each with its master rows and a piece that names it; the teams that wear every piece (team
files under assets/teams, for the battle runner) and the trial areas they fight, where each effect's
moment comes.

Slots 01 to 45 are nine families, five attribute groups each (INFECTION, REPRESSION, BIND, ATTACK,
DEFENCE): the wearer meets its group's harmful effects in the trial area of that group, whose enemies
inflict them, and inflicts them itself with its own skills. Slots 46 to 68 are the item effects, worn
by the item teams in the item trial: their wearers strike, take blows and evade them, and live through
two waves. A piece names its effect in basic_option2 and the effect's level (1) in basic_option2_value.
"""
import json
import os

GROUPS = ("INFECTION", "REPRESSION", "BIND", "ATTACK", "DEFENCE")
GROUP_NAMES = {"INFECTION": ("감염", "感染"), "REPRESSION": ("억압", "抑圧"), "BIND": ("속박", "束縛"),
               "ATTACK": ("약화", "弱化"), "DEFENCE": ("균열", "亀裂")}
# Each family's define stem and its DEFENCE spelling, its names, its explanation and its values by
# grade g (value1, value2): a count, a percent or seconds, as the family reads it.
FAMILIES = [
    ("EQ_LIMIT_RESISTANCE_", "DEFENCE", ("차단", "遮断"),
     ("{g} 약화를 #value1번 막는다.", "{g}の弱化を#value1回防ぐ。"), lambda g: (1 + (g + 1) // 2, 0)),
    ("EQ_RESISTANCE_", "DEFFENCE", ("저항", "抵抗"),
     ("효과가 걸릴 때마다 #value1% 확률로 {g} 약화를 푼다.", "効果を受けるたびに#value1%の確率で{g}の弱化を解く。"),
     lambda g: (25 + 5 * g, 0)),
    ("EQ_NATURAL_HEALING_", "DEFENSE", ("자연 치유", "自然治癒"),
     ("#value2초마다 #value1% 확률로 {g} 약화를 푼다.", "#value2秒ごとに#value1%の確率で{g}の弱化を解く。"),
     lambda g: (20 + 10 * g, 11 - g)),
    ("EQ_EFFECT_DOWN_", "DEFFENCE", ("단축", "短縮"),
     ("{g} 약화의 지속 시간이 #value1% 줄어든다.", "{g}の弱化の持続時間が#value1%短くなる。"), lambda g: (10 + 5 * g, 0)),
    ("EQ_ENCHANT_RATIO_UP_", "DEFFENCE", ("부여 강화", "付与強化"),
     ("{g} 약화를 걸 확률이 #value1% 오른다.", "{g}の弱化を与える確率が#value1%上がる。"), lambda g: (5 + 3 * g, 0)),
    ("EQ_EFFECT_UP_", "DEFFENCE", ("연장", "延長"),
     ("{g} 약화의 지속 시간이 #value1% 늘어난다.", "{g}の弱化の持続時間が#value1%長くなる。"), lambda g: (10 + 5 * g, 0)),
    ("EQ_ADD_DAMAGE_", "DEFFENCE", ("추격", "追撃"),
     ("{g} 약화에 걸린 적에게 주는 피해가 #value1% 늘어난다.", "{g}の弱化を受けた敵へのダメージが#value1%増える。"),
     lambda g: (5 + 3 * g, 0)),
    ("EQ_BOOST_", "DEFFENCE", ("역경", "逆境"),
     ("{g} 약화에 걸려 있는 동안 공격력이 #value1% 오른다.", "{g}の弱化を受けている間、攻撃力が#value1%上がる。"),
     lambda g: (5 + 3 * g, 0)),
    ("EQ_ABSORPTION_", "DEFFENCE", ("흡수", "吸収"),
     ("{g} 약화를 #value2번 받으면 모두 풀고 체력을 #value1% 회복한다.",
      "{g}の弱化を#value2回受けると全て解き、HPを#value1%回復する。"), lambda g: (5 + 3 * g, max(1, 3 - (g + 1) // 2))),
]
# The item effects, slot 46 on: class name, names, explanation, values by grade (value1 .. value4).
ITEMS = [
    ("B_EQ_OldPocketWatch", ("낡은 회중시계", "古い懐中時計"),
     ("일반 공격 때 #value2% 확률로 스킬 게이지가 #value1% 찬다.", "通常攻撃時、#value2%の確率でスキルゲージが#value1%たまる。"),
     lambda g: (10 + 2 * g, 30 + 5 * g, 0, 0)),
    ("B_EQ_GoldFeatherPen", ("황금 깃펜", "黄金の羽ペン"),
     ("일반 공격 때 #value2% 확률로 공격력과 속도가 #value1% 오른다.", "通常攻撃時、#value2%の確率で攻撃力と速度が#value1%上がる。"),
     lambda g: (2 + g, 30 + 5 * g, 0, 0)),
    ("B_EQ_MagicalRoulette", ("마법 룰렛", "魔法のルーレット"),
     ("공격 때 #value2% 확률로 공격력의 #value1% 마법 피해를 더한다.", "攻撃時、#value2%の確率で攻撃力の#value1%の魔法ダメージを加える。"),
     lambda g: (20 + 5 * g, 15 + 5 * g, 0, 0)),
    ("B_EQ_SnailPendant", ("달팽이 펜던트", "カタツムリのペンダント"),
     ("공격 때 #value2% 확률로 적의 스킬 게이지를 #value1% 줄인다.", "攻撃時、#value2%の確率で敵のスキルゲージを#value1%減らす。"),
     lambda g: (10 + 2 * g, 20 + 5 * g, 50, 0)),
    # The shoes' roll is ten times finer than a percent's: value2 of 200 succeeds one blow in five.
    ("B_EQ_RunningBackShoes", ("러닝백 신발", "ランニングバックシューズ"),
     ("피해를 받을 때 확률로 기세를 모아 다섯 번째에 #value3초 동안 회피가 #value1 오른다.",
      "ダメージを受けると確率で勢いをため、五回目に#value3秒間回避が#value1上がる。"),
     lambda g: (10 + g, 200 * g, 5 + g, 0)),
    ("B_EQ_WingBoots", ("날개 장화", "翼のブーツ"),
     ("공격을 흘려 낼 때마다 #value2초 동안 방어력이 공격력의 #value1% 오른다.",
      "攻撃を受け流すたびに#value2秒間、防御力が攻撃力の#value1%上がる。"), lambda g: (5 + g, 3 + g, 0, 0)),
    ("B_EQ_BraceletSylphid", ("실프의 팔찌", "シルフの腕輪"),
     ("웨이브가 시작될 때 #value2초 동안 속도가 #value1% 오른다.", "ウェーブ開始時、#value2秒間速度が#value1%上がる。"),
     lambda g: (15 + 5 * g, 10, 0, 0)),
    ("B_EQ_BreathOfLife", ("생명의 숨결", "命の息吹"),
     ("웨이브가 시작될 때 스킬 게이지가 #value2% 차고, 두 번째 웨이브부터 체력을 #value1% 회복한다.",
      "ウェーブ開始時、スキルゲージが#value2%たまり、二つ目のウェーブからHPを#value1%回復する。"),
     lambda g: (5 + 2 * g, 10 + 5 * g, 0, 0)),
    ("B_EQ_CharmOfGod", ("신의 부적", "神のお守り"),
     ("웨이브가 시작될 때 #value1초 동안 능력치 감소를 막는다.", "ウェーブ開始時、#value1秒間能力低下を防ぐ。"),
     lambda g: (5 + g, 0, 0, 0)),
    ("B_EQ_CurseContract", ("저주의 계약서", "呪いの契約書"),
     ("웨이브가 시작될 때 #value1초 동안 최대 체력이 #value2%가 된다.", "ウェーブ開始時、#value1秒間最大HPが#value2%になる。"),
     lambda g: (20, 70 + 5 * g, 0, 0)),
    ("B_EQ_FlagOfSaintess", ("성녀의 깃발", "聖女の旗"),
     ("웨이브가 시작될 때 아군의 공격력이 #value2% 오르고, 자신의 방어력은 #value3초 동안 #value1% 내린다.",
      "ウェーブ開始時、味方の攻撃力が#value2%上がり、自身の防御力は#value3秒間#value1%下がる。"),
     lambda g: (10, 5 + 3 * g, 9, 0)),
    ("B_EQ_EyeOfMedusa", ("메두사의 눈", "メデューサの目"),
     ("웨이브가 시작될 때 적 하나를 #value1초 동안 기절시킨다.", "ウェーブ開始時、敵一体を#value1秒間気絶させる。"),
     lambda g: (2 + g // 2, 0, 0, 0)),
    ("B_EQ_WarriorsCloak", ("전사의 망토", "戦士のマント"),
     ("체력이 #value2% 이하가 되면 공격력이 #value1% 오른다.", "HPが#value2%以下になると攻撃力が#value1%上がる。"),
     lambda g: (10 + 5 * g, 40, 3, 0)),
    ("B_EQ_RoarInBottle", ("병 속의 포효", "瓶の中の咆哮"),
     ("체력이 #value2% 이하가 되면 적 전체를 #value1초 동안 기절시킨다.", "HPが#value2%以下になると敵全体を#value1秒間気絶させる。"),
     lambda g: (2, 35 + 5 * g, 0, 0)),
    ("B_EQ_FruitOfYouth", ("젊음의 열매", "若さの果実"),
     ("체력이 35% 이하가 되면 한 번 체력을 #value1% 회복한다.", "HPが35%以下になると一度だけHPを#value1%回復する。"),
     lambda g: (20 + 5 * g, 0, 0, 0)),
    ("B_EQ_HelmetOfGladiator", ("검투사의 투구", "剣闘士の兜"),
     ("공격력이 #value1% 오르고, 적이 하나 늘 때마다 #value2%씩 줄어든다.", "攻撃力が#value1%上がり、敵が一体増えるごとに#value2%ずつ減る。"),
     lambda g: (20 + 5 * g, 5, 0, 0)),
    ("B_EQ_MermaidTear", ("인어의 눈물", "人魚の涙"),
     ("#value3초마다 스킬 게이지가 #value1% 차고 #value4초 동안 속도가 #value2% 오른다.",
      "#value3秒ごとにスキルゲージが#value1%たまり、#value4秒間速度が#value2%上がる。"),
     lambda g: (10 + 5 * g, 22, 10, 5)),
    ("B_EQ_GLeipnir", ("글레이프니르", "グレイプニル"),
     ("#value3초마다 적 하나를 #value1초 동안 묶고 방어력을 #value2% 내린다.",
      "#value3秒ごとに敵一体を#value1秒間縛り、防御力を#value2%下げる。"), lambda g: (2, 20 + 5 * g, 12 - g, 0)),
    ("B_EQ_DaggerOfGod", ("신의 단검", "神の短剣"),
     ("#value3초마다 적 전체에게 공격력의 #value1% 마법 피해를 주고 #value2턴 동안 불태운다.",
      "#value3秒ごとに敵全体へ攻撃力の#value1%の魔法ダメージを与え、#value2ターン燃やす。"),
     lambda g: (20 + 10 * g, 2, 12 - g, 0)),
    ("B_EQ_OldBronzeShield", ("낡은 청동 방패", "古びた青銅の盾"),
     ("#value3초마다 마법 방어력이 #value1% 오른다(최대 3번).", "#value3秒ごとに魔法防御力が#value1%上がる(最大3回)。"),
     lambda g: (2 + 2 * g, 0, 12 - g, 0)),
    ("B_EQ_QrouseFeather", ("크루즈의 깃털", "クルーズの羽"),
     ("#value2초마다 적 하나에게 방어를 무시하는 공격력의 #value1% 마법 피해를 준다.",
      "#value2秒ごとに敵一体へ防御を無視する攻撃力の#value1%の魔法ダメージを与える。"), lambda g: (30 + 10 * g, 12 - g, 0, 0)),
    ("B_EQ_HolyGrailOfBlood", ("피의 성배", "血の聖杯"),
     ("#value3초마다 적 전체에게 공격력의 #value1% 피해를 주고 #value2초 동안 흡혈 표식을 남긴다.",
      "#value3秒ごとに敵全体へ攻撃力の#value1%のダメージを与え、#value2秒間吸血の印を残す。"),
     lambda g: (20 + 5 * g, 5, 12 - g, 0)),
    ("B_EQ_GladiatorToken", ("검투사의 증표", "剣闘士の証"),
     ("주는 피해가 #value1%, 받는 피해가 #value2% 늘어난다.", "与えるダメージが#value1%、受けるダメージが#value2%増える。"),
     lambda g: (10 + 3 * g, 10, 0, 0)),
]
FIRST_ITEM_SLOT = 46


def effect_id(grade, slot):
    return 242000 + grade * 100 + slot


def values(grade, slot):
    """The level row's value1 to value4 of one numbered effect."""
    if slot < FIRST_ITEM_SLOT:
        v1, v2 = FAMILIES[(slot - 1) // 5][4](grade)
        return v1, v2, 0, 0
    return ITEMS[slot - FIRST_ITEM_SLOT][3](grade)


def define_key(slot):
    """The text key of a group slot's message: its define's member name."""
    stem, defence, *_ = FAMILIES[(slot - 1) // 5]
    group = GROUPS[(slot - 1) % 5]
    return stem + (defence if group == "DEFENCE" else group)


# The pieces: one a numbered effect, of the grade's tier and rarity, of its wearer's branch (the one that
# may wear it); a wearer takes each into a slot of its own.
PIECE_BASE = 6000000
PIECE_STAT = (1002, 5.0)


def piece_id(sid):
    return PIECE_BASE + sid


def add_effects(doc, text, keep):
    """The master rows of every numbered effect but those `keep` already has (their own values stand)."""
    for grade in range(1, 6):
        for slot in range(1, 69):
            sid = effect_id(grade, slot)
            if sid in keep:
                continue
            v1, v2, v3, v4 = values(grade, slot)
            name_key, explain_key = f"SKILL_NAME_EQ_{slot:02d}", f"SKILL_EXPLAIN_EQ_{slot:02d}"
            if slot < FIRST_ITEM_SLOT:
                fam = FAMILIES[(slot - 1) // 5]
                gkr, gjp = GROUP_NAMES[GROUPS[(slot - 1) % 5]]
                kr, jp = f"{gkr} {fam[2][0]}", f"{gjp}{fam[2][1]}"
                ekr, ejp = fam[3][0].format(g=gkr), fam[3][1].format(g=gjp)
            else:
                item = ITEMS[slot - FIRST_ITEM_SLOT]
                (kr, jp), (ekr, ejp) = item[1], item[2]
            text(name_key, kr, jp)
            text(explain_key, ekr, ejp)
            doc["r_skill"].append({"skill_id": sid, "skill_type": 250002, "max_Skill_lv": 1, "skill_name": kr,
                                   "explanation": "", "skill_name_tk": name_key, "explanation_tk": explain_key})
            row = {"skill_id": sid, "skill_level": 1, "value1": v1, "value2": v2, "value3": v3, "value4": v4,
                   "cool_time": 0, "explanation": "", "explanation_tk": f"SKILL_LEVEL_EXPLAIN_EQ_{slot:02d}"}
            for b in (1, 2, 3):
                row.update({f"buff{b}_id": 0, f"buff{b}_rate": 0, f"buff{b}_turn": 0})
            doc["r_skill_level"].append(row)
            text(f"SKILL_LEVEL_EXPLAIN_EQ_{slot:02d}_1", ekr, ejp)
    # The messages the effects show when they act: a group effect's define, an item's class name.
    for slot in range(1, FIRST_ITEM_SLOT):
        fam = FAMILIES[(slot - 1) // 5]
        gkr, gjp = GROUP_NAMES[GROUPS[(slot - 1) % 5]]
        text(define_key(slot), f"{gkr} {fam[2][0]}", f"{gjp}{fam[2][1]}")
    for item in ITEMS:
        text(item[0], *item[1])


def add_pieces(doc, plan):
    """One piece for every numbered effect, in the slot kind its wearer keeps it in."""
    have = {e["equip_id"] for e in doc["r_equip"]}
    weapons = {u["unit_id"]: u["weapon_id"] for u in doc["data1"]}
    branches = {u["unit_id"]: u["branch"] for u in doc["data1"]}
    for sid, (parts, wearer) in sorted(plan.items()):
        pid = piece_id(sid)
        if pid in have:
            continue
        grade, slot = sid // 100 % 10, sid % 100
        name = next(r["skill_name"] for r in doc["r_skill"] if r["skill_id"] == sid)
        doc["r_equip"].append(
            {"equip_id": pid, "origin_id": pid, "name": name, "tier": 1 + (grade - 1) // 2, "rare": grade,
             "parts": parts, "branch": branches[wearer], "type": weapons[wearer] if parts == WEAPON_PARTS else parts,
             "unit_id": 0, "basic_option1": PIECE_STAT[0],
             "basic_option1_value": PIECE_STAT[1], "basic_option2": sid, "basic_option2_value": 1,
             "basic_option3": 0, "basic_option3_value": 0,
             "name_tk": f"SKILL_NAME_EQ_{slot:02d}"})


# The trial areas: tutorial areas that no station lists, one for each group and one for the items, after
# every other area (the runner's --skill plays a skill in the first area whose first wave carries it).
TRIAL_AREAS = {"INFECTION": 49000001, "REPRESSION": 49000002, "BIND": 49000003, "ATTACK": 49000004,
               "DEFENCE": 49000005, "ITEMS": 49000006}
# The trial dolls: three to a group trial, whose skills inflict the group's effects on the team.
TRIAL_DOLL = 199101
TRIAL_ENEMY_SKILLS = {
    "INFECTION": (281040, 251048, 231024, 281043, 251044, 231014, 271047, 251013, 231041),
    "REPRESSION": (281037, 251009, 251014, 281061, 251032, 231026, 281068, 251033, 271020),
    "BIND": (231013, 251026, 231034, 231042, 251047, 231023, 271069, 251022, 231011),
    "ATTACK": (271018, 281057, 251012, 271027, 281065, 251029, 281039, 251077, 211020),
    "DEFENCE": (281005, 251054, 231012, 281007, 251070, 231027, 281055, 251072, 271075),
}
# The team of a group, four heroines whose skills inflict the group's effects on the enemies.
TRIAL_TEAM_SKILLS = {
    "INFECTION": (261001, 261032, 261057, 261001, 211018, 211050, 261001, 211034, 211060, 261001, 211086, 211022),
    "REPRESSION": (261043, 261072, 261078, 261061, 261086, 261107, 261001, 211058, 211065, 261001, 261138, 211040),
    "BIND": (261136, 261048, 261051, 261001, 261105, 211016, 261001, 211087, 211099, 261001, 211048, 211088),
    "ATTACK": (261010, 261053, 261069, 261106, 261114, 261133, 261010, 211079, 251012, 261106, 211020, 211035),
    "DEFENCE": (261040, 261062, 261087, 261049, 261125, 211010, 261130, 211082, 231025, 261139, 211046, 211061),
}
# (The third heroine wears the enchant bonus: her two actives roll their effects on the caster's enchant
# chance, which that bonus raises.)
# The trial heroines: the battle takes a unit's skills from its master row, so each team's four are
# master units of their own, drawn with the figures (origins) of four heroines and of their stats.
TRIAL_HEROINE = 119001
TEAM_LOOKS = (110001, 110002, 110004, 111010)
# The items' wearers: the one that takes blows and slips them (its attribute beats the trial's hitters'),
# the one that strikes, the one of the waves' starts and the one of the timers.
ITEM_ROLES = (
    # She provokes with her normal attack, so the hitters strike her.
    (110004, (271001, 0, 0),
     ("B_EQ_FruitOfYouth", "B_EQ_RoarInBottle", "B_EQ_WarriorsCloak", "B_EQ_RunningBackShoes", "B_EQ_WingBoots",
      "B_EQ_GladiatorToken")),
    (110001, (261010, 261013, 261014),
     ("B_EQ_OldPocketWatch", "B_EQ_GoldFeatherPen", "B_EQ_MagicalRoulette", "B_EQ_SnailPendant",
      "B_EQ_HelmetOfGladiator")),
    (110002, (261010, 261013, 261014),
     ("B_EQ_BraceletSylphid", "B_EQ_BreathOfLife", "B_EQ_CharmOfGod", "B_EQ_CurseContract", "B_EQ_FlagOfSaintess",
      "B_EQ_EyeOfMedusa")),
    (111010, (261010, 261013, 261014),
     ("B_EQ_MermaidTear", "B_EQ_GLeipnir", "B_EQ_DaggerOfGod", "B_EQ_OldBronzeShield", "B_EQ_QrouseFeather",
      "B_EQ_HolyGrailOfBlood")),
)
# The item trial's hitters: strong enough to bring a wearer low, of the attribute the first wearer beats.
ITEM_HITTERS = ((130101, (640, 60, 50, 14000, 124)), (130103, (520, 60, 50, 14000, 120)))
# Each group family's pieces go to one of the four wearers: the limit and the plain resistance, the timed
# cure and the shortening, the enchant bonus with the lengthening and the added damage, the boost and
# the absorption; their grades are split over two teams, 1 to 3 and 4 and 5.
FAMILY_WEARER = (0, 0, 1, 1, 2, 2, 2, 3, 3)
GRADE_TEAMS = ((1, 2, 3), (4, 5))
# The slot kinds a wearer fills in turn: all but the boots and the ring, the kinds the incubation's pool
# of pieces is made of. A weapon piece is of its wearer's weapon kind.
PARTS_IN_TURN = (1, 2, 3, 4, 7, 8, 9, 10)
WEAPON_PARTS = 1


def trial_heroines():
    """The trial heroines: (unit id, the heroine whose figure and stats it has, its three skills)."""
    out = []
    for gi, group in enumerate(GROUPS):
        skills = TRIAL_TEAM_SKILLS[group]
        out += [(TRIAL_HEROINE + 4 * gi + n, look, skills[3 * n:3 * n + 3]) for n, look in enumerate(TEAM_LOOKS)]
    out += [(TRIAL_HEROINE + 4 * len(GROUPS) + n, look, skills) for n, (look, skills, _) in enumerate(ITEM_ROLES)]
    return out


def team_plans():
    """Every team: its file name, its area, its units and each unit's effects."""
    plans = []
    heroines = [uid for uid, _look, _skills in trial_heroines()]
    for gi, group in enumerate(GROUPS):
        for half, grades in enumerate(GRADE_TEAMS, 1):
            wear = [[] for _ in TEAM_LOOKS]
            for f in range(len(FAMILIES)):
                for g in grades:
                    # A wearer with every slot taken hands the piece on to the one with the fewest (the
                    # enchant bonus stays with the third heroine, whose skills roll on it).
                    to = FAMILY_WEARER[f]
                    if len(wear[to]) == len(PARTS_IN_TURN):
                        to = min(range(len(wear)), key=lambda n: len(wear[n]))
                    wear[to].append(effect_id(g, 5 * f + 1 + gi))
            plans.append((f"equip_{group.lower()}_{half}.json", TRIAL_AREAS[group], heroines[4 * gi:4 * gi + 4], wear))
    items = [i[0] for i in ITEMS]
    for g in range(1, 6):
        wear = [[effect_id(g, FIRST_ITEM_SLOT + items.index(item)) for item in worn] for *_rest, worn in ITEM_ROLES]
        plans.append((f"equip_items_{g}.json", TRIAL_AREAS["ITEMS"], heroines[4 * len(GROUPS):], wear))
    return plans


def piece_parts():
    """The slot kind of each effect's piece (the next free one of its wearer) and the heroine it is worn
    by, whose weapon kind a weapon piece is of."""
    parts = {}
    looks = {uid: look for uid, look, _skills in trial_heroines()}
    for _name, _area, units, wear in team_plans():
        for unit, effects in zip(units, wear):
            assert len(effects) <= len(PARTS_IN_TURN), effects
            for n, sid in enumerate(effects):
                parts[sid] = (PARTS_IN_TURN[n], looks[unit])
    return parts


def add_trials(doc, text, unit_row, heroine_row, trial_field):
    """The trial areas, their dolls and their fields, and the trial heroines. `unit_row` makes a doll's
    master row from its description tuple, `heroine_row` a heroine's from the heroine it looks like and its skills,
    `trial_field` a field row of an area from its enemies (id, level)."""
    for uid, look, skills in trial_heroines():
        doc["data1"].append(heroine_row(uid, look, skills))
    kinds = {r["skill_id"]: r["skill_type"] for r in doc["r_skill"]}
    uid = TRIAL_DOLL
    areas = {}
    # A group trial's dolls stand in its second wave, behind the first story area's crab and jellyfish,
    # whose skills are the default attack: no first wave carries the dolls' skills, which the runner's
    # --skill plays where a first wave carries them.
    opening = [190101, 190102]
    for group in GROUPS:
        skills = TRIAL_ENEMY_SKILLS[group]
        dolls = []
        for n in range(0, len(skills), 3):
            trio = skills[n:n + 3]
            normals = [s for s in trio if kinds.get(s) == 250001]
            actives = [s for s in trio if s not in normals[:1]]
            slots = (normals[0] if normals else 0, *(actives + [0, 0])[:2])
            dolls.append((uid, unit_row(uid, ("시련 인형", "試練人形", 130101 + n // 3, 1 + n // 3, 1, 1,
                                               (110, 60, 50, 12000, 112), slots))))
            uid += 1
        areas[TRIAL_AREAS[group]] = [opening, [d for d, _ in dolls]]
        for _d, row in dolls:
            doc["data1"].append(row)
    hitters = []
    for attr, stats in ITEM_HITTERS:
        row = unit_row(uid, ("시련 인형", "試練人形", attr, 2, 1, 1, stats, (0, 0, 0)))
        doc["data1"].append(row)
        hitters.append(uid)
        uid += 1
    # Two waves: the wave effects act again at the second, and the wearers live through both.
    areas[TRIAL_AREAS["ITEMS"]] = [hitters, hitters]
    for area, waves in areas.items():
        for w, enemies in enumerate(waves, 1):
            doc["data18"].append(trial_field(area, w, [(e, 1) for e in enemies]))
    return list(range(TRIAL_DOLL, uid))


SLOT_KEYS = {1: "equ_weapon", 2: "equ_helmet", 3: "equ_suit", 4: "equ_gloves", 5: "equ_boots", 6: "equ_ring", 7: "equ_necklace",
             8: "equ_sp_a", 9: "equ_sp_b", 10: "equ_sp_c"}


# The teams' units are broken twice above the rarity they were born with, as a grown player's are.
TEAM_LIMIT_BREAKS = 2


def owned_unit(uid, master, skills):
    """A p_unit row as the server sends it, of the master unit, at level 10 with the given skills."""
    row = {"unit_uid": uid, "player_uid": 1, "unit_id": master["unit_id"], "name": master["name"],
           "origin_id": master["origin_id"], "weapon_type": master["weapon_type"], "weapon_id": master["weapon_id"],
           "shoot_count": master["shoot_count"], "attribute": master["attribute"], "branch": master["branch"],
           "rare_type": min(5, master["rare_type"] + TEAM_LIMIT_BREAKS), "birth_rare_type": master["rare_type"],
           "enhance_exp": 0,
           "enhance_level": 0, "unit_level": 10, "unit_exp": 0, "attack_type": master["attack_type"]}
    for stat in ("attack", "defence", "magic_defence", "hp"):
        row.update({stat: master[stat], f"enhance_{stat}": 0, f"enhance_{stat}_exp": 0})
    for stat in ("speed", "critical", "critical_damage", "dodge", "accuracy", "effect_accuracy", "effect_immunity"):
        row[stat] = master[stat]
    for n in (1, 2, 3):
        row.update({f"passive_skill_id_{n}": 0, f"passive_skill_{n}_lv": 1})
    for n, sid in enumerate(skills, 1):
        row.update({f"skill_{n}_id": sid, f"skill_{n}_lv": 1})
    for key in ("equ_weapon", "equ_suit", "equ_helmet", "equ_gloves", "equ_boots", "equ_ring", "equ_necklace",
                "equ_sp_a", "equ_sp_b", "equ_sp_c", "equ_chara"):
        row[key] = 0
    row.update({"get_date": "2026-01-01T00:00:00", "get_type": 1, "affinity": 0, "support_unit": 0, "base_unit": 0,
                "grade": 0, "skin_id": 1, "piece_count": 0, "link": 0, "link_exp": 0, "cavalier": 0,
                "cavalier_date": "2026-01-01T00:00:00", "myroom_locate": 0, "name_tk": master["name_tk"]})
    return row


def worn_piece(equip_uid, piece, unit_uid):
    """A p_equip row as the server sends it: the master piece, unenhanced, worn by the unit."""
    row = {"equip_uid": equip_uid, "player_uid": 1, "equip_id": piece["equip_id"], "origin_id": piece["origin_id"],
           "equip_name": piece["name"]}
    for key in ("tier", "rare", "parts", "branch", "type", "unit_id"):
        row[key] = piece[key]
    row.update({"enhance_lv": 0, "enhance_exp": 0, "limitbreak_lv": 0, "enchant_option": 0,
                "enchant_option_value": 0})
    for n in (1, 2, 3):
        row.update({f"basic_option{n}": piece[f"basic_option{n}"],
                    f"basic_option{n}_value": piece[f"basic_option{n}_value"]})
    for n in (1, 2, 3):
        row.update({f"sub_option{n}": 0, f"sub_option{n}_lv": 0})
    row.update({"set_option": 0, "is_lock": 0, "equip_unit": unit_uid, "get_time": "2026-01-01T00:00:00",
                "is_new": 0, "equip_name_tk": piece["name_tk"], "tag": 1})
    return row


def write_team(path, units, deck, pieces=()):
    with open(path, "w", encoding="utf-8") as f:
        doc = {"p_unit": units, "deck": deck}
        if pieces:
            doc["p_equip"] = list(pieces)
        f.write(json.dumps(doc, ensure_ascii=False, indent=1) + "\n")


def write_teams(doc, out_dir):
    """The team files of the trials, each unit wearing the pieces of its effects."""
    masters = {u["unit_id"]: u for u in doc["data1"]}
    pieces = {e["basic_option2"]: e for e in doc["r_equip"] if e["equip_id"] >= PIECE_BASE}
    for name, _area, units, wear in team_plans():
        rows, worn = [], []
        for n, (unit, effects) in enumerate(zip(units, wear), 1):
            master = masters[unit]
            row = owned_unit(n, master, (master["skill_1_id"], master["skill_2_id"], master["skill_3_id"]))
            for sid in effects:
                piece = pieces[sid]
                equip_uid = 100 * n + len(worn) % 100 + 1
                worn.append(worn_piece(equip_uid, piece, n))
                row[SLOT_KEYS[piece["parts"]]] = equip_uid
            rows.append(row)
        write_team(os.path.join(out_dir, name), rows, list(range(1, len(rows) + 1)), worn)
