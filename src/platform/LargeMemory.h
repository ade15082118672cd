#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

// Buffers of tens of megabytes (a label's data table in its file forms) are
// written once, front to back, right after they are allocated. Fresh memory
// costs a page fault per 4 KiB page on first touch, and on virtual machines
// each fault is dear: a 64 MiB buffer took 200 ms to touch, longer than the
// work done in it. Backed by transparent huge pages, the same buffer takes a
// fault per 2 MiB. The kernel grants them only on request where its policy
// is "madvise" (Debian's default); elsewhere the advice changes nothing.
class TLargeMemory {
public:
    static constexpr size_t HugePage = size_t(2) << 20;

    // Advises huge pages for the whole 2 MiB pages inside the range; call it
    // before the range is first written. Smaller ranges are left alone:
    // they are mostly reused heap memory.
    static void Advise(void* data, size_t bytes);

    // An uninitialised byte array of the size, advised.
    static QByteArray Bytes(qsizetype size);
};

// An allocator for vectors that grow to megabytes (the data table's columns):
// a block of a huge page or more starts on a huge page boundary, so that all
// of it but the tail can be backed by huge pages. The tail keeps small pages,
// so a block takes no more memory than it is given. Growing a vector leaves
// the new elements uninitialised, as the columns are filled right after.
template <typename T> class TLargeAllocator {
public:
    using value_type = T;

    TLargeAllocator() = default;
    template <typename U> TLargeAllocator(const TLargeAllocator<U>&) {}

    T* allocate(size_t count) {
        const size_t bytes = count * sizeof(T);
        if (bytes < TLargeMemory::HugePage)
            return static_cast<T*>(::operator new(bytes));
        const size_t rounded =
            (bytes + TLargeMemory::HugePage - 1) / TLargeMemory::HugePage * TLargeMemory::HugePage;
        void* block = std::aligned_alloc(TLargeMemory::HugePage, rounded);
        if (!block)
            throw std::bad_alloc();
        TLargeMemory::Advise(block, bytes);
        return static_cast<T*>(block);
    }

    void deallocate(T* block, size_t count) {
        if (count * sizeof(T) < TLargeMemory::HugePage)
            ::operator delete(block);
        else
            std::free(block);
    }

    // Default-initialises, which leaves plain values as they are.
    template <typename U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... TArgs> void construct(U* at, TArgs&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<TArgs>(args)...);
    }

    friend bool operator==(const TLargeAllocator&, const TLargeAllocator&) { return true; }
};
