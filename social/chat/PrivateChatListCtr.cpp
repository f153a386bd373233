/*
 * Shows the private chat partners as a list of rows and passes each row's taps on to the chat
 * window. PrivateChatListCtr::init is handed the whole partner list each time and refills the rows
 * it already has, creating a row only where none exists and hiding the surplus. Each row keeps its
 * own copy of its partner, so a tap or a close needs no lookup in the list. Opening and ending
 * conversations is left to ChatManager; the code here changes only what is visible.
 */
#include "social/chat/PrivateChatListCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatManager.h"

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922001);
}

// Does nothing for a null parent or one without a UITable, so callers may pass whatever parent
// they have.
void Relay(engine::Transform* table) {
    if (auto* layout = table ? table->gameObject()->GetComponent<engine::UITable>() : nullptr)
        layout->Reposition();
}

// A row as the template lays it out; the built shape where the template cannot be read.
engine::GameObject* MakeRow(engine::Transform* table) {
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Private")))
        return engine::Instantiate(*shape, table);
    engine::GameObject* made = engine::GameObject::Create("PF_Private(Clone)", table);
    // These names are the ones PF_PrivateCtr::init and BindParts look up; a child renamed here
    // would no longer be filled or clickable.
    for (const char* name : {"Label", "Sprite", "SpriteNew", "buttonClose"}) {
        engine::GameObject* child = engine::GameObject::Create(name, made->transform());
        if (std::string_view(name) == "Label") {
            child->AddComponent<engine::UILabel>();
        } else {
            child->AddComponent<engine::UISprite>();
        }
    }
    return made;
}

}  // namespace

void PF_PrivateCtr::BindParts() {
    engine::UIEventListener::Get(gameObject())->onClick =
        engine::kit::WhileAlive(this, [](PF_PrivateCtr* me, engine::GameObject*) { me->Click_Row(); });
    if (engine::GameObject* close = engine::kit::Child(gameObject(), "buttonClose")) {
        engine::UIEventListener::Get(close)->onClick =
            engine::kit::WhileAlive(this, [](PF_PrivateCtr* me, engine::GameObject*) { me->Click_Close(); });
    }
}

void PF_PrivateCtr::init(const PrivateChatUser& who) {
    partner = who;
    Parts();
    // The mark is switched by alpha, so its object stays active whether or not there is a new
    // message.
    if (auto* mark = engine::kit::Widget<engine::UISprite>(gameObject(), "SpriteNew"))
        mark->SetAlpha(who.newMessage ? 1.0f : 0.0f);
    if (auto* online = engine::kit::Widget<engine::UISprite>(gameObject(), "Sprite")) {
        // Only status 2 counts as online; every other value shows "user_off".
        online->SetSpriteName(who.status == 2 ? "user_on" : "user_off");
    }
    if (auto* name = engine::kit::Widget<engine::UILabel>(gameObject(), "Label"))
        name->SetText(who.player_name);
    // A reused row may have been hidden by Click_Close or by the list's surplus loop, so it has to
    // be shown again here.
    gameObject()->SetActive(true);
}

void PF_PrivateCtr::Click_Row() {
    Click();
    ChatManager* window = ChatManager::Ins();
    window->PrivateConnect(partner.player_uid, partner.player_name);
    // The conversation is open: the list goes, and only the list.
    if (auto* list = GetComponentInParent<PrivateChatListCtr>())
        list->gameObject()->SetActive(false);
}

void PF_PrivateCtr::Click_Close() {
    Click();
    ChatManager::Ins()->PrivateDisConnect(partner.player_uid);
    // The row is hidden, not destroyed: it keeps its place in rowList and the next init of the
    // list fills it again. The table is laid out after the hiding, so that the layout sees the row
    // as inactive.
    gameObject()->SetActive(false);
    Relay(transform()->parent());
}

void PrivateChatListCtr::BindParts() {
    if (engine::GameObject* lock = engine::kit::Child(gameObject(), "LockSprite")) {
        engine::UIEventListener::Get(lock)->onClick = engine::kit::WhileAlive(
            this, [](PrivateChatListCtr* me, engine::GameObject*) { me->Click_Close(); });
    }
}

void PrivateChatListCtr::init(const std::vector<PrivateChatUser>& partners) {
    Parts();
    engine::GameObject* table = engine::kit::Child(gameObject(), "ScrollView/Table");
    engine::Transform* parent = table ? table->transform() : transform();
    const std::size_t n = partners.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A slot can exist while its Ref gives null; the new row then goes back into that same
        // slot, so rowList keeps one slot per row position.
        PF_PrivateCtr* row = i < rowList.size() ? rowList[i].get() : nullptr;
        if (!row) {
            engine::GameObject* made = MakeRow(parent);
            made->transform()->SetLocalScale(engine::Vector3::one);
            row = made->GetComponent<PF_PrivateCtr>();
            if (!row)
                row = made->AddComponent<PF_PrivateCtr>();
            if (i < rowList.size()) {
                rowList[i] = engine::Ref<PF_PrivateCtr>(row);
            } else {
                rowList.emplace_back(row);
            }
        }
        // The partners are read from the back, so the last one comes first: with three partners,
        // row 0 shows partners[2] and row 2 shows partners[0].
        row->init(partners[n - 1 - i]);
    }
    // Rows left from a longer list are hidden and kept for later. With five rows and three
    // partners, rows 3 and 4 go.
    for (std::size_t i = n; i < rowList.size(); ++i) {
        if (PF_PrivateCtr* row = rowList[i].get())
            row->gameObject()->SetActive(false);
    }
    Relay(table ? table->transform() : nullptr);
    gameObject()->SetActive(true);
}

void PrivateChatListCtr::Click_Close() {
    gameObject()->SetActive(false);
}
