#include "boot/RowDocument.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <simdjson.h>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace rows {
namespace {

namespace od = simdjson::ondemand;

std::string_view TrimRight(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r')) {
        token.remove_suffix(1);
    }
    return token;
}

[[noreturn]] void Damaged(std::string_view table, simdjson::error_code error) {
    throw TextDamaged(std::string(table), "", std::string("not JSON: ") + simdjson::error_message(error));
}

// Parsers of documents read so far, for the next ones, in every document: each keeps its buffers, so a
// list or document read after another reuses memory already in use rather than asking the system for
// fresh pages (a large document's index alone is many megabytes). What is kept is bounded by the
// document bytes the kept parsers are sized for.
class ParserKeep {
  public:
    static ParserKeep& Ins() {
        // Never destroyed: a document may go during exit.
        static ParserKeep* keep = new ParserKeep();
        return *keep;
    }
    // A parser for a text of `size` bytes: the smallest kept one that holds it, else the largest
    // (which grows), else a new one.
    std::unique_ptr<od::parser> Take(size_t size) {
        std::lock_guard lock(mutex_);
        if (parsers_.empty()) {
            return std::make_unique<od::parser>();
        }
        size_t pick = 0;
        for (size_t i = 1; i < parsers_.size(); ++i) {
            const size_t have = parsers_[i]->capacity();
            const size_t best = parsers_[pick]->capacity();
            if (best < size ? have > best : (have >= size && have < best)) {
                pick = i;
            }
        }
        auto parser = std::move(parsers_[pick]);
        parsers_.erase(parsers_.begin() + static_cast<std::ptrdiff_t>(pick));
        kept_ -= parser->capacity();
        return parser;
    }
    void Give(std::unique_ptr<od::parser> parser) {
        std::lock_guard lock(mutex_);
        if (kept_ + parser->capacity() > kKeptBytes) {
            return;
        }
        kept_ += parser->capacity();
        parsers_.push_back(std::move(parser));
    }

  private:
    static constexpr size_t kKeptBytes = 64u * 1024 * 1024;
    std::mutex mutex_;
    std::vector<std::unique_ptr<od::parser>> parsers_;
    size_t kept_ = 0;  // the sum of the kept parsers' capacities
};

// Holds a parser for the length of one read and gives it back after.
struct Lease {
    explicit Lease(size_t size) : parser(ParserKeep::Ins().Take(size)) {}
    ~Lease() { ParserKeep::Ins().Give(std::move(parser)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::unique_ptr<od::parser> parser;
};

}  // namespace

struct RowDocument::Impl {
    std::string text;
    // The top level, walked once: each key and the text of its value. A key written twice keeps
    // the last value.
    std::vector<std::pair<std::string, std::string_view>> values;
    std::string name;
};

namespace {

// The text of a string token that holds no escape, read in place; false when it holds one. The token
// lies in a padded buffer, so it is looked at a word at a time: a word may run past its closing quote.
bool InPlace(const char* start, std::string_view& out) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    const char* at = start;
    for (;;) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        const uint64_t quote = word ^ (kOnes * '"');
        const uint64_t slash = word ^ (kOnes * '\\');
        // A byte's high bit is set where it is a quote or a backslash (exact for the first such byte,
        // which is the one looked at).
        const uint64_t hits = (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash)) & kHighs;
        if (hits) {
            at += static_cast<size_t>(std::countr_zero(hits)) / 8;
            break;
        }
        at += 8;
    }
    if (*at == '\\') {
        return false;
    }
    out = std::string_view(start, static_cast<size_t>(at - start));
    return true;
}

// The fields of one row in document order into `fields`; false when the row is not an object. Keys and
// strings without escapes are read where they lie in the text; the others are unescaped by the parser.
//
// The parser's results are used where they lie rather than copied out: a copy of one, read back at once,
// stalls on the stores just made, and at a few per field that was most of this walk's time.
bool ReadFields(od::value& row, std::string_view table, std::vector<Field>& fields) {
    fields.clear();
    auto objectResult = row.get_object();
    if (objectResult.error()) {
        return false;
    }
    od::object&& object = std::move(objectResult).value_unsafe();
    for (auto entry : object) {
        if (auto error = entry.error()) {
            Damaged(table, error);
        }
        od::field&& field = std::move(entry).value_unsafe();
        Field out;
        if (!InPlace(field.key().raw(), out.key)) {
            if (auto error = field.unescaped_key().get(out.key)) {
                Damaged(table, error);
            }
        }
        od::value& value = field.value();
        od::json_type type{};
        if (auto error = value.type().get(type)) {
            Damaged(table, error);
        }
        simdjson::error_code error = simdjson::SUCCESS;
        switch (type) {
            case od::json_type::string: {
                // The token runs from its opening quote to its closing one (and the space after it);
                // looking at it does not consume the value.
                const std::string_view token = TrimRight(value.raw_json_token());
                const bool closed = token.size() >= 2 && token.back() == '"';
                const std::string_view content =
                    closed ? token.substr(1, token.size() - 2) : std::string_view();
                if (closed && !std::memchr(content.data(), '\\', content.size())) {
                    out.text = content;
                } else {
                    error = value.get_string().get(out.text);
                }
                break;
            }
            case od::json_type::number:
            case od::json_type::boolean:
                out.text = TrimRight(value.raw_json_token());
                break;
            case od::json_type::null:
                out.null = true;
                break;
            case od::json_type::array:
            case od::json_type::object:
                error = simdjson::to_json_string(value).get(out.text);
                break;
        }
        if (error) {
            Damaged(table, error);
        }
        fields.push_back(out);
    }
    return true;
}

// The rows of `array` into `row`, after `begin` (if given) has heard how many there are: counting them
// is a walk of its own. `hints` (if given) are those of the rows of the list read before these.
void ReadRows(od::array& array, std::string_view key, const std::function<void(size_t count)>* begin,
              const std::function<void(const Row& row)>& row, std::vector<uint16_t>* hints = nullptr) {
    if (begin) {
        size_t count = 0;
        if (auto error = array.count_elements().get(count)) {
            Damaged(key, error);
        }
        (*begin)(count);
    }
    std::vector<Field> fields;
    std::vector<uint16_t> ownHints;
    if (!hints)
        hints = &ownHints;
    for (auto element : array) {
        if (auto error = element.error()) {
            Damaged(key, error);
        }
        od::value&& value = std::move(element).value_unsafe();
        if (!ReadFields(value, key, fields)) {
            throw RowError(std::string(key), "", "row is not an object");
        }
        row(Row(fields, key, hints));
    }
}

// The list whose JSON text is `text`, lying in a padded buffer that ends at `buffer_end`, read with a
// parser of its own (so lists can be read on several threads at once).
void ReadListText(std::string_view text, const char* buffer_end, std::string_view key,
                  const std::function<void(size_t count)>* begin,
                  const std::function<void(const Row& row)>& row, std::vector<uint16_t>* hints = nullptr) {
    if (text == "null") {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!text.starts_with('[')) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    Lease lease(text.size());
    od::document list;
    od::array array;
    if (auto error =
            lease.parser->iterate(text.data(), text.size(), static_cast<size_t>(buffer_end - text.data()))
                .get(list)) {
        Damaged(key, error);
    }
    if (auto error = list.get_array().get(array)) {
        Damaged(key, error);
    }
    ReadRows(array, key, begin, row, hints);
}

