// The player menu the guild member list makes beside a member row: the member's profile, their
// guild's information and a private conversation with them. It is given its player when it is made
// and binds its own buttons, so every button does what it says from the first tap.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PF_ProfileCtr : public ScreenCtr<PF_ProfileCtr> {
  public:
    struct Player {
        int uid = 0;
        std::string name;
        int guild_uid = 0;
        std::string guild_name;
    };
    // The guild information popup; unset: the guild button does nothing.
    static std::function<engine::GameObject*(const Player& player, engine::Transform* parent)>&
    OpenGuildInfo();

    Player player;
    engine::Ref<engine::GameObject> childPopup;

    void Awake() override;
    void Init(Player who);
    void ProfileListClose();
    void Click_Profile();
    void Click_Guild();
    void Click_Private();
    void Close_Child_Popup();

  private:
    engine::Transform* PopupParent() const;
};
