// One good of an exchange list: its picture, name, amount, price and how many of it may still be
// bought. A tap refuses what cannot be bought and hands the rest to the exchange shop of the scene.
#pragma once

#include <optional>

#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "world/story/ShelterDataManager.h"

class PF_JunkmarketItemCtr : public engine::Component {
public:
    std::optional<r_exchange> good;
    std::optional<p_exchange> bought;
    std::optional<p_exchange_reset> resetRecord;
    // The junk market's own page (not in this client yet); none in the side-story scene.
    engine::GameObject* junkmarketPage = nullptr;

    void Init(const r_exchange& shown, const std::optional<p_exchange>& row,
              const std::optional<p_exchange_reset>& reset, engine::GameObject* page);
    void OnClickItem(engine::GameObject* clicked);
    // Bought up to the limit, or marked sold out by the server.
    bool SoldOut() const;

private:
    bool bound_ = false;
};
