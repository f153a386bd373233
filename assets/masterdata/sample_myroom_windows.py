"""MyRoom windows rows of the sample master data: the texts of the visit window, the guestbook and its
cells."""

TEXTS = [
    ("MYROOM_NO_VISITOR", "아직 방문자가 없습니다.", "まだ訪問者がいません。"),
    ("MYROOM_NO_GUILD", "길드에 가입되어 있지 않습니다.", "ギルドに加入していません。"),
    ("NONE_ONE_WORD", "한마디가 없습니다.", "ひとことがありません。"),
    ("BEFORE_LOGIN", "전 접속", "前にログイン"),
    ("MYROOM_GUESTBOOK", "방명록", "ゲストブック"),
    ("BANNED_MESSAGE_TXT_01", "방 주인이 방명록 작성을 막았습니다.", "部屋の主がゲストブックへの書き込みを止めています。"),
    ("BANNED_MESSAGE_TXT_02", "길드원의 방에서만 방명록을 쓸 수 있습니다.", "ギルドメンバーの部屋でのみ書き込めます。"),
    ("POPUP_INPUT_TXT", "내용을 입력해 주세요.", "内容を入力してください。"),
    ("POPUP_NOT_INPUT_TXT", "입력할 수 없는 문자가 있습니다.", "入力できない文字があります。"),
    ("REMOVE_BLACK", "차단 해제", "ブロック解除"),
    ("USER_BLACK", "차단", "ブロック"),
    ("BLACK_ADD_EXPLAIN", "님을 차단하시겠습니까?", "さんをブロックしますか?"),
]


def add(doc, text):
    for key, kr, jp in TEXTS:
        text(key, kr, jp)
