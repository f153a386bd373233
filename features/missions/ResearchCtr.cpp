/*
 * Runs a survey button and its popup. Deserialize stores the popup's path, and Start turns it into
 * objects, hides the popup and binds three of them to the same OnClick, which tells them apart by
 * comparing objects. A click on the button itself opens the popup or a message, depending on the
 * player's area record; the popup's own button opens the configured address if IsWebAddress
 * accepts it.
 */
#include "features/missions/ResearchCtr.h"

#include <algorithm>
#include <cctype>

#include "app/popup/PopUpManager.h"
#include "app/sound/SoundManager.h"
#include "boot/Define.h"
#include "engine/core/Debug.h"
#include "engine/core/Serialize.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "world/map/MissionDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::WhileAlive;

bool ResearchCtr::IsWebAddress(std::string_view address) {
    std::string lower(address.substr(0, std::min<size_t>(address.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (address.size() <= rest)
        return false;
    const char first = address[rest];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':')
        return false;
    // Compared as unsigned char, so bytes above 0x7f are not mistaken for control characters, as
    // negative values would be.
    return std::none_of(address.begin(), address.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; });
}

void ResearchCtr::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "popUp_Research", popupPath_);
}

void ResearchCtr::Start() {
    // A popup that is already set wins over the path.
    if (!popUp_Research && !popupPath_.empty())
        popUp_Research = engine::kit::Child(gameObject(), popupPath_);
    GameObject* popup = popUp_Research.get();
    surveyButton = engine::kit::Child(popup, "Sprite/BtnResearch");
    popupBg = engine::kit::Child(popup, "BG");
    engine::kit::Show(popup, false);
    for (GameObject* go : {surveyButton.get(), gameObject(), popupBg.get()}) {
        if (!go)
            continue;
        BindClick(go, this, &ResearchCtr::OnClick);
    }
}

void ResearchCtr::OnClick(GameObject* clicked) {
    SoundManager::PlayEffect(922001);
    if (clicked && clicked == surveyButton.get()) {
        engine::kit::Show(popUp_Research.get(), false);
        const std::string& address = Define::Ins().surveyAddress;
        if (IsWebAddress(address)) {
            engine::Services::Device().OpenUrl(address);
        } else {
            engine::Debug::LogWarning("ResearchCtr: the survey address is not a web address");
        }
        return;
    }
    if (clicked && clicked == popupBg.get()) {
        engine::kit::Show(popUp_Research.get(), false);
        return;
    }
    if (clicked != gameObject())
        return;
    const p_area* row = nullptr;
    if (MissionDataManager* missions = MissionDataManager::Ins()) {
        for (const p_area& a : missions->GetPlayerAreaInfo_List()) {
            if (a.area_id == kArea)
                row = &a;
        }
    }
    // One non-zero mission field is enough to count as cleared; a row with all three at zero is
    // treated like no row.
    if (!row || (row->mission1 == 0 && row->mission2 == 0 && row->mission3 == 0)) {
        // A fixed message of its own, shown as it is: not a text key.
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(
                "스노우랜드의 5-1 비상용 통로를\n클리어하시면 설문 참여가 가능합니다.");
        return;
    }
    engine::kit::Show(popUp_Research.get(), true);
}