// The array the pass stands at; null or anything but an array fails naming `key`.
od::array ArrayAt(od::value& value, std::string_view key) {
    od::json_type type{};
    if (auto error = value.type().get(type)) {
        Damaged(key, error);
    }
    if (type == od::json_type::null) {
        throw RowError(std::string(key), "", "list missing");
    }
    if (type != od::json_type::array) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    od::array array;
    if (auto error = value.get_array().get(array)) {
        Damaged(key, error);
    }
    return array;
}

// The value a pass ListRows stands at: a value of the parsed pass, or one the scan found.
struct PassValue {
    od::value* parsed = nullptr;
    // A scanned value: its text (as the parser gives a value's text, with no space around it), and,
    // for a list, each row's text the same way.
    std::string_view span;
    const std::string_view* rows = nullptr;
    size_t rowCount = 0;
    bool list = false;
    // Its rows were read at the pass and the text was damaged: the pass hears no more keys, as the
    // parser's pass, stopped by the damage, does not.
    bool damaged = false;
};

std::atomic<bool> narrowScan{false};

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The first quote, backslash or control byte at or after `at`; `end` when none comes before it (the
// text is padded, so the last block may read past `end`).
[[gnu::always_inline]] inline const char* FirstStringStop(const char* at, const char* end) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: most strings (keys, short texts) end within the first block.
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    for (; at < end; at += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, backslash)),
                         _mm_cmpeq_epi8(_mm_min_epu8(x, control), x));
        if (const auto hits = static_cast<unsigned>(_mm_movemask_epi8(stops))) {
            return std::min(end, at + std::countr_zero(hits));
        }
    }
    return end;
#else
    constexpr uint64_t kOnes = 0x0101010101010101u;
    constexpr uint64_t kHighs = 0x8080808080808080u;
    for (; at < end; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, at, 8);
        const uint64_t quote = word ^ (kOnes * '"');
        const uint64_t slash = word ^ (kOnes * '\\');
        // Exact for the first such byte, the one looked at.
        const uint64_t hits =
            (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | ((word - kOnes * 0x20) & ~word)) &
            kHighs;
        if (hits)
            return std::min(end, at + static_cast<size_t>(std::countr_zero(hits)) / 8);
    }
    return end;
#endif
}

// A scan of a document of lists for its structure alone: each key of the top level and where its value
// and, in a list, each row lies, so that each list can be handed to its reader with no parse of it made
// here. It accepts only what the parser's pass reads through without a failure, and holds to stricter
// rules where that is cheap (brackets must match, keys hold no escape); a text it refuses is read by
// that pass instead, which fails as it always did. What lies inside a row is its reader's to check.
class StructureScan {
  public:
    struct Entry {
        std::string_view key;
        std::string_view span;
        bool list = false;
    };

    // `text` lies in a padded buffer: a word may be read past its end.
    explicit StructureScan(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()), validated_(text.data()) {}

    // The opening of the top level; false when it is not an object's.
    bool Begin() {
        // A text that does not end as an object does fails the parser before it hears any key.
        const char* last = end_;
        while (last > at_ && IsSpace(last[-1]))
            --last;
        if (last == at_ || last[-1] != '}')
            return false;
        SkipSpace();
        if (!Take('{'))
            return false;
        SkipSpace();
        if (Take('}'))
            done_ = true;
        return true;
    }

    enum class Step { kEntry, kEnd, kRefused };
    // The next key of the top level and its value, with the rows of a list into `rows` (emptied
    // first); kEnd once the object has closed with nothing but space after it.
    Step Next(Entry& entry, std::vector<std::string_view>& rows) {
        if (done_)
            return AtEnd() ? Step::kEnd : Step::kRefused;
        rows.clear();
        entry = Entry();
        if (!Take('"'))
            return Step::kRefused;
        const char* key = at_;
        const char* stop = StringStop(at_);
        if (stop >= end_ || *stop != '"')
            return Step::kRefused;  // cut, or an escape to unescape
        entry.key = std::string_view(key, static_cast<size_t>(stop - key));
        at_ = stop + 1;
        SkipSpace();
        if (!Take(':'))
            return Step::kRefused;
        SkipSpace();
        const char* start = at_;
        if (*PeekChar() == '[') {
            entry.list = true;
            if (!List(rows))
                return Step::kRefused;
        } else if (!TopScalarOrObject()) {
            return Step::kRefused;
        }
        entry.span = std::string_view(start, static_cast<size_t>(at_ - start));
        SkipSpace();
        if (!Validated())
            return Step::kRefused;
        if (Take(',')) {
            SkipSpace();
        } else if (Take('}')) {
            done_ = true;
        } else {
            return Step::kRefused;
        }
        return Step::kEntry;
    }

  private:
    static constexpr size_t kMaxDepth = 256;
    // UTF-8 is checked in spans of about this many bytes as the scan passes them, while they are at hand.
    static constexpr size_t kValidateBytes = 64u << 10;

    // Whether the text the scan has passed is UTF-8 (it stands between tokens, so no character is cut).
    bool Validated() {
        const bool valid = simdjson::validate_utf8(validated_, static_cast<size_t>(at_ - validated_));
        validated_ = at_;
        return valid;
    }

