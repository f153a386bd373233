/*
 * Shows the guestbook's messages as cells under a table and sends new lines through TestManager. A
 * typed line goes from OnSendClick through RefusalOf to SendRoutine, while a stamp goes there
 * directly as a marker plus the stamp's name. SendRoutine has the scene load the list again after
 * the send, and `sending` keeps a second write from starting meanwhile. AddCell records cells in
 * chatObjList, which CloseWindow walks and ClearChatList empties. Awake collects the stamps that
 * BindParts wires, so it has to come first.
 */
#include "social/myroom/windows/MyRoomBoardCtr.h"

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/text/Text.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Utf16.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/data/MyRoomVisitRecords.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/PF_MyRoomChatCtr.h"

namespace {

// May return null, so callers test the result before use.
SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

// Decodes the first UTF-8 character only; Filtered passes it one character at a time. The lead
// byte's high bits choose the length, and each following byte adds six bits: EA B0 80 gives 0xA000
// + 0xC00 + 0 = U+AC00, the first Hangul syllable. An empty string gives 0.
uint32_t CodePointOf(const std::string& utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    if (utf8.empty())
        return 0;
    if (s[0] < 0x80)
        return s[0];
    if ((s[0] >> 5) == 0x6 && utf8.size() >= 2)
        return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
    if ((s[0] >> 4) == 0xE && utf8.size() >= 3)
        return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
    if (utf8.size() >= 4) {
        // F0 9F 98 80 gives 0x1F000 + 0x600 + 0 = U+1F600, which lies in the pictograph range
        // Filtered refuses.
        return ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6) | (s[3] & 0x3Fu);
    }
    // A sequence cut short becomes the replacement character, so Filtered refuses the whole line
    // that holds it.
    return 0xFFFD;
}

bool IsWhiteSpace(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The characters a line may hold before a right square bracket: printable ASCII but the hyphen,
// white space and the Hangul syllables.
bool AllowedBeforeBracket(uint32_t c) {
    // The set matters only directly before "]": "a]" passes and "-]" does not, though a hyphen
    // elsewhere in the line is accepted. Single Hangul letters such as U+314B lie outside the
    // syllable range, so they are refused in that place too.
    return (c >= 0x21 && c <= 0x7E && c != '-') || IsWhiteSpace(c) || (c >= 0xAC00 && c <= 0xD7A3);
}

// The two filters of a typed line: a character outside the allowed set directly before "]", and the
// pictographs from U+1F000 to U+1F7FF or the replacement character anywhere.
bool Filtered(const std::string& text) {
    const std::vector<std::string> points = engine::ui_text::CodePoints(text);
    for (size_t i = 0; i < points.size(); ++i) {
        const uint32_t c = CodePointOf(points[i]);
        if ((c >= 0x1F000 && c <= 0x1F7FF) || c == 0xFFFD)
            return true;
        // The last character has no successor, hence the bound test; a "]" that opens the line has
        // nothing before it and passes.
        if (i + 1 < points.size() && points[i + 1] == "]" && !AllowedBeforeBracket(c))
            return true;
    }
    return false;
}

}  // namespace

// The first failing check decides the popup, so a line that is both too long and filtered gets the
// filter's message. Only a line without any characters counts as empty; one made of spaces goes on
// to the other checks.
std::string MyRoomBoardCtr::RefusalOf(const std::string& text) {
    if (text.empty())
        return "POPUP_INPUT_TXT";
    if (Filtered(text))
        return "POPUP_NOT_INPUT_TXT";
    // Counted in UTF-16 units, not bytes: 50 Hangul syllables take 150 bytes but 50 units and
    // pass. A character above U+FFFF counts as two, and exactly 50 units is still allowed.
    if (engine::Utf16Length(text) > static_cast<size_t>(kMaxUnits))
        return "POPUP_50_OVER_ABOUT_ME";
    return "";
}

// Looks up by path only the parts that are not set yet, so references assigned beforehand are
// kept. The window ends up hidden, and init shows it.
void MyRoomBoardCtr::Awake() {
    engine::GameObject* go = gameObject();
    if (!titleTxt.get())
        titleTxt = engine::kit::Widget<engine::UILabel>(go, "titleTxt");
    if (!inputTxt.get())
        inputTxt = engine::kit::Widget<engine::UIInput>(go, "SendBox/Input");
    if (!strVal.get())
        strVal = engine::kit::Widget<engine::UILabel>(go, "SendBox/Input/strVal");
    if (!scrollView.get())
        scrollView = engine::kit::Widget<engine::UIScrollView>(go, "Scroll View");
    if (!table.get())
        table = engine::kit::Widget<engine::UITable>(go, "Scroll View/Table");
    if (!stampPage.get())
        stampPage = engine::kit::Child(go, "StampPage");
    // Each child of the page is taken as a stamp except CloseCollider, which closes the page. The
    // object's name matters later, as it becomes part of the line sent.
    if (stampObjs.empty() && stampPage.get()) {
        for (engine::Transform* child : stampPage->transform()->children()) {
            if (child->gameObject()->name() != "CloseCollider")
                stampObjs.emplace_back(child->gameObject());
        }
    }
    // The click handlers hold this reference instead of a bare pointer and test it on every click,
    // doing nothing when the window is gone.
    engine::Ref<MyRoomBoardCtr> me = this;
    go->SetActive(false);  // shown by the room's guestbook button
    if (auto* close = engine::kit::Widget<engine::UIButton>(go, "buttonClose")) {
        engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
            if (MyRoomBoardCtr* b = me.get())
                b->CloseWindow(from);
        });
    }
}

