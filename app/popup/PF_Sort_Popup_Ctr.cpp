/*
 * Lets the player pick one sort key from the top row and one of two orders from the bottom row,
 * and remembers both per list in PlayerPrefs. InitPopup prepares the rows for a kind, restores the
 * stored indices and takes the confirm action; OpenPopup then shows the object and registers the
 * back key. A click on an item moves the mark and stores the index at once, under a key chosen by
 * the list states in SceneManager. Confirm hands both indices to the action, close does not, and
 * both only hide the object, so it can be prepared again for another kind.
 */
#include "app/popup/PF_Sort_Popup_Ctr.h"

#include <array>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/LabelTranslationCtr.h"
#include "data/TextTranslator.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"

using engine::GameObject;
using engine::Ref;

namespace {

// The first count entries are in use and both arrays share their index; the rest is padding. The
// position of a key is also the number that is stored and handed to the confirm action, so
// reordering keys changes what saved choices mean. EQUIP and EQUIP_SELL agree on positions 0 to 3.
struct KindRow {
    int count;
    std::array<const char*, 6> keys;
    // A key marked now is translated at once; the others go to the label's translation component,
    // which puts the text of the language current at each showing.
    std::array<bool, 6> now;
};

const KindRow& RowOf(SortPopupKind kind) {
    static const KindRow equip{
        5,
        {"COMMON_TIER", "COMMON_RARE", "EQUIP_ENHANCE", "EVENT_GET", "COMMON_LOCK", ""},
        {true, false, false, false, true, false}};
    static const KindRow chr{
        6,
        {"EVENT_GET", "COMMON_LEVEL", "COMMON_RARE", "COMMON_NAME", "COMMON_ATTACK_POWER", "AFFINITY_LEVEL"},
        {false, false, false, false, false, true}};
    static const KindRow dict{2, {"COMMON_RARE", "COMMON_NAME", "", "", "", ""}, {}};
    static const KindRow story{4,
                               {"EVENT_GET", "COMMON_LEVEL", "COMMON_NAME", "AFFINITY_LEVEL", "", ""},
                               {false, false, false, true, false, false}};
    static const KindRow sell{4,
                              {"COMMON_TIER", "COMMON_RARE", "EQUIP_ENHANCE", "EVENT_GET", "", ""},
                              {true, false, false, false, false, false}};
    switch (kind) {
        case SortPopupKind::EQUIP:
            return equip;
        case SortPopupKind::CHAR:
            return chr;
        case SortPopupKind::DICTIONARY:
            return dict;
        case SortPopupKind::CHARSTORY:
            return story;
        case SortPopupKind::EQUIP_SELL:
            return sell;
    }
    // Reached by a value that no case above lists.
    return equip;
}

}  // namespace

// Maps a list state to its pair of PlayerPrefs names and the value used when nothing is stored
// yet. Changing a name orphans the choices players have saved under it. The supply list starts at
// index 1 in both rows, the other listed ones at 0. An unlisted state gives empty names, which
// callers take as a sign to neither read nor write.
PF_Sort_Popup_Ctr::StoredKeys PF_Sort_Popup_Ctr::KeysOf(int listKind) {
    using K = SortListKind;
    switch (static_cast<K>(listKind)) {
        case K::SortcardinvenList:
            return {"TopSortcardinvenList", "BottomSortcardinvenList", 0};
        case K::Sortcardinvendeck:
            return {"TopSortcardinvendeck", "BottomSortcardinvendeck", 0};
        case K::Sortdungeondeck:
            return {"TopSortdungeondeck", "BottomSortdungeondeck", 0};
        case K::Sortrealdungeondeck:
            return {"TopSortrealdungeondeck", "BottomSortrealdungeondeck", 0};
        case K::Sortlibrarydeck:
            return {"TopSortlibrarydeck", "BottomSortlibrarydeck", 0};
        case K::Sortsimulatordeck:
            return {"TopSortsimulatordeck", "BottomSortsimulatordeck", 0};
        case K::Sortdictionarylist:
            return {"TopSortdictionarylist", "BottomSortdictionarylist", 0};
        case K::Sortguildgvedeck:
            return {"TopSortguildgvedeck", "BottomSortguildgvedeck", 0};
        case K::Sortinventorylist:
            return {"TopSortinventorylist", "BottomSortinventorylist", 0};
        case K::Sortcardinvenequip:
            return {"TopSortcardinvenequip", "BottomSortcardinvenequip", 0};
        case K::Sortstorydeck:
            return {"TopSortstorydeck", "BottomSortstorydeck", 0};
        case K::Sortarenaattackdeck:
            return {"TopSortarenaattackdeck", "BottomSortarenaattackdeck", 0};
        case K::Sortarenadefensedeck:
            return {"TopSortarenadefensedeck", "BottomSortarenadefensedeck", 0};
        case K::Sortsupplylist:
            return {"TopSortsupply", "BottomSortsupply", 1};
        case K::Sortcharstorylist:
            return {"TopSortcharstorylist", "BottomSortcharstorylist", 0};
        default:
            return {};
    }
}

