// Another player's profile, read-only: their unit card, nickname, guild, id and about-me text, with
// a button that copies the id. It asks the server for the player's record first and shows itself
// only once that record is in; a lookup that fails says so and closes, so it never shows the
// record of a player looked up before.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class pf_OthersProfile_Ctr : public ScreenCtr<pf_OthersProfile_Ctr> {
  public:
    // The guild shown: none keeps the layout's text.
    struct Guild {
        int guild_uid = 0;
        std::string guild_name;
    };
    // The unit drawn on the card: picture (origin_id), rarity and branch.
    struct Card {
        int origin_id = 0;
        int rare_type = 0;
        int branch = 0;
    };

    int playerUid = 0;
    bool shown = false;

    // From a guild member row (its player, its guild) or from a MyRoom board message (no guild).
    void Init(int uid, std::optional<Guild> guild, std::optional<Card> card);
    void Close();
    void Click_Copy_ID();
    std::string LabelText(std::string_view path) const;

    void OnDestroy() override;

  private:
    engine::Routine Profile_Setting(std::optional<Guild> guild, std::optional<Card> card);
    int shownPlayerId_ = 0;
    std::vector<engine::Ref<engine::GameObject>> hiddenParts_;  // until the lookup's record is shown
};