void MyRoomBoardCtr::BindParts() {
    engine::Ref<MyRoomBoardCtr> me = this;
    engine::GameObject* go = gameObject();
    if (auto* send = engine::kit::Widget<engine::UIButton>(go, "SendBox/buttonSend")) {
        engine::EventDelegate::Set(send->onClick, [me](engine::GameObject*) {
            if (MyRoomBoardCtr* b = me.get())
                b->OnSendClick();
        });
    }
    if (auto* stamp = engine::kit::Widget<engine::UIButton>(go, "SendBox/buttonStamp")) {
        engine::EventDelegate::Set(stamp->onClick, [me](engine::GameObject*) {
            if (MyRoomBoardCtr* b = me.get())
                b->OpenStampPage();
        });
    }
    // A stamp without a button is skipped whole: it gets no handler or language picture, and its
    // active state is left alone.
    for (const engine::Ref<engine::GameObject>& stamp : stampObjs) {
        auto* button = stamp.get() ? stamp->GetComponent<engine::UIButton>() : nullptr;
        if (!button)
            continue;
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject* from) {
            if (MyRoomBoardCtr* b = me.get())
                b->OnStampClick(from);
        });
        // The first three stamps carry words, in the text language's picture.
        const std::string& name = stamp->name();
        auto* picture = stamp->GetComponent<engine::UISprite>();
        if (picture && (name == "1" || name == "2" || name == "3")) {
            // Stamp "2" takes the sprite "2_kor" for language 0 and "2_eng" for language 1. For
            // other languages the sprite stays as it was.
            const auto language = static_cast<int>(TextTranslator::CurrentLanguage);
            if (language == 0 || language == 1)
                picture->SetSpriteName(name + (language == 1 ? "_eng" : "_kor"));
        }
        stamp->SetActive(true);
    }
    if (stampPage.get()) {
        if (auto* close = engine::kit::Widget<engine::UIButton>(stampPage.get(), "CloseCollider")) {
            engine::EventDelegate::Set(close->onClick, [me](engine::GameObject* from) {
                if (MyRoomBoardCtr* b = me.get())
                    b->CloseStampPage(from);
            });
        }
    }
}

// Parts comes first so that the buttons are wired before the window is shown. The pause set here
// is lifted by CloseWindow, so each opening needs its closing.
void MyRoomBoardCtr::init() {
    Parts();
    SceneManager* sm = Scenes();
    // While the scene manager reports loading, no back handler is registered.
    if (sm && !sm->loadingCheck)
        BackOn("CloseWindow", &MyRoomBoardCtr::CloseWindow);
    Relay::SetPause(true);
    RefreshList();
    gameObject()->SetActive(true);
}

// Undoes init: the back entry is removed under the same name, profile lists opened from cells are
// closed, and the pause ends. CloseStampPage is called without a sender, so it makes no button
// sound.
void MyRoomBoardCtr::CloseWindow(engine::GameObject*) {
    if (Scenes())
        BackOff("CloseWindow");
    for (const engine::Ref<engine::GameObject>& cell : chatObjList) {
        if (auto* ctr = cell.get() ? cell->GetComponent<PF_MyRoomChatCtr>() : nullptr)
            ctr->ProfileListClose();
    }
    CloseStampPage();
    Relay::SetPause(false);
    gameObject()->SetActive(false);
}

void MyRoomBoardCtr::RefreshList() {
    if (engine::UITable* t = table.get())
        t->SetRepositionNow(true);
}

void MyRoomBoardCtr::ClearChatList() {
    for (const engine::Ref<engine::GameObject>& cell : chatObjList) {
        if (engine::GameObject* go = cell.get()) {
            go->SetActive(false);
            // Leaving the table before Destroy keeps an old cell out of the layout of the new
            // ones, whenever the destruction itself takes effect.
            go->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(go);
        }
    }
    chatObjList.clear();
}

// With a name the title reads name, space, guestbook word; with nullopt it is the guestbook word
// alone.
void MyRoomBoardCtr::SetTitle(std::optional<std::string> name) {
    if (engine::UILabel* title = titleTxt.get()) {
        const std::string book = TextTranslator::GetText("MYROOM_GUESTBOOK");
        title->SetText(name ? *name + " " + book : book);
    }
}

// Switches the input and its caption together, so the prompt never invites typing into a disabled
// field.
void MyRoomBoardCtr::InputTxtOnOff(bool on) {
    if (engine::UIInput* input = inputTxt.get()) {
        input->SetEnabled(on);
    }
    if (engine::UILabel* caption = strVal.get())
        caption->SetText(on ? TextTranslator::GetText("TEXT_INPUT") : "");
}

