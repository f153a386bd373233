"""The words the screens show when the server refuses a call, or when a call's answer is lost and what
the server holds has been read again."""

TEXTS = (
    # The character draw's refusals, by code.
    ("CGACHA_ERROR", "모집하지 못했습니다.", "募集できませんでした。"),
    ("CGACHA_ERROR_1", "모집에 필요한 루나가 부족합니다.", "募集に必要なルナが足りません。"),
    ("CGACHA_ERROR_9", "지금은 모집할 수 없습니다.", "現在は募集できません。"),
    # The equipment draw's and the equipment exchange's refusals.
    ("EGACHA_ERROR", "장비를 뽑지 못했습니다.", "装備を引けませんでした。"),
    ("EGACHA_EXCHANGE_ERROR", "장비를 교환하지 못했습니다.", "装備を交換できませんでした。"),
    # A MyRoom copy the server did not store.
    ("MYROOM_STORE_REFUSED", "가구를 보관하지 못했습니다. 그 자리에 그대로 둡니다.", "家具を保管できませんでした。その場所にそのまま置きます。"),
    # An arena ticket taken for a battle that cannot be played here.
    ("ARENA_BATTLE_NOT_STARTED", "대전 정보를 읽지 못해 대전을 시작하지 못했습니다.", "対戦情報を読み込めず、対戦を開始できませんでした。"),
)


def add(doc, text):
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
