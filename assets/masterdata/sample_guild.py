"""The guild's sample rows: the kill and ranking rewards of the guild boss and the guild screens' texts."""

GOLD, GEM, BOSS_CORE = 10001, 10002, 20007

TEXTS = [
    ("ALREADY_GUILDATTENDANCE", "오늘은 이미 길드 출석을 했습니다.", "今日はもうギルド出席しました。"),
    ("POPUP_ANYMORE_NOT_GUILD_MEMBER", "더 이상 길드원이 아닙니다.", "もうギルドメンバーではありません。"),
    ("END_DAY", "#value일 남음", "残り#value日"),
    ("END_TIME", "#value시간 남음", "残り#value時間"),
    ("END_TIME2", "곧 종료", "まもなく終了"),
    ("GVE_BOSS_KILL", "길드 보스를 처치했습니다!", "ギルドボスを倒しました！"),
    ("GVE_BOSS_NULL", "이미 처치된 보스입니다.", "すでに倒されたボスです。"),
    ("GUILD_ACTIVITY_GVE_NULL", "#value1 님의 도전 전에 보스가 처치되었습니다.", "#value1さんの挑戦の前にボスが倒されました。"),
    ("GUILD_BAN2", "길드에서 추방되었습니다.", "ギルドから追放されました。"),
    ("GUILDBOSS_BATTLE", "토벌전", "討伐戦"),
    ("GUILDBOSS_ABLE_JOIN", "참여 가능", "参加可能"),
    ("GUILD_CONCEPT1", "친목", "交流"), ("GUILD_CONCEPT2", "성장", "成長"), ("GUILD_CONCEPT3", "경쟁", "競争"),
    ("GUILD_JOIN_STYLE1", "자유 가입", "自由加入"), ("GUILD_JOIN_STYLE2", "승인 가입", "承認加入"),
    ("GUILD_JOIN_STYLE3", "가입 불가", "加入不可"),
    ("POPUP_GUILD_MAKE_NEED_RANK_SHORT", "길드를 만들 랭크가 부족합니다.", "ギルドを作るランクが足りません。"),
    ("POPUP_GUILD_MAKE_NEED_GOLD_SHORT", "길드를 만들 골드가 부족합니다.", "ギルドを作るゴールドが足りません。"),
    ("POPUP_ALREADY_GUILD_MEMBER", "이미 길드에 가입되어 있습니다.", "すでにギルドに加入しています。"),
    ("POPUP_ALREADY_USE_NAME", "이미 사용 중인 이름입니다.", "すでに使われている名前です。"),
    ("CANCEL_GUILD_REQUEST_MEMBER_TXT", "가입 신청이 취소되었습니다.", "加入申請は取り消されました。"),
    ("POPUP_ALREADY_GUILD_JOIN_PLAYER", "이미 다른 길드에 가입한 플레이어입니다.", "すでに他のギルドに加入したプレイヤーです。"),
    ("GUILD_MEMBER_MAX_CANT_JOIN", "길드 인원이 가득 찼습니다.", "ギルドの人数がいっぱいです。"),
    ("POPUP_HAVE_NO_AUTHORITY_USE_FUNTION", "이 기능을 쓸 권한이 없습니다.", "この機能を使う権限がありません。"),
    ("POPUP_NOT_GUILD_STATE", "길드 상태가 아닙니다.", "ギルドの状態ではありません。"),
    ("EMPTY_GUILD_SEARCH_USER_POPUP_TXT", "찾는 플레이어가 없습니다.", "該当するプレイヤーがいません。"),
    ("POPUP_NOT_ACCEPT_INVITATION_PLAYER", "초대할 수 없는 플레이어입니다.", "招待できないプレイヤーです。"),
    ("POPUP_INVITATION_GUILD_CLOSE", "초대한 길드가 해산되었습니다.", "招待したギルドは解散しました。"),
    ("POPUP_GUILD_CANCEL_INVITATION", "초대가 취소되었습니다.", "招待は取り消されました。"),
    ("POPUP_GUILD_WITHDRAWAL_24_NOT_AGAIN", "탈퇴 후 24시간 동안 가입할 수 없습니다.", "脱退後24時間は加入できません。"),
    ("GUILD_REFUSE", "초대를 거절했습니다.", "招待を断りました。"),
    ("POPUP_NOT_INPUT_GUILD_NAME_TXT", "길드 이름을 입력하세요.", "ギルド名を入力してください。"),
    ("POPUP_INPUT_GUILD_INTRODUCE", "길드 소개를 입력하세요.", "ギルド紹介を入力してください。"),
    ("POPUP_NOT_INPUT_GUILD_INTRODUCE_NOT_TEXT", "소개에 쓸 수 없는 글자가 있습니다.", "紹介に使えない文字があります。"),
    ("POPUP_NOT_INPUT_GUILD_NAME_NOT_TEXT", "이름에 쓸 수 없는 글자가 있습니다.", "名前に使えない文字があります。"),
    ("POPUP_GUILD_NAME_POSSIBLE_FROM_2", "이름은 2자 이상이어야 합니다.", "名前は2文字以上です。"),
    ("POPUP_GUILD_INTRODUCE_POSSIBLE_FROM_2", "소개는 2자 이상이어야 합니다.", "紹介は2文字以上です。"),
    ("POPUP_GUILD_NAME_MAX_10", "이름은 10자까지입니다.", "名前は10文字までです。"),
    ("POPUP_30_OVER_GUILD_INTRODUCE", "소개는 30자까지입니다.", "紹介は30文字までです。"),
    ("POPUP_INPUT_NOTICE", "공지를 입력하세요.", "お知らせを入力してください。"),
    ("NOT_TEXT", "쓸 수 없는 글자가 있습니다.", "使えない文字があります。"),
    ("POPUP_30_OVER_NOTICE", "공지는 20자까지입니다.", "お知らせは20文字までです。"),
    ("COMMON_SECESSION", "탈퇴", "脱退"), ("COMMON_CLOSURE", "해산", "解散"),
    ("GUILD_WITHDRAWAL_24_HOUR_QUESTION", "탈퇴하면 24시간 동안 가입할 수 없습니다. 탈퇴할까요?",
     "脱退すると24時間加入できません。脱退しますか？"),
    ("GUILD_CLOSE_QUESTION", "길드를 해산할까요?", "ギルドを解散しますか？"),
    ("POPUP_GUILD_SECESSION", "길드에서 탈퇴했습니다.", "ギルドから脱退しました。"),
    ("POPUP_GUILD_CLOSE", "길드를 해산했습니다.", "ギルドを解散しました。"),
    ("GUILD_SECESSION", "#1 님이 길드를 떠났습니다.", "#1さんがギルドを去りました。"),
    ("POPUP_STAY_GUILD_MEMBER", "길드원이 남아 있어 해산할 수 없습니다.", "メンバーが残っているため解散できません。"),
    ("GVE_OPEN_DESTROY_IMPOSSIBLE", "토벌전 중에는 해산할 수 없습니다.", "討伐戦の間は解散できません。"),
    ("POPUP_GUILD_MASTER_NOT_WITHDRAWAL", "길드 마스터는 탈퇴할 수 없습니다.", "ギルドマスターは脱退できません。"),
    ("CONNECTED", "접속 중", "接続中"), ("FEW_DAYS_AGO", "일 전", "日前"), ("FEW_HOURS_AGO", "시간 전", "時間前"),
    ("FEW_MINUTS_AGO", "분 전", "分前"),
    ("GUILD_NOT_SECOND_MASTER_FIRE", "부마스터는 추방할 수 없습니다.", "サブマスターは追放できません。"),
    ("EXILEISM_24_HOUR", "추방하면 24시간 동안 다시 가입할 수 없습니다.", "追放すると24時間再加入できません。"),
    ("COMMON_FIRE1", "추방", "追放"),
    ("GUILD_MASTER_COMMISION_QUESTION", " 님에게 마스터를 위임할까요?", "さんにマスターを委任しますか？"),
    ("POPUP_ALREADY_SECOND_MASTER_PLAYER", "이미 부마스터입니다.", "すでにサブマスターです。"),
    ("POPUP_NO_MORE_SECOND_MASTER", "부마스터는 3명까지입니다.", "サブマスターは3人までです。"),
    ("SECOND_MASTER_APPOINT_QUESTION", " 님을 부마스터로 임명할까요? (", "さんをサブマスターに任命しますか？（"),
    ("POPUP_NOT_SECOND_MASTER", "부마스터가 아닙니다.", "サブマスターではありません。"),
    ("GUILD_SECOND_MASTER_FIRE_QUESTION", " 님을 부마스터에서 해임할까요?", "さんをサブマスターから解任しますか？"),
    ("GVE_OPEN_BAN_IMPOSSIBLE", "토벌전 중에는 추방할 수 없습니다.", "討伐戦の間は追放できません。"),
    ("GUILD_BAN", "#1 님이 길드에서 추방되었습니다.", "#1さんがギルドから追放されました。"),
    ("GUILD_MASTER_MANDATE", "#1 님이 길드 마스터가 되었습니다.", "#1さんがギルドマスターになりました。"),
    ("GUILD_SUBMASTER_MANDATE", "#1 님이 부마스터가 되었습니다.", "#1さんがサブマスターになりました。"),
    ("GUILD_SUBMASTER_FIRE", "#1 님이 부마스터에서 해임되었습니다.", "#1さんがサブマスターから解任されました。"),
    ("GUILD_CHALLENGE_REWARD_TXT", "보스를 처치하면 받는 보상입니다.", "ボスを倒すともらえる報酬です。"),
    ("GUILD_MEMBER_RANK_REWARD_TXT", "길드원 순위 보상입니다.", "メンバー順位の報酬です。"),
    ("GUILD_RANK_REWARD_TXT", "길드 순위 보상입니다.", "ギルド順位の報酬です。"),
    ("GUILD_CREATE_BUTTON", "길드 창설", "ギルド創設"), ("GUILD_SEARCH_BUTTON", "길드 검색", "ギルド検索"),
    ("GUILD_ATTENDANCE_BUTTON", "출석", "出席"), ("GUILD_JOIN_PRACTICE", "연습", "練習"),
    ("GUILD_JOIN_CHALLENGE", "도전", "挑戦"),
    ("GUILD_APPLICANT_LIST", "가입 신청자 목록", "加入申請者一覧"),
    ("EMPTY_GUILD_REQUEST_MEMBER_TXT", "가입 신청자가 없습니다.", "加入申請者はいません。"),
    ("ID_SEARCH_DEFAULT_TXT", "ID로 플레이어를 찾으세요.", "IDでプレイヤーを探してください。"),
    ("FEW_SECONDS_AGO", "초 전", "秒前"),
    ("GUILD_JOIN", "가입", "加入"), ("GUILD_JOIN_APPLICATION", "가입 신청", "加入申請"),
    ("ALREADY_REQUEST_GUILD", "이미 가입을 신청한 길드입니다.", "すでに加入申請したギルドです。"),
    ("GUILD_JOIN_REQUEST_TXT", "에 가입을 신청했습니다.", "に加入を申請しました。"),
    ("ROUNG", "#value 라운드", "#valueラウンド"), ("GVE_KILL", "처치", "撃破"),
    ("MemberRanking", "#value1~#vlaue2위", "#value1~#vlaue2位"),
    ("GUILD_RANKING_REWARD", "#value1~#vlaue2위", "#value1~#vlaue2位"),
    ("GUILD_RANKING_REWARD2", "#value1위 이하", "#value1位以下"),
    ("PERSON", "명", "人"), ("PERSON_COUNT", "인원", "人数"),
    ("GUILD_FREE_JOIN", "자유 가입", "自由加入"), ("GUILD_APPLICATION_JOIN", "승인 가입", "承認加入"),
    ("NICKNAME_SEARCH", "닉네임 검색", "ニックネーム検索"), ("FRIEND_ID_SEARCH", "ID 검색", "ID検索"),
    ("NICK_SEARCH_DEFAULT_TXT", "닉네임으로 플레이어를 찾으세요.", "ニックネームでプレイヤーを探してください。"),
    ("POPUP_NOT_INPUT_EMPTY", "공백은 입력할 수 없습니다.", "空白は入力できません。"),
    ("POPUP_NOTHING_INPUT_VALUE", "입력된 내용이 없습니다.", "入力されていません。"),
    ("POPUP_NOT_INPUT_SPECIAL", "특수 문자는 입력할 수 없습니다.", "特殊文字は入力できません。"),
    ("POPUP_ONLY_INPUT_NUMBER", "숫자만 입력할 수 있습니다.", "数字のみ入力できます。"),
    ("GUILD_INVITATION_QUESTION", "[-] 님을 길드에 초대할까요?", "[-]さんをギルドに招待しますか？"),
    ("GUILD_INVITATION_ERROR_1", "길드 인원이 가득 찼습니다.", "ギルドの人数がいっぱいです。"),
    ("GUILD_INVITATION_ERROR_2", "이미 초대한 플레이어입니다.", "すでに招待したプレイヤーです。"),
    ("GUILD_INVITATION_ERROR_3", "초대 권한이 없습니다.", "招待する権限がありません。"),
    ("GUILD_INVITATION_COMPLETE", "초대를 보냈습니다.", "招待を送りました。"),
    ("GUILD_INVITEE_LIST", "초대한 플레이어 목록", "招待したプレイヤー一覧"),
    ("EMPTY_GUILD_INVITATION_MEMBER_TXT", "초대한 플레이어가 없습니다.", "招待したプレイヤーはいません。"),
    ("DELETE_AFTER_2DAY", "2일 후 삭제", "2日後に削除"), ("DELETE_AFTER_1DAY", "1일 후 삭제", "1日後に削除"),
    ("DELETE_AFTER_TIME", "시간 후 삭제", "時間後に削除"),
    ("GUILD_INVITATION_REPLY", "받은 길드 초대", "届いたギルド招待"),
    ("GUILD_REQUEST_REFUSE_LIST", "거절된 가입 신청", "断られた加入申請"),
    ("GUILD_CONCEPT4", "모든 성향", "すべての方針"), ("GUILD_JOIN_STYLE4", "모든 가입 방식", "すべての加入方式"),
    ("GUILD_MEMBER_COUNT1", "1~10명", "1~10人"), ("GUILD_MEMBER_COUNT2", "11~20명", "11~20人"),
    ("GUILD_MEMBER_COUNT3", "21~25명", "21~25人"), ("GUILD_MEMBER_COUNT4", "26~29명", "26~29人"),
    ("GUILD_MEMBER_COUNT5", "모든 인원", "すべての人数"),
    ("POPUP_NOT_INPUT_GUILD_INTRODUCE_SPECIAL", "소개에 쓸 수 없는 문자가 있습니다.", "紹介に使えない文字があります。"),
    # The member management page: its four orders, its modes' guidance and the appointment button.
    ("GUILD_MEMBER_LIST_POPUP_LIST_SORT1", "직위순", "役職順"),
    ("GUILD_MEMBER_LIST_POPUP_LIST_SORT2", "최근 접속순", "最近の接続順"),
    ("GUILD_MEMBER_LIST_POPUP_LIST_SORT3", "랭크 높은순", "ランクの高い順"),
    ("GUILD_MEMBER_LIST_POPUP_LIST_SORT4", "랭크 낮은순", "ランクの低い順"),
    ("GUILD_FIRE_MEMBER_CHOICE_NOTICE", "추방할 길드원을 고르세요.", "追放するメンバーを選んでください。"),
    ("GUILD_MASTER_COMMISION_CHOICE_NOTICE", "마스터를 위임할 길드원을 고르세요.", "マスターを委任するメンバーを選んでください。"),
    ("GUILD_SECOND_MASTER_APPOINT_CHOICE_NOTICE", "부마스터로 임명할 길드원을 고르세요.",
     "サブマスターに任命するメンバーを選んでください。"),
    ("GUILD_SECOND_MASTER_COMMISION_CHOICE_NOTICE", "부마스터를 위임할 길드원을 고르세요.",
     "サブマスターを委任するメンバーを選んでください。"),
    ("GUILD_SECOND_MASTER_FIRE_CHOICE_NOTICE", "부마스터에서 해임할 길드원을 고르세요.",
     "サブマスターから解任するメンバーを選んでください。"),
    ("GUILD_SECOND_MASTER_CHOICE", "부마스터 임명", "サブマスター任命"),
    ("GUILD_SECOND_MASTER_COMMISION", "부마스터 위임", "サブマスター委任"),
    # What a refusal without a reason of its own says, call by call.
    ("GUILD_LOOKUP_REFUSED", "길드 정보를 불러오지 못했습니다.", "ギルド情報を読み込めませんでした。"),
    ("GUILD_SEARCH_REFUSED", "길드를 검색하지 못했습니다.", "ギルドを検索できませんでした。"),
    ("GUILD_CREATE_REFUSED", "길드를 만들지 못했습니다.", "ギルドを作れませんでした。"),
    ("GUILD_MODIFY_REFUSED", "길드 정보를 바꾸지 못했습니다.", "ギルド情報を変更できませんでした。"),
    ("GUILD_NOTICE_REFUSED", "공지를 바꾸지 못했습니다.", "お知らせを変更できませんでした。"),
    ("GUILD_REQUEST_REFUSE_REFUSED", "가입 신청을 거절하지 못했습니다.", "加入申請を断れませんでした。"),
    ("GUILD_REFUSAL_NOTICE_REFUSED", "거절된 신청을 처리하지 못했습니다.", "断られた申請を処理できませんでした。"),
    ("GUILD_INVITATION_ACCEPT_REFUSED", "초대를 받아들이지 못했습니다.", "招待を受けられませんでした。"),
    ("GUILD_INVITATION_REFUSED", "초대를 보내지 못했습니다.", "招待を送れませんでした。"),
    ("GUILD_JOIN_REQUEST_REFUSED", "가입을 신청하지 못했습니다.", "加入を申請できませんでした。"),
    ("GUILD_ROLE_REFUSED", "길드원의 역할을 바꾸지 못했습니다.", "メンバーの役割を変更できませんでした。"),
    ("GUILD_SECESSION_REFUSED", "길드를 떠나지 못했습니다.", "ギルドを離れられませんでした。"),
    ("GUILD_ATTENDANCE_REFUSED", "길드 출석을 하지 못했습니다.", "ギルド出席ができませんでした。"),
    ("GUILD_BOSS_DATA_REFUSED", "길드 보스 정보를 불러오지 못했습니다.", "ギルドボスの情報を読み込めませんでした。"),
]


