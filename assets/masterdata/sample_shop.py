"""The shop's and the gacha's sample rows: goods of every tab, the monthly goods, the rank-up rewards
with their pass, the character gacha lines (with the tutorial draw) and the equipment gacha of the
incubation page, and the texts their screens show."""

OPEN = "2024-01-01 00:00:00"
CLOSE = "2099-12-31 23:59:59"
PAST_CLOSE = "2024-06-30 23:59:59"

GEM_TICKET = 710200


def good(text, sid, kr, jp, category, order, price_type, price, contents, **extra):
    row = {"shop_id": sid, "item_name": kr, "image_id": sid, "category": category, "category_order": order,
           "item_sell_sign": 0, "term": 0, "price_type": price_type, "price_amount": price, "fst_discount_price": 0,
           "discount_price": 0}
    for n, (item, amount) in enumerate(contents, 1):
        row[f"item{n}"] = item
        row[f"item{n}_amount"] = amount
    row.update({"daily_item_1": 0, "daily_item_1_amount": 0, "daily_item_2": 0, "daily_item_2_amount": 0,
                "fst_bonus_amount": 0, "bonus_amount": 0, "possible_amount": 0, "reset_type": 0,
                "open_time": OPEN, "close_time": CLOSE, "open_rank_type": 0, "open_rank": 0, "banner_id": 0,
                "banner_order": 0, "comment": "", "item_name_tk": text(f"SHOP_NAME_{sid}", kr, jp),
                "comment_tk": text(f"SHOP_COMMENT_{sid}", "", "")})
    row.update(extra)
    return row


