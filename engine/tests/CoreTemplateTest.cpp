/*
 * Builds object trees from JSON templates and scene files and checks names, fields, transforms,
 * life-cycle order, log lines and observer calls. ExampleLabel writes its callbacks to the list
 * behind g_events, which the fixture points at its own vector while a test runs. A test makes an
 * instance by resource path, template name, parsed JSON or copy of a living object, then reads the
 * tree and that list. Building runs through Awake; Start needs a Step. The registry, the resource
 * root, the sharing switch and the observers are shared state, so a test that changes one of the
 * last three resets it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LeftOutClasses.h"
#include "engine/core/Scenes.h"
#include "engine/core/Serialize.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Null outside a running test, in which case ExampleLabel's callbacks record nothing. The list
// itself belongs to the fixture.
std::vector<std::string>* g_events = nullptr;

// Each callback adds one entry made of a step word and the object's name, so a test can compare
// the order of calls across several objects as one list.
struct ExampleLabel : Component {
    std::string text;
    Color color = Color::white;
    int size = 12;
    // The entry is added after the three reads, so a read that throws leaves no trace. The name is
    // still the one from the file at this point: the list shows "fields PF_Loading" but later
    // "awake PF_Loading(Clone)".
    void Deserialize(const nlohmann::json& f) override {
        ReadField(f, "text", text);
        ReadField(f, "color", color);
        ReadField(f, "size", size);
        if (g_events)
            g_events->push_back("fields " + name());
    }
    void Awake() override {
        if (g_events)
            g_events->push_back("awake " + name());
    }
    void Start() override {
        if (g_events)
            g_events->push_back("start " + name());
    }
    void OnDestroy() override {
        if (g_events)
            g_events->push_back("destroy " + name());
    }
};

class CoreTemplateTest : public testing::EngineFixture {
  protected:
    static void SetUpTestSuite() { ComponentRegistry::Global().Register<ExampleLabel>("ExampleLabel"); }
    std::filesystem::path AssetsRoot() const override { return testing::DefaultAssetsRoot() / "engine"; }
    void SetUp() override {
        EngineFixture::SetUp();
        g_events = &events;
    }
    // The base tears down first, while g_events still points at a living list, so a destroy
    // callback during it has somewhere to write. Clearing the pointer last keeps it from outliving
    // the vector.
    void TearDown() override {
        EngineFixture::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> events;
};

TEST_F(CoreTemplateTest, ResourcePathBuildsTheTreeWithFieldsUnderAParent) {
    GameObject* top = GameObject::Create("TopPanel");
    top->SetLayer(14);
    InstantiateOptions o;
    o.localPosition = Vector3{0, 0, 0};
    o.localScale = Vector3::one;
    o.layer = top->layer();
    GameObject* go = InstantiateResource("Prefab/Start/PF_Loading", top->transform(), o);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "PF_Loading(Clone)");
    EXPECT_EQ(go->transform()->parent(), top->transform());
    EXPECT_EQ(go->layer(), 14);
    // The blank after Panel belongs to the object's name and must stay in the path. The search by
    // full path and the search relative to the new root have to meet at the same object.
    EXPECT_EQ(GameObject::Find("TopPanel/PF_Loading(Clone)/Panel /Label"),
              go->transform()->Find("Panel /Label")->gameObject());

    auto* label = go->transform()->Find("Panel /Label")->GetComponent<ExampleLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "0%");
    EXPECT_EQ(label->size, 24);
    EXPECT_EQ(label->className(), "ExampleLabel");
    EXPECT_EQ(go->GetComponent<ExampleLabel>()->color, Color(1.0f, 136 / 255.0f, 0.0f));
    EXPECT_EQ(go->transform()->Find("Panel /Label")->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(go->transform()->Find("Panel ")->localPosition(), Vector3(0, 120, 0));
    EXPECT_EQ(go->transform()->Find("Panel /Label")->gameObject()->tag(), "UNIT_SLOT");
    EXPECT_EQ(go->GetComponent("ExampleLabel"), go->GetComponent<ExampleLabel>());

    GameObject* hidden = go->transform()->Find("Panel /Hidden")->gameObject();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<ExampleLabel>()->enabled());
    EXPECT_TRUE(Logged(LogLevel::Warning, {"PF_Loading.json", "PF_Loading/Panel /Legacy", "NoSuchWidget"}));

    // Every component got its fields before any woke up; the inactive one stays asleep; Start comes later.
    std::vector<std::string> expected = {"fields PF_Loading", "fields Label", "fields Hidden",
                                         "awake PF_Loading(Clone)", "awake Label"};
    // Compared before any Step, so no start entry may be here yet. Hidden has a fields entry but
    // no awake entry, and the root's name gains its (Clone) ending between the two phases.
    EXPECT_EQ(events, expected);
    Step();
    EXPECT_EQ(events.back(), "start Label");
}

TEST_F(CoreTemplateTest, ByNameByCopyAndFromTheLibraryCache) {
    // Sets the root's position alone; the three empty braces leave the other options unset, and
    // the Icon child keeps the 45 degree turn checked below.
    GameObject* a = InstantiateTemplate("PF_Item", nullptr, InstantiateOptions{Vector3{5, 0, 0}, {}, {}, {}});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "PF_Item(Clone)");
    EXPECT_EQ(a->transform()->localPosition(), Vector3(5, 0, 0));
    EXPECT_NEAR(a->transform()->Find("Icon")->localEulerAngles().z, 45.0f, 1e-4f);
    EXPECT_EQ(engine().templates().Get("PF_Item"), engine().templates().Get("PF_Item")) << "cached";

    // Three different kinds of change before the copy: a field, a child's transform and an added
    // child. The copy keeps the last two, yet its field goes back to the template's "item",
    // because component fields are read from the template and not from the living component.
    a->GetComponent<ExampleLabel>()->text = "changed at run time";
    a->transform()->Find("Icon")->SetLocalPosition({1, 2, 3});
    GameObject::Create("extra", a->transform());
    GameObject* parent = GameObject::Create("List");
    GameObject* b = Instantiate(a, parent->transform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "PF_Item(Clone)(Clone)");
    EXPECT_EQ(b->GetComponent<ExampleLabel>()->text, "item") << "fields as loaded";
    EXPECT_EQ(b->transform()->Find("Icon")->localPosition(), Vector3(1, 2, 3)) << "transforms as they are";
    EXPECT_NE(b->transform()->Find("extra"), nullptr);
    EXPECT_EQ(b->transform()->parent(), parent->transform());

    EXPECT_EQ(InstantiateTemplate("PF_Missing"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, {"PF_Missing.json"}));
    EXPECT_EQ(InstantiateResource("../secrets"), nullptr);
    EXPECT_EQ(InstantiateResource("/etc/passwd"), nullptr);
    EXPECT_TRUE(Logged(LogLevel::Error, {"refused"}));
}

// Angles given to Instantiate replace the root's own, bit for bit as SetLocalEulerAngles sets them,
// whether the root comes rotated or not.
TEST_F(CoreTemplateTest, GivenAnglesReplaceTheRootsOwnRotation) {
    struct Case {
        const char* json;
        Vector3 given;
    };
    // Covers a root without rotation and one turned by 30 degrees. Giving 0, 0, 0 to the turned
    // root must wipe out the 30; treating zero angles as nothing given would leave it. The -0.0f
    // row differs from the first one in the sign bit alone, which == on floats cannot see.
    const Case cases[] = {
        {R"({"name": "Flat"})", {0, 0, 0}},
        {R"({"name": "Flat"})", {0, 0, 10}},
        {R"({"name": "Flat"})", {-0.0f, 0, 0}},
        {R"({"name": "Turned", "rotation": [0, 0, 30]})", {0, 0, 0}},
        {R"({"name": "Turned", "rotation": [0, 0, 30]})", {0, 45, 0}},
    };
    // Compares the float patterns as integers: 0.0f is 0x00000000 and -0.0f is 0x80000000, equal
    // as floats but not here.
    auto bits = [](Quaternion q) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
                                     std::bit_cast<uint32_t>(q.z), std::bit_cast<uint32_t>(q.w)};
    };
    for (const Case& c : cases) {
        auto t = Template::Parse(nlohmann::json::parse(c.json), "", "case.json");
        InstantiateOptions options;
        options.localEulerAngles = c.given;
        GameObject* go = Instantiate(*t, nullptr, options);
        ASSERT_NE(go, nullptr) << c.json;
        // A bare transform outside the tree serves as the reference: it takes the same angles
        // through the setter, so no expected quaternion has to be written by hand.
        Transform expected(nullptr);
        expected.SetLocalEulerAngles(c.given);
        EXPECT_EQ(bits(go->transform()->localRotation()), bits(expected.localRotation())) << c.json;
        EXPECT_EQ(go->transform()->localEulerAngles(), expected.localEulerAngles()) << c.json;
    }
}

// Sharing parsed files across engines: while on, a later engine gets the very template an earlier one
// read from the same file; off, each engine reads the file itself and a missing file stays missing.
TEST_F(CoreTemplateTest, ParsedFilesAreSharedAcrossEnginesOnlyWhileSharingIsOn) {
    // The sharing switch is static, so this guard turns it off again however the test ends; left
    // on, it would let later tests receive templates parsed here.
    struct Sharing {
        ~Sharing() { TemplateLibrary::ShareParsedFiles(false); }
    } restore;
    EngineOptions options;
    options.assetsRoot = AssetsRoot();
    // Runs two engines one after the other and tells whether both got the same template object.
    // Holding first past the end of engine a matters: if it were freed, the second template could
    // land at the same address and look shared.
    auto readIn = [&](bool share) {
        TemplateLibrary::ShareParsedFiles(share);
        std::shared_ptr<const Template> first, second;
        {
            Engine a{options};
            first = a.templates().LoadResource("Prefab/Start/PF_Loading");
        }
        {
            Engine b{options};
            second = b.templates().LoadResource("Prefab/Start/PF_Loading");
            EXPECT_EQ(b.templates().LoadResource("Prefab/NoSuchThing"), nullptr);
        }
        EXPECT_NE(first, nullptr);
        EXPECT_NE(second, nullptr);
        return first == second;
    };
    // Off, on, off: the last round fails if templates from the sharing round were still handed out
    // after the switch went off.
    EXPECT_FALSE(readIn(false));
    EXPECT_TRUE(readIn(true));
    EXPECT_FALSE(readIn(false)) << "turning it off drops what was shared";
}

// The observer hears each instance once it is awake and placed, with its source; failures and
// scene loads are not instances.
TEST_F(CoreTemplateTest, InstantiateObserverHearsTemplatesAndCopiesAwakeAndPlaced) {
    struct Heard {
        std::string name, source, parent;
        bool copy;
        bool awake;
    };
    std::vector<Heard> heard;
    InstantiateObserver previous = SetInstantiateObserver([&](const InstantiateEvent& e) {
        Transform* parent = e.instance->transform()->parent();
        // rfind with position 0 is a prefix test. A last event that starts with "awake" shows the
        // instance had already woken when the observer ran; an observer called earlier would see a
        // fields entry or an empty list.
        const bool awake = !events.empty() && events.back().rfind("awake", 0) == 0;
        heard.push_back(
            {e.instance->name(), std::string(e.source), parent ? parent->name() : "", e.copy, awake});
    });
    GameObject* list = GameObject::Create("List");
    GameObject* a = InstantiateTemplate("PF_Item", list->transform());
    ASSERT_NE(a, nullptr);
    Instantiate(a);
    EXPECT_EQ(InstantiateTemplate("PF_Missing"), nullptr);
    SetInstantiateObserver(nullptr);
    // Made with no observer set; together with the failed PF_Missing call it must add no entry,
    // which leaves exactly two.
    InstantiateTemplate("PF_Item");
    SetInstantiateObserver(std::move(previous));

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].name, "PF_Item(Clone)");
    EXPECT_EQ(heard[0].source, "PF_Item");
    EXPECT_EQ(heard[0].parent, "List");
    EXPECT_FALSE(heard[0].copy);
    EXPECT_TRUE(heard[0].awake);
    EXPECT_EQ(heard[1].name, "PF_Item(Clone)(Clone)");
    EXPECT_EQ(heard[1].source, "PF_Item(Clone)");
    EXPECT_EQ(heard[1].parent, "");
    EXPECT_TRUE(heard[1].copy);
}

// The activation observer hears each scene once it is current and before its objects wake; a scene
// that cannot be read is no activation.
TEST_F(CoreTemplateTest, SceneActivationObserverHearsTheSwitchBeforeTheNewSceneWakes) {
    std::vector<std::string> heard;
    SceneActivationObserver previous =
        SetSceneActivationObserver([&](const std::string& scene, const std::string& old) {
            const auto awake = std::count_if(events.begin(), events.end(),
                                             [](const std::string& e) { return e.rfind("awake", 0) == 0; });
            // Packs one switch into a line, such as "Untitled -> EngineExample (EngineExample, 0
            // awake)". The active name and the count are read inside the callback, which fixes the
            // moment of the call: the new scene is already current, its objects have not woken.
            heard.push_back(old + " -> " + scene + " (" + Scenes::activeSceneName() + ", " +
                            std::to_string(awake) + " awake)");
        });
    ASSERT_TRUE(engine().scenes().LoadSceneNow("EngineExample"));
    // Taken after the load to show that the scene does wake objects with ExampleLabel; otherwise
    // the 0 in the first line would prove nothing.
    const auto wokeAfter = std::count_if(events.begin(), events.end(),
                                         [](const std::string& e) { return e.rfind("awake", 0) == 0; });
    engine().scenes().LoadSceneAsync("NoSuchScene");
    engine().scenes().LoadSceneAsync("EngineExample");
    Step(4);
    SetSceneActivationObserver(std::move(previous));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "Untitled -> EngineExample (EngineExample, 0 awake)");
    EXPECT_EQ(heard[1].rfind("EngineExample -> EngineExample (EngineExample, ", 0), 0u) << heard[1];
    EXPECT_GT(wokeAfter, 0) << "the scene's objects woke after the observer ran";
}

// A malformed file is an error naming the file and the object; nothing is built and nothing crashes.
TEST_F(CoreTemplateTest, MalformedTemplatesNameTheFileAndTheObject) {
    auto dir = std::filesystem::temp_directory_path() / ("core_template_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> mentions;
    };
    // Rows fail at different depths: broken JSON, a wrong shape, or a field value the component
    // cannot read. Paths run from the root, so the third level of deep_bad_field is 'A/B/C'; a
    // nameless object shows as ?, and the blank in "B " is kept.
    const Case cases[] = {
        {"not_json", R"({"name": "A", "children": [)", {"not_json.json", "not valid JSON"}},
        {"no_name",
         R"({"name": "A", "children": [{"name": "B", "children": [{"active": true}]}]})",
         {"no_name.json", "A/B/?", "name"}},
        {"bad_position",
         R"({"name": "A", "children": [{"name": "B ", "position": [1, "x", 0]}]})",
         {"bad_position.json", "A/B ", "position"}},
        {"bad_layer", R"({"name": "A", "layer": "NoLayer"})", {"bad_layer.json", "'A'", "NoLayer"}},
        {"bad_components",
         R"({"name": "A", "components": {"class": "ExampleLabel"}})",
         {"bad_components.json", "'A'"}},
        {"no_class", R"({"name": "A", "components": [{"fields": {}}]})", {"no_class.json", "class"}},
        {"bad_field",
         R"({"name": "A", "children": [{"name": "L", "components": [
            {"class": "ExampleLabel", "fields": {"size": "big"}}]}]})",
         {"bad_field.json", "A/L", "ExampleLabel", "size"}},
        {"deep_bad_field",
         R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "components": [
            {"class": "ExampleLabel", "fields": {"size": "big"}}]}]}]})",
         {"deep_bad_field.json", "object 'A/B/C': ExampleLabel", "size"}},
        {"bad_color",
         R"({"name": "A", "components": [{"class": "ExampleLabel", "fields": {"color": "zz0000"}}]})",
         {"bad_color.json", "'A'", "color"}},
        {"array", R"([1, 2])", {"array.json", "expected an object"}},
    };
    size_t before = engine().objectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto path = dir / (std::string(c.file) + ".json");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadFile opens it.
        std::ofstream(path) << c.text;
        std::string error;
        GameObject* built = nullptr;
        // A row may fail in the parse or later in Instantiate; built stays null either way, so the
        // same check serves both.
        if (auto t = Template::LoadFile(path, &error))
            built = Instantiate(*t);
        EXPECT_EQ(built, nullptr);
        bool mentioned = true;
        for (const auto& m : c.mentions)
            mentioned = mentioned && Logged(LogLevel::Error, {c.file, m});
        EXPECT_TRUE(mentioned) << "error: " << error;
    }
    EXPECT_EQ(engine().objectCount(), before) << "nothing half built";
    // Even the rows with a bad size or color leave no fields entry, because ExampleLabel adds it
    // after its reads.
    EXPECT_TRUE(events.empty()) << "no life-cycle call on a discarded tree";
    std::filesystem::remove_all(dir);
}

// A class the registry does not know is skipped with a warning naming the object; the rest is built.
TEST_F(CoreTemplateTest, UnknownComponentClassIsSkippedNamingTheObject) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "A", "children": [{"name": "B", "children": [
        {"name": "C", "components": [{"class": "NoSuchClass"}, {"class": "ExampleLabel", "fields": {"text": "kept"}}]}]}]})"),
                             "A", "unknown.json");
    GameObject* a = Instantiate(*t);
    ASSERT_NE(a, nullptr);
    auto* label = a->transform()->Find("B/C")->gameObject()->GetComponent<ExampleLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "kept");
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       {"unknown.json: object 'A/B/C': unknown component class 'NoSuchClass' skipped"}));
}

// A class the program leaves out by design is skipped without a word; another unknown one beside it
// is still a warning.
TEST_F(CoreTemplateTest, AClassLeftOutIsSkippedQuietly) {
    LeaveOutComponentClass("LobbyOnlyClass");
    auto t =
        Template::Parse(nlohmann::json::parse(R"({"name": "A", "components": [{"class": "LobbyOnlyClass"},
        {"class": "NoSuchClass"}, {"class": "ExampleLabel", "fields": {"text": "kept"}}]})"),
                        "A", "left_out.json");
    GameObject* a = Instantiate(*t);
    // Cleared right after the build and before the first ASSERT, which may leave the test early; a
    // name left on the list would silence warnings in later tests.
    ClearLeftOutComponentClasses();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a->GetComponent<ExampleLabel>(), nullptr);
    EXPECT_FALSE(Logged(LogLevel::Warning, {"LobbyOnlyClass"}));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       {"left_out.json: object 'A': unknown component class 'NoSuchClass' skipped"}));
}

struct LateLabel : Component {};
struct LateLabelAgain : Component {};

// The same template read once builds each instance with the classes registered by then: one registered
// after the first instance is made for the next, and a name registered again makes its new type.
TEST_F(CoreTemplateTest, EachInstanceBuildsTheClassesRegisteredWhenItIsMade) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "A", "children": [{"name": "B",
        "components": [{"class": "LateLabelForInstances"}, {"class": "ExampleLabel"}]}]})"),
                             "A", "late.json");
    GameObject* before = Instantiate(*t);
    ASSERT_NE(before, nullptr);
    // Just ExampleLabel: LateLabelForInstances has no type yet. The template must still remember
    // the skipped entry, or registering the name later could not affect the next instance.
    EXPECT_EQ(before->transform()->Find("B")->gameObject()->components().size(), 1u);
    ComponentRegistry::Global().Register<LateLabel>("LateLabelForInstances");
    GameObject* after = Instantiate(*t);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->transform()->Find("B")->gameObject()->GetComponent<LateLabel>(), nullptr);
    // The name now leads to another type. Finding no LateLabel below shows that the new type
    // replaced the old one instead of being added beside it.
    ComponentRegistry::Global().Register<LateLabelAgain>("LateLabelForInstances");
    GameObject* again = Instantiate(*t);
    ASSERT_NE(again, nullptr);
    GameObject* b = again->transform()->Find("B")->gameObject();
    EXPECT_EQ(b->GetComponent<LateLabel>(), nullptr);
    EXPECT_NE(b->GetComponent<LateLabelAgain>(), nullptr);
    EXPECT_NE(b->GetComponent<ExampleLabel>(), nullptr);
}

TEST_F(CoreTemplateTest, SceneLoadsAsynchronouslyWithActivationHeldBack) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("EngineExample"));
    EXPECT_EQ(Scenes::activeSceneName(), "EngineExample");
    ASSERT_NE(GameObject::Find("UI Root"), nullptr);
    EXPECT_NE(GameObject::Find("pf_SceneManagerRoot(Clone)"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden Root"), nullptr);
    EXPECT_NE(Find("Hidden Root"), nullptr);
    EXPECT_EQ(Find("UI Root/AnchorCenter/login/Version ")->GetComponent<ExampleLabel>()->text, "1.0.0");
    EXPECT_EQ(GameObject::FindObjectOfType<ExampleLabel>()->text, "Start");

    // A Ref tests false once its object is gone, so it can be asked after the switch, when a plain
    // pointer would dangle.
    Ref<GameObject> oldRoot = GameObject::Find("UI Root");
    RunSeconds(1.0);
    int completed = 0;
    // Passing false holds activation back. Five frames later progress stands at 0.9 with the old
    // scene intact; allowing activation lets the next Step do the switch, finish the operation and
    // run the callback once.
    auto op = Scenes::LoadSceneAsync("EngineSecond", false, [&](AsyncOperation& o) {
        ++completed;
        EXPECT_TRUE(o.error().empty());
    });
    Step(5);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_TRUE(oldRoot) << "held back: the old scene stays";
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(Scenes::activeSceneName(), "EngineSecond");
    EXPECT_EQ(Scenes::previousSceneName(), "EngineExample");
    EXPECT_NE(GameObject::Find("Second Root"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    // Six default steps bring 0.1 s, that is 1/60 s each.
    Step(6);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-4f);

    // A routine can wait for a load.
    bool after = false;
    // The flag comes in as a parameter because the lambda object is gone after this statement
    // while the routine lives on; parameters are kept in the coroutine frame, captures are not.
    engine().StartRoutine([](bool& flag) -> Routine {
        auto load = Scenes::LoadSceneAsync("EngineEmpty");
        co_await *load;
        flag = Scenes::activeSceneName() == "EngineEmpty";
    }(after));
    RunUntil([&] { return after; }, 1.0);
    EXPECT_TRUE(after);
}

TEST_F(CoreTemplateTest, BrokenOrMissingSceneKeepsTheCurrentOne) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("EngineExample"));
    // One name has no file; the other two contain a ".." step. Each must end as a finished
    // operation with an error text and leave the current scene alone.
    for (const char* name : {"NoSuchScene", "../EngineExample", "EngineExample/.."}) {
        SCOPED_TRACE(name);
        std::string seen;
        auto op = Scenes::LoadSceneAsync(name, true, [&](AsyncOperation& o) { seen = o.error(); });
        Step(3);
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(seen.empty());
        EXPECT_EQ(Scenes::activeSceneName(), "EngineExample");
        EXPECT_NE(GameObject::Find("UI Root"), nullptr);
    }
    EXPECT_TRUE(Logged(LogLevel::Error, {"NoSuchScene.json"}));
}

TEST_F(CoreTemplateTest, TemplatesReadThroughTheAssetsLayer) {
    auto saved = Resources::root();
    Resources::SetRoot(AssetsRoot());
    auto t = Resources::Load<Template>("Prefab/Start/PF_Loading");
    // With the cache emptied, t itself has to keep the template alive for the Instantiate below.
    Resources::UnloadAll();
    Resources::SetRoot(saved);
    ASSERT_NE(t, nullptr);
    GameObject* go = Instantiate(*t);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "PF_Loading(Clone)");
    EXPECT_NE(go->transform()->Find("Panel /Label"), nullptr);
}

TEST_F(CoreTemplateTest, RegistryCreatesByNameAndListsNames) {
    auto& reg = ComponentRegistry::Global();
    EXPECT_TRUE(reg.Contains("ExampleLabel"));
    EXPECT_EQ(reg.Create("NoSuchClass"), nullptr);
    auto names = reg.Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "ExampleLabel"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    GameObject* go = GameObject::Create("g");
    EXPECT_EQ(go->AddComponent("NoSuchClass"), nullptr);
    EXPECT_EQ(go->components().size(), 0u);
    Component* c = go->AddComponent("ExampleLabel");
    ASSERT_NE(dynamic_cast<ExampleLabel*>(c), nullptr);
    EXPECT_EQ(go->AddComponent<ExampleLabel>()->className(), "ExampleLabel");
}

// An object taken out of its instance outlives the instance and every other holder of the template: it
// still reads its template, and a copy of it is made from the fields it was loaded with.
TEST_F(CoreTemplateTest, AnObjectOutlivingItsInstanceKeepsItsTemplate) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "A", "children": [{"name": "B",
        "components": [{"class": "ExampleLabel", "fields": {"text": "kept"}}]}]})"),
                             "A", "kept.json");
    GameObject* a = Instantiate(*t);
    ASSERT_NE(a, nullptr);
    GameObject* b = a->transform()->Find("B")->gameObject();
    // Moves B out of A's tree, so that destroying A does not take it along.
    b->transform()->SetParent(nullptr);
    Object::Destroy(a);
    Step();
    // Drops the test's own hold on the template. With A gone after the Step as well, B is what
    // keeps the node behind source() alive; were it not, the reads below would touch freed memory.
    t.reset();
    ASSERT_NE(b->source(), nullptr);
    EXPECT_EQ(b->source()->name, "B");
    GameObject* copy = Instantiate(b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ExampleLabel>()->text, "kept");
    EXPECT_EQ(copy->source(), b->source());
}

struct RenamedPart : Component {};
struct NameTaker : Component {};

// A component made in code reports the name its type is registered under at that moment: the newest of
// a type's names, and none once another type has taken it.
TEST_F(CoreTemplateTest, ACodeMadeComponentReportsItsTypesNameAsRegisteredThen) {
    auto& reg = ComponentRegistry::Global();
    GameObject* go = GameObject::Create("g");
    EXPECT_EQ(go->AddComponent<RenamedPart>()->className(), "");
    reg.Register<RenamedPart>("RenamedPartFirst");
    EXPECT_EQ(go->AddComponent<RenamedPart>()->className(), "RenamedPartFirst");
    reg.Register<RenamedPart>("RenamedPartSecond");
    EXPECT_EQ(go->AddComponent<RenamedPart>()->className(), "RenamedPartSecond");
    reg.Register<NameTaker>("RenamedPartSecond");
    // Empty, although RenamedPartFirst was not taken by another type: losing the newest name does
    // not bring an older one back.
    EXPECT_EQ(go->AddComponent<RenamedPart>()->className(), "");
    EXPECT_EQ(go->AddComponent<NameTaker>()->className(), "RenamedPartSecond");
}

}  // namespace
}  // namespace engine
