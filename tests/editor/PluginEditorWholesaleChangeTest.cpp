#include "tests/editor/ComponentPictures.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"

#include <array>
#include <functional>
#include <set>
#include <thread>

// Every wholesale change of the parameters (a preset, the default preset, the
// A/B switch, a host restore, undo, redo) must reach every linked control at
// once, not a linker's tick later: a control left behind writes its stale
// position back on the next touch.
namespace
{
using Values = std::array<float, ParameterSet::count>;

class WholesaleChangeTest : public PluginEditorTest
{
public:
    using PluginEditorTest::editor;
    using PluginEditorTest::processor;

    void SetUp() override
    {
        PluginEditorTest::SetUp();
        Enums::getPresetFolder().deleteRecursively();
    }

    void TearDown() override
    {
        PluginEditorTest::TearDown();
        Enums::getPresetFolder().deleteRecursively();
    }

    Values defaults()
    {
        Values values {};
        for (int i = 0; i < ParameterSet::count; ++i)
            values[(size_t) i] = processor.params[i]->getDefaultValue();
        return values;
    }

    // Every parameter at the end of its range furthest from its default.
    Values farFromDefaults()
    {
        auto values = defaults();
        for (auto& value : values)
            value = value < 0.5f ? 1.0f : 0.0f;
        return values;
    }

    Values current()
    {
        Values values {};
        for (int i = 0; i < ParameterSet::count; ++i)
            values[(size_t) i] = processor.params[i]->getValue();
        return values;
    }

    // As the host would set them; the editor picks them up on its own.
    void setAsHost (const Values& values)
    {
        for (int i = 0; i < ParameterSet::count; ++i)
            processor.params[i]->setValueNotifyingHost (values[(size_t) i]);
    }

    static juce::MemoryBlock chunkOf (const Values& values)
    {
        VelmoraAudioProcessor source;
        for (int i = 0; i < ParameterSet::count; ++i)
            source.params[i]->setValue (values[(size_t) i]);

        juce::MemoryBlock chunk;
        source.getStateInformation (chunk);
        return chunk;
    }

    // Runs the message loop until no linker holds a change back and the undo
    // history has made its pass.
    void settle()
    {
        ASSERT_TRUE (MessageLoop::runUntil ([this]
                                            { return linkersHoldNoChange() && ! processor.undoManager.isTimerRunning(); }));
    }

    // Whether every linked control shows its parameter's value now.
    void expectEveryControlShowsItsParameter (const char* when)
    {
        for (const auto& [index, control] : editor->linkedControls())
            EXPECT_EQ ((float) control->getValue(), processor.params[index]->getValue())
                << when << ": " << processor.params[index]->getName (32);
    }

    void pressABButton()
    {
        auto& button = editor->abButton;
        const auto onLetters = ComponentPictures::mouseEventAt (button, { button.getWidth() * 0.5f, 2.0f });
        static_cast<juce::Component&> (button).mouseDown (onLetters);
        static_cast<juce::Component&> (button).mouseUp (onLetters);
    }
};

struct WholesaleChange
{
    const char* name;
    std::function<void (WholesaleChangeTest&)> prepare;  // leaves the controls showing other values
    std::function<void (WholesaleChangeTest&)> change;
    bool endsOnDefaults;                                  // else far from them
};

void PrintTo (const WholesaleChange& change, std::ostream* out)
{
    *out << change.name;
}

class EveryWholesaleChange : public WholesaleChangeTest, public testing::WithParamInterface<WholesaleChange>
{
};

TEST_P (EveryWholesaleChange, ReachesEveryLinkedControlAtOnce)
{
    const auto& path = GetParam();
    openEditor();
    path.prepare (*this);
    settle();

    const auto expected = path.endsOnDefaults ? defaults() : farFromDefaults();
    for (int i = 0; i < ParameterSet::meter; ++i)
        ASSERT_NE (current()[(size_t) i], expected[(size_t) i]) << "the change would move nothing: " << i;
    expectEveryControlShowsItsParameter ("before");

    path.change (*this);

    for (int i = 0; i < ParameterSet::meter; ++i)
        ASSERT_EQ (current()[(size_t) i], expected[(size_t) i]) << path.name << " did not set parameter " << i;
    expectEveryControlShowsItsParameter (path.name);
}

const WholesaleChange wholesaleChanges[] = {
    { "host restore", [] (WholesaleChangeTest&) {},
      [] (WholesaleChangeTest& t)
      {
          const auto chunk = t.chunkOf (t.farFromDefaults());
          t.processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
      },
      false },
    { "preset", [] (WholesaleChangeTest&) {},
      [] (WholesaleChangeTest& t)
      {
          const auto file = Enums::getPresetFolder().getChildFile ("Far.vlmrpreset");
          const auto chunk = t.chunkOf (t.farFromDefaults());
          ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));
          ASSERT_TRUE (t.editor->menu.loadPreset (file));
      },
      false },
    { "default preset", [] (WholesaleChangeTest& t) { t.setAsHost (t.farFromDefaults()); },
      [] (WholesaleChangeTest& t) { t.editor->menu.loadDefaultPreset(); }, true },
    { "A/B switch", [] (WholesaleChangeTest& t) { t.processor.stateSlotB = t.chunkOf (t.farFromDefaults()); },
      [] (WholesaleChangeTest& t) { t.pressABButton(); }, false },
    { "undo",
      [] (WholesaleChangeTest& t)
      {
          t.setAsHost (t.farFromDefaults());
          t.processor.undoManager.sliderValueChanged (nullptr);
      },
      [] (WholesaleChangeTest& t) { t.processor.undoManager.undo(); }, true },
    { "redo",
      [] (WholesaleChangeTest& t)
      {
          t.setAsHost (t.farFromDefaults());
          t.processor.undoManager.sliderValueChanged (nullptr);
          t.settle();
          t.processor.undoManager.undo();
      },
      [] (WholesaleChangeTest& t) { t.processor.undoManager.redo(); }, false },
};

