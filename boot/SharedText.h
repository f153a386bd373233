// An immutable text whose bytes are shared, not copied. A master-data load makes some hundred thousand
// texts; each made as a string of its own is an allocation, and the next load's allocations then come
// from memory another core freed. Texts a load reads go instead into large blocks of the reading
// thread's own (Pooled), many texts to a block, and a block is freed with the last text in it. A copy
// takes a count on the block. Otherwise it reads like a string: it converts to std::string_view and
// std::string, compares with both, and is assigned from them.
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace rows {

class SharedText {
  public:
    static constexpr size_t npos = std::string_view::npos;

    SharedText() noexcept = default;
    // A block of its own, sized to the text.
    SharedText(std::string_view text);  // NOLINT: converts as std::string does
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}         // NOLINT
    // The text copied into the calling thread's current block, which the texts made after it share.
    static SharedText Pooled(std::string_view text);

    SharedText(const SharedText& other) noexcept
        : data_(other.data_), size_(other.size_), block_(other.block_) {
        if (block_)
            block_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    SharedText(SharedText&& other) noexcept
        : data_(std::exchange(other.data_, kEmpty)),
          size_(std::exchange(other.size_, 0)),
          block_(std::exchange(other.block_, nullptr)) {}
    SharedText& operator=(const SharedText& other) noexcept {
        SharedText(other).swap(*this);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText(std::move(other)).swap(*this);
        return *this;
    }
    ~SharedText() { Release(); }

    void swap(SharedText& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(block_, other.block_);
    }
    void clear() noexcept { SharedText().swap(*this); }

    // Always followed by a NUL.
    const char* data() const noexcept { return data_; }
    const char* c_str() const noexcept { return data_; }
    size_t size() const noexcept { return size_; }
    size_t length() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    const char* begin() const noexcept { return data_; }
    const char* end() const noexcept { return data_ + size_; }
    char operator[](size_t i) const noexcept { return data_[i]; }
    char front() const noexcept { return data_[0]; }
    char back() const noexcept { return data_[size_ - 1]; }

    std::string_view view() const noexcept { return {data_, size_}; }
    operator std::string_view() const noexcept { return view(); }  // NOLINT
    operator std::string() const { return std::string(view()); }   // NOLINT
    std::string str() const { return std::string(view()); }

    size_t find(std::string_view s, size_t from = 0) const noexcept { return view().find(s, from); }
    size_t find(char c, size_t from = 0) const noexcept { return view().find(c, from); }
    size_t rfind(std::string_view s, size_t from = npos) const noexcept { return view().rfind(s, from); }
    size_t rfind(char c, size_t from = npos) const noexcept { return view().rfind(c, from); }
    bool starts_with(std::string_view s) const noexcept { return view().starts_with(s); }
    bool ends_with(std::string_view s) const noexcept { return view().ends_with(s); }
    std::string substr(size_t from, size_t count = npos) const {
        return std::string(view().substr(from, count));
    }
    int compare(std::string_view s) const noexcept { return view().compare(s); }

    // A new text of its own: the bytes stay unchanged for every other copy.
    SharedText& operator+=(std::string_view more);

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const SharedText& a, const SharedText& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const SharedText& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }

    friend std::string operator+(const SharedText& a, std::string_view b) { return Joined(a.view(), b); }
    friend std::string operator+(std::string_view a, const SharedText& b) { return Joined(a, b.view()); }
    friend std::string operator+(const SharedText& a, const std::string& b) { return Joined(a.view(), b); }
    friend std::string operator+(const std::string& a, const SharedText& b) { return Joined(a, b.view()); }
    friend std::string operator+(const SharedText& a, const char* b) { return Joined(a.view(), b); }
    friend std::string operator+(const char* a, const SharedText& b) { return Joined(a, b.view()); }
    friend std::string operator+(const SharedText& a, char b) {
        return Joined(a.view(), std::string_view(&b, 1));
    }
    friend std::string operator+(char a, const SharedText& b) {
        return Joined(std::string_view(&a, 1), b.view());
    }
    friend std::string operator+(const SharedText& a, const SharedText& b) {
        return Joined(a.view(), b.view());
    }

    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

  private:
    // A count of texts, then the bytes.
    struct Block {
        std::atomic<size_t> refs;
    };
    friend struct TextPool;

    static constexpr const char* kEmpty = "";
    SharedText(const char* data, size_t size, Block* block) noexcept
        : data_(data), size_(size), block_(block) {}
    static std::string Joined(std::string_view a, std::string_view b);
    static void Free(Block* block) noexcept;
    void Release() noexcept {
        if (block_ && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Free(block_);
    }

    const char* data_ = kEmpty;
    size_t size_ = 0;
    Block* block_ = nullptr;  // null for the empty text
};

}  // namespace rows

template <>
struct std::hash<rows::SharedText> {
    size_t operator()(const rows::SharedText& text) const noexcept {
        return std::hash<std::string_view>()(text);
    }
};
