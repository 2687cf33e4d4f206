#include "editor/PremiumControls.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

namespace
{
using Box = juce::Rectangle<int>;

// The order is part of the contract: the grid test matches entry i with controls[i] of its table,
// which has room for eight, so a control added here needs a rectangle there too.
std::vector<juce::Component*> controlsOf (PremiumControls& panel)
{
    return { &panel.mix, &panel.quality, &panel.audition, &panel.frequencyRange,
             &panel.stereoLink, &panel.stereoMode, &panel.hicut, &panel.saturation };
}

std::vector<std::pair<juce::Label*, juce::Component*>> namedControlsOf (PremiumControls& panel)
{
    return { { &panel.mixLabel, &panel.mix }, { &panel.qualityLabel, &panel.quality },
             { &panel.auditionLabel, &panel.audition }, { &panel.frequencyRangeLabel, &panel.frequencyRange },
             { &panel.linkLabel, &panel.stereoLink }, { &panel.modeLabel, &panel.stereoMode },
             { &panel.hicutLabel, &panel.hicut }, { &panel.saturationLabel, &panel.saturation } };
}

// Member order matters: the panel holds pointers to the editor and the processor and is a child of
// the editor, so it is declared last and destroyed first.
struct PanelLayout : testing::Test
{
    VelmoraAudioProcessor processor;
    StandInEditor editor { processor };
    PremiumControls panel { &editor, &processor };

    PanelLayout() { editor.addAndMakeVisible (panel); }
};
} // namespace

TEST_F (PanelLayout, PlacesTheControlsOnTheGridAndClosesTheRowsUp)
{
    struct Case
    {
        int width, height;
        Box topPanel, bottomPanel;
        Box controls[8];  // mix, quality, audition, frequency range, link, mode, hi-cut, saturation
    };
    // The second case is the first doubled in every number, so a size or gap that fails to scale
    // shows up here. toNearestInt rounds position and size separately, which is why the lower
    // panel may end at 84 + 60 = 144 in a height of 143.
    const Case cases[] {
        { 635, 143, { 8, 0, 619, 60 }, { 8, 84, 619, 60 },
          { { 22, 25, 79, 31 }, { 117, 25, 80, 31 }, { 213, 25, 116, 31 }, { 345, 25, 268, 31 },
            { 22, 108, 79, 31 }, { 117, 108, 102, 31 }, { 235, 108, 174, 31 }, { 425, 108, 188, 31 } } },
        { 1270, 286, { 16, 0, 1238, 120 }, { 16, 168, 1238, 120 },
          { { 44, 50, 158, 62 }, { 234, 50, 160, 62 }, { 426, 50, 232, 62 }, { 690, 50, 536, 62 },
            { 44, 216, 158, 62 }, { 234, 216, 204, 62 }, { 470, 216, 348, 62 }, { 850, 216, 376, 62 } } },
    };

    for (const auto& c : cases)
    {
        panel.setSize (c.width, c.height);
        EXPECT_EQ (panel.topPanel.toNearestInt(), c.topPanel) << c.width;
        EXPECT_EQ (panel.bottomPanel.toNearestInt(), c.bottomPanel) << c.width;

        const auto controls = controlsOf (panel);
        for (size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ (controls[i]->getBounds(), c.controls[i]) << c.width << " x " << c.height << ", control " << i;
    }
}

TEST_F (PanelLayout, ReflowsEachRowWithEvenGapsAndNamesAboveAtAnySize)
{
    for (auto [width, height] : { std::pair (618, 143), std::pair (301, 67), std::pair (1001, 226), std::pair (700, 90) })
    {
        panel.setSize (width, height);
        // The gap is 16 at width 635, scaled and rounded to the nearest pixel: 301 gives 7.58, so
        // 8, and 1001 gives 25.2, so 25.
        const auto gap = (int) std::floor (16.0f * (float) width / 635.0f + 0.5f);
        const auto margin = panel.mix.getX();

        const std::vector<std::vector<juce::Component*>> rows {
            { &panel.mix, &panel.quality, &panel.audition, &panel.frequencyRange },
            { &panel.stereoLink, &panel.stereoMode, &panel.hicut, &panel.saturation },
        };

        for (const auto& row : rows)
        {
            EXPECT_EQ (row.front()->getX(), margin);
            for (size_t i = 1; i < row.size(); ++i)
            {
                EXPECT_EQ (row[i]->getX(), row[i - 1]->getRight() + gap) << width << " x " << height;
                EXPECT_EQ (row[i]->getY(), row[0]->getY());
            }
            // Exact equality leaves no stray pixel from rounding: at width 635 the first row is 79
            // + 80 + 116 + 268 plus three gaps of 16, which is 591, or 635 less two margins of 22.
            EXPECT_EQ (row.back()->getRight(), width - margin) << width << " x " << height;
        }

        for (auto [label, control] : namedControlsOf (panel))
        {
            // A label has the size of its control, moved up by 0.925 of the height with the
            // fraction cut off. For a height of 31 that is 28 pixels, so the two overlap by 3.
            const auto controlHeight = control->getHeight();
            EXPECT_EQ (label->getBounds(),
                       control->getBounds().withY (control->getY() - (int) (0.925f * (float) controlHeight)))
                << label->getText();
            EXPECT_FLOAT_EQ (label->getFont().getHeight(), 0.15f * (float) height);
            EXPECT_EQ (label->findColour (juce::Label::textColourId), editor.look.backgroundColour);
        }
    }
}

TEST_F (PanelLayout, PutsTheRangeEndsAboveTheFrequencyAndHicutControls)
{
    panel.setSize (635, 143);
    // The outer edges follow the control below to within two pixels: the frequency range spans 345
    // to 613 at this size, its labels 343 to 615.
    EXPECT_EQ (panel.rangeLowLabel.getBounds(), Box (343, 0, 67, 23));
    EXPECT_EQ (panel.rangeHighLabel.getBounds(), Box (548, 0, 67, 23));
    EXPECT_EQ (panel.hicutLowLabel.getBounds(), Box (234, 84, 58, 23));
    EXPECT_EQ (panel.hicutHighLabel.getBounds(), Box (350, 84, 58, 23));

    const std::pair<juce::Label*, const char*> texts[] { { &panel.rangeLowLabel, "1kHz" }, { &panel.rangeHighLabel, "20kHz" },
                                                         { &panel.hicutLowLabel, "3kHz" }, { &panel.hicutHighLabel, "20kHz" } };
    for (auto [label, text] : texts)
    {
        EXPECT_EQ (label->getText(), text);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 0.64f * 23.0f);
        EXPECT_EQ (label->getFont().getTypefaceName(), editor.look.regularFont.getTypefaceName());
    }
    EXPECT_EQ (panel.rangeLowLabel.getJustificationType(), juce::Justification (juce::Justification::bottomLeft));
    EXPECT_EQ (panel.rangeHighLabel.getJustificationType(), juce::Justification (juce::Justification::bottomRight));
}