    const char* PeekChar() const {
        static const char kNothing = '\0';
        return at_ < end_ ? at_ : &kNothing;
    }
    bool Take(char c) {
        if (at_ < end_ && *at_ == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void SkipSpace() {
        while (at_ < end_ && IsSpace(*at_))
            ++at_;
    }
    bool AtEnd() {
        SkipSpace();
        return at_ == end_;
    }

    const char* StringStop(const char* at) const { return FirstStringStop(at, end_); }

    // A string whose opening quote is behind; stops after its closing one.
    bool String() {
        for (;;) {
            const char* stop = StringStop(at_);
            if (stop >= end_)
                return false;
            if (*stop == '"') {
                at_ = stop + 1;
                return true;
            }
            if (*stop != '\\' || stop + 1 >= end_ || static_cast<unsigned char>(stop[1]) < 0x20)
                return false;
            at_ = stop + 2;
        }
    }

    // The run of a number or a literal; false when it holds a control byte, which the parser's pass
    // does not skip as the scan would.
    bool ScalarRun() {
        while (at_ < end_) {
            const char c = *at_;
            if (IsSpace(c) || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' ||
                c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            ++at_;
        }
        return true;
    }

#if defined(__SSE2__)
    // An array or object standing at its opening bracket; stops after its closing one. Its blocks are
    // looked at with the widest registers the processor has.
    bool Container() {
        return WideBlocks::Available() ? ContainerWide() : ContainerIn<NarrowBlocks>();
    }

    [[gnu::target("avx2,pclmul"), gnu::flatten]] bool ContainerWide() {
        return ContainerIn<WideBlocks>();
    }

    struct Masks {
        uint64_t quote = 0;
        uint64_t backslash = 0;
        uint64_t bracket = 0;
        uint64_t control = 0;
    };

    template <class Blocks>
    [[gnu::always_inline]] bool ContainerIn() {
        char open[kMaxDepth];
        size_t depth = 0;
        // 64 bytes at a time: where the strings lie comes from the quotes that no backslash escapes,
        // and only the brackets outside them are looked at one by one.
        uint64_t inString = 0;      // all ones when the block before ended inside a string
        uint64_t escapedCarry = 0;  // 1 when the block before ended on an escaping backslash
        const bool inLast = lastBlock_ && at_ >= lastBlock_ && at_ < lastBlock_ + 64;
        const char* block = inLast ? lastBlock_ : at_;
        // The bytes of the first block before the container are not its.
        uint64_t from = ~uint64_t{0} << static_cast<size_t>(at_ - block);
        for (; block < end_; block += 64, from = ~uint64_t{0}) {
            if (block != lastBlock_) {
                lastMasks_ = Blocks::Of(block);
                lastBlock_ = block;
            }
            const Masks& m = lastMasks_;
            const size_t left = static_cast<size_t>(end_ - block);
            const uint64_t inside = (left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1) & from;
            const uint64_t escaped = Escaped(m.backslash & inside, escapedCarry);
            const uint64_t quotes = m.quote & inside & ~escaped;
            const uint64_t strings = Blocks::PrefixXor(quotes) ^ inString;
            inString = static_cast<uint64_t>(static_cast<int64_t>(strings) >> 63);
            // A control byte in a string (outside one it is a scalar's, which the rows' readers refuse).
            if (m.control & inside & strings)
                return false;
            for (uint64_t brackets = m.bracket & inside & ~strings; brackets; brackets &= brackets - 1) {
                const size_t at = static_cast<size_t>(std::countr_zero(brackets));
                const char c = block[at];
                if (c == '[' || c == '{') {
                    if (depth == kMaxDepth)
                        return false;
                    open[depth++] = c;
                } else {
                    if (depth == 0 || open[depth - 1] != (c == ']' ? '[' : '{'))
                        return false;
                    if (--depth == 0) {
                        at_ = block + at + 1;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Sixteen bytes at a time, as every x86-64 processor can.
    struct NarrowBlocks {
        // A bit per byte of the 64 at `block`.
        [[gnu::always_inline]] static Masks Of(const char* block) {
            Masks m;
            const __m128i quote = _mm_set1_epi8('"');
            const __m128i backslash = _mm_set1_epi8('\\');
            const __m128i control = _mm_set1_epi8(0x1F);
            // With bit 0x20 set, '[' is '{' and ']' is '}', and no other byte is either.
            const __m128i lower = _mm_set1_epi8(0x20);
            const __m128i open = _mm_set1_epi8('{');
            const __m128i close = _mm_set1_epi8('}');
            for (int k = 0; k < 4; ++k) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
                const auto bits = [k](__m128i eq) {
                    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(eq))) << (16 * k);
                };
                const __m128i folded = _mm_or_si128(x, lower);
                m.quote |= bits(_mm_cmpeq_epi8(x, quote));
                m.backslash |= bits(_mm_cmpeq_epi8(x, backslash));
                m.bracket |= bits(_mm_or_si128(_mm_cmpeq_epi8(folded, open), _mm_cmpeq_epi8(folded, close)));
                m.control |= bits(_mm_cmpeq_epi8(_mm_min_epu8(x, control), x));
            }
            return m;
        }

        // Each bit the xor of itself and every bit below it: set from an opening quote up to its closing
        // one.
        [[gnu::always_inline]] static uint64_t PrefixXor(uint64_t x) {
            x ^= x << 1;
            x ^= x << 2;
            x ^= x << 4;
            x ^= x << 8;
            x ^= x << 16;
            x ^= x << 32;
            return x;
        }
    };

    // Thirty-two bytes at a time, and the prefix xor as one carry-less multiply by all ones.
    struct WideBlocks {
        static bool Available() {
            static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul");
            return available && !narrowScan.load(std::memory_order_relaxed);
        }

        // A bit per byte of the two halves' comparisons.
        [[gnu::target("avx2,pclmul")]] static uint64_t Bits(__m256i low, __m256i high) {
            return static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(low))) |
                   static_cast<uint64_t>(static_cast<uint32_t>(_mm256_movemask_epi8(high))) << 32;
        }

        // A bit per byte of the 64 at `block`.
        [[gnu::target("avx2,pclmul")]] static Masks Of(const char* block) {
            const __m256i quote = _mm256_set1_epi8('"');
            const __m256i backslash = _mm256_set1_epi8('\\');
            const __m256i control = _mm256_set1_epi8(0x1F);
            // With bit 0x20 set, '[' is '{' and ']' is '}', and no other byte is either.
            const __m256i lower = _mm256_set1_epi8(0x20);
            const __m256i open = _mm256_set1_epi8('{');
            const __m256i close = _mm256_set1_epi8('}');
            const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
            const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
            const __m256i lowFolded = _mm256_or_si256(low, lower);
            const __m256i highFolded = _mm256_or_si256(high, lower);
            Masks m;
            m.quote = Bits(_mm256_cmpeq_epi8(low, quote), _mm256_cmpeq_epi8(high, quote));
            m.backslash = Bits(_mm256_cmpeq_epi8(low, backslash), _mm256_cmpeq_epi8(high, backslash));
            m.bracket = Bits(
                _mm256_or_si256(_mm256_cmpeq_epi8(lowFolded, open), _mm256_cmpeq_epi8(lowFolded, close)),
                _mm256_or_si256(_mm256_cmpeq_epi8(highFolded, open), _mm256_cmpeq_epi8(highFolded, close)));
            m.control = Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(low, control), low),
                             _mm256_cmpeq_epi8(_mm256_min_epu8(high, control), high));
            return m;
        }

        [[gnu::target("avx2,pclmul")]] static uint64_t PrefixXor(uint64_t x) {
            const __m128i product = _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<int64_t>(x)),
                                                         _mm_set1_epi8(static_cast<char>(0xFF)), 0);
            return static_cast<uint64_t>(_mm_cvtsi128_si64(product));
        }
    };

    // The bytes an odd run of backslashes escapes; `carry` is 1 where the block before ended on one
    // that escapes this block's first byte, and is left so for the next.
    static uint64_t Escaped(uint64_t backslash, uint64_t& carry) {
        constexpr uint64_t kEven = 0x5555555555555555u;
        backslash &= ~carry;
        const uint64_t followsEscape = backslash << 1 | carry;
        const uint64_t oddStarts = backslash & ~kEven & ~followsEscape;
        uint64_t evenStarts = 0;
        carry = __builtin_add_overflow(oddStarts, backslash, &evenStarts) ? 1 : 0;
        return (kEven ^ (evenStarts << 1)) & followsEscape;
    }
#else
    // An array or object standing at its opening bracket; stops after its closing one.
    bool Container() {
        char open[kMaxDepth];
        size_t depth = 0;
        while (at_ < end_) {
            const char c = *at_++;
            switch (c) {
                case '"':
                    if (!String())
                        return false;
                    break;
                case '[':
                case '{':
                    if (depth == kMaxDepth)
                        return false;
                    open[depth++] = c;
                    break;
                case ']':
                case '}':
                    if (depth == 0 || open[depth - 1] != (c == ']' ? '[' : '{'))
                        return false;
                    if (--depth == 0)
                        return true;
                    break;
                default:
                    break;
            }
        }
        return false;
    }
