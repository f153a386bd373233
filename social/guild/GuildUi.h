// Small helpers the guild screens share: texts, the wait indicator, popups, the back
// list and windows made from their templates.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/ScreenKit.h"

namespace guild_ui {

// The screen kit's parts, labels, shows and clicks, as the guild screens name them.
using engine::kit::Child;
using engine::kit::LabelText;
using engine::kit::OnClick;
using engine::kit::SetLabel;
using engine::kit::Show;

std::string Text(std::string_view key);

// The click effect on a pressed button, run by `on` (nothing without a button).
void ClickEffect(engine::Component* on, engine::GameObject* button);
// The server's time as the client last heard it (the device's time before the first answer).
engine::DateTime ServerNow();
// The player's own guild: the guild of the first member row, else of the own guild list; 0 outside.
int OwnGuildUid();

void Wait(bool on);
// The touch-to-close message popup; false when another popup kept it from showing.
bool Message(const std::string& text, std::function<void()> onTouch = {});
bool PopupOpen();

// Takes another screen's named entry off the back list (a screen takes its own off with BackOff).
void PopBack(const void* owner, std::string_view name);

// A window made from the template of a prefab entry ("PF_Create_Guild") under `parent` at local
// position zero and scale 1; null when the template is missing.
engine::GameObject* MakeWindow(std::string_view entry, engine::GameObject* parent);

// A list row made from `shape` under `table`, named `name`, with its controller `C` (added when the
// template carries none).
template <class C>
C* MakeRow(const engine::Template& shape, engine::GameObject* table, const std::string& name) {
    engine::GameObject* row = engine::Instantiate(shape, table->transform());
    row->SetName(name);
    auto* ctr = row->GetComponent<C>();
    return ctr ? ctr : row->AddComponent<C>();
}

}  // namespace guild_ui
