// velmora-host's bench command, run as a user runs it: the built executable on
// the built bundle (and the installed LV2 de-esser where there is one), with a
// couple of rounds so that it stays quick.

#include "AudioFile.h"
#include "BundleFixture.h"
#include "HostCommand.h"
#include "HostSignals.h"

namespace
{
// Runs the bench command through runHost and judges it by its exit code and printed text. Timings
// differ from run to run, so none is compared with a fixed figure: readTable turns the printed
// table back into rows, and expectConsistentRows checks that the figures in them fit one another.
// A timing test therefore checks the exit code first, then the number of rows and their labels,
// and last the figures at the rate of its input. The refusal test needs only the exit code and the
// message.
const juce::String lv2DeEsser { "http://calf.sourceforge.net/plugins/Deesser" };

struct TableRow
{
    int number = 0;
    // Plug-in name and format, then the settings given for it after a colon. It holds a varying
    // number of words, which decides how readTable splits a line.
    juce::String label;
    double nanosecondsPerFrame = 0.0;
    double realTimeFactor = 0.0;
    double ratio = 0.0;
};

// The rows below the table's "#" header: number, label, ns/frame, "NNNx", ratio.
std::vector<TableRow> readTable (const juce::String& output)
{
    juce::StringArray lines;
    lines.addLines (output);
    int header = 0;
    // Without a header this stops at lines.size(), the loop below never starts and the result is
    // empty, which the callers' checks on the row count report together with the output.
    while (header < lines.size() && ! lines[header].startsWith ("#   plug-in"))
        ++header;

    std::vector<TableRow> rows;
    for (int i = header + 1; i < lines.size(); ++i)
    {
        juce::StringArray fields;
        fields.addTokens (lines[i], " ", "");
        fields.removeEmptyStrings();
        // A row has at least a number, one word of label and three figures; blank and shorter
        // lines are passed over.
        if (fields.size() < 5)
            continue;

        TableRow row;
        row.number = fields[0].getIntValue();
        // The figures are taken from the end, as the label's length varies. From "2 Velmora VST3:
        // Processing -42.0 dB 85.0 245x 1.02" come ratio 1.02, factor 245 and 85.0 ns, and what
        // remains between number and figures is the label.
        row.ratio = fields[fields.size() - 1].getDoubleValue();
        row.realTimeFactor = fields[fields.size() - 2].upToLastOccurrenceOf ("x", false, false).getDoubleValue();
        row.nanosecondsPerFrame = fields[fields.size() - 3].getDoubleValue();
        fields.removeRange (fields.size() - 3, 3);
        fields.remove (0);
        // Joining with single spaces also drops any padding that lined up the columns, so labels
        // compare exactly.
        row.label = fields.joinIntoString (" ");
        rows.push_back (row);
    }

    return rows;
}

bool lv2DeEsserInstalled()
{
    juce::LV2PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, lv2DeEsser);
    return ! found.isEmpty();
}

// Each row's figures agree with one another: the real-time factor follows from
// the time per frame at the input's rate, the ratio from the first row's time.
void expectConsistentRows (const std::vector<TableRow>& rows, double sampleRate)
{
    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (rows[i].label);
        // Rows are numbered from 1 without gaps, so a line of other text taken for a row shows up
        // here.
        EXPECT_EQ (rows[i].number, (int) i + 1);
        EXPECT_GT (rows[i].nanosecondsPerFrame, 0.0);
        // The time is printed to 0.1 ns and the factor to a whole number: the
        // time's rounding moves the factor by up to 0.05 / ns of itself.
        EXPECT_NEAR (rows[i].realTimeFactor, 1.0e9 / (rows[i].nanosecondsPerFrame * sampleRate),
                     0.5 + (0.001 + 0.05 / rows[i].nanosecondsPerFrame) * rows[i].realTimeFactor);
        // The ratio is worked out again from two rounded times, each up to 0.05 ns off, so their
        // relative errors add up. With 100.0 ns against 50.0 ns the ratio is 2 and the tolerance
        // 0.01 + 0.05 * 2 * (0.01 + 0.02) = 0.013.
        const double ratioOfPrinted = rows[i].nanosecondsPerFrame / rows[0].nanosecondsPerFrame;
        EXPECT_NEAR (rows[i].ratio, ratioOfPrinted,
                     0.01 + 0.05 * ratioOfPrinted * (1.0 / rows[i].nanosecondsPerFrame + 1.0 / rows[0].nanosecondsPerFrame));
    }

    // The loop accepts an empty table without complaint, so this has to come before rows[0] is
    // read.
    ASSERT_FALSE (rows.empty());
    EXPECT_EQ (rows[0].ratio, 1.0);
}
}

using BenchCommand = BundleFixture;

