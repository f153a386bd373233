#include "social/chat/PrivateChatListCtr.h"

#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "social/chat/ChatManager.h"

void PF_PrivateCtr::init(const PrivateChatUser& who) {
    partner = who;
    if (!found_) {
        found_ = true;
        engine::Ref<PF_PrivateCtr> self(this);
        engine::UIEventListener::Get(gameObject())->onClick = [self](engine::GameObject*) {
            if (auto* me = self.get())
                me->Click_Row();
        };
        if (engine::GameObject* close = engine::FindChild(gameObject(), "buttonClose")) {
            engine::UIEventListener::Get(close)->onClick = [self](engine::GameObject*) {
                if (auto* me = self.get())
                    me->Click_Close();
            };
        }
    }
    if (auto* mark = engine::FindChildComponent<engine::UISprite>(gameObject(), "SpriteNew"))
        mark->SetAlpha(who.newMessage ? 1.0f : 0.0f);
    if (auto* online = engine::FindChildComponent<engine::UISprite>(gameObject(), "Sprite")) {
        online->SetSpriteName(who.status == 2 ? "user_on" : "user_off");
    }
    if (auto* name = engine::FindChildComponent<engine::UILabel>(gameObject(), "Label"))
        name->SetText(who.player_name);
    gameObject()->SetActive(true);
}

void PF_PrivateCtr::Click_Row() {
    ChatManager* window = ChatManager::Ins();
    window->PrivateConnect(partner.player_uid, partner.player_name);
    // The conversation is open: the list goes.
    if (engine::Transform* table = transform()->parent()) {
        if (engine::Transform* view = table->parent(); view && view->parent())
            view->parent()->gameObject()->SetActive(false);
    }
}

void PF_PrivateCtr::Click_Close() {
    ChatManager::Ins()->PrivateDisConnect(partner.player_uid);
    gameObject()->SetActive(false);
}

void PrivateChatListCtr::init(const std::vector<PrivateChatUser>& partners) {
    if (!found_) {
        found_ = true;
        if (engine::GameObject* lock = engine::FindChild(gameObject(), "LockSprite")) {
            engine::Ref<PrivateChatListCtr> self(this);
            engine::UIEventListener::Get(lock)->onClick = [self](engine::GameObject*) {
                if (auto* me = self.get())
                    me->Click_Close();
            };
        }
    }
    engine::GameObject* table = engine::FindChild(gameObject(), "ScrollView/Table");
    engine::Transform* parent = table ? table->transform() : transform();
    const std::size_t n = partners.size();
    for (std::size_t i = 0; i < n; ++i) {
        PF_PrivateCtr* row = i < rowList.size() ? rowList[i].get() : nullptr;
        if (!row) {
            engine::GameObject* made = engine::GameObject::Create("PF_Private(Clone)", parent);
            for (const char* name : {"Label", "Sprite", "SpriteNew", "buttonClose"}) {
                engine::GameObject* child = engine::GameObject::Create(name, made->transform());
                if (std::string_view(name) == "Label") {
                    child->AddComponent<engine::UILabel>();
                } else {
                    child->AddComponent<engine::UISprite>();
                }
            }
            row = made->AddComponent<PF_PrivateCtr>();
            if (i < rowList.size()) {
                rowList[i] = engine::Ref<PF_PrivateCtr>(row);
            } else {
                rowList.emplace_back(row);
            }
        }
        row->init(partners[n - 1 - i]);
    }
    for (std::size_t i = n; i < rowList.size(); ++i) {
        if (PF_PrivateCtr* row = rowList[i].get())
            row->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(true);
}

void PrivateChatListCtr::Click_Close() {
    gameObject()->SetActive(false);
}