# The guild boss strikes back with a normal attack of the skill families; without one it lets every
# turn pass.
BOSS_UNIT, BOSS_NORMAL = 190004, 261001


GUILD_TUTORIAL = 891111
GUILD_TUTORIAL_LINES = (
    "길드에 온 걸 환영해! 동료들과 함께 모험을 떠날 수 있어.",
    "길드원들과 힘을 모아 길드 보스에게 도전해 봐.",
    "보스를 쓰러뜨리면 모두가 보상을 받아. 출석도 잊지 마!",
)


def guild_tutorial_rows(doc, text):
    """The guild tutorial's row and its three guide lines, shaped as the rows beside them."""
    row = dict(doc["r_tutorial"][0])
    row.update({"tutorial_id": GUILD_TUTORIAL, "tutorial_condition": 0, "tutorial_title": "길드",
                "tutorial_title_tk": text(f"r_tutorial_tutorial_title_{GUILD_TUTORIAL}", "길드", "ギルド")})
    doc["r_tutorial"].append(row)
    for order, content in enumerate(GUILD_TUTORIAL_LINES, 1):
        line = dict(doc["data14"][0])
        line.update({"dialogue_id": GUILD_TUTORIAL, "order_number": order, "area_id": 0, "teller": "세레나",
                     "dialogue_content": content})
        doc["data14"].append(line)


def add(doc, text):
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
    guild_tutorial_rows(doc, text)
    assert any(r["skill_id"] == BOSS_NORMAL for r in doc["r_skill"])
    for row in doc["data1"]:
        if row["unit_id"] == BOSS_UNIT:
            row["skill_1_id"] = BOSS_NORMAL
    # Kill rewards: 7000 + round x 10 + phase.
    doc["r_guild_boss_reward"].extend(
        {"reward_id": 7000 + rnd * 10 + phase, "reward_type": "kill", "min_value": 0, "max_value": 0,
         "reward1_id": GEM, "reward1_count": 50 * rnd, "reward2_id": BOSS_CORE if rnd > 1 else 0,
         "reward2_count": rnd if rnd > 1 else 0}
        for rnd, phase in ((1, 1), (2, 1), (5, 1)))
    doc["r_guild_boss_reward"].extend(
        {"reward_id": n, "reward_type": "guild_ranking", "min_value": lo, "max_value": hi, "reward1_id": GOLD,
         "reward1_count": amount, "reward2_id": 0, "reward2_count": 0}
        for n, lo, hi, amount in ((11, 1, 1, 30000), (12, 2, 10, 15000), (13, 11, 0, 5000)))
