#include "data/master/MasterDataLoader.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/platform/Jobs.h"

namespace master {
namespace {

using rows::Row;
using Document = rows::RowDocument;

template <class C>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<std::vector<std::shared_ptr<T>>> : std::true_type {};

// A list in document order; a list of shared rows gets one shared object per row.
template <auto Member>
void ReadList(Document& document, std::string_view key, MasterTables& into) {
    auto& out = into.*Member;
    using Container = std::remove_reference_t<decltype(out)>;
    document.EachRow(
        key, [&out](size_t count) { out.reserve(count); },
        [&out](const Row& row) {
            if constexpr (IsSharedList<Container>::value) {
                out.push_back(std::make_shared<typename Container::value_type::element_type>(row));
            } else {
                out.emplace_back(row);
            }
        });
}

// A map under the record's key field; a key that is already present fails the row.
template <auto Member, auto Field>
void ReadMap(Document& document, std::string_view key, MasterTables& into, std::string_view fieldKey) {
    auto& out = into.*Member;
    using Record = typename std::remove_reference_t<decltype(out)>::mapped_type;
    document.EachRow(
        key,
        // A default capture: a map has no reserve, and clang warns of a named capture left unused.
        [&](size_t count) {
            if constexpr (requires { out.reserve(count); }) {
                out.reserve(count);
            }
        },
        [&out, fieldKey](const Row& row) {
            Record record(row);
            auto field = record.*Field;
            if (!out.emplace(std::move(field), std::move(record)).second) {
                row.Fail(fieldKey, "duplicate key");
            }
        });
}

template <auto Member, auto Field, bool Descending = false>
void SortBy(MasterTables& into) {
    auto& list = into.*Member;
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return Descending ? a.*Field > b.*Field : a.*Field < b.*Field;
    });
}

void ReadSkillLevels(Document& document, std::string_view key, MasterTables& into) {
    BuffIndex buffs = IndexBuffs(into.data_r_buff);
    auto& out = into.data_r_skill_level;
    document.EachRow(
        key, [&out](size_t count) { out.reserve(count); },
        [&out, &buffs](const Row& row) { out.push_back(std::make_shared<r_skill_level>(row, buffs)); });
}

void ReadSkills(Document& document, std::string_view key, MasterTables& into) {
    SkillLevelIndex levels = IndexSkillLevels(into.data_r_skill_level);
    auto& out = into.data_r_skill;
    document.EachRow(
        key, [&out](size_t count) { out.reserve(count); },
        [&out, &levels](const Row& row) { out.emplace_back(row, levels); });
}

void ReadVoices(Document& document, std::string_view key, MasterTables& into) {
    ReadList<&MasterTables::r_voice_list>(document, key, into);
    for (const auto& voice : into.r_voice_list) {
        into.data_r_voice_list[voice->unit_id].push_back(voice);
    }
}

void ReadUserLevels(Document& document, std::string_view key, MasterTables& into) {
    auto& out = into.data_ref_user_data_list;
    document.EachRow(
        key,
        [&out, key](size_t count) {
            if (count == 0) {
                throw rows::RowError(std::string(key), "user_level", "no rows, so no level cap");
            }
            out.reserve(count);
        },
        [&out](const Row& row) { out.emplace_back(row); });
}

// The last row wins; an empty table leaves a record of zeros.
void ReadGuild(Document& document, std::string_view key, MasterTables& into) {
    document.EachRow(
        key, [](size_t) {}, [&into](const Row& row) { into.data_rGuild = r_guild(row); });
}

template <auto Member, auto... Post>
constexpr auto List = [](Document& document, std::string_view key, MasterTables& into) {
    ReadList<Member>(document, key, into);
    (Post(into), ...);
};

#define MASTER_MAP(member, field)                                                                            \
    [](Document& document, std::string_view key, MasterTables& into) {                                \
        ReadMap<&MasterTables::member, &decltype(MasterTables::member)::mapped_type::field>(document, key, \
                                                                                            into, #field); \
    }

using M = MasterTables;

}  // namespace

