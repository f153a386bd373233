/*
 * Keeps translations in a plain vector in insertion order, with a separate open-addressing table
 * of slots that finds a row by its key. A slot stores the row's position plus one, so 0 marks it
 * empty, and the high 32 bits of the key's hash as a tag. Rows arrive either one at a time through
 * emplace, which indexes at once, or in bulk through Append and AppendRead, which leave them
 * unindexed until IndexAppended runs. indexed_ counts the leading rows the slots cover, and Rehash
 * rebuilds the slots from just those.
 */
#include "data/master/TextDictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <tuple>

namespace {

__extension__ typedef unsigned __int128 Product;

// The product's two halves folded together: a multiply that mixes every bit of both into both.
uint64_t Fold(uint64_t a, uint64_t b) {
    // Widening one operand before the multiply keeps the upper 64 bits, which the fold needs.
    const Product product = static_cast<Product>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// Copying through memcpy allows a read at any alignment. The bytes are taken in the machine's own
// order, so hashes are for use in memory and not for storing or exchanging between platforms.
uint64_t Word(const char* at) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

uint64_t HalfWord(const char* at) {
    uint32_t half = 0;
    std::memcpy(&half, at, sizeof half);
    return half;
}

}  // namespace

// The keys are short text keys ("SKILL_LEVEL_EXPLAIN_261001_1"): sixteen bytes a step with one multiply
// each, the last sixteen read whole (overlapping the step before), so a key of up to 32 bytes takes three
// multiplies one after another. The index uses the low bits for the slot and the high half as the tag,
// so every byte of the key reaches both.
uint64_t TextDictionary::Hash(std::string_view key) {
    constexpr uint64_t kSeed = 0xa0761d6478bd642fu;
    constexpr uint64_t kStep = 0xe7037ed1a0b428dbu;
    constexpr uint64_t kLast = 0x8ebc6af09c88c6e3u;
    const char* at = key.data();
    const size_t size = key.size();
    uint64_t seed = kSeed ^ size;
    uint64_t a = 0;
    uint64_t b = 0;
    if (size > 16) {
        size_t left = size;
        // Stops with 1 to 16 bytes left. For 40 bytes it takes 0-15 and 16-31, leaving 8, and the
        // two reads below then cover 24-39. Reading back before `at` is fine because at least one
        // step has been taken.
        for (; left > 16; left -= 16, at += 16)
            seed = Fold(Word(at) ^ kStep, Word(at + 8) ^ seed);
        a = Word(at + left - 16);
        b = Word(at + left - 8);
    } else if (size >= 8) {
        a = Word(at);
        b = Word(at + size - 8);
    } else if (size >= 4) {
        // The two four-byte reads overlap when the key is shorter than 8: a size of 6 reads bytes
        // 0-3 and 2-5.
        a = HalfWord(at);
        b = HalfWord(at + size - 4);
    } else if (size > 0) {
        // Covers sizes 1 to 3 without reading past the end: size 2 uses bytes 0, 1, 1 and size 3
        // uses 0, 1, 2. An empty key reads nothing and leaves both words 0.
        a = static_cast<uint64_t>(static_cast<unsigned char>(at[0])) << 16 |
            static_cast<uint64_t>(static_cast<unsigned char>(at[size / 2])) << 8 |
            static_cast<uint64_t>(static_cast<unsigned char>(at[size - 1]));
    }
    return Fold(kLast ^ size, Fold(a ^ kStep, b ^ seed));
}

// The keys are mostly 8 to 32 bytes, compared as words that may overlap, where a call to memcmp costs
// more than the compare.
bool TextDictionary::SameKey(std::string_view held, std::string_view key) {
    const size_t size = key.size();
    if (held.size() != size)
        return false;
    // Returns before the data pointers are used, as an empty view may hold a null one.
    if (size == 0)
        return true;
    const char* p = held.data();
    const char* q = key.data();
    if (size >= 8 && size <= 32) {
        // Up to 16 bytes, the first and last eight cover the whole key. From 17 to 32 the next
        // line adds the words inside them: for 20 bytes the reads start at 0, 12, 8 and 4.
        uint64_t differ = (Word(p) ^ Word(q)) | (Word(p + size - 8) ^ Word(q + size - 8));
        if (size > 16)
            differ |= (Word(p + 8) ^ Word(q + 8)) | (Word(p + size - 16) ^ Word(q + size - 16));
        return differ == 0;
    }
    return std::memcmp(p, q, size) == 0;
}

void TextDictionary::clear() {
    rows_.clear();
    slots_.clear();
    indexed_ = 0;
}

// Sizes the slots for twice the rows, rounded up to a power of two: 100 rows ask for 200 and get
// 256. It never shrinks them.
void TextDictionary::reserve(size_t rows) {
    rows_.reserve(rows);
    if (rows * 2 > slots_.size())
        Rehash(std::bit_ceil(std::max<size_t>(rows * 2, 16)));
}

// Gives the slot holding the key or, failing that, the empty slot where it belongs, so one probe
// serves both look-up and insertion. The mask works only with a power-of-two slot count, and the
// loop ends only because some slot is empty; there must be slots before this is called.
size_t TextDictionary::SlotOf(std::string_view key, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    const auto tag = static_cast<uint32_t>(hash >> 32);
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& s = slots_[slot];
        if (s.row == 0 || (s.tag == tag && SameKey(rows_[s.row - 1].first, key)))
            return slot;
    }
}

