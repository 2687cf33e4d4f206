// velmora-host: loads a VST3 bundle or an LV2 plug-in through JUCE's hosting,
// as a DAW does, prints what the host sees, renders audio files through it,
// measures what the plug-in did to them and times plug-ins side by side.

#include "AudioFile.h"
#include "BandEnergy.h"
#include "EditorSession.h"
#include "PluginHost.h"
#include "SideBySideBench.h"
#include "VST3FactoryInfo.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if VELMORA_BARE_X_DISPLAY
 #include "tools/VirtualDisplay.h"
#endif

#include <iostream>

namespace
{
// endl flushes each line, so what has been printed is already out if a plug-in later brings the
// process down.
void print (const juce::String& line)
{
    std::cout << line << std::endl;
}

// PLUGIN is a VST3 bundle's folder or an installed LV2 plug-in's URI.
std::unique_ptr<PluginHost> loadOrFail (const juce::ArgumentList::Argument& plugin, const PluginHost::Setup& setup)
{
    juce::String error;
    // An existing path wins over the URI reading, so a folder whose name resembles a URI still
    // loads as a bundle. resolveAsExistingFolder ends the command itself when the folder is
    // missing.
    auto host = PluginHost::looksLikeURI (plugin.text) && ! plugin.resolveAsFile().exists()
                    ? PluginHost::loadLV2 (plugin.text, setup, error)
                    : PluginHost::load (plugin.resolveAsExistingFolder(), setup, error);

    // fail throws, and findAndRunCommand in main turns that into a message and an exit code.
    // Callers of the OrFail functions can therefore use the result without a check.
    if (host == nullptr)
        juce::ConsoleApplication::fail (error);

    return host;
}

AudioFile readOrFail (const juce::File& file)
{
    AudioFile audio;
    juce::String error;

    if (! audio.read (file, error))
        juce::ConsoleApplication::fail (error);

    return audio;
}

juce::String yesNo (bool value)
{
    return value ? "yes" : "no";
}

// A factory that cannot be read becomes a line of the output instead of ending the command, so the
// rest of the info still appears.
void printFactory (const juce::File& bundle)
{
    VST3FactoryInfo factory;
    juce::String error;

    if (! factory.read (bundle, error))
    {
        print ("Factory:      " + error);
        return;
    }

    print ("Factory:      vendor \"" + factory.vendor + "\", url \"" + factory.url + "\", e-mail \"" + factory.email + "\"");

    for (const auto& entry : factory.classes)
        print ("Class:        " + entry.classID + "  \"" + entry.category + "\"  \"" + entry.name + "\"  \""
               + entry.subCategories + "\"  " + entry.version + "  " + entry.sdkVersion);
}

// Mixes two sources: the description made when the plug-in was loaded, and the live instance for
// buses, MIDI, programs and tail.
void printIdentity (PluginHost& host)
{
    const auto& description = host.getDescription();
    auto& plugin = host.getPlugin();

    print ("Name:         " + description.name);
    print ("Vendor:       " + description.manufacturerName);
    print ("Category:     " + description.category);
    print ("Version:      " + description.version);
    print ("Format:       " + description.pluginFormatName);
    print ("Unique ID:    " + juce::String::toHexString (description.uniqueId).toUpperCase());
    // Only a VST3 plug-in has a module file with a factory to open; for LV2 the plug-in is
    // identified by a URI, not by a bundle path.
    if (description.pluginFormatName == juce::VST3PluginFormat::getFormatName())
        printFactory (juce::File (description.fileOrIdentifier));

    print ("Buses:        " + juce::String (plugin.getTotalNumInputChannels()) + " in, "
           + juce::String (plugin.getTotalNumOutputChannels()) + " out");
    print ("MIDI:         in " + yesNo (plugin.acceptsMidi()) + ", out " + yesNo (plugin.producesMidi()));
    print ("Programs:     " + juce::String (plugin.getNumPrograms()));
    print ("Tail:         " + juce::String (plugin.getTailLengthSeconds()) + " s");
    print ("Latency:      " + juce::String (host.getReportedLatency()) + " samples");
}

void printParameters (juce::AudioPluginInstance& plugin)
{
    const auto& parameters = plugin.getParameters();
    // The ID is declared in the hosted parameter class, not in the AudioProcessorParameter base,
    // hence the cast. A parameter of another class gets an empty ID column.
    const auto hostID = [] (juce::AudioProcessorParameter* parameter)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        return hosted != nullptr ? hosted->getParameterID() : juce::String();
    };