// Collects children numbered from 0 and stops at the first gap, so Item0, Item1 and Item3 yield
// two items. A missing label or sprite is still added as null to keep the lists aligned by index.
// The empty checks stop a repeated InitPopup from appending the same items again.
void PF_Sort_Popup_Ctr::FindItems() {
    if (topItems.empty()) {
        for (int i = 0;
             GameObject* item = engine::kit::Child(gameObject(), "BG/Top/Item" + std::to_string(i)); ++i) {
            topItems.emplace_back(item);
            GameObject* l = engine::kit::Child(item, "Label");
            GameObject* s = engine::kit::Child(item, "Sprite");
            topItemsName.emplace_back(l ? l->GetComponent<engine::UILabel>() : nullptr);
            topItemsSpr.emplace_back(s ? s->GetComponent<engine::UISprite>() : nullptr);
        }
    }
    if (bottomItems.empty()) {
        for (int i = 0;
             GameObject* item = engine::kit::Child(gameObject(), "BG/Bottom/Order" + std::to_string(i));
             ++i) {
            bottomItems.emplace_back(item);
            GameObject* s = engine::kit::Child(item, "Sprite");
            bottomItemsSpr.emplace_back(s ? s->GetComponent<engine::UISprite>() : nullptr);
        }
    }
}

void PF_Sort_Popup_Ctr::Mark(engine::UISprite* sprite, bool on) {
    if (sprite)
        sprite->SetSpriteName(on ? "on" : "off");
}

void PF_Sort_Popup_Ctr::InitPopup(SortPopupKind kind, std::function<void(int, int)> confirm) {
    FindItems();
    topIndex = 0;
    bottomIndex = 0;
    SceneManager* sm = SceneManager::Ins();
    const StoredKeys top = KeysOf(sm ? sm->listTopState : 0);
    const StoredKeys bottom = KeysOf(sm ? sm->listBottomState : 0);
    if (!top.top.empty())
        topIndex = engine::PlayerPrefs::GetInt(top.top, top.defaultValue);
    if (!bottom.bottom.empty())
        bottomIndex = engine::PlayerPrefs::GetInt(bottom.bottom, bottom.defaultValue);

    // All items are hidden and unmarked first because the previous kind may have shown more of
    // them: going from CHAR to DICTIONARY, items 2 to 5 must disappear.
    for (size_t i = 0; i < topItems.size(); ++i) {
        if (GameObject* item = topItems[i]) {
            engine::UIEventListener::Get(item)->onClick = engine::kit::WhileAlive(
                this, [](PF_Sort_Popup_Ctr* c, GameObject* go) { c->OnClickTopItem(go); });
            item->SetActive(false);
        }
        Mark(topItemsSpr[i], false);
    }
    for (size_t i = 0; i < bottomItems.size(); ++i) {
        if (GameObject* item = bottomItems[i]) {
            engine::UIEventListener::Get(item)->onClick = engine::kit::WhileAlive(
                this, [](PF_Sort_Popup_Ctr* c, GameObject* go) { c->OnClickBottomItem(go); });
        }
        Mark(bottomItemsSpr[i], false);
    }

    const KindRow& row = RowOf(kind);
    // Bounds the loops below by both the key table and the items found; six keys with five items
    // give 5.
    topCount = std::min<int>(row.count, static_cast<int>(topItems.size()));
    for (int i = 0; i < topCount; ++i) {
        engine::UILabel* label = topItemsName[i];
        if (!label)
            continue;
        auto* translation = label->gameObject()->GetComponent<LabelTranslationCtr>();
        if (row.now[static_cast<size_t>(i)]) {
            // A key taken from another kind before must not come back at the next showing.
            if (translation)
                translation->keyword.clear();
        } else {
            if (!translation)
                translation = label->gameObject()->AddComponent<LabelTranslationCtr>(true);
            translation->keyword = row.keys[static_cast<size_t>(i)];
        }
        label->SetText(TextTranslator::GetText(row.keys[static_cast<size_t>(i)]));
    }
    if (kind == SortPopupKind::EQUIP_SELL && topIndex > 3)
        topIndex = 0;
    // A stored index can lie outside the current row, for example 4 when only two keys are shown,
    // and then falls back to 0. The corrected value is not written back; only a click stores one.
    if (topIndex < 0 || topIndex >= topCount)
        topIndex = 0;
    if (bottomIndex != 0 && bottomIndex != 1)
        bottomIndex = 0;

    if (topIndex < static_cast<int>(topItemsSpr.size()))
        Mark(topItemsSpr[topIndex], true);
    if (bottomIndex < static_cast<int>(bottomItemsSpr.size()))
        Mark(bottomItemsSpr[bottomIndex], true);
    for (int i = 0; i < topCount; ++i) {
        if (GameObject* item = topItems[i])
            item->SetActive(true);
    }
    onConfirm = std::move(confirm);
    if (GameObject* btn = engine::kit::Child(gameObject(), "BG/Btn")) {
        engine::UIEventListener::Get(btn)->onClick = engine::kit::WhileAlive(
            this, [](PF_Sort_Popup_Ctr* c, GameObject* go) { c->OnClickConfirm(go); });
    }
    if (GameObject* bg = engine::kit::Child(gameObject(), "BlackBG")) {
        engine::UIEventListener::Get(bg)->onClick =
            engine::kit::WhileAlive(this, [](PF_Sort_Popup_Ctr* c, GameObject* go) { c->OnClickClose(go); });
    }
}