// Adds nothing when the table or the template is absent. The caller gives the order of the
// messages, as cells are not sorted here.
void MyRoomBoardCtr::AddCell(const MyRoomChatMessage& message) {
    engine::UITable* t = table.get();
    PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MyRoomChat"));
    if (!t || !shape)
        return;
    engine::GameObject* cell =
        engine::Instantiate(*shape, t->transform(), engine::Vector3::zero, engine::Vector3::one);
    if (!cell)
        return;
    cell->SetName(std::to_string(message.chat_uid));
    auto* ctr = cell->GetComponent<PF_MyRoomChatCtr>();
    // The template may come without the script, so it is added when not found.
    if (!ctr)
        ctr = cell->AddComponent<PF_MyRoomChatCtr>();
    // Recorded before it is filled, so ClearChatList and CloseWindow can reach every cell made
    // here.
    chatObjList.emplace_back(cell);
    ctr->SetItem(message, t);
}

void MyRoomBoardCtr::ShowNotice(engine::GameObject* notice, const std::string& text) {
    if (!notice || !table.get())
        return;
    notice->SetActive(true);
    // Moving the notice out to the window and back makes it the table's last child even if it was
    // already under the table; setting the same parent again would leave its place unchanged.
    notice->transform()->SetParent(transform(), false);
    notice->transform()->SetParent(table->transform(), false);
    if (auto* label = notice->GetComponent<engine::UILabel>())
        label->SetText(text);
}

// The scene's notice object doubles as the flag: writing is closed while chatTxt is switched on.
// Its own active state is read, so a hidden parent does not change the answer. With no scene or no
// notice, writing counts as open.
bool MyRoomBoardCtr::WritingClosed() const {
    TestManager* scene = TestManager::instance();
    engine::GameObject* notice = scene ? scene->chatTxt.get() : nullptr;
    return notice && notice->activeSelf();
}

void MyRoomBoardCtr::Refuse(const std::string& key) {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    // touchPopup may be unset, in which case the refusal passes without a popup.
    if (env.touchPopup)
        env.touchPopup(TextTranslator::GetText(key), {});
}

void MyRoomBoardCtr::OnSendClick() {
    if (sending)
        return;
    // Text left from before writing was closed is wiped along with the caption.
    if (WritingClosed()) {
        if (engine::UIInput* input = inputTxt.get())
            input->SetValue("");
        if (engine::UILabel* caption = strVal.get())
            caption->SetText("");
        return;
    }
    const std::string text = inputTxt.get() ? inputTxt->value() : std::string();
    const std::string refusal = RefusalOf(text);
    if (!refusal.empty()) {
        // The input keeps its text after a refusal, so the player can correct the line instead of
        // typing it again.
        Refuse(refusal);
        return;
    }
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    StartCoroutine(SendRoutine(text, false));
}

// Stamp "3" is sent as the marker followed by "3". The line is built here and not typed, so it
// skips RefusalOf.
void MyRoomBoardCtr::OnStampClick(engine::GameObject* stamp) {
    if (sending || !stamp || WritingClosed())
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    StartCoroutine(SendRoutine(kStampMarker + stamp->name(), true));
}

// The line sent is the line checked; the list is loaded again whatever the server did with it.
engine::Routine MyRoomBoardCtr::SendRoutine(std::string text, bool stamp) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        co_return;
    // From here the routine has no early exit; `sending` must be cleared at the end, or both send
    // paths would stay blocked.
    sending = true;
    SceneManager* sm = Scenes();
    if (sm)
        sm->WaitSpr_On_Off(true, true);
    engine::Routine send = scene->CoSendChat(text);
    co_await std::move(send);
    // The scene may have changed during the wait, so the pointer is fetched again; the same holds
    // for the scene manager below.
    scene = TestManager::instance();
    if (scene) {
        engine::Routine load = scene->CoLoadChatList();
        co_await std::move(load);
    }
    // A stamp leaves a half-typed line in the input; a typed line is cleared once its send has
    // finished.
    if (engine::UIInput* input = inputTxt.get(); input && !stamp)
        input->SetValue("");
    gameObject()->SetActive(true);
    if ((sm = Scenes()))
        sm->WaitSpr_On_Off(false, true);
    if (stamp && stampPage.get())
        stampPage->SetActive(false);
    sending = false;
}

void MyRoomBoardCtr::OpenStampPage() {
    if (WritingClosed())
        return;
    if (TestManager* scene = TestManager::instance())
        scene->PlayBtnSound();
    if (stampPage.get())
        stampPage->SetActive(true);
}

// A sender means the player pressed the collider and hears the button sound; CloseWindow passes
// none and closes the page silently.
void MyRoomBoardCtr::CloseStampPage(engine::GameObject* from) {
    if (from) {
        if (TestManager* scene = TestManager::instance())
            scene->PlayBtnSound();
    }
    if (stampPage.get())
        stampPage->SetActive(false);
}
