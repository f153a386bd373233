// The survey button: once the player has cleared story area 32110501 a click opens the survey popup,
// whose button sends the player to the external survey form in the device's browser.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ResearchCtr : public engine::Component {
  public:
    static constexpr int kArea = 32110501;
    engine::Ref<engine::GameObject> popUp_Research;

    // "popUp_Research": the popup's path under the button's object.
    void Deserialize(const nlohmann::json& fields) override;
    void Start() override;
    void OnClick(engine::GameObject* clicked);
    // Only an address of the web (http or https, with a host) is handed to the browser.
    static bool IsWebAddress(std::string_view address);

  private:
    engine::Ref<engine::GameObject> surveyButton, popupBg;
    std::string popupPath_;
};
