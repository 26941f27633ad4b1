#pragma once

namespace engine {

// Gives SQLite a memory pool of its own, once per process and before its first connection:
// blocks of up to 8 KB come from free lists of a few sizes, each list growing by one large
// block from the heap when it runs dry and never giving memory back, so that once a save has
// been written a few times, writing it again takes nothing from the heap (SQLite as Debian
// builds it has no lookaside memory, and takes every cursor of every statement it runs from
// the heap). Larger blocks go to the allocator SQLite had. A program that started SQLite
// before keeps SQLite's own memory. Thread-safe, as SQLite requires.
void UseSqliteMemoryPool();

}  // namespace engine
