/*
 * Shows how many pieces of an unowned unit the player holds, requests its assembly and presents
 * the new unit. The request runs on UnitDataManager and holds only a Ref to the tab, so the tab
 * may disappear before the answer. While it is out, assembling_ blocks further presses; the flag
 * falls after the call ends, whatever the code was. A success copies the new record into
 * assembled_, which feeds the result screen and, once that is confirmed, the page.
 */
#include "units/detail/UnitInfoPagePieceCtr.h"

#include "app/popup/PopUpManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIProgressBar.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"
#include "units/detail/UnitInfoPageCtr.h"

using engine::GameObject;

const r_piece* UnitInfoPagePieceCtr::Piece() const {
    if (!unit_)
        return nullptr;
    return detail_parts::TablesOr(tables).PieceOfUnit(unit_->unit_id);
}

int UnitInfoPagePieceCtr::Owned() const {
    const r_piece* piece = Piece();
    const InvenDataManager* inven = InvenDataManager::Ins();
    return piece && inven ? inven->inventroyItemCount(piece->piece_id) : 0;
}

// Zero also stands for a missing row, and 0 owned would satisfy it, so callers test Piece() as
// well.
int UnitInfoPagePieceCtr::Need() const {
    const r_piece* piece = Piece();
    return piece ? piece->need_piece : 0;
}

void UnitInfoPagePieceCtr::BindParts() {
    engine::kit::BindClick(engine::kit::Child(gameObject(), "ButtonPiece"), this,
                           &UnitInfoPagePieceCtr::OnClickAssemble);
}

// Takes the master record, as the player has no record of this unit yet, and copies it so the tab
// does not rely on the caller's pointer.
void UnitInfoPagePieceCtr::Init(const r_unit* unit) {
    if (!unit)
        return;
    unit_ = *unit;
    Parts();
    if (const r_piece* piece = Piece())
        engine::kit::SetSprite(gameObject(), "Piece/SpritePiece", std::to_string(piece->piece_id) + "_F");
    RefreshView();
    gameObject()->SetActive(true);
}

void UnitInfoPagePieceCtr::RefreshView() {
    const int owned = Owned();
    const int need = Need();
    // A unit without a piece row cannot be assembled.
    const bool enough = Piece() != nullptr && owned >= need;
    detail_parts::SetButtonLook(engine::kit::Child(gameObject(), "ButtonPiece"), enough);
    // Holding 12 of 40 reads "[FF0000]12[FFFFFF]/40", with the bar below at 0.3.
    engine::kit::SetLabel(gameObject(), "Piece/Label",
                          std::string(enough ? "[45BEFF]" : "[FF0000]") + std::to_string(owned) +
                              "[FFFFFF]/" + std::to_string(need));
    GameObject* bar = engine::kit::Child(gameObject(), "Piece/PieceBar");
    if (auto* progress = bar ? bar->GetComponent<engine::UIProgressBar>() : nullptr)
        progress->SetValue(need > 0 ? static_cast<float>(owned) / static_cast<float>(need) : 0.0f);
}

// Static, with the tab passed as a Ref: a member coroutine would use a dangling this if the tab
// were destroyed during the request. Each use therefore asks the Ref again.
engine::Routine UnitInfoPagePieceCtr::AssembleCall(engine::Ref<UnitInfoPagePieceCtr> self, int unitId) {
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        co_return;
    // Named, not a temporary of the awaited call: GCC 12 mishandles such a temporary's destruction, and
    // the handle inside it with it.
    std::function<void(int)> onResult = [self](int code) {
        if (auto* me = self.get())
            me->OnAssembleResult(code);
    };
    co_await units->SetUnitPiece(unitId, std::move(onResult));
    // However it ended, the button may be pressed again, over the pieces the player holds now (read
    // again when the reply was lost).
    if (auto* me = self.get()) {
        // Comes after the result callback, so it also covers the codes on which OnAssembleResult
        // returns at once.
        me->assembling_ = false;
        me->RefreshView();
    }
}

