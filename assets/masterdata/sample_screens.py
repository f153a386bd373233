# Rows the screens read for ids of their own: items a page counts or a popup names, the pledge's voice
# line, the dialogues a chapter's replay plays and the piece the equipment wear tutorial points at.

# item id: name kr, jp, tab, category, explanation kr, jp
ITEMS = {
    710302: ("이벤트 포인트", "イベントポイント", 1, 10, "포인트 교환에 쓰인다.", "ポイント交換に使う。"),
    710303: ("누적 이벤트 포인트", "累計イベントポイント", 1, 10, "지금까지 모은 포인트.", "これまでに集めたポイント。"),
    710305: ("스티커", "ステッカー", 1, 10, "교환에 쓰는 스티커.", "交換に使うステッカー。"),
    710306: ("누적 스티커", "累計ステッカー", 1, 10, "지금까지 모은 스티커.", "これまでに集めたステッカー。"),
    740201: ("하급 지식", "下級の知識", 2, 2, "스킬 레벨을 올린다.", "スキルレベルを上げる。"),
    740202: ("중급 지식", "中級の知識", 2, 2, "스킬 레벨을 올린다.", "スキルレベルを上げる。"),
    740203: ("상급 지식", "上級の知識", 2, 2, "스킬 레벨을 올린다.", "スキルレベルを上げる。"),
    750101: ("서약의 반지", "誓いの指輪", 2, 7, "기사 서약에 쓰인다.", "騎士の誓いに使う。"),
    # Two odds and ends the player's bag holds.
    100001: ("녹슨 열쇠", "錆びた鍵", 2, 10, "어디에 쓰는지 알 수 없다.", "何に使うのか分からない。"),
    99999: ("수상한 조개", "怪しい貝", 2, 10, "안에서 소리가 난다.", "中から音がする。"),
}
# The voice a unit speaks her pledge with, on the pledge's presentation.
PLEDGE_VOICE = 16
PLEDGE_LINE = ("이 검과 마음을 당신에게 바칠게.", "この剣と心をあなたに捧げます。")
# The second chapter's first area, with the dialogues its replay plays: (start, boss, end), each
# dialogue a list of (teller, character, line kr, jp).
CHAPTER_DIALOGUES = {
    32120101: {
        "start_dialogue": (41120101, [("세레나", 110001, "협곡의 바람이 붉어.", "峡谷の風が赤い。"),
                                      ("미라", 110002, "저 너머에 뭔가 있어요.", "あの向こうに何かいます。")]),
        "boss_dialogue": (41120102, [("세레나", 110001, "온다!", "来る!")]),
        "end_dialogue": (41120103, [("미라", 110002, "바람이 잦아들었어요.", "風が静まりました。")]),
    },
}
# The equipment wear tutorial's piece: origin 5301110 at rarity 2, of the weapon kind of the unit that
# wears it there (111065's 630012), since a weapon fits only a unit of its kind.
TUTORIAL_EQUIP = 5301110
TUTORIAL_WEARER_WEAPON = 630012


def add(doc, text):
    items = doc["r_main_inventory_item"]
    held = {row["item_id"] for row in items}
    for item_id, (kr, jp, tab, category, ekr, ejp) in ITEMS.items():
        if item_id in held:
            continue
        items.append({"item_id": item_id, "item_name": kr, "item_tab": tab, "item_category": category,
                      "reinforce_value": 0, "reinforce_price": 0, "sell_price": 0, "explanation": ekr,
                      "item_name_tk": text(f"ITEM_NAME_{item_id}", kr, jp),
                      "explanation_tk": text(f"ITEM_EXPLAIN_{item_id}", ekr, ejp)})
    lines = doc["data14"]
    known = {row["dialogue_id"] for row in lines}
    shape = next(row for row in lines if row["dialogue_id"] == 41010150)
    for area in doc["data17"]:
        for field, (dialogue, said) in CHAPTER_DIALOGUES.get(area["area_id"], {}).items():
            area[field] = dialogue
            if dialogue in known:
                continue
            for order, (teller, character, kr, jp) in enumerate(said, 1):
                row = dict(shape)
                # Type 0: a line of the area's story, not the opening a continent plays when chosen.
                row.update({"dialogue_id": dialogue, "continent_id": area["continent_id"], "area_id": area["area_id"],
                            "type": 0, "order_number": order, "teller": teller,
                            # A character is its figure (the unit's) and two digits of its look.
                            "character1_id": character * 100 + 1,
                            "dialogue_content": kr})
                lines.append(row)
    voices = doc["r_voice"]
    spoken = {(row["unit_id"], row["voice_type"]) for row in voices}
    for unit in sorted({row["unit_id"] for row in doc["r_cavalier"]}):
        if (unit, PLEDGE_VOICE) in spoken:
            continue
        voices.append({"unit_id": unit, "voice_type": PLEDGE_VOICE, "voice_id": unit * 100 + PLEDGE_VOICE,
                       "image_id": unit, "motion": PLEDGE_VOICE, "voice_text": PLEDGE_LINE[0],
                       "voice_text_tk": text(f"VOICE_{unit}_{PLEDGE_VOICE}", *PLEDGE_LINE)})
    if not any(row["equip_id"] == TUTORIAL_EQUIP for row in doc["r_equip"]):
        doc["r_equip"].append(
            {"equip_id": TUTORIAL_EQUIP, "origin_id": TUTORIAL_EQUIP, "name": "견습 기사의 검", "tier": 1, "rare": 2,
             "parts": 1, "branch": 130201, "type": TUTORIAL_WEARER_WEAPON, "unit_id": 0, "basic_option1": 1001,
             "basic_option1_value": 15.0,
             "basic_option2": 0, "basic_option2_value": 0, "basic_option3": 0, "basic_option3_value": 0,
             "name_tk": text(f"EQUIP_NAME_{TUTORIAL_EQUIP}", "견습 기사의 검", "見習い騎士の剣")})