#endif

    // A container standing at its opening bracket that the parser's pass skips by its brackets as the
    // scan does. That pass reads an object's first key and colon as such, and then counts the first
    // token of what it skips (an object's first value, a list's first row) apart: a colon, a comma or a
    // closing bracket there, or a string followed by a colon (taken for a key), put its count off by
    // one. The scan refuses what it would misread.
    bool OpensAsParsed() {
        const char* const open = at_;
        const bool object = *at_ == '{';
        ++at_;
        SkipSpace();
        bool ok = true;
        if (!Take(object ? '}' : ']')) {  // not empty
            if (object) {
                ok = Take('"') && String();
                SkipSpace();
                ok = ok && Take(':');
                SkipSpace();
            }
            const char c = *PeekChar();
            if (c == ':' || c == ',' || c == ']' || c == '}') {
                ok = false;
            } else if (ok && Take('"')) {
                ok = String();
                SkipSpace();
                ok = ok && *PeekChar() != ':';
            }
        }
        at_ = open;
        return ok;
    }

    // A row: any value whose first byte names its kind.
    bool Row() {
        const char c = *PeekChar();
        if (c == '{' || c == '[')
            return OpensAsParsed() && Container();
        if (c == '"') {
            ++at_;
            return String();
        }
        if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
            return ScalarRun();
        }
        return false;
    }

    // A list standing at its opening bracket, each row's text into `rows`; stops after its closing one.
    bool List(std::vector<std::string_view>& rows) {
        ++at_;
        SkipSpace();
        if (Take(']'))
            return true;
        for (;;) {
            const char* start = at_;
            if (!Row())
                return false;
            rows.emplace_back(start, static_cast<size_t>(at_ - start));
            SkipSpace();
            if (static_cast<size_t>(at_ - validated_) >= kValidateBytes && !Validated())
                return false;
            if (Take(',')) {
                SkipSpace();
                continue;
            }
            return Take(']');
        }
    }

    // A value of the top level that is not a list: an object, a string, a number or one of the literals
    // as written (the pass tells a null from the rest by its first byte).
    bool TopScalarOrObject() {
        const char c = *PeekChar();
        if (c == '{')
            return OpensAsParsed() && Container();
        if (c == '"') {
            ++at_;
            return String();
        }
        const char* start = at_;
        if (!ScalarRun())
            return false;
        const std::string_view token(start, static_cast<size_t>(at_ - start));
        if (token == "null" || token == "true" || token == "false")
            return true;
        return !token.empty() && (token[0] == '-' || (token[0] >= '0' && token[0] <= '9'));
    }

    const char* at_;
    const char* end_;
    const char* validated_;  // the text before it is UTF-8
    bool done_ = false;
#if defined(__SSE2__)
    // The last block looked at: the next row mostly starts in it.
    const char* lastBlock_ = nullptr;
    Masks lastMasks_;
#endif
};

// The rows of a piece read straight from its text when they are plain: objects whose keys hold no
// escape and whose values are strings, numbers as JSON writes them, true, false or null, with nothing
// out of place. Such rows give the fields the parser gives; from the first other row of a piece on (a
// nested value, a string escape other than a one-letter one, anything that is not JSON) the rows are
// left to the parser, so they and their failures stay the parser's. The text was checked by the pass it
// comes from (UTF-8, strings closed, no control byte in one), so the parser's read of a whole piece
// fails nowhere before that row either.
// What lies between a field's value and the value before it (or the row's opening brace), as a row read
// before had it: the comma, the key in its quotes, the colon and the whitespace around them. The rows
// of a list are mostly laid out alike, so the bytes of each field's lead are mostly those of the same
// field of the row before, and a field whose bytes are the same is read with one comparison.
struct Lead {
    const char* bytes = nullptr;
    size_t size = SIZE_MAX;  // none yet: no text is so long
    uint32_t keyAt = 0;      // where the key starts in the bytes
    uint32_t keySize = 0;
};

class PlainRows {
  public:
    // `text` lies in a padded buffer: a word may be read past its end. Strings with escapes are
    // unescaped into `unescaped`; `leads` is where the leads of the rows read are kept.
    PlainRows(std::string_view text, std::string& unescaped, std::vector<Lead>& leads)
        : at_(SkipSpace(text.data(), text.data() + text.size())),
          end_(text.data() + text.size()),
          unescaped_(unescaped),
          leads_(leads) {
        unescaped_.clear();
        // Never grown past, so the texts unescaped into it stay where they are.
        unescaped_.reserve(text.size());
        // Always one more than the fields of the longest row so far, so that every field has one to try.
        leads_.assign(1, Lead());
    }

    enum class Status { kMore, kEnd, kNotPlain };

    // The next rows from where the last call stopped, until `wanted` fields or more are read or the
    // text ends (read a few at a time, each row's fields are still at hand when its record reads them):
    // their fields into `fields`, how many each row has into `counts`. On kNotPlain the rows before the
    // first one that is not plain are there, and Rest() is the text from that row on, for the parser: a
    // row is plain only with a comma and another row after it, or the end.
    Status Read(std::vector<Field>& fields, std::vector<uint32_t>& counts, size_t wanted) {
        counts.clear();
        // The place read and the end are locals, not members: the fields written hold pointers to
        // char as well, and a member would be read back from memory after each one.
        const char* const end = end_;
        const char* at = at_;
        if (at == end)
            return Status::kEnd;  // no rows
        Out out{fields.data(), fields.data() + fields.size(), &fields};
        for (;;) {
            const char* const start = at;
            const size_t before = out.Used();
            at = RowFields(at, end, out);
            bool last = false;
            if (at) {
                at = SkipSpace(at, end);
                if (at == end) {
                    last = true;
                } else if (*at == ',') {
                    at = SkipSpace(at + 1, end);
                    if (at == end)
                        at = nullptr;
                } else {
                    at = nullptr;
                }
            }
            if (!at) {
                rest_ = std::string_view(start, static_cast<size_t>(end - start));
                return Status::kNotPlain;
            }
            counts.push_back(static_cast<uint32_t>(out.Used() - before));
            if (last)
                return Status::kEnd;
            if (out.Used() >= wanted) {
                at_ = at;
                return Status::kMore;
            }
        }
    }

    // The text from the first row that is not plain to the end, once Read() has said kNotPlain.
    std::string_view Rest() const { return rest_; }
    // Where the next row starts, once Read() has said kMore: after a comma, so never inside a character.
    const char* Position() const { return at_; }

  private:
    // Where the fields go: written where they stay, since a field made aside and copied in is read
    // back at once from the stores just made, which stalls.
    struct Out {
        Field* next;
        Field* last;
        std::vector<Field>* fields;
        size_t Used() const { return static_cast<size_t>(next - fields->data()); }
    };

    [[gnu::always_inline]] static const char* SkipSpace(const char* at, const char* end) {
        // Mostly there is none: one comparison says so.
        while (at < end && static_cast<unsigned char>(*at) <= ' ' && IsSpace(*at))
            ++at;
        return at;
    }

    [[gnu::always_inline]] static Field& NextField(Out& out) {
        if (out.next == out.last) [[unlikely]]
            out = Grown(out);
        Field& field = *out.next++;
        // The key and the text are written by every read of a field that keeps it; a value is read only
        // under its flag.
        field.null = false;
        field.integer = false;
        field.fraction = 0;
        return field;
    }

    // Taken and given back by value: a place the read holds that a call is given the address of stays
    // in memory, each field's step a load and a store, where a copy stays in registers.
    [[gnu::noinline]] static Out Grown(Out out) {
        std::vector<Field>& fields = *out.fields;
        const size_t used = out.Used();
        fields.resize(std::max<size_t>(1024, fields.size() * 2));
        out.next = fields.data() + used;
        out.last = fields.data() + fields.size();
        return out;
    }

    // A string whose opening quote is behind: its content into `text`, unescaped when it must be;
    // where it ends, or null.
    [[gnu::always_inline]] const char* String(const char* at, const char* end, std::string_view& text,
                                              bool escapes) {
        const char* stop = FirstStringStop(at, end);
        if (stop < end && *stop == '"') [[likely]] {
            text = std::string_view(at, static_cast<size_t>(stop - at));
            return stop + 1;
        }
        if (!escapes || stop >= end || *stop != '\\')
            return nullptr;
        return Escaped(at, stop, end, text);
    }

