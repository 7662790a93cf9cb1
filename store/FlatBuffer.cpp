#include "store/FlatBuffer.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace FlatMemory {
namespace {
// From this size on a buffer is a mapping of its own.
constexpr size_t kMappedFrom = size_t(1) << 20;

size_t pageRounded(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

void *mapFresh(size_t bytes)
{
    void *block = mmap(nullptr, pageRounded(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

void preferHugePages(void *block, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    madvise(block, pageRounded(bytes), MADV_HUGEPAGE); // only a hint: ignored where unsupported
#endif
}
} // namespace

void *Resize(void *block, size_t oldBytes, size_t newBytes, bool &mapped)
{
    // A buffer holds a block exactly while it has room, and only a block can be a mapping.
    Q_ASSERT((block != nullptr) == (oldBytes != 0));
    Q_ASSERT(!mapped || block);
    if (newBytes == 0) {
        if (mapped)
            munmap(block, pageRounded(oldBytes));
        else
            std::free(block);
        mapped = false;
        return nullptr;
    }
    if (mapped) {
        // The kernel moves or trims the pages; nothing is copied.
        void *moved = mremap(block, pageRounded(oldBytes), pageRounded(newBytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
        preferHugePages(moved, newBytes);
        return moved;
    }
    if (newBytes < kMappedFrom) {
        void *grown = std::realloc(block, newBytes);
        if (!grown)
            throw std::bad_alloc();
        return grown;
    }
    void *fresh = mapFresh(newBytes);
    preferHugePages(fresh, newBytes);
    if (block) {
        std::memcpy(fresh, block, std::min(oldBytes, newBytes));
        std::free(block);
    }
    mapped = true;
    return fresh;
}
} // namespace FlatMemory