def add(doc, text):
    GOLD, GEM, CAPSULE, DRINK_S = 10001, 10002, 10003, 20001
    doc["r_shop"].extend([
        # The rank-up pass, sold from the rank-up banner.
        good(text, 773100, "랭크업 패스", "ランクアップパス", 0, 1, 0, 33000, [(GEM, 1)]),
        good(text, 771101, "추천 패키지", "おすすめパッケージ", 11, 1, 0, 33000, [(GEM, 300), (CAPSULE, 60)],
             fst_bonus_amount=300),
        good(text, 771102, "초보자 패키지", "初心者パッケージ", 11, 2, 1, 200, [(CAPSULE, 60)], reset_type=1,
             possible_amount=1),
        good(text, 771201, "해피 패키지", "ハッピーパッケージ", 12, 1, 1, 150, [(DRINK_S, 10)], item_sell_sign=20),
        good(text, 772001, "월정액 루나", "月額ルナ", 13, 1, 0, 5500, [(GEM, 300), (CAPSULE, 30)], term=30,
             daily_item_1=GEM, daily_item_1_amount=100),
        good(text, 772002, "월정액 프리미엄", "月額プレミアム", 13, 2, 0, 11000, [(GEM, 600), (CAPSULE, 60)], term=30,
             daily_item_1=GEM, daily_item_1_amount=200, daily_item_2=CAPSULE, daily_item_2_amount=10),
        good(text, 774005, "랭크 5 보상", "ランク5報酬", 14, 1, 1, 0, [(GEM, 50)], open_rank=5, reset_type=1,
             possible_amount=1),
        good(text, 774006, "랭크 5 패스 보상", "ランク5パス報酬", 14, 2, 3, 0, [(GEM, 150)], open_rank=5, reset_type=1,
             possible_amount=1),
        good(text, 774030, "랭크 30 보상", "ランク30報酬", 14, 3, 1, 0, [(GEM, 100)], open_rank=30, reset_type=1,
             possible_amount=1),
        # The diamond tab: a capsule pack, a daily one with a bonus, and one whose sale has ended.
        good(text, 775001, "캡슐 팩", "カプセルパック", 21, 1, 1, 100, [(CAPSULE, 60)]),
        good(text, 775002, "일일 캡슐", "デイリーカプセル", 21, 2, 1, 50, [(CAPSULE, 20)], reset_type=2,
             possible_amount=1, bonus_amount=10),
        good(text, 775099, "지난 캡슐 팩", "終了したカプセルパック", 21, 3, 1, 10, [(CAPSULE, 60)],
             close_time=PAST_CLOSE),
        # Gems bought in the platform's store.
        good(text, 775500, "보석 팩", "ジェムパック", 21, 4, 0, 1200, [(GEM, 100)]),
        # The gold tab, one good behind a rank condition.
        good(text, 776001, "골드 강화 꾸러미", "ゴールド強化パック", 22, 1, 2, 5000, [(DRINK_S, 5)]),
        good(text, 776002, "고급 강화 꾸러미", "上級強化パック", 22, 2, 2, 8000, [(DRINK_S, 10)], reset_type=3,
             possible_amount=3, open_rank_type=1, open_rank=30),
    ])
    # The recommended tab features the first recommended good of the player's rank band that is not sold
    # out, and it must be one of that tab's goods: the band of rank 1 names the two packages.
    doc["r_shop_recommend"].extend([{"player_rank": 1, "recommend_order": 1, "shop_id": 771101},
                                    {"player_rank": 1, "recommend_order": 2, "shop_id": 771102}])

    def gacha(origin, gid, typ, count, price, name_kr, name_jp, **extra):
        row = {"gacha_origin_id": origin, "gacha_id": gid, "gacha_bg": 1, "gacha_type": typ, "gacha_order": gid,
               "gacha_count": count, "price": price, "gacha_cap": 0, "gacha_cap_reset": 0, "N": 60.0, "R": 35.0,
               "SR": 5.0, "ev_appear": 0, "ev_unit": 0, "open_time": OPEN, "close_time": CLOSE,
               "gacha_name_tk": text(f"CGACHA_NAME_{gid}", name_kr, name_jp)}
        row.update(extra)
        return row

    doc["r_cgacha"].extend([
        gacha(1, 12, 0, 1, 100, "1일 1회 모집", "1日1回募集"),
        gacha(9000, 9001, 1, 1, 300, "신입 모집", "新人募集"),
        gacha(9000, 9002, 2, 10, 3000, "신입 10회 모집", "新人10回募集"),
        # The tutorial's draw: never a tab of its own.
        gacha(900, 900, 1, 1, 0, "튜토리얼 모집", "チュートリアル募集"),
    ])
    doc["r_cgacha_list"].extend([
        {"unit_id": u["unit_id"], "unit_rarity": u["rare_type"], "gacha_origin_id": 9000, "open_time": OPEN,
         "close_time": CLOSE, "unit_name_tk": f"UNIT_NAME_{u['unit_id']}"}
        # Each in the pool of its own rarity, the one the drawn card shows.
        for u in (next(r for r in doc["data1"] if r["unit_id"] == uid) for uid in (110001, 110004, 110003))])
    doc["r_gacha"].append(
        {"gacha_id": 930, "gacha_name": "부화 장비", "gacha_order": 2, "equip_count": 1, "appear_parts": 0,
         "isexchange": 0, "price": 0, "rare1_appear": 50.0, "rare2_appear": 30.0, "rare3_appear": 17.5,
         "rare4_appear": 2.5, "rare5_appear": 0, "event_ratio": 0, "open_time": OPEN, "close_time": CLOSE,
         "gacha_name_tk": text("GACHA_NAME_930", "부화 장비", "孵化装備")})

    for key, kr, jp in (
            ("FIRST_BUY", "첫 구매", "初回購入"), ("COMMON_LIMIT", "한정", "限定"),
            ("COMMON_COUNT", "회", "回"), ("COMMON_BUYABLE", "구매 가능", "購入可能"),
            ("SHOP_BOUNUS", "보너스", "ボーナス"), ("BUY_COUNT_MAX_NEW_LINE", "구매 횟수\n초과", "購入回数\n超過"),
            ("BUYABLE_NEW_LINE", "\n구매 가능", "\n購入可能"), ("MORE_THAN", " 이상", "以上"),
            ("COMMON_EXCESS", " 초과", "超過"), ("COMMON_UNDER", " 미만", "未満"),
            ("POPUP_OVER_BUY_COUNT", "구매 횟수를 초과했습니다.", "購入回数を超えました。"),
            ("POPUP_TO_LACK_MONEY", "재화가 부족합니다.", "通貨が足りません。"),
            ("DIA_TO_LACK_BUY_QUESTION", "루나가 부족합니다. 구매하시겠습니까?", "ルナが足りません。購入しますか？"),
            ("EQUIPMENT_SLOT_NOT_ENOUGH", "장비 가방이 가득 찼습니다. 가방으로 이동하시겠습니까?", "装備バッグがいっぱいです。バッグへ移動しますか？"),
            ("SHOP_BUY_FAILED", "구매에 실패했습니다.", "購入に失敗しました。"),
            ("BUY_COMPLETE_TXT_1", "구매가 완료되었습니다.", "購入が完了しました。"),
            ("BUY_COMPLETE_TXT_2", "감사합니다.", "ありがとうございます。"),
            ("MONTHLY_FIXED_CHARGE", "월정액 구성", "月額構成"), ("PRODUCT_COMPOSITION", "상품 구성", "商品構成"),
            ("SERVICE_REMAINING_PERIOD", "남은 기간", "残り期間"), ("REMAINING_PERIOD", "남은 기간", "残り期間"),
            ("DAY_ADD", "일 추가", "日追加"), ("DAY_DURATION", "일간", "日間"),
            ("RESET_DAY_LATER", "일 후 초기화", "日後リセット"),
            ("1DAY_1DRAW", "1일 1회", "1日1回"), ("1DRAW", "1회 모집", "1回募集"), ("10DRAW", "10회 모집", "10回募集"),
            ("PAY", "유료", "有償"), ("EVERY_RESET_TXT", "매일 초기화", "毎日リセット"),
            ("1DAY_1DRAW_EXPLAIN", "유료 루나로 1회 모집합니다.", "有償ルナで1回募集します。"),
            ("1DRAW_EXPLAIN", "1회 모집합니다.", "1回募集します。"),
            ("10DRAW_EXPLAIN", "10회 모집합니다.", "10回募集します。"),
            ("GACHA_PAYBACK_COUNT", "#value회 모집 시 확정", "#value回募集で確定"),
            ("COMMON_GRADE", " 등급", "等級"), ("GACHA_SSR_GET", "#1 님이 #3 을(를) 영입했습니다!", "#1さんが#3を獲得しました！"),
            ("NEXT_OPEN", "다음", "次へ"), ("COMMON_CLOSE", "닫기", "閉じる"),
            ("REGACHA_POPUP_TXT", "루나 #value1 개로 #value2 회 모집합니다.", "ルナ#value1個で#value2回募集します。")):
        text(key, kr, jp)
