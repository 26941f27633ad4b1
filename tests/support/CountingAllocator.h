#pragma once

#include <cstdint>

namespace support {

// Every heap allocation made through operator new (any of its forms) since the program started,
// on every thread. A program that links CountingAllocator.cpp replaces the global new and delete
// with counting ones; the allocation test and the benchmarks share it.
uint64_t HeapAllocations();

}  // namespace support
