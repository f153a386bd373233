// The unit-purchase tutorial's third popup points at the lobby's campaign button and then at the
// first continent of the panel it opens; the lobby hands it those targets and actions.
#include "app/tutorial/TutorialPopupCtr.h"

void CharacterBuyTutorialCtr_Phase3::Popup(const r_tutorial& row, int step, CampaignGuide hooks,
                                           EndAction endAction) {
    // An open popup keeps the guide it was opened with.
    if (isOpen())
        return;
    guide_ = std::move(hooks);
    TutorialPopupCtr::Popup(row, step, std::move(endAction));
}
