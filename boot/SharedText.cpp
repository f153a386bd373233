#include "boot/SharedText.h"

#include <cstring>
#include <new>
#include <ostream>

namespace rows {

namespace {

constexpr size_t kHeader = 16;  // the count, and the bytes after it aligned for the next block's count

char* BytesOf(void* block) {
    return static_cast<char*>(block) + kHeader;
}

}  // namespace

// The thread's current block. Its count starts at kReserve, which stands for every text it will hand
// out, so that handing one out is no atomic step; the block's retirement gives back the part of the
// reserve it did not hand out.
struct TextPool {
    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kLargest = 4 * 1024;     // longer texts get a block of their own
    static constexpr size_t kReserve = kBlockBytes;  // above any count of texts a block can hold

    static_assert(sizeof(SharedText::Block) <= kHeader);

    SharedText::Block* block = nullptr;
    char* next = nullptr;
    char* end = nullptr;
    size_t handed = 0;

    ~TextPool() { Retire(); }

    void Retire() noexcept {
        if (!block)
            return;
        if (block->refs.fetch_sub(kReserve - handed, std::memory_order_acq_rel) == kReserve - handed) {
            SharedText::Free(block);
        }
        block = nullptr;
        next = end = nullptr;
        handed = 0;
    }

    SharedText Take(std::string_view text) {
        const size_t bytes = text.size() + 1;
        if (static_cast<size_t>(end - next) < bytes) {
            Retire();
            void* raw = ::operator new(kHeader + kBlockBytes);
            block = new (raw) SharedText::Block{kReserve};
            next = BytesOf(raw);
            end = next + kBlockBytes;
        }
        char* at = next;
        std::memcpy(at, text.data(), text.size());
        at[text.size()] = '\0';
        next += bytes;
        ++handed;
        return SharedText(at, text.size(), block);
    }
};

SharedText::SharedText(std::string_view text) {
    if (text.empty())
        return;
    void* raw = ::operator new(kHeader + text.size() + 1);
    block_ = new (raw) Block{1};
    char* bytes = BytesOf(raw);
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
    data_ = bytes;
    size_ = text.size();
}

SharedText SharedText::Pooled(std::string_view text) {
    if (text.empty())
        return SharedText();
    if (text.size() >= TextPool::kLargest)
        return SharedText(text);
    thread_local TextPool pool;
    return pool.Take(text);
}

SharedText& SharedText::operator+=(std::string_view more) {
    if (more.empty())
        return *this;
    *this = SharedText(Joined(view(), more));
    return *this;
}

std::string SharedText::Joined(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out.append(a);
    out.append(b);
    return out;
}

void SharedText::Free(Block* block) noexcept {
    block->~Block();
    ::operator delete(static_cast<void*>(block));
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.view();
}

}  // namespace rows
