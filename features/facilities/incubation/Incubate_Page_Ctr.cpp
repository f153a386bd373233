#include "features/facilities/incubation/Incubate_Page_Ctr.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "Incubate_Page_Ctr";
constexpr const char* kSwallow = "IncubateRequest";

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The request's cover over the page: put up when the request leaves, taken down when the routine
// ends, however it ends (a lost reply, or the page's object going away mid-request, included).
class RequestCover {
public:
    explicit RequestCover(Incubate_Page_Ctr* page) : page_(page) {
        if (SceneManager* scene = SceneManager::Ins()) {
            // The back key does nothing while the request runs.
            scene->RemoveBackAction(page, kSwallow);
            scene->AddBackAction({page, kSwallow, [](engine::GameObject*) {}});
            Show(scene->topInfo_Moonkindle.get(), false);
            scene->WaitSpr_On_Off(true, true);
        }
        Show(CreateButton(), false);
    }
    ~RequestCover() {
        if (SceneManager* scene = SceneManager::Ins()) {
            scene->RemoveBackAction(owner_, kSwallow);
            Show(scene->topInfo_Moonkindle.get(), true);
            scene->WaitSpr_On_Off(false, true);
        }
        Show(CreateButton(), true);
    }
    RequestCover(const RequestCover&) = delete;
    RequestCover& operator=(const RequestCover&) = delete;

private:
    engine::GameObject* CreateButton() const {
        Incubate_Page_Ctr* page = page_.get();
        return page ? engine::FindChild(page->gameObject(), "Create_Button") : nullptr;
    }
    engine::Ref<Incubate_Page_Ctr> page_;
    const void* owner_ = page_.get();
};

}  // namespace

Incubate_Page_Ctr::RecipeCheck Incubate_Page_Ctr::CheckRecipe(const r_incubate& recipe, int tryCount, int luna,
                                                              const std::function<int(int)>& held) {
    RecipeCheck check;
    const int tries = std::max(1, tryCount);
    check.gold = recipe.cost_amount * tries;
    const std::pair<int, int> slots[5] = {{recipe.material1_id, recipe.material1_amount},
                                          {recipe.material2_id, recipe.material2_amount},
                                          {recipe.material3_id, recipe.material3_amount},
                                          {recipe.material4_id, recipe.material4_amount},
                                          {recipe.material5_id, recipe.material5_amount}};
    for (size_t k = 0; k < 5; ++k) {
        if (slots[k].first == 0) continue;
        if ((held ? held(slots[k].first) : 0) < slots[k].second * tries) {
            check.slotShort[k] = true;
            check.canCreate = false;
        }
    }
    if (luna < check.gold) {
        check.goldShort = true;
        check.canCreate = false;
    }
    return check;
}

std::pair<std::string, bool> Incubate_Page_Ctr::RefusalText(int code) {
    switch (code) {
        case -1: return {"error : -1", false};
        case -2: return {"POPUP_TO_LACK_GOLD", true};
        case -3: return {"CARDINVEN_LINK_ERROR_3", true};
        case -4: return {"error : -4", false};
        default: return {"error", false};
    }
}

engine::Routine Incubate_Page_Ctr::Get_p_produce() {
    ServerCall call(kOwner, kProducePath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    std::optional<p_produce> read;
    int code = 0;
    call.done = [&read, &code](const ServerCallResult& result) {
        if (result.outcome != ServerCallResult::Outcome::Success && result.outcome != ServerCallResult::Outcome::Failure) return;
        code = result.code;
        try {
            const auto& rows = result.reply.at("p_produce");
            if (rows.is_array() && !rows.empty()) read = p_produce(rows::Row(rows.at(0), "p_produce"));
        } catch (const std::exception&) {
            read.reset();
        }
    };
    call.other_codes = std::nullopt;
    co_await RunServerCall(std::move(call));
    if (!read) co_return;
    read->produce_result = code - 1;
    produce = read;
}

engine::Routine Incubate_Page_Ctr::CoCreate() {
    if (requesting_ || !currentRecipe) co_return;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units) co_return;
    requesting_ = true;
    engine::Ref<Incubate_Page_Ctr> self(this);
    lastCode = 0;
    created.clear();
    std::optional<int> code;
    std::vector<p_equip> pieces;
    {
        const RequestCover cover(this);
        const int count = selectedTab == IncubateState::Incubate_Unit ? 1 : tryCount;
        auto keep = [&pieces](const std::vector<p_equip>& list) { pieces = list; };
        co_await units->Create_Incubate(currentRecipe->incubate_id, count,
                                        selectedTab == IncubateState::Incubate_Equ ? std::function<void(const std::vector<p_equip>&)>(keep)
                                                                                    : nullptr,
                                        [&code](int c) { code = c; });
    }
    if (!self) co_return;
    requesting_ = false;
    if (!code) co_return;  // no reply: the cover is down and the page is as it was
    lastCode = *code;
    created = std::move(pieces);
    if (*code < 0) {
        const auto [text, isKey] = RefusalText(*code);
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(isKey ? TextTranslator::GetText(text) : text);
        co_return;
    }
    PopUpManager::PlaySound(922019);
}
