"""MyRoom shop rows of the sample master data: goods on the shop's sub-tabs (a wall clock, a rug, a
gift), and the texts of the shop, the storage window, the buy, sale and theme popups."""

# (id, kr, jp, product_type, type_detail, tab_number, width, height, price, sell, buy_count, view_order)
GOODS = [
    (51050101, "벽시계", "壁時計", 3, 16, 11, 1, 1, 800, 200, 3, 0),
    (51040209, "동그란 러그", "丸いラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 1),
    (51080101, "꽃다발", "花束", 4, 0, 0, 1, 1, 500, 0, 99, 1),
    # Enough rugs that the shop's whole list runs past what its twenty entries show at once.
    (51040210, "조개 러그", "貝のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 2),
    (51040211, "파도 러그", "波のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 3),
    (51040212, "모래 러그", "砂のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 4),
    (51040213, "별빛 러그", "星明かりのラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 5),
    (51040214, "산호 러그", "珊瑚のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 6),
    (51040215, "등대 러그", "灯台のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 7),
    (51040216, "갈매기 러그", "カモメのラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 8),
    (51040217, "물결 러그", "さざ波のラグ", 3, 5, 22, 2, 2, 1200, 300, 3, 9),
]
# Products whose name text key is the table's own (a shop caption names one of them).
TABLE_NAMED = {51040209}

TEXTS = [
    ("MYROOM_TYPE11", "가구", "家具"),
    ("MYROOM_TYPE2", "의자", "椅子"),
    ("MYROOM_TYPE3", "테이블", "テーブル"),
    ("MYROOM_TYPE4", "수납", "収納"),
    ("COMMON_PROPS", "소품", "小物"),
    ("MYROOM_TYPE16", "벽 장식", "壁飾り"),
    ("MYROOM_TYPE15", "배경", "背景"),
    ("MYROOM_TYPE13", "바닥", "床"),
    ("MYROOM_TYPE14", "벽지", "壁紙"),
    ("MYROOM_GIFT_BUY", "구매", "購入"),
    ("MYROOM_LOTATE_BUY", "구매", "購入"),
    ("GUILD_SHOP_BUY_QUESTION", "\n구매하시겠습니까?", "\n購入しますか?"),
    ("EQUIPMENT_SELL", "\n판매하시겠습니까?", "\n売却しますか?"),
    ("MYROOM_BUY_LIST_TXT", "\n테마 구성품입니다.", "\nテーマの構成品です。"),
    ("MYROOM_HAVE_COUNT", "보유", "所持"),
    ("MYROOM_NON_HAVE", "보관 중인 가구가 없습니다.", "保管中の家具がありません。"),
]


def add(doc, text):
    for pid, kr, jp, ptype, detail, tab, w, h, price, sell, limit, order in GOODS:
        name_key = f"r_myroom_product_product_name_{pid}" if pid in TABLE_NAMED else f"MYROOM_PRODUCT_{pid}"
        doc["product"].append({
            "product_id": pid, "is_function": 0, "product_type": ptype, "type_detail": detail,
            "tab_number": tab, "product_name": kr, "view_order": order, "width": w, "height": h, "motion": 0,
            "mition_count": 0, "gold_price": price, "dia_price": 0, "cash_price": 0, "buy_count": limit,
            "sell_price": sell, "buy_time": 0, "comment": f"{kr}.", "add_point": 0,
            "product_name_tk": text(name_key, kr, jp),
            "comment_tk": text(f"MYROOM_PRODUCT_COMMENT_{pid}", f"{kr}.", f"{jp}。")})
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
