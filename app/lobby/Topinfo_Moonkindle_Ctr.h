// The top information bar: rank and experience, nickname, the first main unit's card, capsules, gems
// and gold with their plus buttons, the chat, back and profile buttons. One bar lives on the
// persistent scene root for the whole run; it owns the capsule purchase call.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "boot/ServerCall.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class UserDataManager;

namespace lobby {

inline constexpr const char* kBuyCapsulePath = "api/Shop/Buying_CapsuleEx";

// The experience text and fill of a level: "[F0C550]" gained "[ffffff]/" needed, or "MAX" full.
struct ExperienceView {
    std::string label;
    float fill = 0.0f;
};
ExperienceView Experience(const UserDataManager& users);

// What a capsule purchase reply leads to.
enum class CapsuleOutcome { BOUGHT, NOT_ENOUGH_GEMS, NO_MORE_TODAY, OTHER_FAILURE };
CapsuleOutcome CapsuleOutcomeOf(int code);

}  // namespace lobby

class Topinfo_Moonkindle_Ctr : public ScreenCtr<Topinfo_Moonkindle_Ctr> {
  public:
    // The bar of the persistent scene root; none before the root exists.
    static Topinfo_Moonkindle_Ctr* Get();

    void Awake() override;

    void Update_Topinfo();
    void Update_Topinfo(const std::string& sceneName);
    void On_BackButton();
    void Off_BackButton();
    // The back button runs only the back-button list: an action given here is dropped.
    void SetBackButtonAction(std::function<void()> action);
    engine::Transform* GetBackButtonTrn() const;
    void On_Profile_Button();
    void Off_Profile_Button();
    void Depth(bool raised);
    void GachaDepth(bool raised);
    void GachaFickUpInfoDepth(bool raised);
    void AppearSetting();
    void AppearEffect();
    void AppearChatting(engine::GameObject* button);
    void CloseChatting(engine::GameObject* unused);
    void Click_ApPlus(engine::GameObject* touched);
    void Click_LonPlus(engine::GameObject* touched);
    void Click_GoldPlus(engine::GameObject* touched);
    void BuyAp(engine::GameObject* unused);
    engine::Routine CoMoveShop(int kind);
    void Click_BackButton(engine::GameObject* touched);
    void Click_Profile(engine::GameObject* touched);
    engine::Routine CoBuyCapsule();

    engine::GameObject* goBackButton = nullptr;
    engine::GameObject* goCharacterView = nullptr;
    engine::GameObject* buttonChat = nullptr;
    engine::GameObject* titleInfo = nullptr;
    engine::GameObject* quickMoveSet = nullptr;
    bool originPauseInput = false;

  private:
    bool buyingCapsule_ = false;
    engine::Routine CoBackStep(engine::GameObject* touched);
    // True when a page still loads: `press` is then kept and made once it has loaded.
    bool KeptWhileLoading(std::function<void()> press);
    bool PlusBlocked() const;
    void FindQuickMoveSet();
    engine::GameObject* Info(std::string_view path) const;
    void SetColliders(bool on) const;

    engine::GameObject* infoSet_ = nullptr;
};