TEST_F (BenchCommand, TimesEachSettingOfTheBundleOnTheSpeechSample)
{
    const auto bundlePath = bundle().getFullPathName();
    // Each --param belongs to the plug-in before it. The second and third entries reach by display
    // name and text what the first sets by ID and normalised value: 0.3 on a scale from -60 to 0
    // dB is -42 dB. "16=1" picks a parameter by its index from 0, here Lookahead.
    const auto run = runHost ({ "bench", bundlePath,
                                bundlePath, "--param", "thresh=0.3",
                                bundlePath, "--param=Processing:=-42", "--param", "16=1",
                                "--rounds", "2" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // No --input is given, so the speech sample must be the default.
    EXPECT_TRUE (run.output.contains ("Input: " + juce::File (VELMORA_SPEECH_SAMPLE).getFullPathName())) << run.output;
    EXPECT_TRUE (run.output.contains ("frames at 48000 Hz")) << run.output;
    EXPECT_TRUE (run.output.contains ("blocks of 512; median of 2 rounds")) << run.output;

    const auto rows = readTable (run.output);
    ASSERT_EQ (rows.size(), 3u) << run.output;
    EXPECT_EQ (rows[0].label, "Velmora VST3");
    EXPECT_EQ (rows[1].label, "Velmora VST3: Processing -42.0 dB");
    EXPECT_EQ (rows[2].label, "Velmora VST3: Processing -42.0 dB, Lookahead On");
    expectConsistentRows (rows, 48000.0);
}

TEST_F (BenchCommand, RunsAtTheInputFilesRateAndBlockSize)
{
    AudioFile input;
    // 11025 frames at 44100 Hz last 0.25 s, and blocks of 100 do not divide them evenly: 110
    // blocks leave 25 frames.
    input.samples = HostSignals::sine (2, 11025, 7000.0, 44100.0, 0.5f);
    input.sampleRate = 44100.0;
    // Deletes the file when it goes out of scope, so it must outlive the run below.
    const juce::TemporaryFile file (".wav");
    juce::String error;
    ASSERT_TRUE (input.write (file.getFile(), error)) << error;

    const auto run = runHost ({ "bench", bundle().getFullPathName(), "--param", "oversample:=2X",
                                "--input", file.getFile().getFullPathName(), "--block", "100", "--rounds=3" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("2 channels, 11025 frames at 44100 Hz (0.25 s), blocks of 100; median of 3 rounds"))
        << run.output;

    const auto rows = readTable (run.output);
    ASSERT_EQ (rows.size(), 1u) << run.output;
    EXPECT_EQ (rows[0].label, "Velmora VST3: Quality 2X");
    expectConsistentRows (rows, 44100.0);
}

TEST_F (BenchCommand, SetsTheLV2DeEsserBesideTheBundle)
{
    if (! lv2DeEsserInstalled())
        GTEST_SKIP() << "No LV2 plug-in " << lv2DeEsser << " (Debian's calf-plugins)";

    const auto run = runHost ({ "bench", lv2DeEsser, "--param", "threshold:=0.0316228",
                                bundle().getFullPathName(), "--param", "thresh=0.3", "--rounds", "2" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto rows = readTable (run.output);
    ASSERT_EQ (rows.size(), 2u) << run.output;
    EXPECT_EQ (rows[0].label, "Calf Deesser LV2: Threshold 0.0316228");
    EXPECT_EQ (rows[1].label, "Velmora VST3: Processing -42.0 dB");
    expectConsistentRows (rows, 48000.0);
}

TEST_F (BenchCommand, RefusesWhatItCannotRunAndSaysWhy)
{
    const auto bundlePath = bundle().getFullPathName();
    // Each reason is only a part of the expected message, so the wording around it may change
    // freely.
    const struct { juce::StringArray arguments; const char* reason; } cases[] = {
        { { "bench" },                                               "Not enough arguments" },
        { { "bench", bundlePath, "--param", "noSuchParameter=0.5" }, "no parameter \"noSuchParameter\"" },
        { { "bench", bundlePath, "--param", "thresh=1.5" },          "is not a normalised value" },
        { { "bench", "--param", "thresh=0.3", bundlePath },          "comes before any plug-in" },
        { { "bench", bundlePath, "--param" },                        "missing value: --param" },
        { { "bench", bundlePath, "--rounds", "0" },                  "--rounds needs a positive whole number" },
        { { "bench", bundlePath, "--block", "many" },                "--block needs a positive whole number" },
        { { "bench", bundlePath, "--input", "no-such-file.wav" },    "no-such-file.wav" },
        { { "bench", "urn:no-such-plug-in" },                        "No LV2 plug-in found in urn:no-such-plug-in" },
    };

    for (const auto& refused : cases)
    {
        SCOPED_TRACE (refused.arguments.joinIntoString (" "));
        const auto run = runHost (refused.arguments);
        EXPECT_NE (run.exitCode, 0);
        EXPECT_TRUE (run.output.contains (refused.reason)) << run.output;
        // The table's column heading must be absent: a refused command prints no timings.
        EXPECT_FALSE (run.output.contains ("ns/frame")) << run.output;
    }
}