// The old mark is removed before the search because topIndex changes there. An object that matches
// no shown item leaves the index as it was, and its mark is put back.
void PF_Sort_Popup_Ctr::OnClickTopItem(GameObject* item) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (topIndex >= 0 && topIndex < static_cast<int>(topItemsSpr.size()))
        Mark(topItemsSpr[topIndex], false);
    for (int i = 0; i < topCount; ++i) {
        if (topItems[i].get() == item)
            topIndex = i;
    }
    if (topIndex < static_cast<int>(topItemsSpr.size()))
        Mark(topItemsSpr[topIndex], true);
    SaveTopChoice();
}

void PF_Sort_Popup_Ctr::OnClickBottomItem(GameObject* item) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    // Anything other than the first item counts as order 1.
    bottomIndex = (!bottomItems.empty() && bottomItems[0].get() == item) ? 0 : 1;
    if (bottomItemsSpr.size() >= 2) {
        Mark(bottomItemsSpr[0], bottomIndex == 0);
        Mark(bottomItemsSpr[1], bottomIndex == 1);
    }
    SaveBottomChoice();
}

// The list state is read at the moment of the click, not kept from InitPopup. It must still name
// the same list, or the index is stored under another list's key.
void PF_Sort_Popup_Ctr::SaveTopChoice() {
    SceneManager* sm = SceneManager::Ins();
    const StoredKeys keys = KeysOf(sm ? sm->listTopState : 0);
    if (!keys.top.empty())
        engine::PlayerPrefs::SetInt(keys.top, topIndex);
}

void PF_Sort_Popup_Ctr::SaveBottomChoice() {
    SceneManager* sm = SceneManager::Ins();
    const StoredKeys keys = KeysOf(sm ? sm->listBottomState : 0);
    if (!keys.bottom.empty())
        engine::PlayerPrefs::SetInt(keys.bottom, bottomIndex);
}

// The name given here must match the one in RemoveBack, which both ways of closing call before
// hiding the object.
void PF_Sort_Popup_Ctr::RegisterBack() {
    BackOn("OnClickClose", [](PF_Sort_Popup_Ctr* c, GameObject* go) { c->OnClickClose(go); });
}

void PF_Sort_Popup_Ctr::RemoveBack() {
    BackOff("OnClickClose");
}

// The action runs while the popup is still active and its back entry still registered; both are
// undone afterwards.
void PF_Sort_Popup_Ctr::OnClickConfirm(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (onConfirm)
        onConfirm(topIndex, bottomIndex);
    RemoveBack();
    gameObject()->SetActive(false);
}

// Skips the confirm action but does not undo clicks: they are already stored, so the next
// InitPopup for that list restores them.
void PF_Sort_Popup_Ctr::OnClickClose(GameObject*) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    RemoveBack();
    gameObject()->SetActive(false);
}

void PF_Sort_Popup_Ctr::OpenPopup() {
    RegisterBack();
    gameObject()->SetActive(true);
}

// Returns both rows to index 0 on screen and in memory without touching PlayerPrefs, so a later
// InitPopup brings the stored choice back. The old top mark must go before topIndex is reset, or
// two items would stay marked.
void PF_Sort_Popup_Ctr::InitPopUpValue() {
    if (bottomItemsSpr.size() >= 2) {
        Mark(bottomItemsSpr[0], true);
        Mark(bottomItemsSpr[1], false);
    }
    bottomIndex = 0;
    if (topIndex >= 0 && topIndex < static_cast<int>(topItemsSpr.size()))
        Mark(topItemsSpr[topIndex], false);
    topIndex = 0;
    if (!topItemsSpr.empty())
        Mark(topItemsSpr[0], true);
}
