#pragma once

#include "editor/GUIFaderWithMeter.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

// The output meter as the editor sets it up, 80 x 300 at (40, 50) in a parent
// of 200 x 400 that holds its peak readout. The test can age the held peak
// instead of waiting for it.
struct MeterTest : testing::Test
{
    struct Meter : GUIFaderWithMeter
    {
        using GUIFaderWithMeter::GUIFaderWithMeter;
        using GUIFaderWithMeter::peakReductionDb;
        using GUIFaderWithMeter::peakTimeMs;
        using GUIFaderWithMeter::peakLabel;

        void agePeakBy (juce::int64 ms) { peakTimeMs = juce::Time::currentTimeMillis() - ms; }
    };

    MeterTest()
    {
        parent.setSize (200, 400);
        meter.setBounds (40, 50, 80, 300);
        meter.slider.setName ("_meter_");
        parent.addAndMakeVisible (meter);
    }

    juce::Image paint() { return paintComponent (meter); }

    InstalledLook installed;
    juce::Component parent;
    Meter meter { accentGold, backgroundBlack, { -60, 0 }, false };
};