    // The rest of a string that holds an escape at `stop`.
    [[gnu::noinline]] const char* Escaped(const char* start, const char* stop, const char* end,
                                          std::string_view& text) {
        const size_t from = unescaped_.size();
        for (;;) {
            unescaped_.append(start, static_cast<size_t>(stop - start));
            if (stop >= end || static_cast<unsigned char>(*stop) < 0x20)
                return nullptr;
            if (*stop == '"')
                break;
            if (stop + 1 >= end)
                return nullptr;
            char c = 0;
            switch (stop[1]) {
                case '"':
                    c = '"';
                    break;
                case '\\':
                    c = '\\';
                    break;
                case '/':
                    c = '/';
                    break;
                case 'b':
                    c = '\b';
                    break;
                case 'f':
                    c = '\f';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                case 't':
                    c = '\t';
                    break;
                default:
                    return nullptr;  // \u and the rest: the parser's
            }
            unescaped_ += c;
            start = stop + 2;
            stop = FirstStringStop(start, end);
        }
        text = std::string_view(unescaped_.data() + from, unescaped_.size() - from);
        return stop + 1;
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Whether the `n` bytes at `p` and at `q` are the same; both lie in the padded buffer, so sixteen
    // bytes may be read at either.
    [[gnu::always_inline]] static bool SameBytes(const char* p, const char* q, size_t n) {
#if defined(__SSE2__)
        const auto same = [](const char* a, const char* b) {
            return static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)))));
        };
        if (n < 16)
            return ((~same(p, q)) & ((1u << n) - 1)) == 0;
        if (n <= 32)
            return (same(p, q) & same(p + n - 16, q + n - 16)) == 0xFFFF;
#endif
        return std::memcmp(p, q, n) == 0;
    }

    // How many digits open the eight bytes of `word` (eight when all are), exactly up to the first
    // byte that is not one.
    [[gnu::always_inline]] static unsigned LeadingDigits(uint64_t word) {
        constexpr uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0u;
        constexpr uint64_t kThrees = 0x3030303030303030u;
        // Zero in each byte that is '0' to '9': high nibble 3 and a low nibble that takes 6 without
        // carrying. A carry out of a byte that is no digit only spoils the bytes after it.
        const uint64_t off =
            ((word & kHighNibbles) ^ kThrees) | (((word + 0x0606060606060606u) & kHighNibbles) ^ kThrees);
        // The high bit of each byte that is not zero.
        const uint64_t nonzero =
            (((off & 0x7F7F7F7F7F7F7F7Fu) + 0x7F7F7F7F7F7F7F7Fu) | off) & 0x8080808080808080u;
        return nonzero ? static_cast<unsigned>(std::countr_zero(nonzero)) / 8 : 8u;
    }

    // The value of the `count` digits (1 to 8) that open `word`.
    [[gnu::always_inline]] static uint32_t DigitsValue(uint64_t word, unsigned count) {
        // The digits moved to the top, with zeros before them, then summed in pairs, fours and eights.
        uint64_t v = (word - 0x3030303030303030u) << (8 * (8 - count));
        v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
        v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
        return static_cast<uint32_t>((v * 10000 + (v >> 32)) & 0xFFFFFFFFu);
    }

    // A number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, into `field` (with its
    // value when it is an integer of at most nine digits); where it ends, or null.
    [[gnu::always_inline]] static const char* Number(const char* at, const char* end, Field& field) {
        const char* const start = at;
        const bool negative = at < end && *at == '-';
        if (negative)
            ++at;
        if (at >= end || !Digit(*at))
            return nullptr;
        const char* const digits = at;
        uint32_t value = 0;
        if (*at == '0' || !Digit(at[1])) {
            // One digit, as most are (the text is padded, so the byte after it is there); no digit may
            // follow a leading zero: what does ends the number.
            value = static_cast<uint32_t>(*at++ - '0');
        } else if (!Digit(at[2]) && end - at >= 2) {
            value = static_cast<uint32_t>(at[0] - '0') * 10 + static_cast<uint32_t>(at[1] - '0');
            at += 2;
        } else {
            // Most numbers are read in one word (the text is padded), with no branch per digit.
            uint64_t word = 0;
            std::memcpy(&word, at, 8);
            const unsigned count =
                static_cast<unsigned>(std::min<size_t>(LeadingDigits(word), static_cast<size_t>(end - at)));
            value = DigitsValue(word, count);
            at += count;
            // Wraps past nine digits, where it is not used.
            if (count == 8) {
                while (at < end && Digit(*at))
                    value = value * 10 + static_cast<uint32_t>(*at++ - '0');
            }
        }
        if (at < end && (*at == '.' || *at == 'e' || *at == 'E')) [[unlikely]]
            return Fraction(start, digits, at, end, field);
        field.text = std::string_view(start, static_cast<size_t>(at - start));
        if (at - digits <= 9) {
            field.integer = true;
            field.value = negative ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
        }
        return at;
    }

    // The rest of a number whose integer digits run from `digits` to `whole`, where a point or an
    // exponent follows: into `field`, with its digits and their scale when it is a short decimal (see
    // Field::fraction); where it ends, or null.
    [[gnu::noinline]] static const char* Fraction(const char* start, const char* digits, const char* whole,
                                                  const char* end, Field& field) {
        const char* at = whole;
        const char* point = nullptr;
        if (*at == '.') {
            point = ++at;
            if (at >= end || !Digit(*at))
                return nullptr;
            while (at < end && Digit(*at))
                ++at;
        }
        const char* const decimals = at;
        if (at < end && (*at == 'e' || *at == 'E')) {
            ++at;
            if (at < end && (*at == '+' || *at == '-'))
                ++at;
            if (at >= end || !Digit(*at))
                return nullptr;
            while (at < end && Digit(*at))
                ++at;
        }
        field.text = std::string_view(start, static_cast<size_t>(at - start));
        constexpr ptrdiff_t kMostDigits = 7;  // below 2^24: exact in a float
        if (point && at == decimals && (whole - digits) + (decimals - point) <= kMostDigits) {
            uint32_t value = 0;
            for (const char* d = digits; d < decimals; ++d) {
                if (d != whole)
                    value = value * 10 + static_cast<uint32_t>(*d - '0');
            }
            // "-0.0" is -0.0, which no integer holds: left to the text.
            const bool negative = *start == '-';
            if (value != 0 || !negative) {
                field.fraction = static_cast<uint8_t>(decimals - point);
                field.value = negative ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
            }
        }
        return at;
    }

    // true, false or null into `field`; where it ends, or null when it is none of them.
    static const char* Literal(const char* at, const char* end, Field& field) {
        const char* const start = at;
        switch (*at) {
            case 't':
                at = Word(at, end, "true");
                field.text = std::string_view(start, 4);
                return at;
            case 'f':
                at = Word(at, end, "false");
                field.text = std::string_view(start, 5);
                return at;
            case 'n':
                at = Word(at, end, "null");
                field.text = std::string_view();
                field.null = true;
                return at;
            default:
                return nullptr;
        }
    }

    static const char* Word(const char* at, const char* end, std::string_view word) {
        if (static_cast<size_t>(end - at) < word.size() || std::memcmp(at, word.data(), word.size()) != 0) {
            return nullptr;
        }
        return at + word.size();
    }

    // A field's lead read byte by byte, `index` the field's place in its row, and kept for the rows
    // after; for a field after the first, the row's closing brace in its place ends the row.
    struct LeadRead {
        const char* at;   // where the value starts; null when the row is not plain
        const char* key;  // null (with `at` past the brace) when the row ends here
        size_t keySize;
    };
    [[gnu::noinline]] LeadRead ReadLead(const char* at, const char* end, size_t index) {
        const char* const start = at;
        if (index > 0) {
            at = SkipSpace(at, end);
            if (at >= end)
                return {nullptr, nullptr, 0};
            const char c = *at++;
            if (c == '}')
                return {at, nullptr, 0};
            if (c != ',')
                return {nullptr, nullptr, 0};
            at = SkipSpace(at, end);
        }
        if (at >= end || *at++ != '"')
            return {nullptr, nullptr, 0};
        std::string_view key;
        at = String(at, end, key, false);
        if (!at)
            return {nullptr, nullptr, 0};
        at = SkipSpace(at, end);
        if (at >= end || *at++ != ':')
            return {nullptr, nullptr, 0};
        at = SkipSpace(at, end);
        if (at >= end)
            return {nullptr, nullptr, 0};
        if (leads_.size() < index + 2)
            leads_.resize(index + 2);
        leads_[index] = Lead{start, static_cast<size_t>(at - start),
                             static_cast<uint32_t>(key.data() - start), static_cast<uint32_t>(key.size())};
        return {at, key.data(), key.size()};
    }

    // A row's fields into `out`; where the row ends, or null when it is not plain. Each field's lead is
    // first tried as the one kept for its place (the bytes alike are a lead alike, whatever row they
    // were read in), and read byte by byte when it is not that one.
    [[gnu::always_inline]] const char* RowFields(const char* at, const char* end, Out& out) {
        if (at >= end || *at++ != '{')
            return nullptr;
        at = SkipSpace(at, end);
        if (at < end && *at == '}')
            return at + 1;
        for (const Lead* lead = leads_.data();; ++lead) {
            const char* key = nullptr;
            size_t keySize = 0;
            if (lead->size < static_cast<size_t>(end - at) && SameBytes(at, lead->bytes, lead->size))
                [[likely]] {
                key = at + lead->keyAt;
                keySize = lead->keySize;
                at += lead->size;
            } else {
                const size_t index = static_cast<size_t>(lead - leads_.data());
                const LeadRead read = ReadLead(at, end, index);
                if (!read.at || !read.key)
                    return read.at;
                lead = leads_.data() + index;
                at = read.at;
                key = read.key;
                keySize = read.keySize;
            }
            Field& field = NextField(out);
            field.key = std::string_view(key, keySize);
            // A lead alike but for more whitespace after it leaves some before the value.
            if (static_cast<unsigned char>(*at) <= ' ') [[unlikely]] {
                at = SkipSpace(at, end);
                if (at >= end)
                    return nullptr;
            }
            // Strings and numbers first, each a branch of its own: most values are one or the other.
            if (*at == '"') {
                at = String(at + 1, end, field.text, true);
            } else if (Digit(*at) || *at == '-') {
                at = Number(at, end, field);
            } else {
                at = Literal(at, end, field);
            }
            if (!at)
                return nullptr;
            if (at < end && *at == '}')
                return at + 1;
        }
    }

    const char* at_;  // where the next row starts
    const char* end_;
    std::string& unescaped_;
    std::vector<Lead>& leads_;
    std::string_view rest_;
};

}  // namespace