void UnitInfoPagePieceCtr::OnClickAssemble(GameObject* clicked) {
    // One request per press: a tap while one is out sends nothing.
    if (!unit_ || assembling_ || !Piece() || Owned() < Need())
        return;
    // Tested before assembling_ is raised, because AssembleCall returns without lowering the flag
    // when there is no manager.
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units)
        return;
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    detail_parts::ClickEffect(clicked);
    // Raised before the start, so a routine that finishes at once cannot have its reset
    // overwritten.
    assembling_ = true;
    units->StartCoroutine(AssembleCall(engine::Ref<UnitInfoPagePieceCtr>(this), unit_->unit_id));
}

void UnitInfoPagePieceCtr::OnAssembleResult(int code) {
    if (code != 1 || !unit_)
        return;
    PopUpManager::PlaySound(922019);
    const UnitDataManager* units = UnitDataManager::Ins();
    // Cleared first, so a search without a match cannot present the unit of an earlier assembly.
    assembled_.reset();
    if (units) {
        // The newest record of that unit is the one just made.
        for (const p_unit& owned : units->p_Unit_List) {
            // There is no break, so the last match wins: with unit ids 7, 9, 7 and a search for 7,
            // the third record is kept.
            if (owned.unit_id == unit_->unit_id)
                assembled_ = owned;
        }
    }
    if (!assembled_)
        return;
    GameObject* resultObject = engine::kit::Child(gameObject(), "PieceResult");
    if (!resultObject)
        return;
    auto* result = resultObject->GetComponent<UnitSetPieceResultCtr>();
    if (!result)
        result = resultObject->AddComponent<UnitSetPieceResultCtr>();
    // Set before init, which looks up the voice line through these tables.
    result->tables = tables;
    // The pointer refers to the tab's own copy, and WhileAlive keeps a late confirm from reaching
    // a destroyed tab.
    result->init(&*assembled_,
                 engine::kit::WhileAlive(
                     this, [](UnitInfoPagePieceCtr* me, GameObject* tapped) { me->OnClickClose(tapped); }));
}

void UnitInfoPagePieceCtr::OnClickClose(GameObject* clicked) {
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    detail_parts::ClickEffect(clicked);
    // Without an assembled unit the page is left alone, but the screens below still close.
    if (UnitInfoPageCtr* page = UnitInfoPageCtr::OfScene(); page && assembled_) {
        page->UnitInfoUpdateAdd(*assembled_);
        page->CharacterStoryOpenPopup(*assembled_);
    }
    // The child is hidden along with the tab, so opening the tab again does not bring the old
    // result back.
    engine::kit::Show(gameObject(), "PieceResult", false);
    gameObject()->SetActive(false);
}

void UnitSetPieceResultCtr::init(const p_unit* unit, std::function<void(GameObject*)> onClose) {
    onClose_ = std::move(onClose);
    if (!unit)
        return;
    GameObject* confirm = engine::kit::Child(gameObject(), "UI/Bottom/buttonConfirm");
    if (confirm) {
        engine::kit::OnClick(confirm,
                             engine::kit::WhileAlive(this, [](UnitSetPieceResultCtr* me, GameObject* tapped) {
                                 // The action may be empty, and calling an empty std::function
                                 // would throw.
                                 if (me->onClose_)
                                     me->onClose_(tapped);
                             }));
    }
    GameObject* root = gameObject();
    // The badge follows the rarity the unit was born with, "Rare3" for 3, while the effect further
    // down depends on its current rarity.
    engine::kit::SetSprite(root, "UI/Top/SpriteRare", "Rare" + std::to_string(unit->birth_rare_type));
    engine::kit::SetLabel(root, "UI/Bottom/Text/LabelName", TextTranslator::GetText(unit->name_tk));
    std::string line;
    const auto& voices = detail_parts::TablesOr(tables).data_r_voice_list;
    // A unit without voices, an empty list or a null first entry leaves the line empty, and
    // setting the label anyway clears the text of an earlier unit.
    if (auto it = voices.find(unit->unit_id); it != voices.end() && !it->second.empty() && it->second.front())
        line = TextTranslator::GetText(it->second.front()->voice_text_tk);
    engine::kit::SetLabel(root, "UI/Bottom/Text/LabelText", line);
    engine::kit::Show(root, "UI/Top/SpriteRare/SReffect", unit->rare_type > 2);
    // Shown last, once its texts and sprites are in place.
    root->SetActive(true);
}
