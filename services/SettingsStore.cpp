/*
 * Stores typed settings in a JUCE properties file as "kind:payload" strings, so each getter
 * accepts only its own kind and otherwise returns the fallback. Writes and removals take an
 * inter-process lock named from the file's path, reload the file to pick up other processes' keys,
 * change one key, and save at once. An unreadable file is moved aside before the properties file
 * opens.
 */
#include "services/SettingsStore.h"

#include "services/Deliverable.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace n5
{
namespace
{
// Each stored value is "<kind>:<payload>"; the kind keeps a string "1" from reading as true.
constexpr const char* boolKind = "bool";
constexpr const char* intKind = "int";
constexpr const char* stringKind = "string";
constexpr const char* stringsKind = "strings";
constexpr const char* bytesKind = "bytes";

juce::String toJuce (std::string_view s) { return juce::String::fromUTF8 (s.data(), (int) s.size()); }

// The name comes from a 64-bit hash of the full path, so every store opened on the same path uses
// one lock name.
juce::String lockNameFor (const juce::File& f)
{
    return "N-5-settings-" + juce::String::toHexString (f.getFullPathName().hashCode64());
}
} // namespace

SettingsStore::SettingsStore (juce::File fileToUse)
    : file (std::move (fileToUse)), processLock (lockNameFor (file))
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    // A zero delay makes JUCE save on each change instead of waiting on a timer.
    options.millisecondsBeforeSaving = 0;
    // Keys match exactly, so "Tempo" and "tempo" are separate settings.
    options.ignoreCaseOfKeyNames = false;
    options.processLock = &processLock;

    // The lock is held across the set-aside check and the first load, so another process cannot
    // rewrite the file between them.
    const juce::InterProcessLock::ScopedLockType lock (processLock);
    setAsideIfUnreadable();
    properties = std::make_unique<juce::PropertiesFile> (file, options);
}

SettingsStore::~SettingsStore() = default;

juce::File SettingsStore::defaultFile()
{
    const auto name = isPluginBuild ? juce::String ("N-5 Plug-in.settings") : juce::String ("N-5.settings");
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
        .getChildFile (".config")
        .getChildFile ("N-5")
        .getChildFile (name);
}

SettingsStore& SettingsStore::shared()
{
    static SettingsStore store (defaultFile());
    return store;
}

void SettingsStore::setAsideIfUnreadable()
{
    // A missing file is left alone, and so is a file whose root is a PROPERTIES element. Anything
    // else, including an empty or malformed file, is moved aside.
    if (! file.existsAsFile() || juce::parseXMLIfTagMatches (file, "PROPERTIES") != nullptr)
        return;

    // getNonexistentSibling adds a number when an earlier set-aside copy already has this name, so
    // older copies are kept.
    const auto aside = file.getSiblingFile (file.getFileName() + ".unreadable").getNonexistentSibling (false);

    // setAside is recorded only when the move succeeds.
    if (file.moveFileTo (aside))
        setAside = aside;
}

std::optional<juce::String> SettingsStore::payload (std::string_view key, juce::StringRef kind) const
{
    const auto name = toJuce (key);

    if (! properties->containsKey (name))
        return std::nullopt;

    const auto stored = properties->getValue (name);
    const auto prefix = juce::String (kind) + ":";

    // A value stored under another kind reads as absent. For example, "int:5" asked for as a
    // string gives nullopt.
    if (! stored.startsWith (prefix))
        return std::nullopt;

    return stored.substring (prefix.length());
}

void SettingsStore::write (std::string_view key, juce::StringRef kind, const juce::String& value)
{
    const juce::InterProcessLock::ScopedLockType lock (processLock);

    // Another process may have written since we last looked: take its keys before saving ours.
    if (file.existsAsFile() && ! properties->reload())
        setAsideIfUnreadable();

    properties->setValue (toJuce (key), juce::String (kind) + ":" + value);
    properties->saveIfNeeded();
}

bool SettingsStore::contains (std::string_view key) const { return properties->containsKey (toJuce (key)); }

void SettingsStore::remove (std::string_view key)
{
    const juce::InterProcessLock::ScopedLockType lock (processLock);

    if (file.existsAsFile() && ! properties->reload())
        setAsideIfUnreadable();

    properties->removeValue (toJuce (key));
    properties->saveIfNeeded();
}

bool SettingsStore::getBool (std::string_view key, bool fallback) const
{
    if (auto p = payload (key, boolKind))
    {
        if (*p == "1")
            return true;
        if (*p == "0")
            return false;
    }

    return fallback;
}

int SettingsStore::getInt (std::string_view key, int fallback) const
{
    if (auto p = payload (key, intKind))
    {
        const auto text = p->toStdString();
        int value = 0;
        // from_chars must consume the whole payload. "int:12x" stops at the x and falls back, as
        // does "int:" with nothing after it or a number outside int's range.
        auto [end, error] = std::from_chars (text.data(), text.data() + text.size(), value);

        if (error == std::errc() && end == text.data() + text.size() && ! text.empty())
            return value;
    }

    return fallback;
}

std::string SettingsStore::getString (std::string_view key, std::string fallback) const
{
    if (auto p = payload (key, stringKind))
        return p->toStdString();

    return fallback;
}

KeyValueStore::Strings SettingsStore::getStringArray (std::string_view key, Strings fallback) const
{
    if (auto p = payload (key, stringsKind))
    {
        // Parsing with exceptions off yields a discarded value for bad JSON; that value is not an
        // array, so the fallback is returned.
        const auto json = nlohmann::json::parse (p->toStdString(), nullptr, false);

        if (json.is_array() && std::all_of (json.begin(), json.end(), [] (auto& e) { return e.is_string(); }))
            return json.get<Strings>();
    }

    return fallback;
}

KeyValueStore::Bytes SettingsStore::getBytes (std::string_view key, Bytes fallback) const
{
    if (auto p = payload (key, bytesKind))
    {
        juce::MemoryOutputStream decoded;

        if (juce::Base64::convertFromBase64 (decoded, *p))
        {
            auto* data = static_cast<const std::uint8_t*> (decoded.getData());
            return Bytes (data, data + decoded.getDataSize());
        }
    }

    return fallback;
}

void SettingsStore::setBool (std::string_view key, bool value) { write (key, boolKind, value ? "1" : "0"); }
void SettingsStore::setInt (std::string_view key, int value) { write (key, intKind, juce::String (value)); }
void SettingsStore::setString (std::string_view key, std::string_view value) { write (key, stringKind, toJuce (value)); }

void SettingsStore::setStringArray (std::string_view key, const Strings& value)
{
    // Dumps compact JSON, replacing invalid UTF-8 instead of throwing.
    write (key, stringsKind, toJuce (nlohmann::json (value).dump (-1, ' ', false, nlohmann::json::error_handler_t::replace)));
}

void SettingsStore::setBytes (std::string_view key, const Bytes& value)
{
    write (key, bytesKind, juce::Base64::toBase64 (value.data(), value.size()));
}

} // namespace n5
