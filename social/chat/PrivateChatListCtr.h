// The chat window's list of private partners: the newest partner first, each row with its name, its
// online sprite and its unread mark; a tap opens that conversation, the row's close button ends it.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "social/chat/ChatMessage.h"

class PF_PrivateCtr : public ScreenCtr<PF_PrivateCtr> {
  public:
    PrivateChatUser partner;
    void init(const PrivateChatUser& who);
    void Click_Row();
    void Click_Close();

  private:
    void BindParts() override;
};

class PrivateChatListCtr : public ScreenCtr<PrivateChatListCtr> {
  public:
    std::vector<engine::Ref<PF_PrivateCtr>> rowList;
    void init(const std::vector<PrivateChatUser>& partners);
    void Click_Close();

  private:
    void BindParts() override;
};
