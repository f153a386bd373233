#include "features/missions/ResearchCtr.h"

#include <algorithm>
#include <cctype>

#include "app/popup/PopUpManager.h"
#include "boot/Define.h"
#include "engine/core/Debug.h"
#include "engine/core/Serialize.h"
#include "engine/services/Services.h"
#include "engine/ui/UIEventListener.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldUi.h"

using engine::GameObject;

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
    return std::none_of(address.begin(), address.end(),
                        [](unsigned char c) { return c <= ' ' || c == 0x7f || c == '\\'; });
}

void ResearchCtr::Deserialize(const nlohmann::json& fields) {
    engine::ReadField(fields, "popUp_Research", popupPath_);
}

void ResearchCtr::Start() {
    if (!popUp_Research && !popupPath_.empty())
        popUp_Research = world::Child(gameObject(), popupPath_);
    GameObject* popup = popUp_Research.get();
    surveyButton = world::Child(popup, "Sprite/BtnResearch");
    popupBg = world::Child(popup, "BG");
    world::Show(popup, false);
    for (GameObject* go : {surveyButton.get(), gameObject(), popupBg.get()}) {
        if (!go)
            continue;
        engine::Ref<ResearchCtr> self(this);
        engine::UIEventListener::Get(go)->onClick = [self](GameObject* clicked) {
            if (auto* me = self.get())
                me->OnClick(clicked);
        };
    }
}

void ResearchCtr::OnClick(GameObject* clicked) {
    world::PlaySound(922001);
    if (clicked && clicked == surveyButton.get()) {
        world::Show(popUp_Research.get(), false);
        const std::string& address = Define::Ins().surveyAddress;
        if (IsWebAddress(address)) {
            engine::Services::Device().OpenUrl(address);
        } else {
            engine::Debug::LogWarning("ResearchCtr: the survey address is not a web address");
        }
        return;
    }
    if (clicked && clicked == popupBg.get()) {
        world::Show(popUp_Research.get(), false);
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
    if (!row || (row->mission1 == 0 && row->mission2 == 0 && row->mission3 == 0)) {
        // A fixed message of its own, shown as it is: not a text key.
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(
                "스노우랜드의 5-1 비상용 통로를\n클리어하시면 설문 참여가 가능합니다.");
        return;
    }
    world::Show(popUp_Research.get(), true);
}
