/*
 * Tests SettingsStore against a real file in a fresh folder per case. The cases cover round trips
 * of every value kind through a reopened store, fallbacks for values that are missing or of
 * another kind, writes from two stores merging in one file, removal on disk, and setting an
 * unreadable file aside before writing over the path. The fixture turns a TemporaryFile's path
 * into a folder in SetUp and deletes it with its contents in TearDown.
 */
#include "services/SettingsStore.h"

#include <gtest/gtest.h>

namespace n5
{

class SettingsStoreTest : public ::testing::Test
{
protected:
    juce::TemporaryFile folder;
    juce::File file;

    void SetUp() override
    {
        ASSERT_TRUE (folder.getFile().createDirectory());
        file = folder.getFile().getChildFile ("N-5.settings");
    }

    // Deletes recursively because the folder may also hold a set-aside copy beside the settings
    // file.
    void TearDown() override { folder.getFile().deleteRecursively(); }
};

TEST_F (SettingsStoreTest, EveryKindRoundTripsThroughTheFileAtOnce)
{
    // All 256 byte values, zero and high bytes included, must survive the file's encoding.
    KeyValueStore::Bytes allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes.push_back ((std::uint8_t) i);

    // An empty entry, quotes and XML markup must round-trip unchanged in a string array.
    const KeyValueStore::Strings rack { "Guitar Standard", "Oud Old Arabic", "", "A ♯ \"quoted\" <b>" };
    {
        SettingsStore store (file);
        store.setBool ("n5.liveMap", false);
        // The smallest 32-bit int is written as a difference because the literal 2147483648 does
        // not fit in an int.
        store.setInt ("n5.pianoOctave", -2147483647 - 1);
        store.setString ("plain", "C♯ · <PROPERTIES/> & \"x\"");
        store.setStringArray ("n5.rack", rack);
        store.setBytes ("n5.customTunings", allBytes);
        // The file already exists while the store is still alive, so each set writes through to
        // disk.
        EXPECT_TRUE (file.existsAsFile());
    }

    SettingsStore reopened (file);
    EXPECT_FALSE (reopened.getBool ("n5.liveMap", true));
    EXPECT_EQ (reopened.getInt ("n5.pianoOctave", 0), -2147483647 - 1);
    EXPECT_EQ (reopened.getString ("plain", ""), "C♯ · <PROPERTIES/> & \"x\"");
    EXPECT_EQ (reopened.getStringArray ("n5.rack", {}), rack);
    EXPECT_EQ (reopened.getBytes ("n5.customTunings", {}), allBytes);
}

TEST_F (SettingsStoreTest, MissingKeysAndValuesOfAnotherKindReadAsTheFallback)
{
    // Typed values carry a kind prefix; "untagged" has none, and the others are malformed, out of
    // range or of another kind.
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\"?>\n<PROPERTIES>"
                                       "<VALUE name=\"untagged\" val=\"1\"/>"
                                       "<VALUE name=\"badInt\" val=\"int:12abc\"/>"
                                       "<VALUE name=\"hugeInt\" val=\"int:99999999999\"/>"
                                       "<VALUE name=\"badArray\" val=\"strings:[1,2]\"/>"
                                       "<VALUE name=\"aString\" val=\"string:yes\"/>"
                                       "</PROPERTIES>"));
    SettingsStore store (file);

    EXPECT_TRUE (store.getBool ("missing", true));
    // A value without a prefix reads as the fallback but still counts as present.
    EXPECT_TRUE (store.getBool ("untagged", true));
    EXPECT_TRUE (store.contains ("untagged")); // so that a reader can tell it from a missing key
    EXPECT_FALSE (store.getBool ("aString", false));
    EXPECT_EQ (store.getInt ("badInt", 7), 7);
    // 99999999999 is beyond the int range, so it reads as the fallback.
    EXPECT_EQ (store.getInt ("hugeInt", 7), 7);
    EXPECT_EQ (store.getStringArray ("badArray", { "x" }), KeyValueStore::Strings { "x" });
    EXPECT_EQ (store.getBytes ("aString", { 9 }), KeyValueStore::Bytes { 9 });
    EXPECT_EQ (store.getString ("aString", ""), "yes");
}

TEST_F (SettingsStoreTest, TwoStoresOnOneFileKeepEachOthersWrites)
{
    // The third store sees all three keys, so no write dropped a key the other store had written.
    SettingsStore first (file), second (file);
    first.setInt ("a", 1);
    second.setInt ("b", 2);
    first.setInt ("c", 3);

    SettingsStore third (file);
    EXPECT_EQ (third.getInt ("a", 0), 1);
    EXPECT_EQ (third.getInt ("b", 0), 2);
    EXPECT_EQ (third.getInt ("c", 0), 3);
}

TEST_F (SettingsStoreTest, RemoveDeletesTheKeyOnDisk)
{
    SettingsStore store (file);
    store.setString ("k", "v");
    store.remove ("k");
    EXPECT_FALSE (store.contains ("k"));
    // A fresh store reads the file again, which shows the removal reached the disk.
    EXPECT_FALSE (SettingsStore (file).contains ("k"));
}

TEST_F (SettingsStoreTest, AnUnreadableFileIsSetAsideAndNeverOverwritten)
{
    // Truncated XML that cannot be parsed.
    const juce::String garbage ("<PROPERTIES><VALUE name=\"n5.rack\" val=\"strings:[\"trunc");
    ASSERT_TRUE (file.replaceWithText (garbage));

    SettingsStore store (file);
    EXPECT_EQ (store.getStringArray ("n5.rack", { "default" }), KeyValueStore::Strings { "default" });
    ASSERT_TRUE (store.getSetAsideFile().existsAsFile());
    EXPECT_EQ (store.getSetAsideFile().loadFileAsString(), garbage);

    store.setBool ("n5.liveMap", true);
    // Writing after the set-aside leaves the set-aside copy as it was and goes to the main file.
    EXPECT_EQ (store.getSetAsideFile().loadFileAsString(), garbage);
    EXPECT_TRUE (SettingsStore (file).getBool ("n5.liveMap", false));
}

TEST_F (SettingsStoreTest, AFileSpoiledBetweenWritesIsSetAsideWithoutLosingTheStoresValues)
{
    SettingsStore store (file);
    store.setInt ("kept", 5);
    // The file is spoiled from outside between two writes; the next write keeps both values and
    // moves the spoiled file to a sibling with the ".unreadable" suffix.
    ASSERT_TRUE (file.replaceWithText ("not xml at all"));

    store.setInt ("next", 6);

    SettingsStore reopened (file);
    EXPECT_EQ (reopened.getInt ("kept", 0), 5);
    EXPECT_EQ (reopened.getInt ("next", 0), 6);
    EXPECT_TRUE (file.getSiblingFile ("N-5.settings.unreadable").existsAsFile());
}

TEST (SettingsStoreLocation, TheApplicationsFileLivesUnderTheUsersConfigFolder)
{
    const auto expected = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                              .getChildFile (".config/N-5/N-5.settings");
    EXPECT_EQ (SettingsStore::defaultFile(), expected);
}

} // namespace n5
