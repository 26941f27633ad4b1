#include "engine/store/SqliteMemory.h"

#include <sqlite3.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Every block starts with a header that names its size class (kLarge for one from the heap).
// SQLite asks for 8-byte alignment, which is what its own allocator gives: blocks of multiples
// of 8 bytes keep the payload after the 8-byte header so aligned.
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t payload;  // the bytes the block holds
};
static_assert(sizeof(Header) == 8);

constexpr std::uint32_t kLarge = UINT32_MAX;
constexpr std::array<std::uint32_t, 8> kPayloads = {56, 120, 248, 504, 1016, 2040, 4088, 8184};
constexpr int kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    sqlite3_mem_methods system{};  // what SQLite had: large blocks and the chunks come from it
    std::mutex mutex;
    std::array<FreeBlock*, kPayloads.size()> lists{};
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

int ClassOf(int bytes) {
    for (size_t i = 0; i < kPayloads.size(); ++i)
        if (static_cast<std::uint32_t>(bytes) <= kPayloads[i]) return static_cast<int>(i);
    return -1;
}

Header* HeaderOf(void* p) {
    return static_cast<Header*>(p) - 1;
}

// Carves a chunk from the heap into blocks of one class; false when the heap has none.
bool Grow(Pool& pool, int sizeClass) {
    const std::size_t block = sizeof(Header) + kPayloads[static_cast<size_t>(sizeClass)];
    char* chunk = static_cast<char*>(pool.system.xMalloc(kChunkBytes));
    if (!chunk) return false;
    const std::size_t count = kChunkBytes / block;
    for (std::size_t i = 0; i < count; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(chunk + i * block);
        b->next = pool.lists[static_cast<size_t>(sizeClass)];
        pool.lists[static_cast<size_t>(sizeClass)] = b;
    }
    return true;
}

void* Malloc(int bytes) {
    Pool& pool = ThePool();
    const int sizeClass = ClassOf(bytes);
    if (sizeClass < 0) {
        // SQLite keeps the size of its own blocks: xSize of a large one is asked of the heap's.
        auto* h =
            static_cast<Header*>(pool.system.xMalloc(static_cast<int>(sizeof(Header)) + bytes));
        if (!h) return nullptr;
        *h = {kLarge, static_cast<std::uint32_t>(bytes)};
        return h + 1;
    }
    std::lock_guard lock(pool.mutex);
    FreeBlock*& list = pool.lists[static_cast<size_t>(sizeClass)];
    if (!list && !Grow(pool, sizeClass)) return nullptr;
    FreeBlock* b = list;
    list = b->next;
    auto* h = reinterpret_cast<Header*>(b);
    *h = {static_cast<std::uint32_t>(sizeClass), kPayloads[static_cast<size_t>(sizeClass)]};
    return h + 1;
}

void Free(void* p) {
    if (!p) return;
    Pool& pool = ThePool();
    Header* h = HeaderOf(p);
    if (h->sizeClass == kLarge) {
        pool.system.xFree(h);
        return;
    }
    const std::uint32_t sizeClass = h->sizeClass;  // the free list's link takes its place
    std::lock_guard lock(pool.mutex);
    auto* b = reinterpret_cast<FreeBlock*>(h);
    b->next = pool.lists[sizeClass];
    pool.lists[sizeClass] = b;
}

int Size(void* p) {
    return p ? static_cast<int>(HeaderOf(p)->payload) : 0;
}

void* Realloc(void* p, int bytes) {
    if (!p) return Malloc(bytes);
    const int held = Size(p);
    // A pooled block that still fits is kept as it is.
    if (HeaderOf(p)->sizeClass != kLarge && bytes <= held) return p;
    void* moved = Malloc(bytes);
    if (!moved) return nullptr;
    std::memcpy(moved, p, static_cast<std::size_t>(held < bytes ? held : bytes));
    Free(p);
    return moved;
}

int Roundup(int bytes) {
    const int sizeClass = ClassOf(bytes);
    return sizeClass < 0 ? (bytes + 7) & ~7
                         : static_cast<int>(kPayloads[static_cast<size_t>(sizeClass)]);
}

int Init(void* data) {
    const sqlite3_mem_methods& system = ThePool().system;
    return system.xInit ? system.xInit(system.pAppData ? system.pAppData : data) : SQLITE_OK;
}

void Shutdown(void* data) {
    const sqlite3_mem_methods& system = ThePool().system;
    if (system.xShutdown) system.xShutdown(system.pAppData ? system.pAppData : data);
}

}  // namespace

void UseSqliteMemoryPool() {
    static const bool installed = [] {
        Pool& pool = ThePool();
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &pool.system) != SQLITE_OK) return false;
        if (!pool.system.xMalloc || !pool.system.xFree) return false;
        sqlite3_mem_methods methods{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    (void)installed;
}

}  // namespace engine
