/*
 * Asks for a last yes or no before units are consumed, then carries the request through to its
 * answer. Init_Enhance_YesNo_Pop must fill in the materials and the price before a button is
 * pressed. Yes checks the gold and starts SendEnhanceRoutine, which builds the path, waits for the
 * reply and decides whether the popup stays for another try or closes. The flag sending_ spans
 * that time and blocks both buttons.
 */
#include "units/detail/PF_Enhance_YesNo_Pop_Ctr.h"

#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "boot/RowReader.h"
#include "boot/UrlEscape.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/platform/Http.h"
#include "engine/ui/ScreenKit.h"
#include "units/UnitDataManager.h"
#include "units/detail/DetailParts.h"

using engine::GameObject;

namespace {

constexpr const char* kOwner = "PF_Enhance_YesNo_Pop_Ctr";
constexpr int kSuccess = 1;

// Runs at each outcome once the request has ended: transport error, refusal and success.
void WaitIndicatorOff() {
    if (SceneManager* sm = SceneManager::Ins())
        sm->WaitSpr_On_Off(false, false);
}

}  // namespace

void PF_Enhance_YesNo_Pop_Ctr::Awake() {
    GameObject* root = gameObject();
    engine::kit::BindClick(engine::kit::Child(root, "yes_button"), this,
                           &PF_Enhance_YesNo_Pop_Ctr::OnClickYes);
    engine::kit::BindClick(engine::kit::Child(root, "no_button"), this, &PF_Enhance_YesNo_Pop_Ctr::OnClickNo);
}

void PF_Enhance_YesNo_Pop_Ctr::Init_Enhance_YesNo_Pop(std::vector<p_unit> materials, const p_unit& target,
                                                      int cost) {
    materials_ = std::move(materials);
    target_ = target;
    cost_ = cost;
    engine::kit::SetLabel(gameObject(), "Gold_Label", std::to_string(cost));
}

std::optional<std::string> PF_Enhance_YesNo_Pop_Ctr::RequestPath(int playerUid,
                                                                 const std::vector<p_unit>& materials) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const p_unit& material : materials)
        list.push_back(material.ToJson());
    // The dump is compact, and the replace handler swaps invalid UTF-8 in a text for a replacement
    // character where the default would throw.
    const auto escaped = UrlEscape(list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!escaped)
        return std::nullopt;
    // For player 7 and two materials the path ends in "/7,<escaped list>,2".
    return std::string(kPath) + "/" + std::to_string(playerUid) + "," + *escaped + "," +
           std::to_string(materials.size());
}

std::optional<int> PF_Enhance_YesNo_Pop_Ctr::ResultCode(const std::string& reply) {
    // With exceptions turned off, broken text comes back as a discarded value and ends as nullopt.
    // A reply like {"data":[{"rt":1}]} gives 1; rows after the first are not read.
    const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    const auto data = parsed.find("data");
    if (data == parsed.end() || !data->is_array() || data->empty())
        return std::nullopt;
    try {
        return rows::Row((*data)[0], "UnitEnhanceExcute").Int("rt");
    } catch (const rows::RowError&) {
        return std::nullopt;
    }
}

void PF_Enhance_YesNo_Pop_Ctr::OnClickYes(GameObject* clicked) {
    // One request per popup: a second press while it is out would consume the materials twice.
    if (sending_)
        return;
    PopUpManager::PlaySound(922001);
    detail_parts::ClickEffect(clicked);
    const UserDataManager* users = UserDataManager::Ins();
    // Missing player data counts as 0 gold, so any price above 0 is then refused. Gold equal to
    // the price is enough.
    const int gold = users && users->userData ? users->userData->luna : 0;
    if (gold < cost_) {
        PopUpManager::Message(TextTranslator::GetText("POPUP_TO_LACK_GOLD"));
        Close();
        return;
    }
    // Set before the routine starts, because the routine clears the flag itself when it gives up
    // early; setting it afterwards could leave the popup locked.
    sending_ = true;
    StartCoroutine(SendEnhanceRoutine(materials_));
}

void PF_Enhance_YesNo_Pop_Ctr::OnClickNo(GameObject* clicked) {
    // The popup has to stay while a request is out, since the routine that handles the answer runs
    // on it.
    if (sending_)
        return;
    PopUpManager::PlaySound(922001);
    detail_parts::ClickEffect(clicked);
    Close();
}

void PF_Enhance_YesNo_Pop_Ctr::Close() {
    engine::Object::Destroy(gameObject());
}

engine::Routine PF_Enhance_YesNo_Pop_Ctr::SendEnhanceRoutine(std::vector<p_unit> materials) {
    const UserDataManager* users = UserDataManager::Ins();
    const auto path = RequestPath(users ? users->player_uid : 0, materials);
    // Nothing has been sent at this point, so the flag is released and the popup stays open.
    if (!path) {
        engine::Debug::LogWarning(std::string(kOwner) + ": the materials cannot be written into the path");
        sending_ = false;
        co_return;
    }
    engine::HttpRequestPtr request = engine::HttpClient::Ins().Get(Define::Ins().GetWebURL(*path));
    co_await engine::WaitUntil([&] { return request->IsDone(); });
    if (request->IsTransportError()) {
        // Nothing reached the server: the popup stays, and Yes may be pressed again.
        engine::Debug::LogDebug(std::string(kOwner) +
                                ": the enhancement did not reach the server: " + request->Error());
        WaitIndicatorOff();
        sending_ = false;
        co_return;
    }
    // A reply with a failing HTTP status is not parsed; it counts as unreadable.
    const std::optional<int> code =
        request->IsSuccessStatus() ? ResultCode(request->Text()) : std::optional<int>();
    // An empty optional never equals a number, so an unreadable reply lands here along with the
    // refusals.
    if (code != kSuccess) {
        // A refusal, an unknown code or a reply that cannot be read: nothing is reloaded, and the
        // popup goes, so the same materials are not sent again on a guess.
        engine::Debug::LogDebug(std::string(kOwner) + ": the enhancement was not accepted, " +
                                (code ? "result " + std::to_string(*code) : "unreadable reply"));
        PopUpManager::Message(TextTranslator::GetText("POPUP_ERROR"));
        WaitIndicatorOff();
        Close();
        co_return;
    }
    // The reloads are awaited one after the other, and the top bar callback follows them so that
    // it does not run on the records from before the enhancement.
    if (UnitDataManager* units = UnitDataManager::Ins())
        co_await units->Get_p_unit_List();
    if (UserDataManager* players = UserDataManager::Ins())
        co_await players->UpdateData(nullptr);
    if (const auto& top = CardInvenServices::Ins().updateTopInfo)
        top();
    WaitIndicatorOff();
    Close();
    // Comes after Close and therefore uses no member of the popup.
    PopUpManager::Message(TextTranslator::GetText("POPUP_SUCCES_ENHANCE"));
}
