/*
 * Connects the three buttons of an invitation panel to one shared handler and writes an
 * invitation's texts into the panel's labels. Awake finds the buttons and has to run before a
 * touch can be counted, while SetData works on the labels alone and may be called again for
 * another invitation.
 */
#include "social/mail/GuildMailCtr.h"

#include "engine/core/Debug.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

void GuildMailCtr::Awake() {
    okBtn = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "Ok_Btn"));
    cancelBtn = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "Cancel_Btn"));
    closeBtn = engine::Ref<engine::GameObject>(engine::kit::Child(gameObject(), "Close_Btn"));
    for (engine::GameObject* button : {okBtn.get(), cancelBtn.get(), closeBtn.get()})
        engine::kit::BindClick(button, this, &GuildMailCtr::OnClickBtn);
}

void GuildMailCtr::SetData(const std::string& title, const std::string& sender, const std::string& text,
                           const std::string& date, int guildUid) {
    // The table holds pointers to the caller's strings, which outlive this call; nothing is copied
    // into it.
    const std::pair<const char*, const std::string*> labels[] = {
        {"mail_title", &title}, {"mail_sender", &sender}, {"mail_txt", &text}, {"mail_date_time", &date}};
    for (const auto& [path, value] : labels) {
        if (auto* label = engine::kit::Widget<engine::UILabel>(gameObject(), path))
            label->SetText(*value);
    }
    guild_uid = guildUid;
}

void GuildMailCtr::OnClickBtn() {
    ++touches;
    engine::Debug::LogDebug("GuildMailCtr: a button of the invitation panel was touched");
}
