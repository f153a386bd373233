"""Missions, events and attendance rows of the sample master data: the event pages' events and quests
(a quest of event E is E x 100 + n), achievements of the four groups with the rank-up rows (kind 401),
the daily missions' condition texts and the texts these screens show."""

OPEN = "2024-01-01 00:00:00"
CLOSE = "2099-12-31 23:59:59"
GOLD, GEM = 10001, 10002


def event_row(text, event_id, quest, name, quest_name, target, reward, count, view_order, hide=0,
              rewards=()):
    row = {"event_id": event_id, "event_quest_id": quest, "event_name": name[0], "event_quest_name": quest_name[0],
           "target_cnt": target, "reward1": reward, "reward1_count": count, "open_time": OPEN, "close_time": CLOSE,
           "view_order": view_order, "event_name_tk": text(f"EVENT_NAME_{event_id}", *name),
           "event_quest_name_tk": text(f"EVENT_QUEST_{quest}", *quest_name), "isHide": hide}
    extra = list(rewards) + [(0, 0)] * 4
    for n, (item, amount) in enumerate(extra[:4], 2):
        row[f"reward{n}"] = item
        row[f"reward{n}_count"] = amount
    return row


def add(doc, text):
    events = []
    # The mission event is the main event: the smallest view order (the side story's is 0).
    mission = (("미션 이벤트", "ミッションイベント"))
    quests = [("스테이지 5회 클리어", "ステージを5回クリア", 5, GEM, 50), ("몬스터 30마리 처치", "モンスターを30体倒す", 30, GOLD, 5000),
              ("유닛 1회 강화", "ユニットを1回強化", 1, GEM, 30), ("장비 1회 강화", "装備を1回強化", 1, GOLD, 3000),
              ("보급 2회 완료", "補給を2回完了", 2, GEM, 30), ("탐색 1회", "探索を1回", 1, GOLD, 2000),
              ("모든 미션 완료", "すべてのミッションを完了", 6, GEM, 300)]
    for n, (kr, jp, target, reward, count) in enumerate(quests, 1):
        events.append(event_row(text, 860001, 86000100 + n, mission, (kr, jp), target, reward, count, -1))
    events.append(event_row(text, 860000, 86000001, ("환영 선물", "歓迎ギフト"), ("환영 선물", "歓迎ギフト"), 1, GEM, 12000, 1))
    events.append(event_row(text, 860002, 86000201, ("랭크 이벤트", "ランクイベント"), ("랭크 10 달성", "ランク10到達"), 10, GEM, 100, 2))
    events.append(event_row(text, 860003, 86000301, ("공지", "お知らせ"), ("공지", "お知らせ"), 0, 0, 0, 3))
    for day in range(1, 8):
        events.append(event_row(text, 860004, 86000400 + day, ("7일 출석", "7日出席"), (f"{day}일차", f"{day}日目"), day,
                                GEM if day == 7 else GOLD, 100 if day == 7 else 1000, 4, hide=1))
    for event_id, name in ((860005, ("연속 퀘스트", "連続クエスト")), (860006, ("보상 트랙", "報酬トラック")),
                           (860007, ("아레나 퀘스트", "アリーナクエスト")), (860008, ("포인트 교환", "ポイント交換")),
                           (860009, ("길드 퀘스트", "ギルドクエスト")), (860010, ("스티커 이야기", "ステッカー物語"))):
        # The point exchange's rewards and the sticker event's quests are their quests 2 to 7.
        numbers = range(2, 8) if event_id in (860008, 860010) else range(1, {860005: 5, 860006: 7, 860007: 5, 860009: 5}.get(event_id, 4))
        for n in numbers:
            events.append(event_row(text, event_id, event_id * 100 + n, name, (f"{name[0]} {n}", f"{name[1]} {n}"),
                                    n * 5, GOLD, 1000 * n, event_id - 860000))
    # The sticker event: its story quests play a dialogue of the sample data once enough stickers are
    # collected; its exchange quests trade held stickers for drinks through exchanges of category 6.
    story = doc["data14"][0]["dialogue_id"]
    for row in events:
        if row["event_id"] != 860010:
            continue
        n = row["event_quest_id"] - 86001000
        if n <= 4:
            row["reward1"], row["reward1_count"], row["target_cnt"] = story, 1, (n - 1) * 10
        else:
            row["reward1"], row["reward1_count"], row["target_cnt"] = 20000 + n - 4, 1, 3
            doc["r_exchange"].append(
                {"exchange_id": 600 + n, "category": 6, "item_id": 20000 + n - 4, "item_name": f"교환 {n}", "equip_pattern": 0,
                 "item_amount": 1, "price_type": 710305, "price_amount": 5 * (n - 4), "buy_limit_amount": 3,
                 "open_time": OPEN, "close_time": CLOSE, "item_name_tk": text(f"EXCHANGE_ITEM_{600 + n}", f"교환 {n}", f"交換 {n}")})
    # The ordinary events' page shows one or two standing events at a time: the sample runs two, the
    # simulator room's and the story map's.
    ordinary = (("일상 이벤트", "日常イベント"))
    for quest, kr, jp in ((86200101, "시뮬레이터 룸 보상 2배\\n기간 중 보상이 두 배", "シミュレータールーム報酬2倍\\n期間中は報酬が2倍"),
                          (86200301, "스토리 보상 2배\\n기간 중 보상이 두 배", "ストーリー報酬2倍\\n期間中は報酬が2倍")):
        events.append(event_row(text, 862001, quest, ordinary, (kr, jp), 0, 0, 0, 20))
    doc["data97"].extend(events)

    # Achievements: a kind's steps are consecutive ids; the hundreds digit of the kind is its group.
    achieves = [(820101, 101, "몬스터 10마리 처치", "モンスターを10体倒す", 10, 1), (820102, 101, "몬스터 100마리 처치", "モンスターを100体倒す", 100, 1),
                (820111, 102, "스테이지 5회 클리어", "ステージを5回クリア", 5, 1), (820121, 103, "일반 스테이지 돌파", "ノーマルステージ突破", 32110105, 0),
                (820201, 201, "장비 10개 획득", "装備を10個獲得", 10, 0), (820301, 302, "골드 10,000 사용", "ゴールドを10,000使用", 10000, 0),
                (820401, 402, "일일 임무 10회 완료", "デイリー任務を10回完了", 10, 0), (820411, 403, "3일 출석", "3日出席", 3, 0)]
    for a, kind, kr, jp, count, button in achieves:
        doc["r_achieve"].append({"achieve_id": a, "achieve_kind": kind, "button_type": button, "achieve_txt": kr,
                                 "clear_count": count, "reward": GEM, "reward_amount": 20,
                                 "achieve_txt_tk": text(f"ACHIEVE_{a}", kr, jp)})
    for a, level in ((819001, 1), (819002, 5), (819003, 20)):
        doc["r_achieve"].append({"achieve_id": a, "achieve_kind": 401, "button_type": 0, "achieve_txt": f"랭크 {level} 달성",
                                 "clear_count": level, "reward": GEM if level > 1 else GOLD,
                                 "reward_amount": 50 if level > 1 else 5000,
                                 "achieve_txt_tk": text(f"ACHIEVE_{a}", f"랭크 {level} 달성", f"ランク{level}到達")})

    for row in doc["daily_mission"]:
        text(f"r_DailyMission_Mission_Clear_Conditions_{row['mission_id']}", row["mission_clear_conditions"],
             row["mission_clear_conditions"])

    for key, kr, jp in (
            ("COMMON_DIRECT_GO", "바로 가기", "移動"), ("COMMON_COMPLETE", "완료", "完了"),
            ("UNFINISHED", "미완료", "未完了"), ("PROCEEDING", "진행 중", "進行中"), ("FAILEDTOACQUIRE", "획득 불가", "獲得不可"),
            ("END_DAY", "#value일 남음", "残り#value日"), ("END_TIME", "#value시간 남음", "残り#value時間"),
            ("LESS_THEN_HOUR", "1시간 미만", "1時間未満"), ("ATTENDANCECHECK_COUNT", "누적 출석 #value1일", "累計出席#value1日"),
            ("REWARD_COLON", "보상: ", "報酬: "), ("COMMON_BOOK_ALL_KNOWLEDGE", "모든 지식의 책", "すべての知識の本"),
            ("RECEIVE_COMPLETE", "수령 완료", "受取完了"), ("COMMON_RANK", "랭크", "ランク"), ("ALL_OUT", "모두 소진", "すべて配布済み"),
            ("REWARD_SEND_TO_MAILBOX", "보상이 우편함으로 발송되었습니다.", "報酬がメールボックスに送られました。"),
            ("EVENT_PERIOD_INFO", "#value1년 #value2월 #value3일", "#value1年#value2月#value3日"),
            ("COMMON_GETREWARD_BTN_TXT", "받기", "受け取る"), ("COMPLETE_REWARD", "수령 완료", "受取済み"),
            ("EVENT_REMAIN_EXCHANGE_COUNT", "남은 교환 #value회", "残り交換#value回"),
            ("EVENT_EXCHANGE_SUCCESS", "교환했습니다.", "交換しました。"),
            ("EVENT_TOTAL_DAYS", "총 #value일", "全#value日"), ("EVENT_POINT", "포인트", "ポイント"),
            ("EVENT_UNTIL_MAINTENANCE", "점검 전까지", "メンテナンスまで"), ("EVENT_REWARD_COUNT", "#value개", "#value個"),
            ("QUEST_TAB_DAILY", "일일 임무", "デイリー任務"), ("QUEST_TAB_ACHIEVE", "업적", "実績"), ("QUEST_TAB_RANK", "랭크 보상", "ランク報酬")):
        text(key, kr, jp)
