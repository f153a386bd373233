// Puts the font of the current text language on the drop-down list of its own object, once, when the
// object is created; a later language change leaves an existing list as it is.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIPopupList.h"

class PopupListTranslationCtr : public engine::Component {
  public:
    engine::Ref<engine::UIPopupList> popupList;
    void Awake() override;
};
