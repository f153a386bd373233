// The lobby page of "MainScene": binds the page's objects when it is made, then on its first enabled
// frame runs the start-up: the stored deck number, the synchronisation call, the supply slot
// notices and the scene hand-off. Other screens reach it through Ins(); none means no lobby.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/player/p_content_open.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class csLoadMainPage : public engine::Component {
public:
    enum class State { Created, Starting, Ready };

    // The page kept in the shared field; when empty, the loaded scene is searched once.
    static csLoadMainPage* Ins();
    static void release();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine CoServerCommunicationIntegration();
    engine::Transform* GetCampaignTrn() const;
    engine::GameObject* GatePage() const { return gatePage_; }

    State state() const { return state_; }

    std::optional<p_content_open> contentOpen;
    bool isSubPageOpen = false;
    bool isTodayFirst = false;
    int bannerIndex = 0;

private:
    engine::Routine CoStartUp();
    void ShowSupplySlotNotices();
    engine::Routine CoSupplySlotNotices(std::vector<std::string> messageKeys);

    State state_ = State::Created;
    engine::GameObject* uiRoot_ = nullptr;
    engine::GameObject* anchorCenter_ = nullptr;
    engine::GameObject* anchorBottomRight_ = nullptr;
    engine::GameObject* anchorBottomLeft_ = nullptr;
    engine::GameObject* anchorTopLeft_ = nullptr;
    engine::GameObject* anchorTop_ = nullptr;
    engine::GameObject* mainBtns_ = nullptr;
    engine::GameObject* gatePage_ = nullptr;
};

// Registers the lobby's components by class name.
void RegisterLobbyClasses();
