# Rows of the guided tutorials beyond the facilities' own: every line a tutorial speaks, so that no
# step looks for a line the data does not have.

# The number of lines each guided tutorial speaks, by tutorial id.
SPOKEN = {891001: 16, 891002: 2, 891004: 3, 891005: 2, 891006: 1, 891007: 1, 891008: 4, 891009: 2, 891107: 2, 891114: 3}


import json
import os

# The guided tutorial of each content the server's content-open table names: the result screen shows
# the tutorial whose condition is the area where its content opens.
CONTENT_TUTORIALS = {"gacha": 891002, "character_inhence": 891005, "equipment": 891007, "supply": 891100,
                     "produce": 891101, "simulator_room": 891103, "my_room": 891105, "explore": 891106,
                     "limit_break": 891107, "incubate": 891108, "lost_library": 891109, "guild": 891111,
                     "pvp": 891112, "dungeon": 891113, "soul_link": 891114, "dungeon_new": 891118}
CONTENT_OPEN_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "devserver", "fixtures",
                                  "api", "Mission", "GetRefContensOpenEX.json")


def content_conditions(doc):
    with open(CONTENT_OPEN_TABLE, encoding="utf-8") as f:
        table = json.load(f)["r_content_open"]
    areas = {row["content"]: int(row["area_id"]) for row in table}
    for row in doc["r_tutorial"]:
        for content, tutorial in CONTENT_TUTORIALS.items():
            if row["tutorial_id"] == tutorial and content in areas:
                row["tutorial_condition"] = areas[content]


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
