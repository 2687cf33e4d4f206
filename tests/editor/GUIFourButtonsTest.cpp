/*
 * Checks a row of four range buttons against the two band edge parameters of a real processor, in
 * both directions. Setting the edges must light the one button whose centre frequency is nearest
 * the band's middle, and clicking a button must write both edges as the host would hear them. The
 * fixture's row follows the parameters on a timer, so a test either calls the update itself or
 * runs the message loop until the tick has come.
 */
#include "editor/GUIFourButtons.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/EditorLook.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
    const juce::Colour accent (0xffbfa575), background (0xff1b1b1b);

    // Maps 1000 .. 20000 Hz logarithmically to 0 .. 1: 1000 gives 0, 5000 gives log 5 / log 20 =
    // 0.5372 and 20000 gives 1.
    float normalisedHz (double hz) { return (float) (std::log (hz / 1000.0) / std::log (20.0)); }

    struct FourButtonsFixture : testing::Test
    {
        VelmoraAudioProcessor processor;
        // The row holds a pointer to the processor, so it is declared after it and destroyed
        // before it.
        GUIFourButtons row { accent, background, &processor };

        juce::AudioProcessorParameter& parameter (int index) { return *processor.params[index]; }

        void setBand (double lowHz, double highHz)
        {
            parameter (ParameterSet::freqLo).setValueNotifyingHost (normalisedHz (lowHz));
            parameter (ParameterSet::freqHi).setValueNotifyingHost (normalisedHz (highHz));
        }

        // Returns every lit index rather than the first, so two buttons lit at once, or none, fail
        // the comparisons.
        std::vector<int> litButtons() const
        {
            std::vector<int> lit;
            for (int i = 0; i < 4; ++i)
                if (row.buttons[(size_t) i]->getToggleState())
                    lit.push_back (i);
            return lit;
        }
    };

    // Records what a host hears of the band edges: gestures and values, in order.
    struct BandEdgeRecorder : juce::AudioProcessorParameter::Listener
    {
        std::vector<juce::String> events;

        void parameterValueChanged (int index, float value) override
        {
            events.push_back ("value " + juce::String (index) + " " + juce::String (value, 4));
        }

        void parameterGestureChanged (int index, bool starting) override
        {
            events.push_back ((starting ? "begin " : "end ") + juce::String (index));
        }
    };
}

TEST_F (FourButtonsFixture, LightsTheRangeWhoseCentreIsNearestTheBandsMiddle)
{
    struct Case { double lowHz, highHz; int lit; };
    // The middle is the plain mean in Hz; only the distance to the centres is measured in log
    // terms. For 1000 and 20000 the mean is 10500, above the 9682 Hz that lies midway between 7500
    // and 12500, so button 3 lights. A geometric middle of 4472 Hz would light button 1 instead.
    const Case cases[] {
        { 1000, 4000, 0 }, { 2000, 4000, 1 }, { 5000, 10000, 2 }, { 5000, 20000, 3 },
        { 6000, 6000, 2 },                  // matches no preset: nearest centre 7500
        { 1000, 1000, 0 }, { 20000, 20000, 3 }, { 1000, 20000, 3 },
        { 2700, 2760, 0 }, { 2750, 2750, 1 }, // either side of 2739 Hz, midway between 2500 and 3000 in log terms
    };

    for (const auto& c : cases)
    {
        setBand (c.lowHz, c.highHz);
        // Runs the update at once instead of waiting for the timer; the row has to read the band
        // from the parameters, as no slider is passed.
        row.sliderValueChanged (nullptr);
        EXPECT_EQ (litButtons(), std::vector<int> { c.lit }) << c.lowHz << " - " << c.highHz << " Hz";
    }
}

TEST (GUIFourButtons, ATieBetweenTwoCentresGoesToTheLowerIndex)
{
    // Natural logs of 2500, 3000, 7500 and 12500 Hz. They must match the row's own centres
    // closely, because a step of 1e-9 off the midpoint already has to tip the choice.
    const double logCentres[] { 7.82404613, 8.00636768, 8.92265797, 9.43348408 };
    for (int i = 0; i < 3; ++i)
    {
        const auto midpoint = (logCentres[i] + logCentres[i + 1]) / 2.0;
        EXPECT_EQ (GUIFourButtons::nearestRange (midpoint), i);
        EXPECT_EQ (GUIFourButtons::nearestRange (midpoint + 1.0e-9), i + 1);
    }
}

