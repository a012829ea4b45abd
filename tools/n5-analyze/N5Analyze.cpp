// n5-analyze [--block N] FILE
//
// Feeds the first channel of FILE to the pitch, key and tempo engines in blocks of N frames
// (default 2048) at the file's rate, wired as the application wires them, and drains every engine
// on this thread after each block, so the output does not depend on thread timing. One line per
// result, the time being the end of the block that brought it:
//   <seconds> pitch <hz or -> <amplitude>
//   <seconds> key <root 0-11> <major|minor> <confidence> <locked|tentative>
//   <seconds> tempo <bpm> <confidence>

#include "analysis/AnalysisEngines.h"

#include <sndfile.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace
{
constexpr int maxBlock = 1 << 20;

int usage()
{
    std::fprintf (stderr, "usage: n5-analyze [--block N] FILE   (N from 1 to %d, default 2048)\n", maxBlock);
    return 2;
}

struct Options
{
    int block = 2048;
    const char* path = nullptr;
};

bool parse (int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];

        if (arg == "--block" && i + 1 < argc)
        {
            const std::string_view value = argv[++i];
            const auto [end, error] = std::from_chars (value.data(), value.data() + value.size(), options.block);
            if (error != std::errc() || end != value.data() + value.size() || options.block < 1 || options.block > maxBlock)
                return false;
        }
        else if (arg.starts_with ("-") || options.path != nullptr)
            return false;
        else
            options.path = argv[i];
    }

    return options.path != nullptr;
}
} // namespace

int main (int argc, char** argv)
{
    Options options;
    if (! parse (argc, argv, options))
        return usage();

    SF_INFO info {};
    SNDFILE* file = sf_open (options.path, SFM_READ, &info);
    if (file == nullptr)
    {
        std::fprintf (stderr, "n5-analyze: cannot read %s: %s\n", options.path, sf_strerror (nullptr));
        return 1;
    }

    const double rate = info.samplerate;
    const auto channels = static_cast<std::size_t> (info.channels);
    sf_count_t framesFed = 0;
    const auto now = [&] { return static_cast<double> (framesFed) / rate; };

    n5::AnalysisEngines engines;

    engines.pitch.onResult = [&] (std::optional<double> hz, float amplitude) {
        if (hz.has_value())
            std::printf ("%.3f pitch %.3f %.4f\n", now(), *hz, static_cast<double> (amplitude));
        else
            std::printf ("%.3f pitch - %.4f\n", now(), static_cast<double> (amplitude));
    };
    engines.key.onResult = [&] (const n5::KeyCandidate& k, bool locked) {
        std::printf ("%.3f key %d %s %.4f %s\n", now(), k.root, k.isMinor ? "minor" : "major", k.confidence, locked ? "locked" : "tentative");
    };
    engines.tempo.onResult = [&] (double bpm, double confidence) { std::printf ("%.3f tempo %.0f %.4f\n", now(), bpm, confidence); };

    engines.start (rate, n5::Threading::caller);

    std::vector<float> interleaved (static_cast<std::size_t> (options.block) * channels);
    std::vector<float> first (static_cast<std::size_t> (options.block));

    for (;;)
    {
        const sf_count_t frames = sf_readf_float (file, interleaved.data(), options.block);
        if (frames <= 0)
            break;

        for (sf_count_t i = 0; i < frames; ++i)
            first[static_cast<std::size_t> (i)] = interleaved[static_cast<std::size_t> (i) * channels];

        engines.capture (first.data(), static_cast<int> (frames));
        framesFed += frames;

        engines.processPending();
    }

    const bool failed = sf_error (file) != SF_ERR_NO_ERROR;
    if (failed)
        std::fprintf (stderr, "n5-analyze: error reading %s: %s\n", options.path, sf_strerror (file));

    sf_close (file);
    return failed ? 1 : 0;
}
