/*
 * Gives the guild windows one way to reach the shared managers for texts, sounds, popups, the wait
 * indicator and prefabs. Each helper that needs a scene, popup, effect or guild manager tests for
 * it first, so a window can call it while that manager is absent and gets a neutral result
 * instead: nothing done, false, 0 or the device's time.
 */
#include "social/guild/GuildUi.h"

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "social/guild/GuildDataManager.h"

namespace guild_ui {

std::string Text(std::string_view key) {
    return TextTranslator::GetText(key);
}

void ClickEffect(engine::Component* on, engine::GameObject* button) {
    if (!button)
        return;
    if (EffectManager* effects = EffectManager::Ins())
        on->StartCoroutine(effects->ClickButton(button));
}

engine::DateTime ServerNow() {
    const SceneManager* sm = SceneManager::Ins();
    return sm ? sm->server_Time : engine::DateTime::Now();
}

int OwnGuildUid() {
    const GuildDataManager* guild = GuildDataManager::Ins();
    if (!guild)
        return 0;
    // The member rows win over the guild list. Once a leave has emptied them, the answer comes
    // from MyGuildUid.
    return guild->data_p_guild_member_List && !guild->data_p_guild_member_List->empty()
               ? guild->data_p_guild_member_List->front().guild_uid
               : guild->MyGuildUid();
}

void Wait(bool on) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->WaitSpr_On_Off(on, false);
}

bool Message(const std::string& text, std::function<void()> onTouch) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return false;
    // An empty function is not wrapped, because calling it at the touch would throw
    // std::bad_function_call.
    if (!onTouch)
        return popups->displayerPopup_ReadyToTouch(text) != nullptr;
    return popups->displayerPopup_ReadyToTouch(text, [onTouch](engine::GameObject*) { onTouch(); }) !=
           nullptr;
}

bool PopupOpen() {
    const PopUpManager* popups = PopUpManager::Instance();
    return popups && static_cast<bool>(popups->popupObject);
}

void PopBack(const void* owner, std::string_view name) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->RemoveBackAction(owner, name);
}

engine::GameObject* MakeWindow(std::string_view entry, engine::GameObject* parent) {
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    if (!shape)
        return nullptr;
    // Without a parent the window becomes a root object.
    return engine::Instantiate(*shape, parent ? parent->transform() : nullptr, engine::Vector3::zero,
                               engine::Vector3::one);
}

}  // namespace guild_ui
