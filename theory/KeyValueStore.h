#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace n5
{

/** A small typed key-value store: what the model and the views persist through.

    Reads never fail: a missing key, or a value stored as another kind, reads as the
    fallback. Writes are durable when the call returns. The real store lives with the
    application shell; the model only sees this interface.
    [message thread]
*/
class KeyValueStore
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Strings = std::vector<std::string>;

    virtual ~KeyValueStore() = default;

    virtual bool contains (std::string_view key) const = 0;
    virtual void remove (std::string_view key) = 0;

    virtual bool getBool (std::string_view key, bool fallback) const = 0;
    virtual int getInt (std::string_view key, int fallback) const = 0;
    virtual std::string getString (std::string_view key, std::string fallback) const = 0;
    virtual Strings getStringArray (std::string_view key, Strings fallback) const = 0;
    virtual Bytes getBytes (std::string_view key, Bytes fallback) const = 0;

    virtual void setBool (std::string_view key, bool value) = 0;
    virtual void setInt (std::string_view key, int value) = 0;
    virtual void setString (std::string_view key, std::string_view value) = 0;
    virtual void setStringArray (std::string_view key, const Strings& value) = 0;
    virtual void setBytes (std::string_view key, const Bytes& value) = 0;
};

/** The in-memory store, for tests and for anything that must not persist. */
class MemoryKeyValueStore final : public KeyValueStore
{
public:
    using Value = std::variant<bool, int, std::string, Strings, Bytes>;

    bool contains (std::string_view key) const override;
    void remove (std::string_view key) override;

    bool getBool (std::string_view key, bool fallback) const override;
    int getInt (std::string_view key, int fallback) const override;
    std::string getString (std::string_view key, std::string fallback) const override;
    Strings getStringArray (std::string_view key, Strings fallback) const override;
    Bytes getBytes (std::string_view key, Bytes fallback) const override;

    void setBool (std::string_view key, bool value) override;
    void setInt (std::string_view key, int value) override;
    void setString (std::string_view key, std::string_view value) override;
    void setStringArray (std::string_view key, const Strings& value) override;
    void setBytes (std::string_view key, const Bytes& value) override;

    /** Stores a raw value of any kind, e.g. a wrong kind on purpose in a test. */
    void setRaw (std::string_view key, Value value);

    /** How many writes reached the store; lets tests see that nothing was written. */
    int writeCount() const noexcept { return writes; }

private:
    template <typename T>
    T read (std::string_view key, T fallback) const;

    std::map<std::string, Value, std::less<>> values;
    int writes = 0;
};

} // namespace n5