const std::vector<TableSpec>& DocumentTables() {
    static const std::vector<TableSpec> tables = {
        {2, "data1", List<&M::data_r_unit_list>},
        {3, "data6", List<&M::data_r_unit_enhance>},
        {4, "data14", List<&M::data_r_dialogue>},
        {5, "data17", List<&M::data_r_area_list, SortBy<&M::data_r_area_list, &r_area::area_id>>},
        {5, "data18", List<&M::data_r_field_list>},
        {5, "data23", ReadUserLevels},
        {6, "data84", List<&M::data_r_area_mission>},
        {6, "data85",
         List<&M::data_r_unit_need_exp,
              SortBy<&M::data_r_unit_need_exp, &r_unit_need_exp::unit_level, true>>},
        {6, "data86", List<&M::data_r_npc_skill_order>},
        {6, "data89", List<&M::data_r_reward_box_list>},
        {7, "data91", List<&M::data_r_supply>},
        {8, "data97", List<&M::data_r_event>},
        {8, "data98", List<&M::data_r_main_story>},
        {8, "data99", List<&M::data_r_character_story>},
        {8, "r_buff", List<&M::data_r_buff>},
        {8, "r_skill_level", ReadSkillLevels, "r_buff"},
        {8, "r_skill", ReadSkills, "r_skill_level"},
        {8, "r_continent", List<&M::data_r_continent_list>},
        {8, "r_station", List<&M::data_r_station_list>},
        {8, "r_quest", List<&M::data_r_quest_list>},
        {9, "r_sub_story", List<&M::data_r_sub_story>},
        {9, "r_guild", ReadGuild},
        {10, "r_link", List<&M::data_r_link_list>},
        {10, "r_star_reward", List<&M::data_r_star_reward_list>},
        {10, "r_voice", ReadVoices},
        {10, "r_unit_growth_rate", MASTER_MAP(data_r_unit_growth_rate, rare)},
        {10, "r_shop", List<&M::data_r_shop_List>},
        {11, "r_equip", List<&M::data_r_equip_list>},
        {11, "r_equip_option", List<&M::data_r_equip_option_list>},
        {11, "r_equip_use", List<&M::data_r_equip_use_list>},
        {11, "r_equip_grow", List<&M::data_r_equip_grow_list>},
        {12, "r_skill_exp", List<&M::data_r_skill_exp_list>},
        {12, "r_unit_limitbreak", List<&M::data_r_unit_limitbreak_list>},
        {12, "r_main_inventory_item", List<&M::RefMainInventoryItem>},
        {13, "r_cgacha",
         List<&M::data_r_cgacha_list, SortBy<&M::data_r_cgacha_list, &r_cgacha::gacha_order>>},
        {13, "r_cgacha_list", List<&M::data_r_cgacha_list_list>},
        {14, "r_cavalier", List<&M::data_r_cavalier_list>},
        {14, "r_gacha", List<&M::data_r_gacha_list>},
        {15, "r_team", List<&M::data_r_dictionary_platoon_reward>},
        {15, "r_enchant", List<&M::data_r_enchant_list>},
        {15, "r_piece", List<&M::RefPiece>},
        {16, "daily_mission", MASTER_MAP(RefDailyMission, mission_id)},
        {16, "r_incubate", List<&M::data_r_incubate_list>},
        {16, "r_achieve", MASTER_MAP(data_r_achieve_list, achieve_id)},
        {17, "r_dungeon", List<&M::data_r_dungeon_list>},
        {17, "r_guild_boss", List<&M::data_r_guild_boss_list>},
        {17, "r_guild_boss_reward", List<&M::data_r_guild_boss_reward_list>},
        {17, "r_guild_boss_stamina",
         List<&M::data_r_guild_boss_stamina_list,
              SortBy<&M::data_r_guild_boss_stamina_list, &r_guild_boss_stamina::consume_food>>},
        {17, "r_guild_boss_stat_up", List<&M::data_r_guild_boss_stat_up_list>},
        {18, "product", MASTER_MAP(RefMyRoomProduct, product_id)},
        {18, "product_level", List<&M::RefMyRoomProductLevel>},
        {19, "r_translation", MASTER_MAP(RefTranslationDic, keyword)},
        {19, "r_gacha_list", List<&M::RefEquipGachaList>},
        {20, "r_area_reward_equip_rare_probability_list",
         List<&M::data_r_area_reward_equip_rare_probability>},
        {20, "r_fixed_pattern", List<&M::data_r_fixed_pattern_list>},
        {20, "r_guild_level", List<&M::data_r_guild_level_list>},
        {20, "r_guild_get_exp", List<&M::data_r_guild_get_exp_list>},
        {20, "r_tutorial", List<&M::RefTutorials>},
        {20, "r_shelter", List<&M::RefShelterList>},
        {20, "r_junkmarket_list", List<&M::RefJunkmarketList>},
        {20, "r_junkmarket_price", List<&M::RefJunkmarketPriceList>},
        {20, "r_myroom_product_theme", List<&M::RefMyRoomProductTheme>},
        {21, "r_equip_set", List<&M::data_r_equip_set_list>},
        {22, "r_arena_rank", List<&M::RefArenaRank>},
        {22, "r_arena_attack_hof", List<&M::RefArenaAttackHOF>},
        {22, "r_unit_affinity", List<&M::r_unit_affinity_list>},
        {22, "r_dungeon_drop_set", List<&M::data_r_dungeon_dropset_list>},
        {22, "r_attendance", List<&M::data_r_attendance_list>},
        {22, "r_exchange", List<&M::data_r_exchange_list>},
        {22, "r_exchange_reset", List<&M::data_r_exchange_reset_list>},
        {22, "r_produce", List<&M::data_r_produce_list>},
        {22, "r_shop_recommend", List<&M::data_r_shop_recommend_list>},
        {22, "r_help_text", List<&M::Ref_Help_Text_List>},
    };
    return tables;
}

}  // namespace master