    // The column fits the longest ID plus two spaces but is never narrower than 12:
    // "sym:threshold" has 13 characters and makes it 15.
    int idWidth = 12;
    for (auto* parameter : parameters)
        idWidth = juce::jmax (idWidth, hostID (parameter).length() + 2);

    print ("Parameters:   " + juce::String (parameters.size()));
    print ("index  " + juce::String ("ID").paddedRight (' ', idWidth) + "name              label  default  value text  automatable");

    for (auto* parameter : parameters)
    {
        // The table shows the default and its text, not the current value, so it does not depend
        // on what has been set on the plug-in.
        const auto defaultValue = parameter->getDefaultValue();

        // The widths match the heading line above and must change with it. paddedRight does not
        // shorten, so a longer text shifts the rest of its row.
        print (juce::String (parameter->getParameterIndex()).paddedRight (' ', 7)
               + hostID (parameter).paddedRight (' ', idWidth)
               + parameter->getName (64).paddedRight (' ', 18)
               + ("\"" + parameter->getLabel() + "\"").paddedRight (' ', 7)
               + juce::String (defaultValue, 4).paddedRight (' ', 9)
               + ("\"" + parameter->getText (defaultValue, 64) + "\"").paddedRight (' ', 12)
               + yesNo (parameter->isAutomatable()));
    }
}

// Removes every "NAME VALUE" and "NAME=VALUE" from the arguments and returns the
// values in order. (JUCE's own option reading knows only the second form.)
juce::StringArray takeOptionValues (juce::ArgumentList& args, const juce::String& name)
{
    // Works on the caller's list, so that afterwards only the command, its positional arguments
    // and options not yet taken remain. Commands call this before they index args.
    juce::StringArray values;
    auto& arguments = args.arguments;

    // i moves on only when nothing was removed, since a removal brings the next argument to the
    // same index.
    for (int i = 0; i < arguments.size();)
    {
        const auto text = arguments.getReference (i).text;

        // A bare name at the very end has no value to take and stays in the list; for bench,
        // takeBenchEntries then reports it.
        if (text == name && i + 1 < arguments.size())
        {
            values.add (arguments.getReference (i + 1).text);
            arguments.removeRange (i, 2);
        }
        else if (text.startsWith (name + "="))
        {
            // Splits at the first "=" only, so "--param=thresh:=-40" yields "thresh:=-40" with its
            // own "=" intact.
            values.add (text.fromFirstOccurrenceOf ("=", false, false));
            arguments.remove (i);
        }
        else
        {
            ++i;
        }
    }

    return values;
}

// Applies each "ID=VALUE" or "ID:=TEXT" and returns the parameters set, each once.
juce::Array<juce::AudioProcessorParameter*> applyOrFail (PluginHost& host, const juce::StringArray& assignments)
{
    juce::Array<juce::AudioProcessorParameter*> parametersSet;

    // Assignments apply in command-line order, so a later one for the same parameter overrides an
    // earlier one, while the parameter is listed once at its first position.
    for (const auto& assignment : assignments)
    {
        juce::String error;
        auto* parameter = host.applyParameterAssignment (assignment, error);

        // The message starts with the plug-in's name because bench may have several plug-ins with
        // the same parameter IDs.
        if (parameter == nullptr)
            juce::ConsoleApplication::fail (host.getDescription().name + ": " + error);

        parametersSet.addIfNotAlreadyThere (parameter);
    }

    return parametersSet;
}

// The parameter's current value in its own text and unit, e.g. "-42.0 dB".
juce::String valueText (juce::AudioProcessorParameter& parameter)
{
    return parameter.getText (parameter.getValue(), 64) + parameter.getLabel();
}

void runInfo (const juce::ArgumentList& args)
{
    // The count includes the command's own name, so 2 means "info" and PLUGIN, which is args[1].
    args.checkMinNumArguments (2);
    // The empty braces give the default setup: 48000 Hz, blocks of 512 and two channels.
    auto host = loadOrFail (args[1], {});
    printIdentity (*host);
    printParameters (host->getPlugin());
}

