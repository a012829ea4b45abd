#include "theory/KeyValueStore.h"

#include <benchmark/benchmark.h>

// A baseline the later cases sit beside: one settings read from the in-memory store.
static void MemoryStoreRead (benchmark::State& state)
{
    n5::MemoryKeyValueStore store;
    store.setInt ("n5.pianoOctave", 4);

    for (auto _ : state)
        benchmark::DoNotOptimize (store.getInt ("n5.pianoOctave", 0));
}
BENCHMARK (MemoryStoreRead);
