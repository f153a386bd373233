/*
 * Puts a small fixed set of rows into the shared master tables. The lists are replaced, so
 * repeated calls do not pile up rows, while the translation is written under its key and leaves
 * other texts alone. Without a manager it does nothing.
 */
#include "app/tests/startup/SignInMasterRows.h"

#include <memory>

#include "data/InitGameManager.h"

namespace start_scene_test {

void FillMasterRows(bool withDialogue) {
    InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    master->data_r_shop_List.clear();
    for (int id : {101, 205}) {
        r_shop shop;
        shop.shop_id = id;
        master->data_r_shop_List.push_back(shop);
    }
    auto voice = std::make_shared<r_voice>();
    voice->voice_type = VoiceType::TITLE;
    voice->voice_id = 7001;
    master->r_voice_list = {voice};

    r_translation question;
    question.keyword = "CANCEL_ACCOUNT_SECESSION_EXPLAIN";
    question.kr = "탈퇴 예정 계정입니다. (#value)\n탈퇴를 취소하시겠습니까?";
    master->RefTranslationDic[question.keyword] = question;

    r_area prologue;
    prologue.area_id = 32110100;
    prologue.start_dialogue = 41000001;
    master->data_r_area_list = {prologue};

    master->data_r_dialogue.clear();
    r_dialogue other;  // another kind of line of the same dialogue
    other.type = 1;
    other.dialogue_id = 41000001;
    other.order_number = 1;
    master->data_r_dialogue.push_back(other);
    // Even without this row the table has one with the same dialogue id and order number, so only
    // a lookup that also compares the type notices the difference.
    if (withDialogue) {
        r_dialogue first;
        first.type = 2;
        first.dialogue_id = 41000001;
        first.order_number = 1;
        master->data_r_dialogue.push_back(first);
    }
}

}  // namespace start_scene_test