// Takes args by value because takeOptionValues removes from it. The options go first, wherever
// they stand, which leaves the plug-in, input and output at indices 1 to 3.
void runRender (juce::ArgumentList args)
{
    const auto blockSizes = takeOptionValues (args, "--block");
    const auto rates = takeOptionValues (args, "--rate");
    const auto assignments = takeOptionValues (args, "--param");

    args.checkMinNumArguments (4);
    const auto outputFile = args[3].resolveAsFile();
    // The file is read before the plug-in is loaded because the setup takes its channel count, and
    // by default its sample rate, from it.
    auto audio = readOrFail (args[2].resolveAsExistingFile());

    PluginHost::Setup setup;
    // The last of several equal options wins: "--block 256 --block=64" gives 64. Text that is not
    // a number reads as 0 and is caught by the check below.
    setup.blockSize = blockSizes.isEmpty() ? 512 : blockSizes[blockSizes.size() - 1].getIntValue();
    setup.sampleRate = rates.isEmpty() ? audio.sampleRate : rates[rates.size() - 1].getDoubleValue();
    setup.numChannels = audio.samples.getNumChannels();

    if (setup.blockSize <= 0 || setup.sampleRate <= 0.0)
        juce::ConsoleApplication::fail ("--block and --rate need positive numbers");

    auto host = loadOrFail (args[1], setup);
    // Parameters are set before the first render call, which is also the one that prepares the
    // plug-in.
    const auto parametersSet = applyOrFail (*host, assignments);

    host->render (audio.samples);
    // The samples are untouched by a rate change, so the file must carry the rate the plug-in ran
    // at. 44100 samples from a 44100 Hz file rendered with --rate 88200 last half a second instead
    // of one.
    audio.sampleRate = setup.sampleRate;

    juce::String error;
    if (! audio.write (outputFile, error))
        juce::ConsoleApplication::fail (error);

    print ("Rendered " + juce::String (audio.samples.getNumSamples()) + " samples, "
           + juce::String (setup.numChannels) + " channels at " + juce::String (setup.sampleRate) + " Hz in blocks of "
           + juce::String (setup.blockSize) + " into " + outputFile.getFullPathName());

    // Read back after rendering, so the lines show the values the plug-in ended up with rather
    // than the text that was typed.
    for (auto* parameter : parametersSet)
        print ("  " + parameter->getName (64) + " = " + valueText (*parameter));

    print ("Latency: " + juce::String (host->getReportedLatency()) + " samples");
}

// A plug-in named on the bench command line and the assignments that follow it.
struct BenchEntry
{
    juce::ArgumentList::Argument plugin;
    juce::StringArray assignments;
};

// Splits "PLUGIN [--param A]... PLUGIN [--param A]..." into its plug-ins, each
// with the assignments after it.
std::vector<BenchEntry> takeBenchEntries (const juce::ArgumentList& args)
{
    std::vector<BenchEntry> entries;

    // Starts at 1 to skip the command name. The options that apply to the whole run must already
    // have been taken out, as whatever still starts with "--" and is not --param counts as an
    // error here.
    for (int i = 1; i < args.size(); ++i)
    {
        const auto text = args[i].text;

        if (! text.startsWith ("--"))
        {
            entries.push_back ({ args[i], {} });
            continue;
        }

        juce::String assignment;
        // ++i consumes the value too, so the next turn of the loop does not mistake it for a
        // plug-in.
        if (text == "--param" && i + 1 < args.size())
            assignment = args[++i].text;
        else if (text.startsWith ("--param="))
            assignment = text.fromFirstOccurrenceOf ("=", false, false);
        else
            juce::ConsoleApplication::fail ("Unknown option or missing value: " + text);

        // Guards entries.back() below, which needs at least one entry.
        if (entries.empty())
            juce::ConsoleApplication::fail ("--param " + assignment + " comes before any plug-in");

        // An assignment belongs to the nearest plug-in before it: "A --param x=1 B --param y=0"
        // gives A x=1 and B y=0.
        entries.back().assignments.add (assignment);
    }

    return entries;
}

// Returns the default unchecked when the option is absent, so a caller may pass a default that
// could not be typed, as runEditor does with 0 cycles. Otherwise the last value counts.
int positiveNumberOrFail (const juce::StringArray& values, const juce::String& option, int defaultValue)
{
    if (values.isEmpty())
        return defaultValue;

    const auto text = values[values.size() - 1].trim();
    // containsOnly accepts an empty text, hence the separate test for it. Signs and decimal points
    // are refused, and nine digits at most, up to 999999999, keep the number within an int.
    if (! text.containsOnly ("0123456789") || text.isEmpty() || text.length() > 9 || text.getIntValue() <= 0)
        juce::ConsoleApplication::fail (option + " needs a positive whole number, got \"" + text + "\"");

    return text.getIntValue();
}

