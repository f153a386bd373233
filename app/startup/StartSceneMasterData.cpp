/*
 * Answers small queries from the tables held by InitGameManager, so callers handle plain ids, a
 * row pointer or an optional. Each function fetches the manager anew and, when there is none,
 * gives an empty list, null or no value, or does nothing.
 */
#include "app/startup/StartSceneMasterData.h"

#include "data/InitGameManager.h"

namespace start_scene {

std::vector<int> TitleVoiceIds() {
    std::vector<int> ids;
    if (InitGameManager* master = InitGameManager::Ins()) {
        for (const auto& voice : master->r_voice_list) {
            // An entry may be null, so it is tested before its voice kind is read.
            if (voice && voice->voice_type == VoiceType::TITLE)
                ids.push_back(voice->voice_id);
        }
    }
    return ids;
}

std::vector<int> ShopIds() {
    std::vector<int> ids;
    if (InitGameManager* master = InitGameManager::Ins()) {
        for (const r_shop& shop : master->data_r_shop_List)
            ids.push_back(shop.shop_id);
    }
    return ids;
}

const r_area* FindArea(int areaId) {
    InitGameManager* master = InitGameManager::Ins();
    return master ? master->AreaRow(areaId) : nullptr;
}

// The number returned equals `dialogueId`, as the row must match it; what a caller learns is
// whether such a first line exists.
std::optional<int> FirstDialogueLine(int dialogueId) {
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return std::nullopt;
    for (const r_dialogue& row : master->data_r_dialogue) {
        if (row.type == 2 && row.dialogue_id == dialogueId && row.order_number == 1)
            return row.dialogue_id;
    }
    return std::nullopt;
}

void DialoguePlayerNickNameAdd(std::string_view nickname) {
    if (InitGameManager* master = InitGameManager::Ins())
        master->DialoguePlayerNickNameAdd(nickname);
}

}  // namespace start_scene
