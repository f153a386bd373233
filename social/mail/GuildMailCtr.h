// A guild invitation panel the mailbox layout holds: the invitation's title, sender, text and date,
// the inviting guild, and Ok, Cancel and Close buttons. Invitation mails are answered in the
// mailbox's own detail panel, so nothing fills or shows this one; its buttons only say they were
// touched.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GuildMailCtr : public engine::Component {
  public:
    int guild_uid = 0;
    engine::Ref<engine::GameObject> okBtn, cancelBtn, closeBtn;
    int touches = 0;

    void Awake() override;
    void SetData(const std::string& title, const std::string& sender, const std::string& text,
                 const std::string& date, int guildUid);
    void OnClickBtn();
};
