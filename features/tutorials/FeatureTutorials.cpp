#include "features/tutorials/FeatureTutorials.h"

const OneLineFeatureTutorial::Shape& SupplyTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}

const OneLineFeatureTutorial::Shape& ProduceTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}

const OneLineFeatureTutorial::Shape& IncubateTutorial::shape() const {
    static const Shape s{kTutorialId, "Popup", true};
    return s;
}
