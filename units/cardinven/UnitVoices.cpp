/*
 * Finds the first setting voice listed under a unit's origin id and plays it, doing nothing when a
 * manager, the id's rows or such a voice is missing.
 */
#include "units/cardinven/UnitVoices.h"

#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"

void PlaySettingVoice(const p_unit& unit) {
    InitGameManager* master = InitGameManager::Ins();
    SoundManager* sound = SoundManager::Instance();
    if (!master || !sound)
        return;
    auto rows = master->data_r_voice_list.find(unit.origin_id);
    if (rows == master->data_r_voice_list.end())
        return;
    for (const auto& row : rows->second) {
        if (row && row->voice_type == VoiceType::SETTING) {
            sound->aLoadAndVoiceSFX(row->voice_id, 0);
            return;
        }
    }
}
