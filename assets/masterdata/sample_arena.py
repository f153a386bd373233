"""The arena's rows of the sample master data: its battle area, the tiers up to 19, its tutorial with
the guide's four lines, and the texts its pages show."""
import copy

ARENA_AREA = 32200001
ARENA_TUTORIAL = 891112

# Tier names beyond the three of the main script, five steps a metal.
TIERS = [(4, "골드 II", "ゴールドII"), (5, "골드 I", "ゴールドI"), (6, "플래티넘 III", "プラチナIII"),
         (7, "플래티넘 II", "プラチナII"), (8, "플래티넘 I", "プラチナI"), (9, "다이아 III", "ダイヤIII"),
         (10, "다이아 II", "ダイヤII"), (11, "다이아 I", "ダイヤI"), (12, "마스터 III", "マスターIII"),
         (13, "마스터 II", "マスターII"), (14, "마스터 I", "マスターI"), (15, "그랜드마스터 III", "グランドマスターIII"),
         (16, "그랜드마스터 II", "グランドマスターII"), (17, "그랜드마스터 I", "グランドマスターI"),
         (18, "챌린저", "チャレンジャー"), (19, "레전드", "レジェンド")]

TEXTS = [
    ("ARENA_BATTLE_LOG", "전투 기록", "戦闘記録"),
    ("ARENA_HALL_OF_FAME", "명예의 전당", "殿堂"),
    ("COMMON_SEASON", "시즌", "シーズン"),
    ("COMMON_END", "종료", "終了"),
    ("COMMON_WIN_POINT", "승점", "勝点"),
    ("COMMON_ABOVE", "위", "位"),
    ("ARENA_NOTICE_01", "방어 덱을 먼저 설정해 주세요.", "先に防御デッキを設定してください。"),
    ("SEASON_OUT", "도전 불가", "挑戦不可"),
    ("ARENA_SEASON_END_MESSAGE", "시즌 정산 중입니다. 잠시 후 다시 와 주세요.", "シーズン精算中です。しばらくしてからお越しください。"),
    ("ARENA_SEASON_NON_ACTIVE", "진행 중인 시즌이 없습니다.", "進行中のシーズンがありません。"),
    ("ARENA_TICKET_EMPTY", "입장권이 부족합니다.", "入場券が足りません。"),
    ("ARENA_TICKETS_ARE_ALREADY_FULL", "입장권이 이미 가득 찼습니다.", "入場券はすでに満タンです。"),
    ("ARENA_TICKET_REFILL_REFUSED", "입장권을 충전하지 못했습니다.", "入場券を補充できませんでした。"),
    ("ARENA_DECK_SAVE_REFUSED", "덱을 저장하지 못했습니다.", "デッキを保存できませんでした。"),
    ("ARENA_INFO_LOAD_FAILED", "아레나 정보를 불러오지 못했습니다. 로비로 돌아갑니다.",
     "アリーナの情報を読み込めませんでした。ロビーに戻ります。"),
    ("SELECT_DECK_NO_ANIMA", "유닛이 없는 덱입니다.", "ユニットがいないデッキです。"),
    ("MONTH_AGO", "달 전", "ヶ月前"),
    ("YEAR_AFTER", "년 전", "年前"),
    ("DAY_AGO", "일 전", "日前"),
    ("HOUR_AGO", "시간 전", "時間前"),
    ("WITHIN_HOUR", "시간 이내", "時間以内"),
    ("NO_RANK", "순위 없음", "ランク外"),
    ("COMMON_RANK_COUNT", "위", "位"),
    ("COMMON_RANKING", "랭킹 ", "ランキング"),
    ("MORE_THAN_RANK", "위 이내", "位以内"),
    ("MORE_THAN", "이상", "以上"),
    ("ARENA_HOF_NOTICE_1", "아직 명예의 전당에 오른 시즌이 없습니다.", "まだ殿堂入りしたシーズンはありません。"),
    ("ARENA_BATTLELOG_REFUSED", "전투 기록을 불러오지 못했습니다.", "戦闘記録を読み込めませんでした。"),
    ("ARENA_RANKING_REFUSED", "순위를 불러오지 못했습니다.", "ランキングを読み込めませんでした。"),
    ("ARENA_OPPONENTS_REFUSED", "대전 상대를 불러오지 못했습니다.", "対戦相手を読み込めませんでした。"),
    ("ARENA_RESULT_REFUSED", "이번 대전 결과는 기록되지 않았습니다. 아레나로 돌아갑니다.",
     "今回の対戦結果は記録されませんでした。アリーナに戻ります。"),
]

LINES = [(1, "아레나에 온 걸 환영해! 다른 지휘관의 방어 덱과 겨루는 곳이야."),
         (2, "상대를 고르고 공격 덱을 꾸려서 도전해 봐. 입장권이 하나 필요해."),
         (3, "이기면 승점과 아레나 코인을 얻고, 승점으로 티어가 올라가."),
         (4, "방어 덱도 잊지 말고 설정해 둬. 그럼 행운을 빌게!")]


def add(doc, text):
    base_area = next(r for r in doc["data17"] if r["area_type"] == 10)
    area = copy.deepcopy(base_area)
    area.update({"area_id": ARENA_AREA, "image_id": 600000 + ARENA_AREA % 1000000,
                 "area_name_tk": text(f"AREA_NAME_{ARENA_AREA}", "아레나", "アリーナ")})
    doc["data17"].append(area)
    base_field = next(f for f in doc["data18"] if f["area_id"] == base_area["area_id"])
    field = copy.deepcopy(base_field)
    field.update({"field_id": ARENA_AREA * 10 + 1, "area_id": ARENA_AREA})
    doc["data18"].append(field)

    base_rank = doc["r_arena_rank"][-1]
    for tier, kr, jp in TIERS:
        rank = copy.deepcopy(base_rank)
        rank.update({"arena_rank_id": tier, "tier": tier, "arena_rank_name": kr, "mmr_condition": 1500 + 100 * (tier - 3),
                     "attack_reward_amount": 10 * tier, "defence_reward_amount": 5 * tier,
                     "weekly_reward1_amount": 50 * tier, "season_reward1_amount": 200 * tier,
                     "arena_rank_name_tk": text(f"ARENA_RANK_{tier}", kr, jp)})
        doc["r_arena_rank"].append(rank)

    tutorial = copy.deepcopy(doc["r_tutorial"][0])
    tutorial.update({"tutorial_id": ARENA_TUTORIAL, "tutorial_type": 5, "tutorial_condition": ARENA_AREA,
                     "tutorial_title": "아레나",
                     "tutorial_title_tk": text(f"r_tutorial_tutorial_title_{ARENA_TUTORIAL}", "아레나", "アリーナ")})
    doc["r_tutorial"].append(tutorial)
    base_line = doc["data14"][0]
    for order, content in LINES:
        line = copy.deepcopy(base_line)
        line.update({"dialogue_id": ARENA_TUTORIAL, "area_id": 0, "order_number": order, "teller": "세레나",
                     "dialogue_content": content})
        doc["data14"].append(line)

    for key, kr, jp in TEXTS:
        text(key, kr, jp)
