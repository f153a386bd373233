# Rows and texts of the supply, incubation, shelter and tutorial screens, added to the sample master data.

SPIRIT_LOW, SPIRIT_HIGH = 710202, 710204
# The currencies as items: what a price names to be paid from the account's gold or gems.
LUNA_ITEM, GEM_ITEM = 710104, 710105


def add(doc, text):
    items = doc["r_main_inventory_item"]
    for item_id, kr, jp in ((SPIRIT_LOW, "정령석", "精霊石"), (SPIRIT_HIGH, "상급 정령석", "上級精霊石")):
        items.append({"item_id": item_id, "item_name": kr, "item_tab": 1, "item_category": 10, "reinforce_value": 0,
                      "reinforce_price": 0, "sell_price": 0, "explanation": kr,
                      "item_name_tk": text(f"ITEM_NAME_{item_id}", kr, jp),
                      "explanation_tk": text(f"ITEM_EXPLAIN_{item_id}", kr, jp)})
    # Every guided tutorial and facility introduction, each with its lines (typed by the popups, looked
    # up by tutorial id), and the production recipe 930.
    held = {row["tutorial_id"] for row in doc["r_tutorial"]}
    base = dict(doc["r_tutorial"][0])
    tutorials = [(891001, "첫 전투", "初めての戦闘"), (891003, "덱 타입", "デッキタイプ"), (891004, "전투 경로", "戦闘ルート"),
                 (891006, "전투 경로 2", "戦闘ルート2"), (891008, "장비 강화", "装備強化"), (891009, "전투 경로 3", "戦闘ルート3"),
                 (8910051, "장비", "装備"), (8910061, "장비 제작", "装備製作")]
    tutorials += [(891100 + n, f"기능 소개 {n}", f"機能紹介{n}") for n in range(1, 19)]
    for tutorial_id, kr, jp in tutorials:
        if tutorial_id in held:
            continue
        doc["r_tutorial"].append(dict(base, tutorial_id=tutorial_id, tutorial_type=5, tutorial_title=kr,
                                      tutorial_title_tk=text(f"r_tutorial_tutorial_title_{tutorial_id}", kr, jp)))
    line = dict(doc["data14"][0])
    lines = {891003: 5, 891100: 1, 891101: 1, 891103: 1, 891106: 1, 891108: 1, 891109: 1}
    for row in doc["r_tutorial"]:
        tutorial_id = row["tutorial_id"]
        if any(l["dialogue_id"] == tutorial_id for l in doc["data14"]):
            continue
        for order in range(1, lines.get(tutorial_id, 3) + 1):
            doc["data14"].append(dict(line, dialogue_id=tutorial_id, continent_id=0, area_id=0, order_number=order,
                                      teller="세레나", character1_id=11206521,
                                      dialogue_content=f"{row['tutorial_title']} 안내 {order}."))
    recipe = dict(doc["r_incubate"][0], incubate_id=930, incubate_type=2, rarity=1, cost_amount=2000)
    doc["r_incubate"].append(recipe)
    # Two unit recipes for the incubation page's unit list: one the sample player can pay, one not.
    doc["r_incubate"].append(dict(recipe, incubate_id=110002, incubate_type=1, rarity=3, cost_amount=3000,
                                  material1_amount=3))
    doc["r_incubate"].append(dict(recipe, incubate_id=110003, incubate_type=1, rarity=3, cost_amount=900000,
                                  material1_amount=3))
    # A recipe of one piece for the equipment tab's cell: the deep-sea spear (5004), for gold only.
    doc["r_incubate"].append(dict(recipe, incubate_id=5004, incubate_type=2, rarity=4, cost_amount=1500,
                                  **{f"material{n}_{k}": 0 for n in range(1, 7) for k in ("id", "amount")}))
    # The shelter's arena exchange (category 2): an offer open for gold, and one whose window has closed
    # at a price the account cannot pay.
    for exchange_id, item, price, close in ((201, 20001, 500, "2099-12-31 23:59:59"),
                                             (202, 20002, 300000, "2025-01-01 00:00:00")):
        name = next(row["item_name"] for row in doc["r_main_inventory_item"] if row["item_id"] == item)
        doc["r_exchange"].append({"exchange_id": exchange_id, "category": 2, "item_id": item, "item_name": name,
                                  "equip_pattern": 0, "item_amount": 2, "price_type": LUNA_ITEM,
                                  "price_amount": price, "buy_limit_amount": 5, "open_time": "2024-01-01 00:00:00",
                                  "close_time": close, "item_name_tk": f"ITEM_NAME_{item}"})
    # The junk market's goods are paid in gold and its reset in gems, from the account; the reset climbs
    # to a fourth price that stays.
    for row in doc["r_junkmarket_price"]:
        row["price_type"] = LUNA_ITEM
    for row in doc["r_exchange_reset"]:
        if row["category"] == 1:
            row["cost_type"] = GEM_ITEM
    doc["r_exchange_reset"].append({"category": 1, "reset_order": 4, "cost_type": GEM_ITEM, "cost_amount": 100})
    for key, kr, jp in (
            # supply
            ("POPUP_DO_NOT_EXIST_PLAYER", "존재하지 않는 플레이어입니다.", "存在しないプレイヤーです。"),
            ("POPUP_NONE_SUPPLY", "존재하지 않는 보급입니다.", "存在しない補給です。"),
            ("POPUP_TO_LACK_RANK", "랭크가 부족합니다.", "ランクが足りません。"),
            ("POPUP_OUT_PLACE_UNIT_ATTRIBUTE", "보낼 수 없는 속성의 유닛이 있습니다.", "送れない属性のユニットがいます。"),
            ("POPUP_MINIMUM_OUT_UNIT", "보낼 유닛이 부족합니다.", "送るユニットが足りません。"),
            ("POPUP_TO_LACK_UNIT_COUNT", "유닛 수가 부족합니다.", "ユニット数が足りません。"),
            ("MAIN_FOOD_EMPTY_POPUP", "식량이 부족합니다.", "食料が足りません。"),
            ("POPUP_SAME_UNIT", "이미 보급 중인 유닛입니다.", "すでに補給中のユニットです。"),
            ("POPUP_SUPPLY_COUNT_OVER", "더 이상 보급을 보낼 수 없습니다.", "これ以上補給に送れません。"),
            ("POPUP_NOT_TO_BE_SUPPLY", "보급 중이 아닙니다.", "補給中ではありません。"),
            ("POPUP_SUPPLY_COMPLETE", "이미 완료된 보급입니다.", "すでに完了した補給です。"),
            ("POPUP_ANOTHER_UNIT", "다른 유닛입니다.", "別のユニットです。"),
            ("POPUP_NOT_TIME_COMPLETE", "아직 보급이 끝나지 않았습니다.", "まだ補給が終わっていません。"),
            ("POPUP_SUPPLY_QUESTION", "보급을 보내시겠습니까?", "補給に送りますか？"),
            ("SUPPLY_CANCEL_COUTION_NOTICE", "보급을 취소하면 보상을 받을 수 없습니다. 취소하시겠습니까?",
             "補給を取り消すと報酬を受け取れません。取り消しますか？"),
            ("SUPPLY_LIMIT_GUID", "더 이상 보급을 보낼 수 없습니다.", "これ以上補給に送れません。"),
            ("POPUP_SELECT_SAME_UNIT", "같은 유닛은 함께 보낼 수 없습니다.", "同じユニットは一緒に送れません。"),
            ("POPUP_ALREADY_SUPPLY_UNIT", "이미 보급 중인 유닛입니다.", "すでに補給中のユニットです。"),
            ("POPUP_NO_MORE_SELECT_SUPPLY_UNIT", "더 이상 선택할 수 없습니다.", "これ以上選べません。"),
            ("SUPPLY_INCLUD_GIA", "이상 포함", "以上を含む"),
            # incubation
            ("CARDINVEN_LINK_ERROR_3", "재료가 부족합니다.", "素材が足りません。"),
            ("POPUP_CULTURE_START_QUESTION", "유닛을 배양하시겠습니까?", "ユニットを培養しますか？"),
            ("POPUP_PRIVATE_EQU_MAKE_QUESTION", "장비를 #value회 제작하시겠습니까?", "装備を#value回製作しますか？"),
            ("INCUBATE_ERROR_1", "제작 정보를 확인할 수 없습니다.", "製作情報を確認できません。"),
            ("INCUBATE_ERROR_4", "지금은 제작할 수 없습니다.", "今は製作できません。"),
            # junk market and spirit stones
            ("JUNKMARKET_TIMEOUT", "상품이 새로 바뀌었습니다.", "商品が入れ替わりました。"),
            ("JUNKMARKET_LOAD_FAILED", "암시장을 불러오지 못했습니다.", "闇市を読み込めませんでした。"),
            ("JUNKMARKET_BUY_FAILED", "상품을 구매하지 못했습니다.", "商品を購入できませんでした。"),
            ("JUNKMARKET_RESET_FAILED", "상품을 새로 고치지 못했습니다.", "商品を更新できませんでした。"),
            ("RESET_EXCHANGE", "후 초기화", "後に更新"),
            ("BUY_ABLE", "구매 가능 #value회", "購入可能 #value回"),
            ("GET_SPIRIT_EXPLAIN", "남는 조각을 정령석으로 바꿉니다.", "余ったかけらを精霊石に変えます。"),
            ("GET_SPIRIT_EXPLAIN3", "남는 조각을 상급 정령석으로 바꿉니다.", "余ったかけらを上級精霊石に変えます。")):
        text(key, kr, jp)
