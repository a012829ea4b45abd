/*
 * Checks the in-memory key-value store: reading a missing key, or a key holding a value of another
 * kind, returns the fallback the caller passed, and each write replaces a key's value whatever
 * kind it held before.
 */
#include "theory/KeyValueStore.h"

#include <gtest/gtest.h>

namespace n5
{

TEST (MemoryKeyValueStore, MissingKeysReadAsTheFallback)
{
    MemoryKeyValueStore store;
    EXPECT_FALSE (store.contains ("n5.rack"));
    EXPECT_TRUE (store.getBool ("n5.liveMap", true));
    EXPECT_EQ (store.getInt ("n5.pianoOctave", 4), 4);
    EXPECT_EQ (store.getString ("x", "fallback"), "fallback");
    EXPECT_EQ (store.getStringArray ("n5.rack", { "a" }), KeyValueStore::Strings { "a" });
    EXPECT_TRUE (store.getBytes ("n5.customTunings", {}).empty());
}

TEST (MemoryKeyValueStore, AValueOfAnotherKindReadsAsTheFallback)
{
    MemoryKeyValueStore store;
    store.setString ("n5.liveMap", "yes");
    store.setInt ("n5.rack", 3);

    // The string "yes" is not taken as true; only a stored bool reads as one.
    EXPECT_FALSE (store.getBool ("n5.liveMap", false));
    EXPECT_EQ (store.getStringArray ("n5.rack", {}), KeyValueStore::Strings {});
    EXPECT_EQ (store.getString ("n5.liveMap", ""), "yes");
}

TEST (MemoryKeyValueStore, WritesReplaceAndRemoveDeletes)
{
    MemoryKeyValueStore store;
    store.setBytes ("k", { 1, 2, 3 });
    store.setStringArray ("k", { "GUITAR STANDARD", "BASS STANDARD" });
    EXPECT_EQ (store.getStringArray ("k", {}).size(), 2u);
    EXPECT_TRUE (store.getBytes ("k", {}).empty());

    store.remove ("k");
    EXPECT_FALSE (store.contains ("k"));
    // Two sets and one remove make three, so removing a key counts as a write.
    EXPECT_EQ (store.writeCount(), 3);
}

} // namespace n5