TextDictionary::const_iterator TextDictionary::find(std::string_view key) const {
    // A dictionary with no rows may have no slots either, and SlotOf cannot probe an empty table.
    if (rows_.empty())
        return end();
    const Slot& s = slots_[SlotOf(key, Hash(key))];
    return s.row == 0 ? end() : begin() + static_cast<std::ptrdiff_t>(s.row - 1);
}

TextDictionary::iterator TextDictionary::find(std::string_view key) {
    const auto it = std::as_const(*this).find(key);
    return begin() + (it - rows_.cbegin());
}

// Expects the slot SlotOf just returned for this key, still empty. Any rehash between the two
// calls would make that number stale.
TextDictionary::iterator TextDictionary::Insert(size_t slot, uint64_t hash, rows::SharedText key,
                                                r_translation row) {
    if (rows_.size() >= std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("text dictionary full");
    rows_.emplace_back(std::move(key), std::move(row));
    // Must be set before the Rehash below, which re-enters only the first indexed_ rows and would
    // otherwise drop the new one. With 16 slots the ninth row triggers the growth to 32.
    indexed_ = rows_.size();
    slots_[slot] = Slot{static_cast<uint32_t>(rows_.size()), static_cast<uint32_t>(hash >> 32)};
    // Kept at most half full, so a probe meets an empty slot soon.
    if (rows_.size() * 2 > slots_.size())
        Rehash(slots_.size() * 2);
    return rows_.end() - 1;
}

// An existing key keeps its row: the new one is discarded and the second result is false.
std::pair<TextDictionary::iterator, bool> TextDictionary::emplace(rows::SharedText key, r_translation row) {
    if (slots_.empty())
        Rehash(16);
    const uint64_t hash = Hash(key);
    const size_t slot = SlotOf(key, hash);
    if (slots_[slot].row != 0)
        return {begin() + static_cast<std::ptrdiff_t>(slots_[slot].row - 1), false};
    return {Insert(slot, hash, std::move(key), std::move(row)), true};
}

r_translation& TextDictionary::operator[](std::string_view key) {
    return emplace(rows::SharedText(key), r_translation{}).first->second;
}

void TextDictionary::merge(TextDictionary& from) {
    // Making room for both sets up front means that no rehash happens during the loop.
    reserve(rows_.size() + from.size());
    std::vector<value_type> held;
    for (auto& [key, row] : from.rows_) {
        const uint64_t hash = Hash(key);
        const size_t slot = SlotOf(key, hash);
        if (slots_[slot].row != 0) {
            // Keys already present here keep this dictionary's row; the other's rows are set aside
            // and put back into it afterwards, in their old order.
            held.emplace_back(std::move(key), std::move(row));
        } else {
            Insert(slot, hash, std::move(key), std::move(row));
        }
    }
    from.clear();
    for (auto& [key, row] : held)
        from.emplace(std::move(key), std::move(row));
}

void TextDictionary::Append(rows::SharedText key, r_translation row) {
    rows_.emplace_back(std::move(key), std::move(row));
}

// Builds the translation in place from the row, then takes the key from its keyword. A repeated
// key is not noticed here but in IndexAppended.
void TextDictionary::AppendRead(const rows::Row& row) {
    value_type& added =
        rows_.emplace_back(std::piecewise_construct, std::forward_as_tuple(), std::forward_as_tuple(row));
    added.first = rows::SharedText::Pooled(added.second.keyword);
}

// Enters the appended rows in order and returns false at the first key that is already present,
// whether from an older row or from the same batch.
bool TextDictionary::IndexAppended() {
    const size_t total = rows_.size();
    if (indexed_ == total)
        return true;
    if (total >= std::numeric_limits<uint32_t>::max() - 1)
        throw std::length_error("text dictionary full");
    // Grows before the new rows are entered; this Rehash covers only those indexed earlier.
    if (total * 2 > slots_.size())
        Rehash(std::bit_ceil(std::max<size_t>(total * 2, 16)));
    const size_t first = indexed_;
    std::vector<uint64_t> hashes(total - first);
    for (size_t i = 0; i < hashes.size(); ++i)
        hashes[i] = Hash(rows_[first + i].first);
    const size_t mask = slots_.size() - 1;
    // Far enough ahead that the slot is in the cache when its row comes.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (i + kAhead < hashes.size())
            __builtin_prefetch(&slots_[hashes[i + kAhead] & mask]);
        const size_t row = first + i;
        const size_t slot = SlotOf(rows_[row].first, hashes[i]);
        if (slots_[slot].row != 0) {
            // Drops the repeated row and everything after it, while rows before it stay indexed.
            // If rows 3 to 6 were appended and row 5 repeats a key, rows 5 and 6 go and indexed_
            // becomes 5.
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row), rows_.end());
            indexed_ = row;
            return false;
        }
        slots_[slot] = Slot{static_cast<uint32_t>(row + 1), static_cast<uint32_t>(hashes[i] >> 32)};
        indexed_ = row + 1;
    }
    return true;
}

// The slot count must be a power of two and larger than indexed_. Indexed keys are known to
// differ, so each takes the first empty slot without comparing keys.
void TextDictionary::Rehash(size_t slots) {
    slots_.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (size_t i = 0; i < indexed_; ++i) {
        const uint64_t hash = Hash(rows_[i].first);
        size_t slot = hash & mask;
        while (slots_[slot].row != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = Slot{static_cast<uint32_t>(i + 1), static_cast<uint32_t>(hash >> 32)};
    }
}
