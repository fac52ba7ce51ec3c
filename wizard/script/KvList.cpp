#include "KvList.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {
OutOfMemoryNotice gNotice = nullptr;
}

void SetOutOfMemoryNotice(OutOfMemoryNotice notice)
{
    gNotice = notice;
}

void* KvList::GetAt(int index, void* out) const
{
    if (index < 0 || index >= count_)
        return nullptr;
    unsigned char* p = data_.get() + static_cast<std::size_t>(index) * elementSize_;
    if (out)
        std::memcpy(out, p, elementSize_);
    return p;
}

bool KvList::SetAt(int index, const void* element)
{
    if (index < 0)
        return false;
    if (index >= capacity_)
        Reserve(index + 1);
    std::memcpy(data_.get() + static_cast<std::size_t>(index) * elementSize_, element, elementSize_);
    if (count_ < index + 1) {
        // Elements skipped over by a far index start out zeroed.
        if (index > count_)
            std::memset(data_.get() + static_cast<std::size_t>(count_) * elementSize_, 0,
                        static_cast<std::size_t>(index - count_) * elementSize_);
        count_ = index + 1;
    }
    return true;
}

void KvList::RemoveAt(int index, int n)
{
    if (index < 0 || index >= count_ || n <= 0)
        return;
    // Comparing with what is left avoids adding index and n, which could overflow. With 5
    // elements, RemoveAt(3, 9) is cut to n = 2.
    if (n > count_ - index)
        n = count_ - index;
    unsigned char* base = data_.get();
    std::memmove(base + static_cast<std::size_t>(index) * elementSize_,
                 base + static_cast<std::size_t>(index + n) * elementSize_,
                 static_cast<std::size_t>(count_ - index - n) * elementSize_);
    count_ -= n;
}

void KvList::Init(int elementSize)
{
    count_ = 0;
    capacity_ = 0;
    elementSize_ = elementSize;
    growth_ = 4;
    data_.reset();
}

void KvList::Reserve(int n)
{
    if (capacity_ >= n)
        return;
    int wanted = capacity_ + growth_ > n ? capacity_ + growth_ : n;
    // A size the address space cannot hold is out of memory too, not a
    // product that wraps round to a small block.
    const bool fits = elementSize_ <= 0 || static_cast<std::size_t>(wanted) <= SIZE_MAX / elementSize_;
    unsigned char* fresh =
        fits ? new (std::nothrow) unsigned char[static_cast<std::size_t>(wanted) * elementSize_] : nullptr;
    if (!fresh) {
        if (gNotice)
            gNotice("You are out of memory");
        throw KvOutOfMemory();
    }
    if (data_)
        std::memcpy(fresh, data_.get(), static_cast<std::size_t>(count_) * elementSize_);
    data_.reset(fresh);
    capacity_ = wanted;
}