// "Velmora VST3: Quality 2x, Lookahead On": the plug-in and what was set on it.
juce::String benchLabel (PluginHost& host, const juce::Array<juce::AudioProcessorParameter*>& parametersSet)
{
    // Only parameters set on the command line appear, so the same plug-in named twice with
    // different settings gets two distinct labels.
    juce::StringArray settings;
    for (auto* parameter : parametersSet)
        settings.add (parameter->getName (64) + " " + valueText (*parameter));

    const auto& description = host.getDescription();
    const auto plugin = description.name + " " + description.pluginFormatName;
    return settings.isEmpty() ? plugin : plugin + ": " + settings.joinIntoString (", ");
}

// Loads every plug-in with one setup taken from the input file, so the timings differ only by
// plug-in and settings. The order matters: shared options come out first, then the input is read,
// then the remaining arguments are split into plug-ins.
void runBench (juce::ArgumentList args)
{
    const auto inputs = takeOptionValues (args, "--input");
    const auto rounds = positiveNumberOrFail (takeOptionValues (args, "--rounds"), "--rounds", 9);
    const auto blockSize = positiveNumberOrFail (takeOptionValues (args, "--block"), "--block", 512);

    args.checkMinNumArguments (2);
    // A path from the command line goes through Argument so that a relative one resolves against
    // the working directory.
    const auto inputFile = inputs.isEmpty() ? juce::File (VELMORA_SPEECH_SAMPLE)
                                            : juce::ArgumentList::Argument { inputs[inputs.size() - 1] }.resolveAsExistingFile();
    const auto audio = readOrFail (inputFile);

    // The time per frame is divided by this count, so an empty input has no meaningful result.
    if (audio.samples.getNumSamples() == 0)
        juce::ConsoleApplication::fail ("The input file holds no samples: " + inputFile.getFullPathName());

    const PluginHost::Setup setup { audio.sampleRate, blockSize, audio.samples.getNumChannels() };
    // The bench refers to audio.samples without owning them; audio is declared earlier and so is
    // destroyed later.
    SideBySideBench bench (audio.samples, audio.sampleRate);

    for (const auto& entry : takeBenchEntries (args))
    {
        auto host = loadOrFail (entry.plugin, setup);
        // The label needs the host and the parameters just set on it, so it is built before the
        // host is moved into the bench.
        const auto label = benchLabel (*host, applyOrFail (*host, entry.assignments));
        bench.add (std::move (host), label);
    }

    const auto frames = audio.samples.getNumSamples();
    print ("Input: " + inputFile.getFullPathName() + ", " + juce::String (setup.numChannels) + " channels, "
           + juce::String (frames) + " frames at " + juce::String (audio.sampleRate) + " Hz ("
           + juce::String (frames / audio.sampleRate, 2) + " s), blocks of " + juce::String (blockSize)
           + "; median of " + juce::String (rounds) + " rounds");

    // All plug-ins are loaded by now and stay loaded through every round. The table's lines are
    // printed only once the last round is done.
    for (const auto& line : SideBySideBench::formatTable (bench.run (rounds)))
        print (line);
}

// Switches to kHz from 1000 Hz on: 200 stays in Hz, while 4000 is divided down to 4 kHz.
juce::String frequencyText (double hz)
{
    return hz < 1000.0 ? juce::String (hz) + " Hz" : juce::String (hz / 1000.0) + " kHz";
}

void printChange (const juce::String& bandName, const AudioFile& before, const AudioFile& after, BandEnergy::Band band)
{
    // One sample rate serves both files, so the caller must have checked that they agree.
    const auto change = BandEnergy::changeInDecibels (before.samples, after.samples, before.sampleRate, band);
    // A negative number brings its own minus sign; the plus is added by hand so that gains and
    // unchanged bands are marked as well.
    print (bandName + " (" + frequencyText (band.lowHz) + " to " + frequencyText (band.highHz) + "): " + (change >= 0.0 ? "+" : "") + juce::String (change, 2) + " dB");
}

