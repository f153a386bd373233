#!/usr/bin/env python3
"""Writes the development server's picture and figure bundles from the sample master data.

    python3 devserver/content/make_bundles.py

The card faces, item and equipment icons, banners, backgrounds, skill icons and help pictures the
client's picture loaders look up (each an atlas named after its id, holding one sprite), the full
figures (the small figures' pages again), the dialogue portraits and the room's animated objects, each
bundle under AssetBundle/AOS/, and the plain bundle list (fixtures/api/LoadAssetBundle/
LoadAssetBundleEX.json) naming them beside the bundles kept by hand (audio, voices, small figures,
skill effects). Run it again after the master data changes; the sample check (build/bin/sample-check)
fails when a picture an id needs is missing.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "AssetBundle", "AOS")
LIST = os.path.join(ROOT, "devserver", "fixtures", "api", "LoadAssetBundle", "LoadAssetBundleEX.json")
# Bundles the list names that this script does not write.
KEPT = [("9", "Audio", "3", "1.5"), ("20", "voice", "2", "2.25"), ("58", "Unit", "12", "4"),
        ("67", "Skill_PF", "1", "0.5")]

master = json.load(open(os.path.join(ROOT, "assets", "masterdata", "sample.json"), encoding="utf-8"))


def column(table, key, where=lambda row: True):
    return sorted({row[key] for row in master.get(table, []) if where(row) and row.get(key)})


units = sorted(set(column("data1", "unit_id")) | set(column("data1", "origin_id")))
bosses = sorted(set(column("data1", "unit_id", lambda r: r.get("is_boss"))) |
                set(column("data1", "origin_id", lambda r: r.get("is_boss"))))
items = column("r_main_inventory_item", "item_id")
equips = column("r_equip", "equip_id")
products = column("product", "product_id")
boxes = column("data89", "reward_box_id")
pieces = column("r_piece", "piece_id")
stations = column("r_station", "station_id")
continents = column("r_continent", "continent_id")
events = column("data97", "event_id")


def icon_ids():
    # Reward and bag icons: ids below 1000000 from the item bundle, the rest from the equipment bundle.
    every = set(items) | set(equips) | set(products) | set(boxes) | set(units)
    return sorted(i for i in every if i < 1000000), sorted(i for i in every if i >= 1000000) + equips


small, large = icon_ids()

# number, name, the atlas suffix and sprite suffix, the ids it pictures, the picture's pixel size
PICTURES = [
    (2, "Card_C", "_C", units, (256, 360)),
    (3, "Card_L", "_L", units, (512, 720)),
    (6, "Card_S", "_S", units, (128, 128)),
    (7, "Card_R", "_R", units, (160, 220)),
    (12, "Card_N", "_N", units, (96, 96)),
    (16, "Card_M", "_M", units, (200, 280)),
    (21, "Card_Z", "_Z", units, (400, 600)),
    (30, "Card_P", "_P", units, (80, 80)),
    (61, "Card_F", "_F", pieces, (100, 100)),
    (75, "Card_V", "_V", units, (180, 180)),
    (79, "Card_Q", "_Q", units, (72, 72)),
    (81, "BossPotrait", "_G", bosses or units, (300, 300)),
    (83, "EnemyInfo", "", units, (300, 300)),
    (18, "Item", "", small, (100, 100)),
    (24, "Equip", "", sorted(set(large)), (100, 100)),
    (77, "Skill_Icon", "", column("r_skill", "skill_id"), (90, 90)),
    (1, "BattleBackground", "", column("data18", "field_bg"), (1280, 720)),
    (60, "DialogueBackground", "", column("data14", "background_id"), (1280, 720)),
    (23, "Myroom", "", products, (256, 256)),
    (59, "MissionSceneBackground", "", continents, (2048, 720)),
    (78, "GachaBackground", "", column("r_cgacha", "gacha_bg"), (1280, 720)),
    (66, "stationbanner", "", sorted(set(stations) | set(column("data17", "image_id")) |
                                     set(column("r_quest", "quest_id"))), (600, 160)),
    (70, "StageListImg", "", stations, (600, 160)),
    (69, "EventSubBanner", "", events, (400, 120)),
    (71, "EventMainBanner", "", events, (900, 300)),
    (72, "MainLobbyBanner", "", events, (600, 200)),
    (73, "EventPopupBanner", "", events, (900, 500)),
    (74, "Shop_Icon", "", column("r_shop", "image_id"), (120, 120)),
    (82, "Help", "", column("r_help_text", "help_image"), (640, 360)),
]


def atlas_bundle(name, suffix, ids, size):
    assets = {}
    for i in ids:
        sprite = f"{i}{suffix}"
        assets[f"{sprite}Atlas"] = {"kind": "atlas", "data": {
            "name": f"{sprite}Atlas", "texture": sprite,
            "sprites": [{"name": sprite, "x": 0, "y": 0, "width": size[0], "height": size[1]}]}}
    return {"name": name, "assets": assets}


def figure_bundles():
    # The full figures are the small figures' pages, atlas texts and skeletons.
    small_figures = json.load(open(os.path.join(OUT, "Unit.bundle"), encoding="utf-8"))
    full = {"name": "Unit_Full", "assets": dict(small_figures["assets"])}
    # A dialogue portrait: one page, its atlas text and its skeleton, for every figure a dialogue's
    # characters show (a character id is its figure's id and two digits of its look).
    shape = json.load(open(os.path.join(ROOT, "assets", "resources", "Unit_D", "113004", "113004.skel.txt"),
                           encoding="utf-8"))
    people = set()
    for row in master["data14"]:
        for c in (1, 2, 3):
            who = row.get(f"character{c}_id") or 0
            if who:
                people.add(who // 100)
    portraits = {}
    for who in sorted(people):
        n = str(who)
        skeleton = dict(shape, name=n)
        portraits[n] = {"kind": "texture", "width": 1024, "height": 1024}
        portraits[n + ".atlas.txt"] = {"kind": "text", "text": f"{n}.png\nsize: 1024,1024\n"}
        portraits[n + ".skel.bytes"] = {"kind": "bytes", "text": json.dumps(skeleton, separators=(",", ":"))}
    # The room's animated food stands.
    room = {}
    for n in ("mr_001", "mr_002", "mr_003"):
        path = os.path.join(ROOT, "assets", "resources", "Spine", "MyRoom", f"{n}_SkeletonData.skel.json")
        room[n] = {"kind": "texture", "width": 256, "height": 256}
        room[n + ".atlas.txt"] = {"kind": "text", "text": f"{n}.png\nsize: 256,256\n"}
        room[n + ".skel.bytes"] = {"kind": "bytes",
                                   "text": json.dumps(json.load(open(path, encoding="utf-8")), separators=(",", ":"))}
    return [(19, full), (26, {"name": "Unit_D", "assets": portraits}), (27, {"name": "Myroom_Spine", "assets": room})]


def background_effects():
    # A battle background's effect, named as the sample's backgrounds are (each its own effect).
    assets = {}
    for bg in column("data18", "field_bg"):
        n = str(bg)
        assets[n] = {"kind": "template", "data": {"name": n, "children": [
            {"name": "Particle", "components": [{"class": "ParticleSystem"}]}]}}
    return {"name": "bg_effect", "assets": assets}


def write(number, bundle, listed):
    text = json.dumps(bundle, ensure_ascii=False, separators=(",", ":"), sort_keys=True) + "\n"
    with open(os.path.join(OUT, bundle["name"] + ".bundle"), "w", encoding="utf-8") as f:
        f.write(text)
    mb = max(0.01, round(len(text.encode("utf-8")) / 1048576, 2))
    listed.append({"assetbundle_no": str(number), "assetbundle_name": bundle["name"], "version_no": "1", "mb": f"{mb}"})


def main():
    listed = [{"assetbundle_no": n, "assetbundle_name": name, "version_no": v, "mb": mb} for n, name, v, mb in KEPT]
    for number, name, suffix, ids, size in PICTURES:
        write(number, atlas_bundle(name, suffix, ids, size), listed)
    for number, bundle in figure_bundles():
        write(number, bundle, listed)
    write(68, background_effects(), listed)
    listed.sort(key=lambda row: int(row["assetbundle_no"]))
    with open(LIST, "w", encoding="utf-8") as f:
        f.write("{\n  \"data\": [\n" + ",\n".join("    " + json.dumps(row) for row in listed) + "\n  ]\n}\n")
    print(f"{OUT}: {len(listed) - len(KEPT)} bundles written, {len(listed)} listed")


main()