void UseNarrowScan(bool narrow) {
    narrowScan = narrow;
}

void ListRows::EachRow(const std::function<void(const Row& row)>& row) const {
    if (rowsOnly_) {
        // What the parser reads: the rows from the first one that is not plain on, and the failures.
        std::string_view rest;
        // Where the look-ups found their keys, carried on from the plain rows to the parser's (with a key
        // held twice, which field a look-up finds follows them). Kept by the thread for its next list, and
        // made room for a row's look-ups at once, each marked as none yet, rather than grown look-up by
        // look-up on the first row.
        thread_local std::vector<uint16_t> spareHints;
        std::vector<uint16_t> hints = std::move(spareHints);
        struct GiveHints {
            std::vector<uint16_t>& hints;
            ~GiveHints() { spareHints = std::move(hints); }
        } giveHints{hints};
        constexpr size_t kFirstHints = 64;
        constexpr uint16_t kNoHint = 0xFFFF;  // past any row's fields: the look-up searches
        hints.assign(kFirstHints, kNoHint);
        {
            // What a piece is read into, kept by the thread for its next piece.
            struct Buffers {
                std::vector<Field> fields;
                std::vector<uint32_t> counts;
                std::string unescaped;
                std::vector<Lead> leads;
            };
            thread_local Buffers spareBuffers;
            Buffers buffers = std::move(spareBuffers);
            struct GiveBack {
                Buffers& buffers;
                ~GiveBack() { spareBuffers = std::move(buffers); }
            } giveBack{buffers};
            // A few rows at a time, their fields still in the nearest cache when their records read them.
            constexpr size_t kFieldsAtOnce = 256;
            PlainRows plain(text_, buffers.unescaped, buffers.leads);
            // No scan has checked a planned piece's text: each few rows are checked once read, while
            // their text is still in the nearest cache (a check of a whole large list first would be a
            // pass of its own over memory), and before any of them is handed on.
            const char* checked = text_.data();
            for (;;) {
                const PlainRows::Status status = plain.Read(buffers.fields, buffers.counts, kFieldsAtOnce);
                if (planned_) {
                    if (status == PlainRows::Status::kNotPlain)
                        throw NotPlainRows();
                    const char* const upTo =
                        status == PlainRows::Status::kMore ? plain.Position() : text_.data() + text_.size();
                    if (!simdjson::validate_utf8(checked, static_cast<size_t>(upTo - checked)))
                        throw NotPlainRows();
                    checked = upTo;
                }
                const Field* at = buffers.fields.data();
                for (const uint32_t count : buffers.counts) {
                    row(Row(std::span<const Field>(at, count), ownKey_, &hints));
                    at += count;
                }
                if (status == PlainRows::Status::kEnd)
                    return;
                if (status == PlainRows::Status::kNotPlain)
                    break;
            }
            rest = plain.Rest();
        }
        // The rest is read as a list of its own: bracketed in a padded buffer that the thread keeps for
        // its next piece. The parser reads the plain rows before it as they were read, so the rows and
        // the failure are those of the parser's read of the whole piece.
        thread_local std::string spare;
        std::string buffer = std::move(spare);
        struct Give {
            std::string& buffer;
            ~Give() { spare = std::move(buffer); }
        } give{buffer};
        buffer.reserve(rest.size() + 2 + simdjson::SIMDJSON_PADDING);
        buffer.assign(1, '[');
        buffer.append(rest);
        buffer += ']';
        ReadListText(buffer, buffer.data() + buffer.capacity(), ownKey_, nullptr, row, &hints);
        return;
    }
    if (!value_) {
        ReadListText(text_, bufferEnd_, ownKey_, nullptr, row);
        return;
    }
    PassValue& pass = *static_cast<PassValue*>(value_);
    if (!pass.parsed) {
        // A null, a scalar or an object fails here as the pass's own read would (by its first byte).
        try {
            ReadListText(pass.span, bufferEnd_, key_, nullptr, row);
        } catch (const TextDamaged&) {
            pass.damaged = true;
            throw;
        }
        return;
    }
    od::array array = ArrayAt(*pass.parsed, key_);
    ReadRows(array, key_, nullptr, row);
}

ListRows ListRows::Planned(const PlannedList& list) {
    ListRows out;
    out.ownKey_ = std::string(list.key);
    out.text_ = list.rows;
    out.bufferEnd_ = list.bufferEnd;
    out.rowsOnly_ = true;
    out.planned_ = true;
    // The rows of a list are mostly alike in length: enough to reserve room by.
    const size_t second = GuessRowStart(list.rows, 0);
    out.countedRows_ = list.rows.empty() ? 0 : list.rows.size() / second + 1;
    return out;
}