void runCompare (const juce::ArgumentList& args)
{
    args.checkMinNumArguments (3);
    const auto before = readOrFail (args[1].resolveAsExistingFile());
    const auto after = readOrFail (args[2].resolveAsExistingFile());

    // Checked before any band is measured, as the same frequency limits would fall on different
    // parts of the two spectra otherwise.
    if (before.sampleRate != after.sampleRate)
        juce::ConsoleApplication::fail ("The two files have different sample rates");

    printChange ("Sibilance", before, after, BandEnergy::sibilance);
    printChange ("Voice body", before, after, BandEnergy::voiceBody);
}

// Follows the same pattern as positiveNumberOrFail but allows fractions. The limit of 3600 keeps
// the later conversion to milliseconds, at most 3600000, well inside an int.
double secondsOrFail (const juce::StringArray& values, const juce::String& option, double defaultValue)
{
    if (values.isEmpty())
        return defaultValue;

    const auto text = values[values.size() - 1].trim();
    const auto seconds = text.getDoubleValue();

    if (! text.containsOnly ("0123456789.") || text.isEmpty() || seconds <= 0.0 || seconds > 3600.0)
        juce::ConsoleApplication::fail (option + " needs a positive number of seconds, got \"" + text + "\"");

    return seconds;
}

// Runs the optional open and close cycles, opens the editor once more, waits or measures, and
// grabs the window while it is still open. The session uses the host by reference, so the host is
// declared first and outlives it.
void runEditor (juce::ArgumentList args)
{
    const auto seconds = secondsOrFail (takeOptionValues (args, "--seconds"), "--seconds", 2.0);
    // 0 applies only when the option is absent, and then the cycle loop is skipped.
    const auto cycles = positiveNumberOrFail (takeOptionValues (args, "--cycles"), "--cycles", 0);
    const auto measureCpu = args.removeOptionIfFound ("--measure-cpu");
    args.checkMinNumArguments (3);

    const auto picture = args[2].resolveAsFile();
    // Not const, because its samples are moved into the session below; the sample rate is read for
    // the setup before that.
    auto input = readOrFail (juce::File (VELMORA_SPEECH_SAMPLE));
    const PluginHost::Setup setup { input.sampleRate, 512, 2 };
    auto host = loadOrFail (args[1], setup);
    EditorSession session (*host, std::move (input.samples));

    // Opening and closing, as a user does while the audio runs on.
    for (int i = 0; i < cycles; ++i)
    {
        if (! session.open())
            juce::ConsoleApplication::fail ("The plug-in has no editor");
        // Times here are in milliseconds, so each cycle keeps the editor open for 60 ms.
        EditorSession::runFor (60);
        session.close();
    }

    if (! session.open())
        juce::ConsoleApplication::fail ("The plug-in has no editor");

    if (measureCpu)
    {
        EditorSession::runFor (500);  // past the first layout's repaint
        // Takes as long as the plain wait in the other branch: 2.0 seconds becomes 2000 ms either
        // way. The result is a fraction of one core, multiplied by 100 for the printout.
        const auto load = EditorSession::measureMessageThreadLoad ((int) (seconds * 1000.0));
        print ("Message thread: " + juce::String (load * 100.0, 2) + " % of one core over " + juce::String (seconds) + " s");
    }
    else
    {
        EditorSession::runFor ((int) (seconds * 1000.0));
    }

    // Size and picture are both taken from the final opening, since the session is not closed
    // again before this point.
    const auto bounds = session.getEditorBounds();
    const auto image = session.grabWindow();

    if (! image.isValid())
        juce::ConsoleApplication::fail ("No screen to grab the window from");

    // FileOutputStream appends to an existing file, so without the deletion the new picture would
    // land behind the old one's bytes.
    picture.deleteFile();
    juce::FileOutputStream stream (picture);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        juce::ConsoleApplication::fail ("Cannot write " + picture.getFullPathName());

    print ("Editor: " + juce::String (bounds.getWidth()) + " x " + juce::String (bounds.getHeight()) + " after "
           + juce::String (cycles) + " open/close cycles; screen grab in " + picture.getFullPathName());
}