TEST_F (PanelLayout, AZeroSizedPanelLaysOutNothing)
{
    // JUCE ignores setVisible when nothing changes, so the panel is hidden first to make showing
    // it a real change. resized is called directly because setting an unchanged size would not
    // trigger it.
    panel.setVisible (false);
    panel.setVisible (true);
    panel.resized();
    EXPECT_TRUE (panel.topPanel.isEmpty());
    EXPECT_TRUE (panel.bottomPanel.isEmpty());
    for (auto* child : panel.getChildren())
        EXPECT_EQ (child->getBounds(), Box()) << child->getName();

    // Losing one dimension leaves the last layout in place.
    panel.setSize (635, 143);
    const auto mixBounds = panel.mix.getBounds();
    panel.setSize (635, 0);
    panel.setSize (0, 0);
    EXPECT_EQ (panel.mix.getBounds(), mixBounds);
}

TEST (PremiumControls, EndsBothPanelsUnderTheLastRangeButton)
{
    PanelFixture fixture;
    auto& panel = fixture.panel;
    // Turns the button's right edge from the coordinates of its own parent into those of the
    // panel, which works while rangeButtons and the panel share a parent.
    const auto buttonRight = fixture.rangeButtons.getX() + fixture.rangeButtons.hiEndButton.getRight() - panel.getX();

    panel.resized();
    // Keeps the check below meaningful: the edge must come from the button and not from the
    // panel's full width.
    ASSERT_LT (buttonRight, panel.getWidth());
    for (auto* area : { &panel.topPanel, &panel.bottomPanel })
    {
        EXPECT_FLOAT_EQ (area->getRight(), (float) buttonRight);
        EXPECT_FLOAT_EQ (area->getX(), 8.0f);
    }
}

TEST_F (PanelLayout, ShowsATooltipForEachControl)
{
    // SettableTooltipClient is the base that sliders, buttons and labels share. The audition
    // control is checked through its two buttons and the frequency range through its label, since
    // those carry the tips.
    const std::pair<juce::SettableTooltipClient*, const char*> tips[] {
        { &panel.mix, "Dry/wet de-esser blend" },
        { &panel.quality, "Over-sampling multiplier" },
        { &panel.audition.differenceButton, "Preview de-esser effect" },
        { &panel.audition.filterButton, "Preview de-esser frequency range" },
        { &panel.frequencyRangeLabel, "De-esser filter frequencies" },
        { &panel.stereoLink, "Channel de-essing linking amount" },
        { &panel.stereoMode, "Stereo channel processing mode" },
        { &panel.hicut, "High frequency filter" },
        { &panel.saturation, "Warm saturation amount" },
    };

    for (auto [client, tip] : tips)
        EXPECT_EQ (client->getTooltip(), tip);
}
