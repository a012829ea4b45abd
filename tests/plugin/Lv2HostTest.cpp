// A small LV2 host on lilv: loads the built bundle as a host would, gives the plug-in the
// features it requires, and checks that audio passes through bit for bit at every block size.
#include "tests/support/HostSamples.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// The plug-in URI and the bundle path are supplied by the build, so the test loads the bundle the
// build produced.
constexpr const char* pluginUri = N5_LV2_URI;
// The largest block the host announces, and also the largest block it runs.
constexpr int maxBlock = 4096;

/** The host's URI map: the plug-in refuses to start without one. */
struct UridMap
{
    std::map<std::string, LV2_URID> ids;

    LV2_URID map (const char* uri)
    {
        // try_emplace inserts only when the URI is new, so a repeated URI keeps its first id. Ids
        // count up from 1 and never use 0: "a" gets 1, "b" gets 2, and "a" again gets 1.
        auto [it, inserted] = ids.try_emplace (uri, (LV2_URID) ids.size() + 1);
        return it->second;
    }

    // The handle is this, and the capture-free lambda converts to the C function pointer LV2
    // expects. A copy of UridMap would still carry the original's handle.
    LV2_URID_Map feature { this, [] (LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*> (h)->map (uri); } };
};

/** Owns lilv's world and the loaded plug-in description. */
struct Host
{
    // The world is made on construction and freed in the destructor. That frees the plugin
    // description too, since plugin points into the world's collection.
    LilvWorld* world = lilv_world_new();
    const LilvPlugin* plugin = nullptr;

    Host()
    {
        // The bundle directory is given as a file URI with a trailing slash, the form lilv expects
        // for a bundle.
        auto* bundle = lilv_new_file_uri (world, nullptr, N5_LV2_BUNDLE "/");
        lilv_world_load_bundle (world, bundle);
        lilv_node_free (bundle);

        auto* uri = lilv_new_uri (world, pluginUri);
        // plugin stays null when the loaded bundle does not describe the URI, and SetUp stops each
        // test on that.
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
        lilv_node_free (uri);
    }

    ~Host() { lilv_world_free (world); }

    // A node is made and freed for each question, so repeated calls leak nothing.
    bool portIs (const LilvPort* port, const char* classUri) const
    {
        auto* node = lilv_new_uri (world, classUri);
        const bool is = lilv_port_is_a (plugin, port, node);
        lilv_node_free (node);
        return is;
    }
};

} // namespace

class Lv2Host : public ::testing::Test
{
protected:
    Host host;
    UridMap urids;
    // These values live in the fixture because the options below point straight at them, so the
    // instance reads whatever they hold when it is created.
    std::int32_t maxBlockLength = maxBlock, minBlockLength = 1;
    float sampleRate = 48000.0f;

    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature { LV2_URID__map, &urids.feature };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, nullptr };
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };

    void SetUp() override
    {
        ASSERT_NE (host.plugin, nullptr) << "the bundle does not describe " << pluginUri;
        const auto intType = urids.map (LV2_ATOM__Int), floatType = urids.map (LV2_ATOM__Float);
        // The LV2 options array ends with an all-zero entry. The sample-rate option points at
        // sampleRate, so the rate loop's assignment reaches each new instance.
        options = {
            { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (std::int32_t), intType, &maxBlockLength },
            { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (std::int32_t), intType, &minBlockLength },
            { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), floatType, &sampleRate },
            { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
        };
        // This is set only after options is filled, and the vector is not resized afterwards, so
        // the pointer stays valid.
        optionsFeature.data = options.data();
    }
};

TEST_F (Lv2Host, TheBundleDescribesTwoAudioInputsAndTwoAudioOutputs)
{
    int audioIn = 0, audioOut = 0;

    for (std::uint32_t i = 0; i < lilv_plugin_get_num_ports (host.plugin); ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (host.plugin, i);

        // A port that is not an input port is counted as an output.
        if (host.portIs (port, LILV_URI_AUDIO_PORT))
            (host.portIs (port, LILV_URI_INPUT_PORT) ? audioIn : audioOut)++;
    }

    EXPECT_EQ (audioIn, 2);
    EXPECT_EQ (audioOut, 2);
}

