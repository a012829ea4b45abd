/*
 * Runs the n5-analyze executable, found at N5_ANALYZE_PATH, as a child process on WAV files
 * written here, and checks its exit status and the lines it prints. writeWav writes 32-bit float
 * WAV files. analyze spawns the tool with standard output on a pipe and standard error sent to
 * /dev/null. lines splits the output into time, kind and fields, keeping one kind. The N5Analyze
 * fixture gives each test a temporary folder of its own, which it creates in SetUp and removes in
 * TearDown.
 */
#include "../Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so the tool inherits this process's environment.
extern char** environ;

namespace n5
{

namespace
{
// A 32-bit float WAV of `channels` interleaved channels.
void writeWav (const std::filesystem::path& path, const std::vector<std::vector<float>>& channels, int rate)
{
    // channels must not be empty, and every channel is read for as many frames as the first holds;
    // 48000 mono frames make 48000 × 1 × 4 = 192000 data bytes.
    const auto frames = static_cast<std::uint32_t> (channels.front().size());
    const auto count = static_cast<std::uint16_t> (channels.size());
    const std::uint32_t dataBytes = frames * count * 4u;

    std::ofstream out (path, std::ios::binary);
    // put writes the raw bytes of its argument, sizeof value of them, so the cast at each call
    // fixes that field's width.
    const auto put = [&out] (auto value) { out.write (reinterpret_cast<const char*> (&value), sizeof value); };

    out.write ("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 for the fmt chunk with its header,
    // and 8 for the data header make 36, plus the samples.
    put (static_cast<std::uint32_t> (36 + dataBytes));
    out.write ("WAVEfmt ", 8);
    // The fmt body is 16 bytes: format, channels, rate, byte rate, block align and bits per
    // sample.
    put (std::uint32_t { 16 });
    put (std::uint16_t { 3 }); // IEEE float
    put (count);
    put (static_cast<std::uint32_t> (rate));
    // Byte rate is rate × channels × 4, e.g. 48000 × 2 × 4 = 384000 for stereo; block align is one
    // frame, channels × 4 bytes.
    put (static_cast<std::uint32_t> (rate) * count * 4u);
    put (static_cast<std::uint16_t> (count * 4));
    put (std::uint16_t { 32 });
    out.write ("data", 4);
    put (dataBytes);
    // Interleaved: for each frame, channel 0's sample, then channel 1's, and so on.
    for (std::uint32_t i = 0; i < frames; ++i)
        for (const auto& channel : channels)
            put (channel[i]);
}

struct ToolRun
{
    int status = -1;
    std::string output;
};

// Runs the tool with `args`, without a shell, and collects what it prints.
ToolRun analyze (const std::vector<std::string>& args)
{
    // argv[0] is also the program posix_spawn runs; it does no PATH search, so this path must
    // point at the file itself.
    std::vector<std::string> all { N5_ANALYZE_PATH };
    all.insert (all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back (a.data());
    argv.push_back (nullptr);

    int pipeFds[2];
    if (pipe (pipeFds) != 0)
        return {};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    // In the child, the pipe's write end becomes standard output and the read end is closed.
    posix_spawn_file_actions_adddup2 (&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose (&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const int spawned = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    // The parent must close its write end before reading; while it stays open here, read would
    // never see end of file.
    close (pipeFds[1]);

    ToolRun run;
    char buffer[4096];
    // Output is read until end of file before waitpid, so a child that prints more than the pipe
    // holds is not left blocked.
    for (ssize_t n; (n = read (pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append (buffer, static_cast<std::size_t> (n));
    close (pipeFds[0]);

    // status stays -1 if the spawn or the wait fails, or if the tool ends on a signal instead of
    // exiting.
    int status = 0;
    if (spawned == 0 && waitpid (pid, &status, 0) == pid && WIFEXITED (status))
        run.status = WEXITSTATUS (status);
    return run;
}

struct Line
{
    double seconds;
    std::string kind;
    std::vector<std::string> fields;
};

// Each line is read as seconds, a kind word and the remaining words as fields. A line that does
// not start with a number fails the stream and leaves kind empty, so it matches no kind asked for
// here.
std::vector<Line> lines (const std::string& output, const std::string& kind)
{
    std::vector<Line> out;
    std::istringstream in (output);
    for (std::string text; std::getline (in, text);)
    {
        std::istringstream words (text);
        Line line;
        words >> line.seconds >> line.kind;
        for (std::string w; words >> w;)
            line.fields.push_back (w);
        if (line.kind == kind)
            out.push_back (line);
    }
    return out;
}

// Each test writes its audio into a folder of its own and removes it afterwards.
struct N5Analyze : ::testing::Test
{
    std::filesystem::path folder;

    void SetUp() override
    {
        // The process id and the test name keep concurrent runs and separate tests out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() / ("n5-analyze-test-" + std::to_string (getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories (folder);
    }

    void TearDown() override { std::filesystem::remove_all (folder); }

    // args is taken by value so the file's path can be appended as the last argument.
    ToolRun analyzeSignal (const std::vector<float>& mono, int rate, std::vector<std::string> args = {})
    {
        const auto path = folder / "signal.wav";
        writeWav (path, { mono }, rate);
        args.push_back (path.string());
        return analyze (args);
    }
};

// Chords as MIDI notes, bass first: C, F, G, C, and A minor, D minor, E, A minor.
const std::vector<std::vector<int>> cFgC { { 48, 60, 64, 67 }, { 53, 60, 65, 69 }, { 43, 59, 62, 67 }, { 48, 60, 64, 67 } };
const std::vector<std::vector<int>> amDmEAm { { 45, 60, 64, 69 }, { 50, 62, 65, 69 }, { 40, 59, 64, 68 }, { 45, 60, 64, 69 } };
} // namespace

TEST_F (N5Analyze, ReportsThePitchOfASine)
{
    struct Case
    {
        int rate;
        int block;
        double expected;
    };

    const Case cases[] { { 48000, 2048, 440.02 }, { 44100, 2048, 440.02 }, { 48000, 512, 440.02 }, { 192000, 4096, 440.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rate) + " Hz, blocks of " + std::to_string (c.block));
        // One second of a 440 Hz sine at each rate, analysed in blocks of the given size.
        const auto run = analyzeSignal (testkit::sine (440.0, c.rate, c.rate), c.rate, { "--block", std::to_string (c.block) });
        ASSERT_EQ (run.status, 0);

        const auto pitch = lines (run.output, "pitch");
        // One pitch line per block, counting a final partial block: at 44100 Hz in blocks of 2048
        // that is (44100 + 2047) / 2048 = 22.
        EXPECT_EQ (pitch.size(), static_cast<std::size_t> ((c.rate + c.block - 1) / c.block));
        for (const auto& line : pitch)
        {
            if (line.seconds < 0.1)
                continue; // the window is still filling
            ASSERT_EQ (line.fields.size(), 2u);
            ASSERT_NE (line.fields[0], "-") << line.seconds;
            EXPECT_NEAR (testkit::cents (std::stod (line.fields[0]), c.expected), 0.0, 0.5) << line.seconds;
            // The second field is printed with four decimals; a pure sine is expected to give
            // exactly 1.0000.
            EXPECT_EQ (line.fields[1], "1.0000");
        }
    }
}

TEST_F (N5Analyze, TakesTheFirstChannel)
{
    const auto path = folder / "stereo.wav";
    writeWav (path, { testkit::sine (220.0, 48000, 48000), testkit::sine (440.0, 48000, 48000) }, 48000);
    const auto run = analyze ({ path.string() });
    ASSERT_EQ (run.status, 0);

    const auto pitch = lines (run.output, "pitch");
    ASSERT_FALSE (pitch.empty());
    // The second channel holds 440 Hz, so finding 220 Hz shows the tool reads only channel 0.
    EXPECT_NEAR (testkit::cents (std::stod (pitch.back().fields[0]), 220.0), 0.0, 0.5);
}

TEST_F (N5Analyze, LocksTheKeyOfAProgression)
{
    struct Case
    {
        const char* what;
        std::vector<float> audio;
        std::vector<std::string> key;
    };

    auto withInf = testkit::chords (cFgC, 48000.0, 1.5);
    // Sample 1500 falls inside the first chord, which lasts 1.5 × 48000 = 72000 samples.
    withInf[1500] = std::numeric_limits<float>::infinity();

    const Case cases[] {
        { "C-F-G-C", testkit::chords (cFgC, 48000.0, 1.5), { "0", "major" } },
        { "Am-Dm-E-Am", testkit::chords (amDmEAm, 48000.0, 1.5), { "9", "minor" } },
        { "C-F-G-C with an infinite sample", withInf, { "0", "major" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = analyzeSignal (c.audio, 48000);
        ASSERT_EQ (run.status, 0);

        std::vector<Line> locks;
        // Only lines ending in locked count, and each must name the same key as a pitch class and
        // mode: 0 major for C, 9 minor for A.
        for (const auto& line : lines (run.output, "key"))
            if (line.fields.back() == "locked")
                locks.push_back (line);

        ASSERT_FALSE (locks.empty());
        EXPECT_LE (locks.front().seconds, 0.65); // the sixth or seventh analysis, 85 ms apart
        for (const auto& lock : locks)
        {
            EXPECT_EQ (lock.fields[0], c.key[0]) << lock.seconds;
            EXPECT_EQ (lock.fields[1], c.key[1]) << lock.seconds;
        }
    }
}

TEST_F (N5Analyze, ReportsTheTempoOfAClickTrack)
{
    struct Case
    {
        double bpm;
        const char* reported;
    };

    // 60 and 180 fold into the shown range, 64 to 165.
    const Case cases[] { { 90, "90" }, { 100, "100" }, { 120, "120" }, { 140, "140" }, { 60, "120" }, { 180, "90" } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bpm);
        // 8 s of clicks at 48000 Hz for each tempo.
        const auto run = analyzeSignal (testkit::clicks (c.bpm, 48000.0, 8.0), 48000);
        ASSERT_EQ (run.status, 0);

        const auto tempo = lines (run.output, "tempo");
        ASSERT_FALSE (tempo.empty());
        EXPECT_LE (tempo.front().seconds, 6.0);
        for (const auto& line : tempo)
            EXPECT_EQ (line.fields[0], c.reported) << line.seconds;
    }
}

TEST_F (N5Analyze, SilenceReportsOnlyItsLevel)
{
    const auto run = analyzeSignal (std::vector<float> (48000 * 8, 0.0f), 48000);
    ASSERT_EQ (run.status, 0);

    // Silence gives no key or tempo lines, but still one pitch line per block, each with no pitch
    // and a second field of 0.0000.
    EXPECT_TRUE (lines (run.output, "key").empty());
    EXPECT_TRUE (lines (run.output, "tempo").empty());
    const auto pitch = lines (run.output, "pitch");
    ASSERT_FALSE (pitch.empty());
    for (const auto& line : pitch)
        EXPECT_EQ (line.fields, (std::vector<std::string> { "-", "0.0000" }));
}

TEST_F (N5Analyze, RefusesBadArguments)
{
    const auto wav = folder / "short.wav";
    // A tenth of a second of sine (4800 samples at 48000 Hz), a valid file for the cases that
    // hinge on their other arguments.
    writeWav (wav, { testkit::sine (440.0, 48000, 4800) }, 48000);
    const auto notAudio = folder / "notes.txt";
    std::ofstream (notAudio) << "not audio";

    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        int status;
    };

    // Usage errors are expected to exit with 2 and file errors with 1.
    const Case cases[] {
        { "no file", {}, 2 },
        { "a block of 0", { "--block", "0", wav.string() }, 2 },
        { "a block that is not a number", { "--block", "12x", wav.string() }, 2 },
        { "a block too large", { "--block", "99999999999", wav.string() }, 2 },
        { "an unknown option", { "--rate", "48000", wav.string() }, 2 },
        { "two files", { wav.string(), wav.string() }, 2 },
        { "a missing file", { (folder / "missing.wav").string() }, 1 },
        { "a file that is not audio", { notAudio.string() }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = analyze (c.args);
        EXPECT_EQ (run.status, c.status);
        // Whatever the failure, nothing is expected on standard output; standard error goes to
        // /dev/null.
        EXPECT_TRUE (run.output.empty());
    }
}

} // namespace n5
