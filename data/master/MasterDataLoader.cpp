#include "data/master/MasterDataLoader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/platform/Jobs.h"

namespace master {
namespace {

using rows::Row;
using Rows = rows::ListRows;

template <class C>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<std::vector<std::shared_ptr<T>>> : std::true_type {};

// A list in document order; a list of shared rows gets one shared object per row.
template <auto Member>
void ReadList(const Rows& rows, MasterTables& into) {
    auto& out = into.*Member;
    using Container = std::remove_reference_t<decltype(out)>;
    out.clear();  // a table listed twice: the last counts
    out.reserve(rows.CountedRows());
    if constexpr (IsSharedList<Container>::value) {
        // The shared rows live in blocks, each row's pointer sharing its block's ownership: one
        // allocation and one count per block rather than per row, to make and to free.
        using Record = typename Container::value_type::element_type;
        constexpr size_t kBlockRows = 256;
        std::shared_ptr<std::vector<Record>> block;
        rows.EachRow([&out, &block](const Row& row) {
            if (!block || block->size() == block->capacity()) {
                block = std::make_shared<std::vector<Record>>();
                block->reserve(kBlockRows);  // never grown past, so the rows stay where they are
            }
            block->emplace_back(row);
            out.push_back(std::shared_ptr<Record>(block, &block->back()));
        });
    } else {
        rows.EachRow([&out](const Row& row) { out.emplace_back(row); });
    }
}

// A map under the record's key field; a key that is already present fails the row.
template <auto Member, auto Field>
void ReadMap(const Rows& rows, MasterTables& into, std::string_view fieldKey) {
    auto& out = into.*Member;
    using Record = typename std::remove_reference_t<decltype(out)>::mapped_type;
    out.clear();
    if constexpr (requires { out.reserve(0); })
        out.reserve(rows.CountedRows());
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(out)>, TextDictionary>) {
        // Every row first, then the keys: the index is filled in one pass, not looked up per row. A
        // key held twice fails as the later row, before any failure after it, as a read row by row.
        std::exception_ptr failure;
        try {
            static_assert(Field == &r_translation::keyword);
            rows.EachRow([&out](const Row& row) { out.AppendRead(row); });
        } catch (...) {  // the rows read so far are indexed whatever stopped the read
            failure = std::current_exception();
        }
        if (!out.IndexAppended())
            throw rows::RowError(std::string(rows.key()), std::string(fieldKey), "duplicate key");
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    rows.EachRow([&out, fieldKey](const Row& row) {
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
    const auto before = [](const auto& a, const auto& b) {
        return Descending ? a.*Field > b.*Field : a.*Field < b.*Field;
    };
    // A list the document already has in order is left as it is, as a stable sort leaves it, with no
    // merge buffer made and filled.
    if (!std::is_sorted(list.begin(), list.end(), before))
        std::stable_sort(list.begin(), list.end(), before);
}

void ReadVoices(const Rows& rows, MasterTables& into) {
    ReadList<&MasterTables::r_voice_list>(rows, into);
    into.data_r_voice_list.clear();
    for (const auto& voice : into.r_voice_list) {
        into.data_r_voice_list[voice->unit_id].push_back(voice);
    }
}

void ReadUserLevels(const Rows& rows, MasterTables& into) {
    auto& out = into.data_ref_user_data_list;
    out.clear();
    rows.EachRow([&out](const Row& row) { out.emplace_back(row); });
    if (out.empty()) {
        throw rows::RowError(std::string(rows.key()), "user_level", "no rows, so no level cap");
    }
}

// The last row wins; an empty table leaves a record of zeros.
void ReadGuild(const Rows& rows, MasterTables& into) {
    into.data_rGuild = r_guild();
    rows.EachRow([&into](const Row& row) { into.data_rGuild = r_guild(row); });
}

// The parts of a list read in pieces, in document order, into one list; then what follows the last row.
template <auto Member, auto... Post>
void JoinList(std::vector<std::unique_ptr<MasterTables>>& parts, MasterTables& into) {
    auto& out = into.*Member;
    out = std::move((*parts.front()).*Member);
    size_t total = out.size();
    for (size_t k = 1; k < parts.size(); ++k)
        total += ((*parts[k]).*Member).size();
    out.reserve(total);
    for (size_t k = 1; k < parts.size(); ++k) {
        auto& from = (*parts[k]).*Member;
        out.insert(out.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    }
    (Post(into), ...);
}

template <auto Member, auto... Post>
constexpr TableRead List = {
    [](const Rows& rows, MasterTables& into) {
        ReadList<Member>(rows, into);
        (Post(into), ...);
    },
    [](const Rows& rows, MasterTables& part) { ReadList<Member>(rows, part); },
    JoinList<Member, Post...>,
};

// A key that a part of a map holds and an earlier part already held: its table fails as the later
// row would have.
struct DuplicateKey {
    std::string_view fieldKey;
};

// The parts of a map read in pieces, in document order, into one map.
template <auto Member>
void JoinMap(std::vector<std::unique_ptr<MasterTables>>& parts, MasterTables& into,
             std::string_view fieldKey) {
    auto& out = into.*Member;
    out = std::move((*parts.front()).*Member);
    if constexpr (requires { out.reserve(0); }) {
        // One rehash, not one each time the merged map outgrows its buckets.
        size_t total = out.size();
        for (size_t k = 1; k < parts.size(); ++k)
            total += ((*parts[k]).*Member).size();
        out.reserve(total);
    }
    for (size_t k = 1; k < parts.size(); ++k) {
        auto& from = (*parts[k]).*Member;
        out.merge(from);  // leaves the keys `out` already holds
        if (!from.empty())
            throw DuplicateKey{fieldKey};
    }
}

#define MASTER_MAP(member, field)                                                                           \
    TableRead {                                                                                             \
        [](const Rows& rows, MasterTables& into) {                                                          \
            ReadMap<&MasterTables::member, &decltype(MasterTables::member)::mapped_type::field>(rows, into, \
                                                                                                #field);    \
        },                                                                                                  \
            [](const Rows& rows, MasterTables& part) {                                                      \
                ReadMap<&MasterTables::member, &decltype(MasterTables::member)::mapped_type::field>(        \
                    rows, part, #field);                                                                    \
            },                                                                                              \
            [](std::vector<std::unique_ptr<MasterTables>>& parts, MasterTables& into) {                     \
                JoinMap<&MasterTables::member>(parts, into, #field);                                        \
            },                                                                                              \
            true                                                                                            \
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
        {5, "data23", {ReadUserLevels}},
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
        {8, "r_skill_level", List<&M::data_r_skill_level>},
        {8, "r_skill", List<&M::data_r_skill>},
        {8, "r_continent", List<&M::data_r_continent_list>},
        {8, "r_station", List<&M::data_r_station_list>},
        {8, "r_quest", List<&M::data_r_quest_list>},
        {9, "r_sub_story", List<&M::data_r_sub_story>},
        {9, "r_guild", {ReadGuild}},
        {10, "r_link", List<&M::data_r_link_list>},
        {10, "r_star_reward", List<&M::data_r_star_reward_list>},
        {10, "r_voice", {ReadVoices}},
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

namespace master {

// A table's failure, kept until the step of its group tells it.
struct TableError {
    std::string table;
    std::string key;
    std::string message;
};

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// Where each table stands in DocumentTables(), by key.
size_t FindTable(std::string_view key) {
    static const std::unordered_map<std::string_view, size_t> byKey = [] {
        std::unordered_map<std::string_view, size_t> out;
        const auto& tables = DocumentTables();
        for (size_t i = 0; i < tables.size(); ++i)
            out.emplace(tables[i].key, i);
        return out;
    }();
    const auto it = byKey.find(key);
    return it == byKey.end() ? kNone : it->second;
}

TableError ErrorOf(const rows::RowError& e) {
    return TableError{e.table(), e.key(), e.what()};
}

// Runs `work(first, last)` over [0, count) in slices side by side, one on this thread; returns the
// failure of the first slice that failed, which holds the first item that did.
std::exception_ptr InSlices(size_t count, const std::function<void(size_t first, size_t last)>& work) {
    engine::JobSystem& jobs = engine::JobSystem::Ins();
    const size_t slices = std::max<size_t>(1, std::min<size_t>(jobs.WorkerCount() + 1, count / 1024));
    std::vector<std::exception_ptr> failures(slices);
    auto slice = [&](size_t k) {
        try {
            work(count * k / slices, count * (k + 1) / slices);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    {
        // The slices read this call's locals: waited for whatever happens.
        struct WaitStarted {
            std::vector<engine::JobHandle<void>> jobs;
            ~WaitStarted() {
                for (auto& job : jobs)
                    job.Wait();
            }
        } started;
        for (size_t k = 1; k < slices; ++k)
            started.jobs.push_back(jobs.Schedule([&slice, k] { slice(k); }));
        slice(0);
    }
    for (auto& failure : failures) {
        if (failure)
            return failure;
    }
    return nullptr;
}

// The level rows to their buff rows and the skills to their level rows, once all three tables are read
// (the document may list them in any order); a level row naming a buff listed twice fails its table.
void LinkSkills(MasterTables& into, std::vector<std::optional<TableError>>& errors) {
    const size_t buffs = FindTable("r_buff");
    const size_t levels = FindTable("r_skill_level");
    const size_t skills = FindTable("r_skill");
    if (errors[buffs] || errors[levels] || errors[skills])
        return;
    auto& levelRows = into.data_r_skill_level;
    // Each skill's level rows (the rows of its id in document order, sorted by level when they are
    // not), found among the runs of the level list: the document lists a skill's rows together, so no
    // map of lists is made, copied from and freed. The runs are found on the same walk as the links.
    struct Run {
        int id = 0;
        size_t first = 0;
        size_t last = 0;
    };
    std::vector<Run> runs;
    // On this thread alone: the links share a few buff rows' counts, which threads side by side would
    // contend for.
    try {
        const BuffIndex buffIndex = IndexBuffs(into.data_r_buff);
        // A skill's level rows mostly name the buffs the row before named: those links are the same (an
        // empty one copied over an empty one is no call).
        const r_skill_level* before = nullptr;
        for (size_t i = 0; i < levelRows.size(); ++i) {
            r_skill_level& level = *levelRows[i];
            if (before && before->buff1_id == level.buff1_id && before->buff2_id == level.buff2_id &&
                before->buff3_id == level.buff3_id) {
                if (before->buff1 || level.buff1)
                    level.buff1 = before->buff1;
                if (before->buff2 || level.buff2)
                    level.buff2 = before->buff2;
                if (before->buff3 || level.buff3)
                    level.buff3 = before->buff3;
            } else {
                level.LinkBuffs(buffIndex, "r_skill_level");
            }
            if (runs.empty() || runs.back().id != level.skill_id)
                runs.push_back({level.skill_id, i, i});
            ++runs.back().last;
            before = &level;
        }
    } catch (const rows::RowError& e) {
        errors[levels] = ErrorOf(e);
        return;
    }
    const auto byId = [](const Run& a, const Run& b) { return a.id < b.id; };
    if (!std::is_sorted(runs.begin(), runs.end(), byId))
        std::stable_sort(runs.begin(), runs.end(), byId);
    const auto byLevel = [](const auto& a, const auto& b) { return a->skill_level < b->skill_level; };
    auto& skillRows = into.data_r_skill;
    if (auto failure = InSlices(skillRows.size(), [&](size_t first, size_t last) {
            // The skills mostly come in the order of their runs: the run after the last one found is
            // tried before a search.
            auto next = runs.begin();
            for (size_t i = first; i < last; ++i) {
                const int id = skillRows[i].skill_id;
                auto from = next;
                if (from == runs.end() || from->id != id || (from != runs.begin() && (from - 1)->id == id))
                    from = std::lower_bound(runs.begin(), runs.end(), Run{id}, byId);
                auto to = from;
                while (to != runs.end() && to->id == id)
                    ++to;
                if (from == to)
                    continue;  // no level rows: the list stays as it is
                next = to;
                size_t count = 0;
                for (auto run = from; run != to; ++run)
                    count += run->last - run->first;
                SkillLevelList list;
                list.reserve(count);
                for (auto run = from; run != to; ++run) {
                    list.insert(list.end(), levelRows.begin() + static_cast<std::ptrdiff_t>(run->first),
                                levelRows.begin() + static_cast<std::ptrdiff_t>(run->last));
                }
                if (!std::is_sorted(list.begin(), list.end(), byLevel)) {
                    if (list.size() <= 32) {
                        // A skill has a few levels: sorted in place, with no buffer to make as a merge does.
                        for (auto it = list.begin() + 1; it != list.end(); ++it) {
                            auto level = std::move(*it);
                            auto to = it;
                            for (; to != list.begin() && byLevel(level, *(to - 1)); --to)
                                *to = std::move(*(to - 1));
                            *to = std::move(level);
                        }
                    } else {
                        std::stable_sort(list.begin(), list.end(), byLevel);
                    }
                }
                skillRows[i].levels = std::move(list);
            }
        })) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

// Every table of the document into `into` in one pass over the text, each record built from the
// parser's values as its row is met; each table's row error goes to `errors` (by DocumentTables()
// index), damaged text throws. In a large document a plain list is handed off in pieces of whole rows
// as the pass meets it (a map as one piece), each read on a worker of its own beside the others while
// the pass goes on, and joined in document order; when the document is written as a server writes
// one, the pieces are cut by a plan of its lists instead, with no pass before them (see below). A small
// document is read here and on a lane or two, each list whole where it stands, by its plan when it has
// one. The few small tables of a large document are read whole on the pass. A table listed twice is read
// again: the last counts.
void ReadTables(std::string& text, MasterTables& into, std::vector<std::optional<TableError>>& errors,
                const std::atomic<bool>& cancelled) {
    // Below this the workers cost more than they save.
    constexpr size_t kHandOffBytes = 2u << 20;
    // Large enough that a piece's own table part, parse and join are a small share of its read (pieces
    // a quarter this size took a tenth more CPU, and longer); small enough that the largest list keeps
    // every worker busy.
    constexpr size_t kPieceBytes = 1u << 20;
    // Readers of pieces side by side, besides the pass: with it, as many as the engine's pool has
    // workers. Three take less time than two for no more CPU.
    constexpr unsigned kLanes = 3;
    const bool handOff = text.size() >= kHandOffBytes;
    const auto& tables = DocumentTables();
    errors.assign(tables.size(), std::nullopt);
    std::vector<bool> seen(tables.size(), false);
    // A piece of a list and what reading it gave: the rows in a part of their own, or the failure. It is
    // read once, by whoever claims it first: a lane, or the pass as it waits for its table.
    struct Piece {
        Piece(size_t table, rows::ListRows rows) : table(table), rows(std::move(rows)) {}
        size_t table;
        rows::ListRows rows;
        std::unique_ptr<MasterTables> part = std::make_unique<MasterTables>();
        std::exception_ptr failure;
        std::atomic<bool> claimed{false};
        std::atomic<bool> done{false};
    };
    std::vector<std::vector<std::unique_ptr<Piece>>> pieces(tables.size());
    // The pieces of a list listed again, kept while a lane may still find them waiting.
    std::vector<std::unique_ptr<Piece>> replaced;
    // The planned pieces of lists no table reads: their rows are checked only.
    std::vector<std::unique_ptr<Piece>> unlisted;
    // Reads the piece unless someone has claimed it; false when someone had.
    auto readPiece = [&tables, &cancelled](Piece& piece) {
        if (piece.claimed.exchange(true))
            return false;
        if (!cancelled) {
            try {
                if (piece.table == kNone) {
                    piece.rows.EachRow([](const Row&) {});  // a list no table reads: its rows checked only
                } else {
                    tables[piece.table].read.piece(piece.rows, *piece.part);
                }
            } catch (...) {
                piece.failure = std::current_exception();
            }
        }
        piece.done = true;
        piece.done.notify_all();
        return true;
    };
    // The pieces wait in document order for a few lanes, jobs that each read the next waiting piece
    // until none is left, rather than a job each.
    struct Lanes {
        std::mutex mutex;
        std::deque<Piece*> waiting;
        unsigned running = 0;
        unsigned most = 0;
        std::vector<engine::JobHandle<void>> jobs;
    } lanes;
    lanes.most = std::clamp(engine::JobSystem::Ins().WorkerCount(), 1u, kLanes);
    // With one worker the lane waits behind the pass, which then reads every piece itself: a list is one
    // piece, with no parts to make and join.
    const size_t listPieceBytes = engine::JobSystem::Ins().WorkerCount() > 1 ? kPieceBytes : SIZE_MAX;
    auto lane = [&lanes, &readPiece] {
        for (;;) {
            Piece* piece = nullptr;
            {
                std::lock_guard lock(lanes.mutex);
                if (lanes.waiting.empty()) {
                    --lanes.running;
                    return;
                }
                piece = lanes.waiting.front();
                lanes.waiting.pop_front();
            }
            readPiece(*piece);
        }
    };
    auto queuePiece = [&lanes, &lane](Piece& piece) {
        bool start = false;
        {
            std::lock_guard lock(lanes.mutex);
            lanes.waiting.push_back(&piece);
            if (lanes.running < lanes.most) {
                ++lanes.running;
                start = true;
            }
        }
        if (start)
            lanes.jobs.push_back(engine::JobSystem::Ins().Schedule(lane));
    };
    auto read = [&](size_t i, const rows::ListRows& rows) {
        try {
            tables[i].read.whole(rows, into);
        } catch (const rows::TextDamaged&) {
            throw;
        } catch (const rows::RowError& e) {
            errors[i] = ErrorOf(e);
        }
    };
    // The lanes are waited for whatever happens: they fill the tables. On a failure what still waits
    // is claimed here, so they read no more.
    struct WaitAll {
        std::vector<std::vector<std::unique_ptr<Piece>>>& pieces;
        Lanes& lanes;
        ~WaitAll() {
            for (auto& list : pieces) {
                for (auto& piece : list)
                    piece->claimed = true;
            }
            for (auto& job : lanes.jobs)
                job.Wait();  // a lane throws nothing
        }
    } waitAll{pieces, lanes};
    // Waits for the reading of table i and joins its pieces, as far as a read of the whole list would
    // have gone: up to the first piece that failed, whose rows before the failure still count (a key
    // among them that an earlier piece holds fails first). Then damaged text fails the whole read; a
    // row error is the table's.
    auto finish = [&](size_t i) {
        if (pieces[i].empty())
            return;
        std::exception_ptr failure;
        std::vector<std::unique_ptr<MasterTables>> parts;
        for (auto& piece : pieces[i]) {
            if (!readPiece(*piece))
                piece->done.wait(false);
            if (failure)
                continue;
            parts.push_back(std::move(piece->part));
            failure = piece->failure;
        }
        try {
            tables[i].read.join(parts, into);
            if (failure)
                std::rethrow_exception(failure);
        } catch (const DuplicateKey& duplicate) {
            errors[i] = ErrorOf(
                rows::RowError(std::string(tables[i].key), std::string(duplicate.fieldKey), "duplicate key"));
        } catch (const rows::TextDamaged&) {
            throw;
        } catch (const rows::RowError& e) {
            errors[i] = ErrorOf(e);
        }
    };
    // A large document with a plan of its lists (see PlanLists) is read by that plan first: each list cut
    // into pieces where a row likely starts, all of them read side by side at once, with no scan of the
    // text before. The plan holds when every piece was read as plain rows from its first byte to its last,
    // which only cuts at true row boundaries allow. Anything else (a piece that is not so, a row error,
    // a table listed twice) and what was read is dropped, and the pass reads the document as it would
    // have, with the failures where they were.
    auto startPlan = [&]() -> bool {
        std::vector<rows::PlannedList> lists;
        if (!rows::PlanLists(text, lists))
            return false;
        std::vector<size_t> indices;
        for (const auto& list : lists) {
            const size_t i = FindTable(list.key);
            if (i != kNone) {
                if (seen[i])
                    return false;
                seen[i] = true;
            }
            indices.push_back(i);
        }
        for (size_t k = 0; k < lists.size(); ++k) {
            const size_t i = indices[k];
            if (i != kNone && !tables[i].read.piece)
                continue;
            const size_t pieceBytes = i != kNone && tables[i].read.onePiece ? SIZE_MAX : listPieceBytes;
            rows::EachPlannedPiece(lists[k], pieceBytes, [&](const rows::PlannedList& rowsOfPiece) {
                auto& list = i == kNone ? unlisted : pieces[i];
                auto piece = std::make_unique<Piece>(i, rows::ListRows::Planned(rowsOfPiece));
                queuePiece(*list.emplace_back(std::move(piece)));
            });
        }
        // The few tables read whole, here while the lanes read the rest.
        for (size_t k = 0; k < lists.size(); ++k) {
            const size_t i = indices[k];
            if (i == kNone || tables[i].read.piece)
                continue;
            try {
                tables[i].read.whole(rows::ListRows::Planned(lists[k]), into);
            } catch (...) {
                return false;
            }
        }
        return true;
    };
    // Waits for the planned pieces of a list, reading those no lane has started; false when one was not
    // as planned.
    auto planHeld = [&](std::vector<std::unique_ptr<Piece>>& list) {
        bool held = true;
        for (auto& piece : list) {
            if (!readPiece(*piece))
                piece->done.wait(false);
            if (piece->failure)
                held = false;
        }
        return held && !cancelled;
    };
    // What the plan read is dropped: what no lane has started is left unread, what one has is waited for.
    auto dropPlan = [&] {
        for (auto& piece : unlisted) {
            if (piece->claimed.exchange(true))
                piece->done.wait(false);
        }
        for (auto& list : pieces) {
            for (auto& piece : list) {
                if (piece->claimed.exchange(true))
                    piece->done.wait(false);
                piece->part.reset();  // no lane reads a claimed piece
            }
            std::move(list.begin(), list.end(), std::back_inserter(replaced));
            list.clear();
        }
        seen.assign(tables.size(), false);
        errors.assign(tables.size(), std::nullopt);
    };
    // In processing order: the first damaged table fails the whole read. The skills are linked as soon
    // as their three tables are in, here while the workers still read the later tables' pieces, rather
    // than after every table (unless `linked`: a small document's readers linked them). False when the
    // plan read did not hold.
    const size_t buffTable = FindTable("r_buff");
    const size_t levelTable = FindTable("r_skill_level");
    const size_t skillTable = FindTable("r_skill");
    const size_t linkAfter = std::max({buffTable, levelTable, skillTable});
    auto finishAll = [&](bool planned, bool linked) {
        for (size_t i = 0; i < tables.size(); ++i) {
            if (planned && !planHeld(pieces[i]))
                return false;
            finish(i);
            if (!seen[i])
                errors[i] = ErrorOf(rows::RowError(std::string(tables[i].key), "", "list missing"));
            if (i == linkAfter && !linked)
                LinkSkills(into, errors);
        }
        return !planned || planHeld(unlisted);
    };
    // A small document is read each list whole, straight into the tables: by the plan of its lists
    // when it has one (no scan of the text first), else by the pass. Its plain rows are read as plain
    // rows either way. A plan that does not hold (rows that are not plain, a row error, a table listed
    // twice) and the pass reads the document from the start, into new tables, with the failures where
    // they were.
    auto readPlanned = [&](bool& linked) -> bool {
        std::vector<rows::PlannedList> lists;
        if (!rows::PlanLists(text, lists))
            return false;
        std::vector<size_t> indices;
        for (const auto& list : lists) {
            const size_t i = FindTable(list.key);
            if (i != kNone) {
                if (seen[i])
                    return false;
                seen[i] = true;
            }
            indices.push_back(i);
        }
        // The skills' three tables first, so that the reader that ends the last of them links the skills
        // while the others read on; then largest first, so that the lists read side by side end near
        // each other.
        const auto linksSkills = [&](size_t i) {
            return i == buffTable || i == levelTable || i == skillTable;
        };
        std::vector<size_t> order(lists.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const bool linkA = linksSkills(indices[a]);
            if (linkA != linksSkills(indices[b]))
                return linkA;
            return lists[a].rows.size() > lists[b].rows.size();
        });
        // With one of the three missing the links wait for the list's failure, where the pass makes them.
        const bool linkHere = seen[buffTable] && seen[levelTable] && seen[skillTable];
        std::atomic<int> linkTablesLeft{3};
        // Each list is its own table's alone (a table listed twice has no plan), so lists read on several
        // threads at once write apart, and the links write only the skills' two tables, which are read.
        // Each reader takes the next list until none is left; whatever one meets, the plan fails once
        // all have stopped.
        std::atomic<size_t> next{0};
        std::atomic<bool> failed{false};
        auto reader = [&] {
            for (size_t n = next++; n < order.size() && !cancelled && !failed; n = next++) {
                const size_t k = order[n];
                try {
                    const rows::ListRows rowsOfList = rows::ListRows::Planned(lists[k]);
                    if (indices[k] == kNone) {
                        rowsOfList.EachRow(
                            [](const Row&) {});  // a list no table reads: its rows checked only
                        continue;
                    }
                    tables[indices[k]].read.whole(rowsOfList, into);
                    if (linkHere && linksSkills(indices[k]) && --linkTablesLeft == 0)
                        LinkSkills(into, errors);
                } catch (...) {
                    failed = true;
                }
            }
        };
        // With workers to spare (this thread may be one), lanes beside this thread; on a single core
        // this thread alone.
        constexpr unsigned kPlannedLanes = 2;
        const unsigned lanes = lists.size() > 1 && engine::JobSystem::Ins().WorkerCount() > 1
                                   ? std::min({engine::JobSystem::Ins().WorkerCount(), kPlannedLanes,
                                               static_cast<unsigned>(lists.size() - 1)})
                                   : 0;
        {
            // The lanes read this call's locals: waited for whatever happens.
            struct WaitLanes {
                std::vector<engine::JobHandle<void>> jobs;
                ~WaitLanes() {
                    for (auto& job : jobs)
                        job.Wait();  // a reader throws nothing
                }
            } started;
            for (unsigned k = 0; k < lanes; ++k)
                started.jobs.push_back(engine::JobSystem::Ins().Schedule(reader));
            reader();
        }
        linked = linkHere;
        return !failed;
    };
    if (handOff) {
        if (startPlan() && finishAll(true, false))
            return;
        dropPlan();
    } else {
        bool linked = false;
        if (readPlanned(linked)) {
            finishAll(false, linked);
            return;
        }
        into = MasterTables();
        seen.assign(tables.size(), false);
        errors.assign(tables.size(), std::nullopt);  // the links' failure, made before the plan failed
    }
    rows::ReadEachList(text, "", [&](rows::ListRows& rows) {
        const size_t i = FindTable(rows.key());
        if (i == kNone || cancelled)
            return;
        // Listed before: the last listing replaces it.
        finish(i);
        std::move(pieces[i].begin(), pieces[i].end(), std::back_inserter(replaced));
        pieces[i].clear();
        seen[i] = true;
        errors[i].reset();
        if (!handOff) {
            rows.HandOffPieces(SIZE_MAX, [&](const rows::ListRows& whole) { read(i, whole); });
            return;
        }
        if (tables[i].read.piece) {
            const size_t pieceBytes = tables[i].read.onePiece ? SIZE_MAX : listPieceBytes;
            rows.HandOffPieces(pieceBytes, [&](const rows::ListRows& rowsOfPiece) {
                queuePiece(*pieces[i].emplace_back(std::make_unique<Piece>(i, rowsOfPiece)));
            });
            return;
        }
        // The few tables read whole are small: read on the pass, where their text has been parsed.
        read(i, rows);
    });
    finishAll(false, false);
}

}  // namespace master

struct MasterDataLoader::Load {
    std::string document;
    std::unique_ptr<MasterTables> staged;
    std::vector<std::optional<master::TableError>> errors;  // by DocumentTables() index
    // Set once the load has failed or its loader went: what is not yet read is not read.
    std::atomic<bool> cancelled{false};
    // The tables are for a holder, whose texts are shown: a check translates nothing.
    bool translate = false;
    // The next piece of the re-translation that no lane has taken.
    std::atomic<size_t> nextTranslation{0};
};

// The re-translation of the read tables, in pieces side by side (this thread and a lane), right
// after the read on the same job: no frame waits for it, and no thread waits to be woken for it. A load
// with a failed table hands nothing over, so nothing is translated.
void MasterDataLoader::Translate(Load& load) {
    if (!load.translate || load.cancelled)
        return;
    if (std::any_of(load.errors.begin(), load.errors.end(), [](const auto& e) { return e.has_value(); }))
        return;
    auto translator = [&load] {
        TextTranslator::ThreadDictionary dictionary(load.staged->RefTranslationDic);
        for (size_t piece = load.nextTranslation++;
             piece < InitGameManager::TranslationPieces() && !load.cancelled;
             piece = load.nextTranslation++) {
            InitGameManager::TranslatePiece(*load.staged, piece);
        }
    };
    // With a worker to spare (this thread may be one), one lane beside this thread: more side by side
    // cost more CPU than they save.
    const unsigned lanes = engine::JobSystem::Ins().WorkerCount() > 1 ? 1 : 0;
    load.nextTranslation = 0;
    // The lanes read the load: waited for whatever happens.
    struct WaitLanes {
        std::vector<engine::JobHandle<void>> jobs;
        ~WaitLanes() {
            for (auto& job : jobs) {
                try {
                    job.Wait();
                } catch (...) {
                }
            }
        }
    } started;
    for (unsigned k = 0; k < lanes; ++k)
        started.jobs.push_back(engine::JobSystem::Ins().Schedule(translator));
    translator();
    for (auto& job : started.jobs)
        job.Wait();  // a lane's failure is the job's
}

MasterDataLoader::MasterDataLoader(InitGameManager& holder, std::string document)
    : holder_(&holder), load_(std::make_shared<Load>()) {
    load_->document = std::move(document);
    load_->translate = true;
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
    if (load_)
        load_->cancelled = true;
    for (auto& job : awaited_) {
        try {
            job.Wait();
        } catch (...) {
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
        // The work the step before started, which ran on workers while the frames went on.
        auto awaited = std::exchange(awaited_, {});
        for (auto& job : awaited) {
            job.Wait();
        }
        if (step == master::kLastStep) {
            if (holder_)
                holder_->TakeMasterTables(std::move(load_->staged), true);
            load_.reset();
            state_ = State::Succeeded;
            return false;
        }
        if (step == 1) {
            awaited_.push_back(engine::JobSystem::Ins().Schedule([load = load_] {
                load->staged = std::make_unique<MasterTables>();
                master::ReadTables(load->document, *load->staged, load->errors, load->cancelled);
                load->document = std::string();
                Translate(*load);
            }));
        } else if (step > 1) {
            // This step's group (the last step hears the last two), in processing order, so the first
            // table that failed is the one heard.
            const auto& tables = master::DocumentTables();
            for (size_t i = 0; i < tables.size(); ++i) {
                const bool inGroup = tables[i].step == step ||
                                     (step == master::kLastStep - 1 && tables[i].step == master::kLastStep);
                if (inGroup && load_->errors[i]) {
                    const master::TableError& error = *load_->errors[i];
                    Fail(error.table, error.key, error.message);
                    break;
                }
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

void MasterDataLoader::Fail(std::string table, std::string key, std::string message) {
    state_ = State::Failed;
    errorTable_ = std::move(table);
    errorKey_ = std::move(key);
    errorMessage_ = std::move(message);
    // Jobs still running finish on their own copy of the load; the rest read nothing.
    if (load_)
        load_->cancelled = true;
    load_.reset();
    if (!holder_)
        return;  // a check: its caller says what the failure means
    engine::Debug::LogError("InitGameManager: master data not loaded, " + errorMessage_);
    holder_->MasterDataLoadFailed(errorMessage_);
}