TEST_F (FourButtonsFixture, StartsOnTheDefaultBandAndFollowsTheHostOnItsTimer)
{
    EXPECT_EQ (litButtons(), std::vector<int> { 2 });  // defaults 5 - 10 kHz
    EXPECT_TRUE (row.isTimerRunning());
    EXPECT_EQ (row.getTimerInterval(), 100);

    setBand (2000, 4000);
    EXPECT_TRUE (MessageLoop::runUntil ([&] { return litButtons() == std::vector<int> { 1 }; }));
}

TEST_F (FourButtonsFixture, AClickWritesBothEdgesEachInItsOwnGesture)
{
    BandEdgeRecorder recorder;
    parameter (ParameterSet::freqLo).addListener (&recorder);
    parameter (ParameterSet::freqHi).addListener (&recorder);

    // Moves the band away from the default 5 - 10 kHz, which is the clicked button's own range, so
    // the click has to change both edges.
    setBand (3000, 3000);
    recorder.events.clear();
    ComponentPictures::click (row.highButton);

    // The low edge's gesture is closed before the high edge's begins. The values are 5000 Hz
    // (0.5372) and 10000 Hz (0.7686) on the normalised scale.
    const std::vector<juce::String> expected { "begin 4", "value 4 0.5372", "end 4",
                                               "begin 5", "value 5 0.7686", "end 5" };
    EXPECT_EQ (recorder.events, expected);
    EXPECT_NEAR (parameter (ParameterSet::freqLo).getValue(), 0.53724f, 1.0e-5f);
    EXPECT_NEAR (parameter (ParameterSet::freqHi).getValue(), 0.76862f, 1.0e-5f);
    EXPECT_EQ (litButtons(), std::vector<int> { 2 });

    // The recorder is a local and the parameters live on in the fixture, so it must be taken off
    // before the test returns.
    parameter (ParameterSet::freqLo).removeListener (&recorder);
    parameter (ParameterSet::freqHi).removeListener (&recorder);
}

TEST_F (FourButtonsFixture, TheOuterRangesReachTheEndsOfTheParameters)
{
    ComponentPictures::click (row.lowHiButton);
    EXPECT_EQ (parameter (ParameterSet::freqLo).getValue(), 0.0f);
    EXPECT_EQ (litButtons(), std::vector<int> { 0 });

    ComponentPictures::click (row.hiEndButton);
    EXPECT_EQ (parameter (ParameterSet::freqHi).getValue(), 1.0f);
    EXPECT_NEAR (parameter (ParameterSet::freqLo).getValue(), normalisedHz (5000), 1.0e-6f);
    EXPECT_EQ (litButtons(), std::vector<int> { 3 });
}

TEST (GUIFourButtons, WithoutAProcessorAClickOnlyLightsTheButton)
{
    GUIFourButtons row (accent, background, nullptr);
    // Both flags start as the opposite of what is expected, so the call has to write them.
    bool takesClicks = true, childrenTakeClicks = false;
    row.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
    EXPECT_FALSE (takesClicks);
    EXPECT_TRUE (childrenTakeClicks);

    ComponentPictures::click (row.midHiButton);
    EXPECT_TRUE (row.midHiButton.getToggleState());
    EXPECT_FALSE (row.highButton.getToggleState());
}

TEST_F (FourButtonsFixture, LaysTheButtonsOutInOneRowAndPicturesEachRange)
{
    EditorLook editorLook;
    row.setLookAndFeel (&editorLook.look);
    row.setSize (604, 47);
    // Four buttons of 131 px leave 80 px of the 604, shared out as gaps of 27, 27 and 26, so the
    // last button ends exactly at the right edge.
    const int expectedX[] { 0, 158, 316, 473 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (row.buttons[(size_t) i]->getBounds(), juce::Rectangle<int> (expectedX[i], 0, 131, 47)) << i;

    const char* names[] { "low-hi", "mid-hi", "high", "hi-end" };
    for (int i = 0; i < 4; ++i)
    {
        ComponentPictures::click (*row.buttons[(size_t) i]);
        ComponentPictures::write (row, juce::String ("four-buttons-") + names[i], background, 2.0f);
    }
    // The row outlives the local look, so it must let go of it first.
    row.setLookAndFeel (nullptr);
}