INSTANTIATE_TEST_SUITE_P (PluginEditor, EveryWholesaleChange, testing::ValuesIn (wholesaleChanges),
                          [] (const testing::TestParamInfo<WholesaleChange>& testInfo)
                          {
                              auto name = juce::String (testInfo.param.name).replaceCharacters (" /", "__");
                              return name.toStdString();
                          });

// A host thread's restore sets the parameters without telling their listeners,
// so the linkers never hear of it: the refresh it hands to the message thread
// must bring every control along.
TEST_F (WholesaleChangeTest, AHostRestoreOnAnotherThreadReachesEveryLinkedControl)
{
    openEditor();
    const auto chunk = chunkOf (farFromDefaults());

    std::thread host ([&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); });
    host.join();
    ASSERT_EQ (current(), farFromDefaults());

    ASSERT_TRUE (MessageLoop::runUntil ([this]
    {
        for (const auto& [index, control] : editor->linkedControls())
            if ((float) control->getValue() != processor.params[index]->getValue())
                return false;
        return true;
    }));
    EXPECT_TRUE (linkersHoldNoChange()) << "the linkers were told after all";
}

// The list that makes the linkers is the list the refresh walks; it holds each
// parameter but the meter once, each with a control of its own.
TEST_F (WholesaleChangeTest, EveryParameterButTheMeterHasOneLinkedControl)
{
    auto& e = openEditor();
    std::set<int> parameters;
    std::set<juce::Slider*> controls;

    for (const auto& [index, control] : e.linkedControls())
    {
        parameters.insert (index);
        controls.insert (control);
    }

    EXPECT_EQ (parameters.size(), (size_t) ParameterSet::meter);
    EXPECT_EQ (parameters.count (ParameterSet::meter), 0u);
    EXPECT_EQ (controls.size(), (size_t) ParameterSet::meter);
    EXPECT_EQ (e.linkers.size(), (size_t) ParameterSet::meter);
}

// A preset's band lights its button when the preset loads, not on the row's next tick.
TEST_F (WholesaleChangeTest, APresetLoadLightsTheButtonOfItsBandAtOnce)
{
    auto& e = openEditor();
    const auto normalised = [] (float hz) { return std::log (hz / 1000.0f) / std::log (20.0f); };

    struct Band { float lowHz, highHz; int lit; };
    for (const auto& band : { Band { 1000, 4000, 0 }, Band { 2000, 4000, 1 }, Band { 5000, 10000, 2 },
                              Band { 5000, 20000, 3 }, Band { 2000, 4000, 1 } })
    {
        auto values = defaults();
        values[ParameterSet::freqLo] = juce::jlimit (0.0f, 1.0f, normalised (band.lowHz));
        values[ParameterSet::freqHi] = juce::jlimit (0.0f, 1.0f, normalised (band.highHz));
        const auto file = Enums::getPresetFolder().getChildFile ("Band.vlmrpreset");
        const auto chunk = chunkOf (values);
        ASSERT_TRUE (file.replaceWithData (chunk.getData(), chunk.getSize()));

        ASSERT_TRUE (e.menu.loadPreset (file));

        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (e.frequencyRangeButtons.buttons[(size_t) i]->getToggleState(), i == band.lit)
                << band.lowHz << " - " << band.highHz << " Hz, button " << i;
    }
}
}