namespace {

// Past the JSON whitespace at `at`, up to `end`.
const char* PastSpace(const char* at, const char* end) {
    while (at < end && IsSpace(*at))
        ++at;
    return at;
}

}  // namespace

bool PlanLists(std::string& text, std::vector<PlannedList>& lists) {
    lists.clear();
    if (text.capacity() < text.size() + simdjson::SIMDJSON_PADDING) {
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    }
    const char* const first = PastSpace(text.data(), text.data() + text.size());
    const char* last = text.data() + text.size();
    while (last > first && IsSpace(last[-1]))
        --last;
    if (last - first < 2 || *first != '{' || last[-1] != '}')
        return false;
    const char* at = first + 1;
    const char* const close = last - 1;  // the object's closing brace
    // A key (no escape, no control byte) and the colon and bracket that open its list, with whitespace
    // or none between them; where its rows start, or null.
    const auto listOpening = [close](const char* at, std::string_view* key) -> const char* {
        at = PastSpace(at, close);
        if (at >= close || *at != '"')
            return nullptr;
        const char* const start = at + 1;
        const char* const stop = FirstStringStop(start, close);
        if (stop >= close || *stop != '"')
            return nullptr;
        const char* colon = PastSpace(stop + 1, close);
        if (colon >= close || *colon != ':')
            return nullptr;
        const char* bracket = PastSpace(colon + 1, close);
        if (bracket >= close || *bracket != '[')
            return nullptr;
        if (key)
            *key = std::string_view(start, static_cast<size_t>(stop - start));
        return bracket + 1;
    };
    for (;;) {
        PlannedList list;
        const char* const rows = listOpening(at, &list.key);
        if (!rows || !simdjson::validate_utf8(list.key.data(), list.key.size()))
            return false;
        // The list ends at the first "]" that the object's end follows, or a comma and the next list.
        const char* end = rows;
        const char* after = nullptr;
        for (;; ++end) {
            end = static_cast<const char*>(std::memchr(end, ']', static_cast<size_t>(close - end)));
            if (!end)
                return false;
            after = PastSpace(end + 1, close);
            if (after == close || (*after == ',' && listOpening(after + 1, nullptr)))
                break;
        }
        list.rows = std::string_view(rows, static_cast<size_t>(end - rows));
        list.bufferEnd = text.data() + text.capacity();
        lists.push_back(list);
        if (after == close)
            return true;
        at = after + 1;
    }
}

size_t GuessRowStart(std::string_view rows, size_t from) {
    for (size_t at = from; at < rows.size();) {
        const void* hit = std::memchr(rows.data() + at, '}', rows.size() - at);
        if (!hit)
            break;
        const size_t brace = static_cast<size_t>(static_cast<const char*>(hit) - rows.data());
        const char* const end = rows.data() + rows.size();
        const char* const comma = PastSpace(rows.data() + brace + 1, end);
        if (comma < end && *comma == ',') {
            const char* const next = PastSpace(comma + 1, end);
            if (next < end && *next == '{')
                return static_cast<size_t>(next - rows.data());
        }
        at = brace + 1;
    }
    return rows.size();
}

void EachPlannedPiece(const PlannedList& list, size_t pieceBytes,
                      const std::function<void(const PlannedList& piece)>& piece) {
    const std::string_view rows = list.rows;
    for (size_t start = 0;;) {
        const size_t cut =
            rows.size() - start > pieceBytes ? GuessRowStart(rows, start + pieceBytes) : rows.size();
        // Before the comma, which only whitespace parts from the row after it.
        size_t end = cut;
        if (cut < rows.size()) {
            while (rows[--end] != ',') {
            }
        }
        piece(PlannedList{list.key, rows.substr(start, end - start), list.bufferEnd});
        if (cut >= rows.size())
            return;
        start = cut;
    }
}

ListRows ListRows::HandOff() {
    ListRows out;
    out.ownKey_ = std::string(key_);
    const PassValue& pass = *static_cast<const PassValue*>(value_);
    if (!pass.parsed) {
        out.text_ = pass.span;
        if (pass.list)
            out.countedRows_ = pass.rowCount;
    } else if (auto error = simdjson::to_json_string(*pass.parsed).get(out.text_)) {
        Damaged(key_, error);
    }
    out.bufferEnd_ = bufferEnd_;
    return out;
}

void ListRows::HandOffPieces(size_t pieceBytes, const std::function<void(const ListRows& piece)>& piece) {
    const PassValue& pass = *static_cast<const PassValue*>(value_);
    if (!pass.parsed) {
        if (!pass.list) {
            piece(HandOff());
            return;
        }
        ListRows out;
        out.ownKey_ = std::string(key_);
        out.bufferEnd_ = bufferEnd_;
        out.rowsOnly_ = true;
        // The cuts the parsed pass makes: after the first row whose end is `pieceBytes` past its piece's
        // start.
        const char* start = nullptr;
        size_t first = 0;
        for (size_t k = 0; k < pass.rowCount; ++k) {
            const std::string_view text = pass.rows[k];
            if (!start) {
                start = text.data();
                first = k;
            }
            const char* end = text.data() + text.size();
            if (static_cast<size_t>(end - start) >= pieceBytes || k + 1 == pass.rowCount) {
                out.text_ = std::string_view(start, static_cast<size_t>(end - start));
                out.countedRows_ = k + 1 - first;
                piece(out);
                start = nullptr;
            }
        }
        out.countedRows_ = 0;
        if (pass.rowCount == 0)
            piece(out);  // an empty list: one piece of no rows
        return;
    }
    od::value& value = *pass.parsed;
    od::json_type type{};
    if (auto error = value.type().get(type)) {
        Damaged(key_, error);
    }
    if (type != od::json_type::array) {
        piece(HandOff());
        return;
    }
    od::array array;
    if (auto error = value.get_array().get(array)) {
        Damaged(key_, error);
    }
    ListRows out;
    out.ownKey_ = std::string(key_);
    out.bufferEnd_ = bufferEnd_;
    out.rowsOnly_ = true;
    const char* start = nullptr;
    const char* end = nullptr;
    bool given = false;
    auto give = [&] {
        out.text_ = std::string_view(start, static_cast<size_t>(end - start));
        piece(out);
        given = true;
        start = nullptr;
    };
    for (auto element : array) {
        od::value row;
        if (auto error = std::move(element).get(row)) {
            Damaged(key_, error);
        }
        // Each row is skipped whole, so a piece ends where its last row does.
        std::string_view text;
        if (auto error = simdjson::to_json_string(row).get(text)) {
            Damaged(key_, error);
        }
        if (!start) {
            start = text.data();
        }
        end = text.data() + text.size();
        if (static_cast<size_t>(end - start) >= pieceBytes) {
            give();
        }
    }
    if (start) {
        give();
    } else if (!given) {
        piece(out);  // an empty list: one piece of no rows
    }
}

namespace {

// Each key of the top level of `text` (padded here where it lies) and its value, in document order.
// Text that is not JSON or not a JSON object fails naming `name`.
void EachTopEntry(std::string& text, std::string_view name,
                  const std::function<void(std::string_view key, od::value& value)>& each) {
    const size_t size = text.size();
    // The parser reads a little past the end; a text with room to spare is used where it lies.
    if (text.capacity() < size + simdjson::SIMDJSON_PADDING) {
        text.reserve(size + simdjson::SIMDJSON_PADDING);
    }
    Lease lease(size);
    od::document document;
    if (auto error = lease.parser->iterate(text.data(), size, text.capacity()).get(document)) {
        Damaged(name, error);
    }
    od::json_type type{};
    if (auto error = document.type().get(type)) {
        Damaged(name, error);
    }
    if (type != od::json_type::object) {
        throw TextDamaged(std::string(name), "", "the document is not a JSON object");
    }
    od::object object;
    if (auto error = document.get_object().get(object)) {
        Damaged(name, error);
    }
    for (auto entry : object) {
        od::field field;
        std::string_view key;
        if (auto error = std::move(entry).get(field)) {
            Damaged(name, error);
        }
        // The key stays in the parser's buffer while the walk lasts.
        if (auto error = field.unescaped_key().get(key)) {
            Damaged(name, error);
        }
        od::value value = field.value();
        each(key, value);
    }
}

}  // namespace

