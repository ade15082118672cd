/*
 * Asks the kernel for transparent huge pages on large buffers. Bytes allocates an uninitialised
 * array and advises it before anything writes to it.
 */
#include "platform/LargeMemory.h"

#include <cstdint>
#include <sys/mman.h>

void TLargeMemory::Advise(void* data, size_t bytes) {
    if (bytes < HugePage || !data)
        return;
    constexpr uintptr_t Mask = uintptr_t(HugePage) - 1;
    // Rounds the start up and the end down to 2 MiB. For example, 5 MiB at offset 1 MiB advises
    // only the 4 MiB from 2 to 6 MiB.
    const auto begin = (reinterpret_cast<uintptr_t>(data) + Mask) & ~Mask;
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~Mask;
    // Advice only: where the kernel declines, the buffer keeps small pages.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

QByteArray TLargeMemory::Bytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    Advise(bytes.data(), size_t(size));
    return bytes;
}