struct MasterDataLoader::Load {
    std::string document;
    std::unique_ptr<rows::RowDocument> parsed;
    std::unique_ptr<MasterTables> staged;
    // Set once the load has failed or its loader went: tables not yet begun are not read.
    std::atomic<bool> cancelled{false};
};

MasterDataLoader::MasterDataLoader(InitGameManager& holder, std::string document)
    : holder_(&holder), load_(std::make_shared<Load>()) {
    load_->document = std::move(document);
}

MasterDataLoader::MasterDataLoader(std::string document) : holder_(nullptr), load_(std::make_shared<Load>()) {
    load_->document = std::move(document);
}

std::optional<std::string> MasterDataLoader::Check(std::string document) {
    MasterDataLoader loader(std::move(document));
    while (loader.Step()) {
    }
    if (loader.state() == State::Succeeded) {
        return std::nullopt;
    }
    return loader.errorMessage();
}

MasterDataLoader::~MasterDataLoader() {
    // Jobs still running work on this loader's document and tables.
    if (load_) load_->cancelled = true;
    for (auto* jobs : {&awaited_, &tableJobs_, &translateJobs_}) {
        for (auto& job : *jobs) {
            try {
                job.Wait();
            } catch (...) {
            }
        }
    }
}

bool MasterDataLoader::Ready() const {
    return std::all_of(awaited_.begin(), awaited_.end(), [](const auto& job) { return job.isDone(); });
}

