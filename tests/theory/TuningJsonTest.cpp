/*
 * Tests the JSON form of an instrument tuning: encoding writes compact text with keys in a fixed
 * order and non-ASCII text as raw UTF-8, and decoding gives back an equal tuning. Decoding accepts
 * keys in any order and skips unknown ones, but every known field must be present with the right
 * type, otherwise TuningJson::Error is thrown with a message naming the field's path, such as
 * tuning.strings[0].midi.
 */
#include "theory/TuningJson.h"

#include "tests/theory/TestTunings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace n5
{

namespace
{
using Json = nlohmann::ordered_json;

// A good stored custom tuning, as text; failure cases below change one thing in it.
constexpr auto goodText = R"({"name":"MY DROP","instrument":"Guitar","vibe":"Strung by hand.",)"
                          R"("strings":[{"label":"D2","midi":38},{"label":"A2","midi":45}],"isCustom":true})";
} // namespace

TEST (TuningJson, EveryFactoryTuningRoundTrips)
{
    // Every factory tuning plus one custom copy whose name has accented and sharp characters,
    // which exercises UTF-8 in both directions.
    auto tunings = testkit::everyFactoryTuning();
    auto custom = InstrumentTuning::guitar()[3];
    custom.name = "F\u266F \u00C9T\u00C9";
    custom.isCustom = true;
    tunings.push_back (custom);

    for (const auto& tuning : tunings)
    {
        SCOPED_TRACE (tuning.id());
        EXPECT_EQ (TuningJson::decode (TuningJson::encode (tuning)), tuning);
        // The second check goes through text and back, so dump and parse must keep the same values
        // the direct check sees.
        EXPECT_EQ (TuningJson::decode (Json::parse (TuningJson::encode (tuning).dump())), tuning);
    }
}

TEST (TuningJson, WritesCompactRawUtf8InDeclaredKeyOrder)
{
    // Keys come out in the order name, instrument, vibe, strings, isCustom, with no spaces; piano
    // has no strings, so the array is empty.
    EXPECT_EQ (TuningJson::encode (InstrumentTuning::piano()).dump(),
               R"({"name":"88 Keys","instrument":"Piano","vibe":"Twelve notes, no arguments.","strings":[],"isCustom":false})");

    auto custom = InstrumentTuning::oud()[1];
    // Keeps only the first string so the expected text stays short; the dash and the sharp sign
    // must appear unescaped.
    custom.strings.erase (custom.strings.begin() + 1, custom.strings.end());
    EXPECT_EQ (TuningJson::encode (custom).dump(),
               "{\"name\":\"Turkish\",\"instrument\":\"Oud\","
               "\"vibe\":\"A whole step brighter \u2014 the Turkish/Armenian classical setup.\","
               "\"strings\":[{\"label\":\"C\u266F2\",\"midi\":37}],\"isCustom\":false}");
}

TEST (TuningJson, ReadsKeysInAnyOrderAndIgnoresUnknownOnes)
{
    // fret and colour are unknown keys and are skipped; the order of the known keys does not
    // matter.
    const auto tuning = TuningJson::decode (Json::parse (
        R"({"isCustom":true,"strings":[{"midi":38,"label":"D2","fret":0}],"vibe":"v","instrument":"Bass","name":"X","colour":"red"})"));

    // The decoded tuning must equal one built by hand from the same five values.
    EXPECT_EQ (tuning, (InstrumentTuning { "X", InstrumentKind::bass, "v", { TunedString ("D2", 38) }, true }));
    EXPECT_EQ (TuningJson::decode (Json::parse (goodText)).strings.size(), 2u);
}

TEST (TuningJson, StrictReadFailures)
{
    // Each case breaks one thing and names the exact message expected: the field's path, then the
    // problem.
    const struct
    {
        const char* what;
        const char* text;
        const char* error;
    } cases[] {
        { "not an object", R"([1])", "tuning: expected an object" },
        { "missing name", R"({"instrument":"Guitar","vibe":"","strings":[],"isCustom":true})", "tuning.name: missing" },
        { "null name", R"({"name":null,"instrument":"Guitar","vibe":"","strings":[],"isCustom":true})", "tuning.name: expected a string" },
        { "lower-case instrument", R"({"name":"A","instrument":"guitar","vibe":"","strings":[],"isCustom":true})",
          "tuning.instrument: unknown instrument \"guitar\"" },
        { "unknown instrument", R"({"name":"A","instrument":"Ukulele","vibe":"","strings":[],"isCustom":true})",
          "tuning.instrument: unknown instrument \"Ukulele\"" },
        { "numeric vibe", R"({"name":"A","instrument":"Oud","vibe":3,"strings":[],"isCustom":true})", "tuning.vibe: expected a string" },
        { "strings not an array", R"({"name":"A","instrument":"Oud","vibe":"","strings":{},"isCustom":true})",
          "tuning.strings: expected an array" },
        { "isCustom as text", R"({"name":"A","instrument":"Oud","vibe":"","strings":[],"isCustom":"true"})",
          "tuning.isCustom: expected true or false" },
        { "isCustom missing", R"({"name":"A","instrument":"Oud","vibe":"","strings":[]})", "tuning.isCustom: missing" },
        { "string not an object", R"({"name":"A","instrument":"Oud","vibe":"","strings":[40],"isCustom":true})",
          "tuning.strings[0]: expected an object" },
        { "label missing", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"midi":40}],"isCustom":true})",
          "tuning.strings[0].label: missing" },
        { "fractional midi", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":40.5}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "midi as text", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":"40"}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "null midi", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":null}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "midi 128", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":128}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "midi -1", R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":-1}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "midi wrapping to 40 as a 32-bit int",
          R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":4294967336}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "midi past 64 bits",
          R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"E2","midi":18446744073709551615}],"isCustom":true})",
          "tuning.strings[0].midi: expected an integer from 0 to 127" },
        { "nine strings",
          R"({"name":"A","instrument":"Oud","vibe":"","strings":[{"label":"C","midi":1},{"label":"C","midi":1},{"label":"C","midi":1},)"
          R"({"label":"C","midi":1},{"label":"C","midi":1},{"label":"C","midi":1},{"label":"C","midi":1},{"label":"C","midi":1},)"
          R"({"label":"C","midi":1}],"isCustom":true})",
          "tuning.strings: more than 8 strings" },
    };

    // decode must throw TuningJson::Error; returning means failure, and any other exception type
    // escapes the catch and fails the test as an error.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        try
        {
            TuningJson::decode (Json::parse (c.text));
            // Reached only if decode returned instead of throwing.
            ADD_FAILURE() << "read without error";
        }
        catch (const TuningJson::Error& e)
        {
            // Compares the message text exactly, so any change of wording in the decoder breaks
            // these cases.
            EXPECT_STREQ (e.what(), c.error);
        }
    }
}

TEST (TuningJson, EightStringsAndTheMidiRangeEndsAreAccepted)
{
    auto eight = InstrumentTuning::standard();
    // Eight strings is the most accepted, and MIDI 0 and 127 sit on the ends of the range that
    // rejects −1 and 128.
    eight.strings = { TunedString (0), TunedString (127), TunedString (1), TunedString (2),
                      TunedString (3), TunedString (4), TunedString (5), TunedString (6) };
    EXPECT_EQ (TuningJson::decode (Json::parse (TuningJson::encode (eight).dump())), eight);
}

} // namespace n5
