"""MyRoom rows of the sample master data: the room's surfaces, the producing products and their levels,
a few pieces of furniture, a theme, and the room's texts."""

GOLD = 10001

# (id, kr, jp, product_type, type_detail, width, height, is_function, price, sell)
PRODUCTS = [
    (51010301, "기본 바닥", "基本の床", 3, 13, 1, 1, 0, 0, 0),
    (51010302, "기본 벽지", "基本の壁紙", 3, 14, 1, 1, 0, 0, 0),
    (51010303, "기본 배경", "基本の背景", 3, 15, 1, 1, 0, 0, 0),
    (51010201, "빵 오븐", "パン窯", 1, 1, 2, 2, 1, 3000, 1000),
    (51010203, "작은 텃밭", "小さな菜園", 1, 1, 1, 1, 1, 2000, 700),
    (51010204, "물레방아", "水車", 1, 1, 2, 1, 1, 4000, 1200),
    (51010209, "양봉 상자", "養蜂箱", 1, 1, 1, 2, 1, 2500, 800),
    (51020211, "원목 소파", "木のソファ", 1, 2, 3, 1, 0, 1500, 500),
    (51030211, "새장", "鳥かご", 1, 2, 1, 1, 0, 1800, 600),
    (51060201, "벽난로", "暖炉", 1, 2, 2, 1, 0, 5000, 1500),
    (51090001, "바닷가 테마", "海辺のテーマ", 5, 0, 1, 1, 0, 9000, 0),
]
PRODUCERS = (51010201, 51010203, 51010204, 51010209)

TEXTS = [
    ("MYROOM_FROMNOW", "다음 생산까지", "次の生産まで"),
    ("COMMON_HOUR", "시간", "時間"),
    ("COMMON_MINUTE", "분", "分"),
    ("COMMON_SECOND", "초", "秒"),
    ("GUILDSHOP_LOCK2", " 남음", " 残り"),
    ("SELL_COMPLETE_TXT", "판매가 완료되었습니다.", "売却が完了しました。"),
    ("MYROOM_ALL_STORAGE_BTN_TXT", "이 층의 모든 가구를 창고에 넣을까요?", "この階の家具をすべて倉庫に入れますか?"),
    ("MYROOM_RELEASE_CHAR", "캐릭터 배치를 해제했습니다.", "キャラクターの配置を解除しました。"),
    ("MYROOM_CHANGE_CHAR", "캐릭터를 교체했습니다.", "キャラクターを入れ替えました。"),
    ("MYROOM_UPGRADE_QUESTION_TXT", "을(를) 업그레이드할까요?", "をアップグレードしますか?"),
    ("TIME_REQUIRED", "소요 시간", "所要時間"),
    ("MAX_LEVEL", "최대 레벨", "最大レベル"),
    ("MYROOM_SAVE_REFUSED", "가구를 그 자리에 둘 수 없었습니다. 원래 자리로 돌아갑니다.",
     "家具をその場所に置けませんでした。元の場所に戻ります。"),
    ("MYROOM_BUY_PARTIAL", "{0}개는 구매하지 못했습니다.", "{0}個は購入できませんでした。"),
]
# The room's numbered messages: MR_POPUP_MSG_n is what message code n + 1 says (code 2 the purchase
# limit, 8 characters placed, 12 a character of another floor, 23 an upgrade started, ...).
MESSAGES = {
    0: ("방을 불러올 수 없습니다.", "部屋を読み込めません。"),
    1: ("더 이상 구매할 수 없습니다.", "これ以上購入できません。"),
    3: ("수확할 것이 없습니다.", "収穫できるものがありません。"),
    4: ("가구를 창고에 넣었습니다.", "家具を倉庫に入れました。"),
    5: ("가구를 배치했습니다.", "家具を配置しました。"),
    6: ("님의 방입니다.", "さんの部屋です。"),
    7: ("캐릭터를 배치했습니다.", "キャラクターを配置しました。"),
    8: ("루나가 부족합니다.", "ルナが足りません。"),
    9: ("잠시 후 다시 시도해 주세요.", "しばらくしてからお試しください。"),
    11: ("다른 층에 사는 캐릭터입니다.", "他の階に住んでいるキャラクターです。"),
    12: ("업그레이드할 수 없는 가구입니다.", "アップグレードできない家具です。"),
    13: ("업그레이드가 완료되었습니다.", "アップグレードが完了しました。"),
    14: ("방문할 수 있는 방이 없습니다.", "訪問できる部屋がありません。"),
    15: ("선물을 보냈습니다.", "プレゼントを贈りました。"),
    16: ("선물할 수 없습니다.", "プレゼントできません。"),
    17: ("호감도가 최대입니다.", "好感度が最大です。"),
    18: ("최고 레벨입니다.", "最高レベルです。"),
    19: ("벽 장식은 돌릴 수 없습니다.", "壁の飾りは回転できません。"),
    26: ("층으로 이동했습니다.", "階に移動しました。"),
    30: ("지금은 업그레이드할 수 없습니다.", "今はアップグレードできません。"),
    28: ("업그레이드를 시작했습니다.", "アップグレードを開始しました。"),
    29: ("업그레이드를 시작했습니다.", "アップグレードを開始しました。"),
    31: ("모든 가구를 창고에 넣었습니다.", "すべての家具を倉庫に入れました。"),
    32: ("테마를 배치했습니다.", "テーマを配置しました。"),
}


def add(doc, text):
    for pid, kr, jp, ptype, detail, w, h, function, price, sell in PRODUCTS:
        doc["product"].append({
            "product_id": pid, "is_function": function, "product_type": ptype, "type_detail": detail,
            "tab_number": 1, "product_name": kr, "view_order": 1, "width": w, "height": h, "motion": 0,
            "mition_count": 0, "gold_price": price, "dia_price": 0, "cash_price": 0, "buy_count": 3,
            "sell_price": sell, "buy_time": 0, "comment": f"{kr}.", "add_point": 0,
            "product_name_tk": text(f"MYROOM_PRODUCT_{pid}", kr, jp),
            "comment_tk": text(f"MYROOM_PRODUCT_COMMENT_{pid}", f"{kr}.", f"{jp}。")})
    # The birdcage's bird and the fireplace's coffee table play when a character uses them.
    for row in doc["product"]:
        if row["product_id"] == 51030211:
            row["motion"], row["mition_count"] = 10, 1
        if row["product_id"] == 51060201:
            row["motion"], row["mition_count"] = 11, 1
    for pid in PRODUCERS:
        for lv in (1, 2, 3):
            doc["product_level"].append({
                "product_id": pid, "product_level": lv, "reward": GOLD, "reward_amount": 5 * lv, "time": 60,
                "pickup_min": 10, "storage": 50 * lv, "up_cost": 1000 * lv, "up_time": 30 * lv,
                "comment": f"레벨 {lv}",
                "comment_tk": text(f"MYROOM_PRODUCT_LEVEL_{pid}_{lv}", f"[#color]시간당 골드 {5 * lv}[-]",
                                   f"[#color]毎時ゴールド{5 * lv}[-]")})
    doc["r_myroom_product_theme"].extend(
        {"theme_id": 51090001, "product_id": p, "product_x": x, "product_y": y, "is_rotate": r}
        for p, x, y, r in ((51020211, 2, 5, 0), (51030211, 6, 3, 1), (51010203, 10, 10, 0)))
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
    for n, (kr, jp) in MESSAGES.items():
        text(f"MR_POPUP_MSG_{n}", kr, jp)