// Fails as the parsed pass does when `text` is damaged where the parser sees it before it reads any key
// (a string left open, a control byte in a string, bytes that are no UTF-8): a scan stopped early by a
// failure of its reader has not passed the rest of the text.
static void FailIfUnparsable(std::string& text, std::string_view name) {
    Lease lease(text.size());
    od::document document;
    if (auto error = lease.parser->iterate(text.data(), text.size(), text.capacity()).get(document)) {
        Damaged(name, error);
    }
}

void ReadEachList(std::string& text, std::string_view name, const std::function<void(ListRows& rows)>& list) {
    if (text.capacity() < text.size() + simdjson::SIMDJSON_PADDING) {
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    }
    // The structure is scanned, a key at a time, and each list handed to `list` as soon as it is found:
    // the lists handed off are then parsed once, by their readers, rather than once more here to find
    // their rows. From a key the scan refuses on, the parsed pass takes over (with the keys before it
    // heard already), and fails as it always did.
    size_t heard = 0;
    size_t damagedAt = SIZE_MAX;
    {
        StructureScan scan(text);
        if (scan.Begin()) {
            std::vector<std::string_view> rowTexts;
            StructureScan::Entry entry;
            for (;;) {
                const StructureScan::Step step = scan.Next(entry, rowTexts);
                if (step == StructureScan::Step::kEnd)
                    return;
                if (step == StructureScan::Step::kRefused)
                    break;
                PassValue value;
                value.span = entry.span;
                value.rows = rowTexts.data();
                value.rowCount = rowTexts.size();
                value.list = entry.list;
                ListRows rows(entry.key, &value, text.data() + text.capacity());
                if (entry.list)
                    rows.countedRows_ = rowTexts.size();
                ++heard;
                try {
                    list(rows);
                } catch (...) {
                    FailIfUnparsable(text, name);
                    throw;
                }
                if (value.damaged) {
                    // Whether the parser's pass goes on after damage in a list it reads depends on the
                    // damage: it takes over here, with that list read again to the damage, unheard.
                    damagedAt = heard - 1;
                    break;
                }
            }
        }
    }
    size_t passed = 0;
    EachTopEntry(text, name, [&](std::string_view key, od::value& value) {
        const size_t index = passed++;
        if (index < heard) {  // heard from the scan
            if (index == damagedAt) {
                try {
                    od::array array = ArrayAt(value, key);
                    ReadRows(array, key, nullptr, [](const Row&) {});
                } catch (const RowError&) {
                }
            }
            return;
        }
        // What `list` leaves of the value, all of it or the rest after a failed row, the next entry skips.
        PassValue pass;
        pass.parsed = &value;
        ListRows rows(key, &pass, text.data() + text.capacity());
        list(rows);
    });
}

RowDocument::RowDocument(std::string text, std::string_view name) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.name = name;
    d.text = std::move(text);
    // The top level is walked here, which also finds a cut or unbalanced text before any table is read;
    // the values of the keys are kept as texts, each parsed on its own when read.
    EachTopEntry(d.text, name, [&d, name](std::string_view key, od::value& value) {
        std::string_view json;
        if (auto error = simdjson::to_json_string(value).get(json)) {
            Damaged(name, error);
        }
        // The key lives in the parser's buffer, which the lists reuse; the value in our text.
        d.values.emplace_back(std::string(key), json);
    });
}

RowDocument::~RowDocument() = default;

size_t RowDocument::TextSize(std::string_view key) const {
    for (auto it = impl_->values.rbegin(); it != impl_->values.rend(); ++it) {
        if (it->first == key) {
            return it->second.size();
        }
    }
    return 0;
}

void RowDocument::EachRow(std::string_view key, const std::function<void(size_t count)>& begin,
                          const std::function<void(const Row& row)>& row) {
    Impl& d = *impl_;
    const std::string_view* text = nullptr;
    for (auto it = d.values.rbegin(); it != d.values.rend() && !text; ++it) {
        if (it->first == key) {
            text = &it->second;
        }
    }
    if (!text) {
        throw RowError(std::string(key), "", "list missing");
    }
    ReadListText(*text, d.text.data() + d.text.capacity(), key, &begin, row);
}

}  // namespace rows

// ---------------------------------------------------------------------------------------------------
// Lists of a document as views for the player data's hand-offs.

namespace rows {

std::string_view RowDocument::ValueText(std::string_view key) const {
    for (auto it = impl_->values.rbegin(); it != impl_->values.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    return {};
}

const char* RowDocument::BufferEnd() const {
    return impl_->text.data() + impl_->text.capacity();
}

bool DocumentHas(const RowDocument& document, std::string_view key) {
    return document.ValueText(key).data() != nullptr;
}

RowList DocumentRows(RowDocument& document, std::string_view key) {
    const std::string_view text = document.ValueText(key);
    if (!text.data() || text == "null") {
        throw RowError(std::string(key), "", "list missing");
    }
    if (!text.starts_with('[')) {
        throw RowError(std::string(key), "", "not a list of rows");
    }
    const char* end = document.BufferEnd();
    Lease lease(text.size());
    od::document list;
    od::array array;
    if (auto error = lease.parser->iterate(text.data(), text.size(), static_cast<size_t>(end - text.data()))
                         .get(list)) {
        Damaged(key, error);
    }
    if (auto error = list.get_array().get(array)) {
        Damaged(key, error);
    }
    std::vector<std::string_view> texts;
    for (auto element : array) {
        od::value value;
        std::string_view row;
        if (auto error = std::move(element).get(value)) {
            Damaged(key, error);
        }
        if (auto error = simdjson::to_json_string(value).get(row)) {
            Damaged(key, error);
        }
        texts.push_back(row);
    }
    return RowList(std::move(texts), end);
}

void ReadRowText(std::string_view text, const char* buffer_end, std::string_view table,
                 std::vector<uint16_t>* hints, const std::function<void(const Row& row)>& read) {
    Lease lease(text.size());
    od::document document;
    if (auto error =
            lease.parser->iterate(text.data(), text.size(), static_cast<size_t>(buffer_end - text.data()))
                .get(document)) {
        Damaged(table, error);
    }
    od::json_type type{};
    if (auto error = document.type().get(type)) {
        Damaged(table, error);
    }
    if (type != od::json_type::object) {
        throw RowError(std::string(table), "", "row is not an object");
    }
    od::value value;
    if (auto error = document.get_value().get(value)) {
        Damaged(table, error);
    }
    thread_local std::vector<std::vector<Field>> spare;
    std::vector<Field> fields;
    if (!spare.empty()) {
        fields = std::move(spare.back());
        spare.pop_back();
    }
    struct Give {
        std::vector<Field>& fields;
        ~Give() { spare.push_back(std::move(fields)); }
    } give{fields};
    if (!ReadFields(value, table, fields)) {
        throw RowError(std::string(table), "", "row is not an object");
    }
    read(Row(fields, table, hints));
}

}  // namespace rows