juce::ConsoleApplication makeApplication()
{
    // Each command pairs its help texts with a small lambda that forwards to a run function. The
    // lambda receives a const list; the functions that take options out of it work on their own
    // copy.
    juce::ConsoleApplication app;
    // The final true makes help the default command, which runs when no arguments are given.
    app.addHelpCommand ("--help|-h", "velmora-host: loads a VST3 bundle or an LV2 plug-in as a DAW does.\n"
                                     "PLUGIN is a VST3 bundle's folder or the URI of an installed LV2 plug-in.", true);

    app.addCommand ({ "info", "info PLUGIN",
                      "Prints the plug-in's identity and its parameters.",
                      "Prints name, vendor, category, version, the VST3 factory's classes, buses, MIDI, programs,\n"
                      "tail and latency, then one row per parameter: index, ID as the host sees it, name, label,\n"
                      "default (normalised), the default's value text and whether the host may automate it.",
                      [] (const auto& args) { runInfo (args); } });

    app.addCommand ({ "render", "render PLUGIN IN.wav OUT.wav [--param ID=VALUE | --param ID:=TEXT]... [--block N] [--rate R]",
                      "Renders an audio file through the plug-in and prints the reported latency.",
                      "ID is the plug-in's parameter ID (e.g. thresh), the ID the host sees (the VST3 parameter\n"
                      "ID, sym:SYMBOL for an LV2 port), the parameter's name or its index in the info table.\n"
                      "ID=VALUE sets the normalised value, a number from 0 to 1.\n"
                      "ID:=TEXT sets the value the parameter's own text-to-value conversion reads from TEXT,\n"
                      "e.g. --param thresh:=-40 or --param ratio:=10.\n"
                      "--block N: block size (default 512).\n"
                      "--rate R: the sample rate the plug-in runs at (default: the file's); the samples are not\n"
                      "resampled and OUT.wav carries rate R.\n"
                      "The same channel count goes in and out; OUT.wav is a 32-bit float WAV file.",
                      [] (const auto& args) { runRender (args); } });

    app.addCommand ({ "bench", "bench PLUGIN [--param ID=VALUE | --param ID:=TEXT]... [PLUGIN [--param ...]...]... "
                               "[--input IN.wav] [--rounds N] [--block N]",
                      "Times plug-ins side by side on the same input and prints a table.",
                      "Each --param sets a parameter of the plug-in named before it, as render's --param does;\n"
                      "the same plug-in may be named several times with different settings.\n"
                      "Every plug-in runs at the input's sample rate and channel count, in blocks of N frames\n"
                      "(default 512). After one untimed pass each, in which the parameters settle, every round\n"
                      "renders the whole input through each plug-in in turn (default 9 rounds); only the time\n"
                      "inside the plug-in's processBlock counts.\n"
                      "--input IN.wav: the input (default: the speech sample the build makes).\n"
                      "Prints per plug-in the median over the rounds of the time per frame in ns, the\n"
                      "real-time factor at that median, and its ratio to the first plug-in's.",
                      [] (const auto& args) { runBench (args); } });

    app.addCommand ({ "editor", "editor PLUGIN OUT.png [--seconds S] [--cycles N] [--measure-cpu]",
                      "Opens the plug-in's editor in a window while audio runs through it, and grabs the window.",
                      "An audio thread loops the speech sample through the plug-in in real time, in blocks of 512,\n"
                      "while the editor is open, as a host's playback does. --cycles N first opens and closes the\n"
                      "editor N times. The editor then stays open for S seconds (default 2) and OUT.png receives\n"
                      "the window as the screen shows it. --measure-cpu prints the share of one core the message\n"
                      "thread (the editor's painting and timers) used over those S seconds.",
                      [] (const auto& args) { runEditor (args); } });

    app.addCommand ({ "compare", "compare IN.wav OUT.wav",
                      "Prints the energy change from IN to OUT in dB in 4-10 kHz and 200 Hz-2 kHz.",
                      "Sibilance is the band from 4 to 10 kHz, the body of the voice the band from 200 Hz to 2 kHz.",
                      [] (const auto& args) { runCompare (args); } });

    return app;
}
}

int main (int argc, char* argv[])
{
   #if VELMORA_BARE_X_DISPLAY
    VirtualDisplay::prepareForWindows();
   #endif
    // Makes this thread JUCE's message thread, which PluginHost requires, and must stay alive
    // until the command has finished and its hosts and editors are gone.
    juce::ScopedJuceInitialiser_GUI juce;
    // A failure thrown by fail inside a command is caught here, after the command's local objects
    // have been destroyed, and its code becomes the exit code.
    return makeApplication().findAndRunCommand (argc, argv);
}