TEST_F (Lv2Host, AudioPassesThroughBitForBitAtEveryBlockSizeAndRate)
{
    for (float rate : { 48000.0f, 44100.0f, 88200.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        sampleRate = rate;
        // The features list is null-terminated.
        const LV2_Feature* features[] = { &mapFeature, &optionsFeature, &boundedFeature, nullptr };
        auto* instance = lilv_plugin_instantiate (host.plugin, sampleRate, features);
        ASSERT_NE (instance, nullptr);

        std::vector<std::vector<float>> inputs, outputs;
        // Indexed by port index and sized before any port is connected, so the addresses handed to
        // the plug-in do not move.
        std::vector<float> controls (lilv_plugin_get_num_ports (host.plugin), 0.0f);
        struct AtomPort
        {
            bool isInput;
            std::vector<std::uint8_t> buffer = std::vector<std::uint8_t> (8192, 0);
        };
        std::vector<AtomPort> atoms;

        // Before every run: an empty event sequence in, the whole capacity offered out.
        auto resetAtoms = [&] {
            for (auto& a : atoms)
            {
                auto* seq = reinterpret_cast<LV2_Atom_Sequence*> (a.buffer.data());
                // The input gets an empty Sequence whose size covers only the body header. The
                // output is typed Chunk with its size set to the buffer's remaining capacity,
                // which tells the plug-in how much it may write.
                seq->atom.type = urids.map (a.isInput ? LV2_ATOM__Sequence : LV2_ATOM__Chunk);
                seq->atom.size = a.isInput ? (std::uint32_t) sizeof (LV2_Atom_Sequence_Body)
                                           : (std::uint32_t) (a.buffer.size() - sizeof (LV2_Atom));
                seq->body = {};
            }
        };

        for (std::uint32_t i = 0; i < lilv_plugin_get_num_ports (host.plugin); ++i)
        {
            const auto* port = lilv_plugin_get_port_by_index (host.plugin, i);
            const bool isInput = host.portIs (port, LILV_URI_INPUT_PORT);

            if (host.portIs (port, LILV_URI_AUDIO_PORT))
            {
                auto& list = isInput ? inputs : outputs;
                // One float beyond the largest block acts as a sentinel: after a 4096-frame run,
                // index 4096 must still hold the fill value.
                list.emplace_back (maxBlock + 1, 0.0f);
                lilv_instance_connect_port (instance, i, list.back().data());
            }
            else if (host.portIs (port, LILV_URI_ATOM_PORT))
            {
                atoms.push_back ({ isInput });
                lilv_instance_connect_port (instance, i, atoms.back().buffer.data());
            }
            else if (host.portIs (port, LILV_URI_CONTROL_PORT))
            {
                LilvNode* def = nullptr;
                lilv_port_get_range (host.plugin, port, &def, nullptr, nullptr);
                controls[i] = def != nullptr ? lilv_node_as_float (def) : 0.0f;
                lilv_node_free (def);
                lilv_instance_connect_port (instance, i, &controls[i]);
            }
        }

        ASSERT_EQ (inputs.size(), 2u);
        ASSERT_EQ (outputs.size(), 2u);
        lilv_instance_activate (instance);

        n5::testkit::HostInput input;

        // Odd sizes such as 1 and 333 come before and after the maximum, so a plug-in that keeps
        // state from one block's size into the next is exercised.
        for (int frames : { 1, 64, 333, 2048, 4096, 1, 4096 })
        {
            SCOPED_TRACE (frames);

            // input.next continues across blocks, so each channel's samples form one unbroken
            // stream.
            for (size_t ch = 0; ch < inputs.size(); ++ch)
                for (int n = 0; n < frames; ++n)
                    inputs[ch][(size_t) n] = input.next ((std::uint32_t) ch);

            // Outputs are filled, sentinel included, with a value the input stream does not
            // produce. A plug-in that writes nothing therefore fails as well.
            for (auto& out : outputs)
                std::fill (out.begin(), out.end(), 12345.0f);

            resetAtoms();
            lilv_instance_run (instance, (std::uint32_t) frames);

            for (size_t ch = 0; ch < outputs.size(); ++ch)
            {
                int mismatches = 0;
                for (int n = 0; n < frames; ++n)
                    mismatches += n5::testkit::bitsOf (outputs[ch][(size_t) n]) != n5::testkit::bitsOf (inputs[ch][(size_t) n]);

                EXPECT_EQ (mismatches, 0) << "channel " << ch;
                EXPECT_EQ (outputs[ch][(size_t) frames], 12345.0f) << "wrote past the block";
            }
        }

        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}