bool MasterDataLoader::Step() {
    if (state_ != State::Running) {
        return false;
    }
    const int step = step_;
    step_ = -1;
    try {
        // The work the step before started, which ran on workers while the frames went on; in
        // processing order, so the first table that fails is the one heard.
        auto awaited = std::exchange(awaited_, {});
        for (auto& job : awaited) {
            job.Wait();
        }
        if (step == master::kLastStep) {
            if (holder_) holder_->TakeMasterTables(std::move(load_->staged), true);
            load_.reset();
            tableJobs_.clear();
            translateJobs_.clear();
            state_ = State::Succeeded;
            return false;
        }
        if (step == 1) {
            awaited_.push_back(engine::JobSystem::Ins().Schedule([load = load_] {
                load->parsed = std::make_unique<rows::RowDocument>(std::move(load->document), "");
                load->document = std::string();
                load->staged = std::make_unique<MasterTables>();
            }));
        } else if (step > 1) {
            if (step == 2) StartTables();
            // The last step hears the last two groups.
            const auto& tables = master::DocumentTables();
            for (size_t i = 0; i < tables.size(); ++i) {
                if (tables[i].step == step || (step == master::kLastStep - 1 && tables[i].step == master::kLastStep)) {
                    awaited_.push_back(tableJobs_[i]);
                }
            }
            if (step == master::kLastStep - 1) {
                awaited_.insert(awaited_.end(), translateJobs_.begin(), translateJobs_.end());
            }
        }
    } catch (const rows::RowError& e) {
        Fail(e.table(), e.key(), e.what());
    }
    if (state_ != State::Running) {
        return false;
    }
    step_ = step + 1;
    return true;
}

// One job per table, the largest lists first so that the longest one is not left to the end; a table
// another one links to is started before it.
void MasterDataLoader::StartTables() {
    const auto& tables = master::DocumentTables();
    std::vector<size_t> order(tables.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return load_->parsed->TextSize(tables[a].key) > load_->parsed->TextSize(tables[b].key);
    });
    tableJobs_.assign(tables.size(), {});
    std::function<void(size_t)> start = [&](size_t i) {
        if (tableJobs_[i].valid()) return;
        const master::TableSpec& table = tables[i];
        engine::JobHandle<void> first;
        for (size_t j = 0; j < tables.size() && !table.after.empty(); ++j) {
            if (tables[j].key == table.after) {
                start(j);
                first = tableJobs_[j];
            }
        }
        tableJobs_[i] = engine::JobSystem::Ins().Schedule([load = load_, &table, first] {
            if (load->cancelled) return;
            // Its failure is this table's too; it is heard first, being earlier in processing order.
            if (first.valid()) first.Wait();
            table.read(*load->parsed, table.key, *load->staged);
        });
    };
    for (size_t i : order) start(i);
    if (!holder_) return;  // a check has no texts to show
    // The re-translation, in pieces side by side once every table is read, so that the hand-over
    // does not do it on the frame.
    translateJobs_.clear();
    for (size_t piece = 0; piece < InitGameManager::TranslationPieces(); ++piece) {
        translateJobs_.push_back(engine::JobSystem::Ins().Schedule([load = load_, tables = tableJobs_, piece] {
            for (const auto& table : tables) {
                if (load->cancelled) return;
                table.Wait();
            }
            if (load->cancelled) return;
            TextTranslator::ThreadDictionary dictionary(load->staged->RefTranslationDic);
            InitGameManager::TranslatePiece(*load->staged, piece);
        }));
    }
}

void MasterDataLoader::Fail(std::string table, std::string key, std::string message) {
    state_ = State::Failed;
    errorTable_ = std::move(table);
    errorKey_ = std::move(key);
    errorMessage_ = std::move(message);
    // Jobs still running finish on their own copy of the load; the rest read nothing.
    if (load_) load_->cancelled = true;
    load_.reset();
    if (!holder_) return;  // a check: its caller says what the failure means
    engine::Debug::LogError("InitGameManager: master data not loaded, " +
                            errorMessage_);
    holder_->MasterDataLoadFailed(errorMessage_);
}
