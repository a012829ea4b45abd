#pragma once

#include "theory/KeyValueStore.h"

#include <juce_data_structures/juce_data_structures.h>

namespace n5
{

/** The deliverable's settings on disk: an XML properties file under ~/.config/N-5/.

    Every write is saved before the call returns. Each write reloads the file under an
    inter-process lock first, so two processes (or a window and a plug-in instance) do not
    lose each other's keys. Values carry their kind; a value of another kind reads as the
    fallback. A file that cannot be read is set aside beside the original (".unreadable")
    and the store starts from the defaults, so nothing it held is overwritten.
    [message thread]
*/
class SettingsStore final : public KeyValueStore
{
public:
    /** Opens (or will create) the store at this file. */
    explicit SettingsStore (juce::File file);
    ~SettingsStore() override;

    /** The deliverable's one store: "N-5.settings" for the application, "N-5 Plug-in.settings"
        for the plug-in, in ~/.config/N-5/. Opened on first use. */
    static SettingsStore& shared();

    /** Where shared() keeps its file for this deliverable. */
    static juce::File defaultFile();

    /** The file the store reads and writes. */
    const juce::File& getFile() const noexcept { return file; }

    /** Where an unreadable file was set aside when the store opened, if it was. */
    const juce::File& getSetAsideFile() const noexcept { return setAside; }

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

private:
    std::optional<juce::String> payload (std::string_view key, juce::StringRef kind) const;
    void write (std::string_view key, juce::StringRef kind, const juce::String& payload);
    void setAsideIfUnreadable();

    juce::File file, setAside;
    juce::InterProcessLock processLock;
    std::unique_ptr<juce::PropertiesFile> properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsStore)
};

} // namespace n5
