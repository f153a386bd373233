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
    // The survey form's address, from the build's configuration; empty: no form.
    static inline std::string surveyAddress;

    engine::Ref<engine::GameObject> popUp_Research;

    void Start() override;
    void OnClick(engine::GameObject* clicked);
    // Only an address of the web (http or https, with a host) is handed to the browser.
    static bool IsWebAddress(std::string_view address);

private:
    engine::Ref<engine::GameObject> surveyButton, popupBg;
};
