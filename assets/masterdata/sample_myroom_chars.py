"""MyRoom room-character rows of the sample master data: the affinity levels from 0, the units' touch
voices in the room, gift products with the affinity they add, the room's tutorial, and their texts."""

MYROOM_TOUCH = 15
ROOM_UNITS = (111001, 111002)
# (id, kr, jp, add_point)
GIFTS = [
    (51100001, "꽃다발", "花束", 40),
    (51100002, "케이크", "ケーキ", 120),
]
TEXTS = [
    ("AFFINITY_EXP", "호감도", "好感度"),
    ("COMMON_UP", "상승", "アップ"),
]
TOUCH_LINES = [
    ("간지러워!", "くすぐったい!"),
    ("무슨 일이야?", "どうしたの?"),
]


def add(doc, text):
    # Level 1 starts at no affinity at all, so that every unit has a level.
    doc["r_unit_affinity"] = [{"affinity_level": lv, "affinity_exp": 100 * (lv - 1) * lv}
                              for lv in range(1, 11)]
    for u in ROOM_UNITS:
        for n, (kr, jp) in enumerate(TOUCH_LINES, 1):
            doc["r_voice"].append({"unit_id": u, "voice_type": MYROOM_TOUCH, "voice_id": u * 100 + 50 + n,
                                   "image_id": u, "motion": 0, "voice_text": kr,
                                   "voice_text_tk": text(f"VOICE_{u}_MYROOM_{n}", kr, jp)})
    for pid, kr, jp, points in GIFTS:
        doc["product"].append({
            "product_id": pid, "is_function": 0, "product_type": 4, "type_detail": 0, "tab_number": 0,
            "product_name": kr, "view_order": 1, "width": 1, "height": 1, "motion": 0, "mition_count": 0,
            "gold_price": 0, "dia_price": 0, "cash_price": 0, "buy_count": 0, "sell_price": 0, "buy_time": 0,
            "comment": f"{kr}.", "add_point": points,
            "product_name_tk": text(f"MYROOM_PRODUCT_{pid}", kr, jp),
            "comment_tk": text(f"MYROOM_PRODUCT_COMMENT_{pid}", f"{kr}.", f"{jp}。")})
    # The sofa seats two; the characters sit on it.
    for row in doc["product"]:
        if row["product_id"] == 51020211:
            row["motion"], row["mition_count"] = 4, 2
    # MyRoom's own row takes the place of the facilities' placeholder: one row a tutorial.
    doc["r_tutorial"][:] = [row for row in doc["r_tutorial"] if row["tutorial_id"] != 891105]
    doc["r_tutorial"].append({
        "tutorial_id": 891105, "tutorial_type": 4, "tutorial_condition": 1105, "tutorial_title": "마이룸",
        "dialogue_id": 0, "tutorial_title_tk": text("r_tutorial_tutorial_title_891105", "마이룸", "マイルーム"),
        "reward1_id": 0, "reward1_amount": 0, "reward1_type": 0, "reward2_id": 0, "reward2_amount": 0,
        "reward2_type": 0, "reward3_id": 0, "reward3_amount": 0, "reward3_type": 0, "reward4_id": 0,
        "reward4_amount": 0, "reward4_type": 0, "reward5_id": 0, "reward5_amount": 0, "reward5_type": 0})
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
