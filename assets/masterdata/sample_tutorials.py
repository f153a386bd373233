# Rows of the guided tutorials beyond the facilities' own: every line a tutorial speaks, so that no
# step looks for a line the data does not have.

# The number of lines each guided tutorial speaks, by tutorial id.
SPOKEN = {891001: 16, 891002: 2, 891004: 3, 891005: 2, 891006: 1, 891007: 1, 891008: 4, 891009: 2, 891107: 2, 891114: 3}


def add(doc, text):
    lines = doc["data14"]
    shape = next(l for l in lines if l["dialogue_id"] in SPOKEN)
    titles = {row["tutorial_id"]: row["tutorial_title"] for row in doc["r_tutorial"]}
    for tutorial_id, count in SPOKEN.items():
        held = {l["order_number"] for l in lines if l["dialogue_id"] == tutorial_id}
        for order in range(1, count + 1):
            if order in held:
                continue
            lines.append(dict(shape, dialogue_id=tutorial_id, continent_id=0, area_id=0, order_number=order,
                              teller="세레나", character1_id=11206521,
                              dialogue_content=f"{titles.get(tutorial_id, '안내')} 안내 {order}."))
    # The tutorial step the server refused: the guide's progress was not kept.
    text("TUTORIAL_PROGRESS_ERROR", "튜토리얼 진행을 저장하지 못했습니다. 잠시 후 다시 시도해 주세요.",
         "チュートリアルの進行を保存できませんでした。しばらくしてからもう一度お試しください。")
