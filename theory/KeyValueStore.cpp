/*
 * Implements the in-memory store over one map of variants: each typed getter goes through read and
 * each typed setter through setRaw. The writes counter counts every setRaw and every remove that
 * erased a key, so a test can compare writeCount before and after an operation.
 */
#include "theory/KeyValueStore.h"

namespace n5
{

template <typename T>
T MemoryKeyValueStore::read (std::string_view key, T fallback) const
{
    // The map's std::less<> lookup finds a string_view key without building a string; a value held
    // as another kind, such as an int read by getBool, is not converted and falls through to the
    // fallback.
    if (auto it = values.find (key); it != values.end())
        if (auto* v = std::get_if<T> (&it->second))
            return *v;

    return fallback;
}

bool MemoryKeyValueStore::contains (std::string_view key) const { return values.find (key) != values.end(); }

void MemoryKeyValueStore::remove (std::string_view key)
{
    if (auto it = values.find (key); it != values.end())
    {
        values.erase (it);
        // Counted only when a key was erased, so removing an absent key is no write.
        ++writes;
    }
}

bool MemoryKeyValueStore::getBool (std::string_view key, bool fallback) const { return read (key, fallback); }
int MemoryKeyValueStore::getInt (std::string_view key, int fallback) const { return read (key, fallback); }

std::string MemoryKeyValueStore::getString (std::string_view key, std::string fallback) const
{
    return read (key, std::move (fallback));
}

KeyValueStore::Strings MemoryKeyValueStore::getStringArray (std::string_view key, Strings fallback) const
{
    return read (key, std::move (fallback));
}

KeyValueStore::Bytes MemoryKeyValueStore::getBytes (std::string_view key, Bytes fallback) const
{
    return read (key, std::move (fallback));
}

void MemoryKeyValueStore::setRaw (std::string_view key, Value value)
{
    // insert_or_assign replaces a value of any kind, so a key may change kind between writes.
    values.insert_or_assign (std::string (key), std::move (value));
    ++writes;
}

void MemoryKeyValueStore::setBool (std::string_view key, bool value) { setRaw (key, value); }
void MemoryKeyValueStore::setInt (std::string_view key, int value) { setRaw (key, value); }
void MemoryKeyValueStore::setString (std::string_view key, std::string_view value) { setRaw (key, std::string (value)); }
void MemoryKeyValueStore::setStringArray (std::string_view key, const Strings& value) { setRaw (key, value); }
void MemoryKeyValueStore::setBytes (std::string_view key, const Bytes& value) { setRaw (key, value); }

} // namespace n5
