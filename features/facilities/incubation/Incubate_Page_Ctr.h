// The incubation page's rules and its creation: what a recipe costs for a number of tries and
// whether the player can pay it, the player's tier range from the server, and the creation request
// with its waiting cover. However the request ends (created, refused, lost or unreadable), the
// cover, the back key's swallowing handler, the top bar and the create button come back.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/facilities/supply/SupplyRecords.h"
#include "units/p_equip.h"

enum class IncubateState { Incubate_Equ = 0, Incubate_Unit = 1 };

class Incubate_Page_Ctr : public engine::Component {
public:
    static constexpr const char* kProducePath = "api/Common/Get_p_produceEX";

    // What a recipe asks of the player for `tryCount` tries, against what is held.
    struct RecipeCheck {
        bool canCreate = true;
        bool goldShort = false;
        // The first five material slots (a 0 id is an empty slot): whether each is short.
        std::array<bool, 5> slotShort{};
        int gold = 0;  // cost_amount times the tries
    };
    static RecipeCheck CheckRecipe(const r_incubate& recipe, int tryCount, int luna, const std::function<int(int itemId)>& held);
    // The popup text of a refused creation: a text key for -2 and -3, else the plain text.
    static std::pair<std::string, bool> RefusalText(int code);

    // The tier range of the player's equipment: the reply's first row, with produce_result the
    // code less one. Nothing changes unless the server answered with a row.
    engine::Routine Get_p_produce();
    // The creation of the shown recipe: waits for the reply and shows its refusal, if any.
    engine::Routine CoCreate();

    IncubateState selectedTab = IncubateState::Incubate_Unit;
    std::optional<r_incubate> currentRecipe;
    int tryCount = 1;
    bool canCreate = false;
    std::optional<p_produce> produce;
    // The last creation's code (0: none came) and created pieces.
    int lastCode = 0;
    std::vector<p_equip> created;
    bool requesting() const { return requesting_; }

private:
    bool requesting_ = false;
};
