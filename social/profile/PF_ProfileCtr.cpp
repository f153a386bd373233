/*
 * Drives a small menu for one player: Init stores who the menu is about, and the button handlers
 * act on that stored player. The profile and guild buttons open a popup outside the menu and then
 * destroy the menu, while the private button goes over to the chat and merely hides it. A zero uid
 * or guild uid means there is nothing to open. Init has to run before the buttons are of use,
 * since a fresh Player has both ids at zero.
 */
#include "social/profile/PF_ProfileCtr.h"
#include "engine/ui/ScreenKit.h"

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "social/chat/P_Chat.h"
#include "social/profile/pf_OthersProfile_Ctr.h"

// The function object lives in a local static, built on the first call. It is returned by
// reference, so assigning to the result installs the popup maker for every menu.
std::function<engine::GameObject*(const PF_ProfileCtr::Player&, engine::Transform*)>&
PF_ProfileCtr::OpenGuildInfo() {
    static std::function<engine::GameObject*(const Player&, engine::Transform*)> open;
    return open;
}

void PF_ProfileCtr::Awake() {
    for (auto [path, fn] : {std::pair{"buttonClose", &PF_ProfileCtr::ProfileListClose},
                            std::pair{"buttonProfile", &PF_ProfileCtr::Click_Profile},
                            std::pair{"buttonGuild", &PF_ProfileCtr::Click_Guild},
                            std::pair{"buttonPrivate", &PF_ProfileCtr::Click_Private}}) {
        if (engine::GameObject* button = engine::kit::Child(gameObject(), path)) {
            // The member pointer is copied into the handler, because fn ends with its loop pass
            // while the handler runs later.
            engine::UIEventListener::Get(button)->onClick = engine::kit::WhileAlive(
                this, [method = fn](PF_ProfileCtr* me, engine::GameObject*) { (me->*method)(); });
        }
    }
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOn("ProfileListClose", [](PF_ProfileCtr* me, engine::GameObject*) { me->ProfileListClose(); });
    }
}

void PF_ProfileCtr::Init(Player who) {
    // After this move the name has to be read from the member, as the argument's strings may be
    // empty.
    player = std::move(who);
    if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), "labelName"))
        label->SetText(player.name);
}

// The popup goes under the friends page if there is one, otherwise beside the menu. It must not be
// the menu's own child, or ProfileListClose would destroy it together with the menu.
engine::Transform* PF_ProfileCtr::PopupParent() const {
    if (engine::GameObject* friends = engine::GameObject::Find("pf_Friends_Page(Clone)"))
        return friends->transform();
    return transform()->parent();
}

void PF_ProfileCtr::ProfileListClose() {
    // The click runs on the effect manager: the menu goes at once.
    if (EffectManager* effects = EffectManager::Ins()) {
        engine::GameObject* close = engine::kit::Child(gameObject(), "buttonClose");
        effects->ClickButton2(close ? close : gameObject());
    }
    if (engine::Singleton<SceneManager>::Existing()) {
        BackOff("ProfileListClose");
        BackOff("Close_Child_Popup");
    }
    engine::Object::Destroy(gameObject());
}

void PF_ProfileCtr::Click_Profile() {
    // A menu that already holds a popup, or has no player, ignores the tap and stays open.
    if (childPopup.get() || player.uid == 0)
        return;
    PrefabManager* prefabs = PrefabManager::Ins();
    engine::Transform* parent = PopupParent();
    if (prefabs && prefabs->PF_OthersProfile) {
        engine::GameObject* popup = engine::Instantiate(*prefabs->PF_OthersProfile, parent, {0, 0, 0});
        // The template may come without the controller, so one is added before Init is called on
        // it.
        auto* profile = popup->GetComponent<pf_OthersProfile_Ctr>();
        if (!profile)
            profile = popup->AddComponent<pf_OthersProfile_Ctr>();
        profile->Init(player.uid, pf_OthersProfile_Ctr::Guild{player.guild_uid, player.guild_name},
                      std::nullopt);
        childPopup = engine::Ref<engine::GameObject>(popup);
    }
    ProfileListClose();
}

void PF_ProfileCtr::Click_Guild() {
    // The hook is tested before it is called, since calling an empty std::function throws. In
    // either refused case the menu stays open.
    if (player.guild_uid == 0 || !OpenGuildInfo())
        return;
    if (engine::GameObject* popup = OpenGuildInfo()(player, PopupParent()))
        childPopup = engine::Ref<engine::GameObject>(popup);
    ProfileListClose();
}

void PF_ProfileCtr::Click_Private() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(922001);
    if (player.uid != 0)
        P_Chat::Ins()->PrivateConnect(player.uid, player.name);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->AppearChatting(nullptr);
    // Hidden rather than destroyed, so the menu object and its player remain.
    gameObject()->SetActive(false);
}

void PF_ProfileCtr::Close_Child_Popup() {
    if (engine::Singleton<SceneManager>::Existing())
        BackOff("Close_Child_Popup");
    if (engine::GameObject* popup = childPopup.get())
        engine::Object::Destroy(popup);
    // Emptying the reference lets Click_Profile pass its check for an open popup again.
    childPopup = engine::Ref<engine::GameObject>();
}
