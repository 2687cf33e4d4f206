/*
 * Builds the feature panel and lays it out from its current size. The constructor binds the
 * controls to the processor's parameters and fixes the stacking order. resized then works in steps
 * that build on each other: panel rectangles, controls, name labels, end-of-range labels and last
 * the panels' right edge. paint draws just the two rectangles that resized left behind.
 */
#include "editor/PremiumControls.h"

#include "editor/GUIPremium_Common.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <cmath>

namespace
{
// The panel is drawn on a grid of 635 x 143 units.
constexpr float gridWidth = 635.0f, gridHeight = 143.0f;

int roundUnits (float value)
{
    return (int) std::floor (value + 0.5f);
}

juce::AudioProcessorParameter* parameterOf (VelmoraAudioProcessor* processor, ParameterSet::Index index)
{
    return processor->params[index];
}
} // namespace

PremiumControls::PremiumControls (juce::AudioProcessorEditor* editorToFollow, VelmoraAudioProcessor* processor)
    : editor (editorToFollow),
      quality (parameterOf (processor, ParameterSet::oversample)),
      stereoLink (parameterOf (processor, ParameterSet::stereolink)),
      stereoMode (parameterOf (processor, ParameterSet::msencode)),
      mix (parameterOf (processor, ParameterSet::mix)),
      audition (parameterOf (processor, ParameterSet::audition)),
      hicut (parameterOf (processor, ParameterSet::hicut)),
      saturation (parameterOf (processor, ParameterSet::saturation)),
      frequencyRange (parameterOf (processor, ParameterSet::freqLo), parameterOf (processor, ParameterSet::freqHi))
{
    const std::pair<juce::Label*, const char*> labelTexts[] = {
        { &qualityLabel, "quality" }, { &linkLabel, "link" }, { &mixLabel, "mix" },
        { &hicutLabel, "hi-cut" }, { &modeLabel, "mode" }, { &saturationLabel, "saturation" },
        { &auditionLabel, "audition" }, { &frequencyRangeLabel, "frequency range" },
        { &rangeLowLabel, "1kHz" }, { &rangeHighLabel, "20kHz" }, { &hicutLowLabel, "3kHz" }, { &hicutHighLabel, "20kHz" },
    };

    // The labels go in first, so that a control wins where its name overlaps it.
    for (auto [label, text] : labelTexts)
    {
        label->setText (text, juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*label);
    }

    for (auto* label : { &rangeLowLabel, &hicutLowLabel })
        label->setJustificationType (juce::Justification::bottomLeft);

    for (auto* label : { &rangeHighLabel, &hicutHighLabel })
        label->setJustificationType (juce::Justification::bottomRight);

    for (auto* control : std::initializer_list<juce::Component*> { &quality, &stereoLink, &stereoMode, &mix, &audition,
                                                                   &hicut, &saturation, &frequencyRange })
        addAndMakeVisible (*control);

    audition.dimmedComponents = { &hicut, &hicutLabel, &saturation, &saturationLabel };

    mix.setTooltip ("Dry/wet de-esser blend");
    quality.setTooltip ("Over-sampling multiplier");
    stereoLink.setTooltip ("Channel de-essing linking amount");
    stereoMode.setTooltip ("Stereo channel processing mode");
    hicut.setTooltip ("High frequency filter");
    saturation.setTooltip ("Warm saturation amount");
    frequencyRangeLabel.setTooltip ("De-esser filter frequencies");
}

PremiumControls::~PremiumControls() = default;

// Asks the editor for the look, or the panel itself when there is no editor. The result can be
// null, so the layout steps check it before use.
CustomLookAndFeel* PremiumControls::editorLook()
{
    return GUIPremium::customLookOf (editor != nullptr ? static_cast<juce::Component&> (*editor) : *this);
}

// Lays out again on a change of visibility, so that a look or a rangeEndButton that arrived after
// the last resize is picked up without a change of size.
void PremiumControls::visibilityChanged()
{
    resized();
}

void PremiumControls::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    g.setColour (look->accentColour);
    g.fillRoundedRectangle (topPanel, GUIPremium::cornerOf (*look));
    g.fillRoundedRectangle (bottomPanel, GUIPremium::cornerOf (*look));
}

void PremiumControls::resized()
{
    if (getWidth() == 0 || getHeight() == 0)
        return;

    const auto scaleX = (float) getWidth() / gridWidth;
    const auto scaleY = (float) getHeight() / gridHeight;
    auto* look = editorLook();

    topPanel = { (float) roundUnits (8.0f * scaleX), 0.0f, (float) roundUnits (619.0f * scaleX), (float) roundUnits (60.0f * scaleY) };
    bottomPanel = topPanel.withY ((float) roundUnits (84.0f * scaleY));

    // The order matters: the label steps read the controls' final bounds, and the last step trims
    // the rectangles set above.
    placeControls (scaleX, scaleY);
    placeNameLabels (look);
    placeScaleLabels (scaleX, scaleY, look);
    alignPanelsWithRangeEndButton();
}

void PremiumControls::placeControls (float scaleX, float scaleY)
{
    auto place = [scaleX, scaleY] (juce::Component& control, float x, float y, float width, float height)
    {
        control.setBounds (roundUnits (x * scaleX), roundUnits (y * scaleY),
                           roundUnits (width * scaleX), roundUnits (height * scaleY));
    };

    // These calls settle the rows, heights and starting widths. The x of every control but the
    // first in each row, and the width of the last, are replaced below.
    place (mix, 22, 25, 79, 31);
    place (quality, 118, 25, 80, 31);
    place (audition, 214, 25, 116, 31);
    place (frequencyRange, 347, 25, 266, 31);
    place (stereoLink, 22, 108, 79, 31);
    place (stereoMode, 118, 108, 102, 31);
    place (hicut, 236, 108, 174, 31);
    place (saturation, 430, 108, 183, 31);

    // Each row follows on with even gaps; its last control reaches as far
    // from the right edge as the first one starts from the left.
    const auto gap = roundUnits (16.0f * scaleX);
    // At a width of 635 the gap is 16: mix ends at 22 + 79 = 101, so quality starts at 117,
    // audition at 213 and frequencyRange at 345.
    auto followOn = [gap] (juce::Component& control, const juce::Component& before)
    {
        control.setTopLeftPosition (before.getRight() + gap, control.getY());
    };
    // Needs the control's final x, so it runs after followOn. For frequencyRange at a width of 635
    // this gives 635 - 345 - 22 = 268, which ends at 613 and leaves 22 on the right.
    auto reachRightMargin = [this] (juce::Component& control)
    {
        control.setSize (getWidth() - control.getX() - mix.getX(), control.getHeight());
    };

    followOn (quality, mix);
    followOn (audition, quality);
    followOn (frequencyRange, audition);
    reachRightMargin (frequencyRange);
    followOn (stereoMode, stereoLink);
    followOn (hicut, stereoMode);
    followOn (saturation, hicut);
    reachRightMargin (saturation);
}

// Gives each name label its control's size and lifts it by 0.925 of the height, cut to whole
// pixels. A control 31 high at y 25 gets a lift of 28, so its label starts at -3 and overlaps the
// control by 3 pixels.
void PremiumControls::placeNameLabels (const CustomLookAndFeel* look)
{
    const std::pair<juce::Label*, juce::Component*> namedControls[] = {
        { &qualityLabel, &quality }, { &mixLabel, &mix }, { &frequencyRangeLabel, &frequencyRange },
        { &linkLabel, &stereoLink }, { &hicutLabel, &hicut }, { &auditionLabel, &audition },
        { &modeLabel, &stereoMode }, { &saturationLabel, &saturation },
    };

    for (auto [label, control] : namedControls)
    {
        const auto height = control->getHeight();
        label->setBounds (control->getX(), control->getY() - (int) (0.925f * (float) height), control->getWidth(), height);
        label->setFont (juce::Font (0.15f * (float) getHeight()));

        if (look != nullptr)
            label->setColour (juce::Label::textColourId, look->backgroundColour);
    }
}

// Sets labels at both ends of frequencyRange and hicut. Their widths are capped at a quarter and a
// third of the control, which keeps the middle free for the centred name. At a width of 635
// frequencyRange is 268 wide, so its end labels get 67 each.
void PremiumControls::placeScaleLabels (float scaleX, float scaleY, const CustomLookAndFeel* look)
{
    const auto height = roundUnits (23.0f * scaleY);
    const auto bottomRowY = roundUnits (84.0f * scaleY);
    const auto rangeQuarter = frequencyRange.getWidth() / 4;
    const auto hicutThird = hicut.getWidth() / 3;

    const auto rangeLowWidth = juce::jmin (roundUnits (263.0f * scaleX), rangeQuarter);
    const auto rangeHighWidth = juce::jmin (roundUnits (268.0f * scaleX), rangeQuarter);
    const auto hicutLowWidth = juce::jmin (roundUnits (174.0f * scaleX), hicutThird);
    const auto hicutHighWidth = juce::jmin (roundUnits (170.0f * scaleX), hicutThird);

    rangeLowLabel.setBounds (roundUnits (343.0f * scaleX), 0, rangeLowWidth, height);
    // The width is subtracted from a fixed right edge, so a narrower label still ends in the same
    // place: 268 + 347 - 67 = 548 at scale 1.
    rangeHighLabel.setBounds (roundUnits (268.0f * scaleX) + roundUnits (347.0f * scaleX) - rangeHighWidth, 0,
                              rangeHighWidth, height);
    hicutLowLabel.setBounds (roundUnits (234.0f * scaleX), bottomRowY, hicutLowWidth, height);
    hicutHighLabel.setBounds (roundUnits (170.0f * scaleX) + roundUnits (238.0f * scaleX) - hicutHighWidth, bottomRowY,
                              hicutHighWidth, height);

    if (look == nullptr)
        return;

    for (auto* label : { &rangeLowLabel, &rangeHighLabel, &hicutLowLabel, &hicutHighLabel })
    {
        label->setFont (look->regularFont.withHeight (0.64f * (float) height));
        label->setColour (juce::Label::textColourId, look->backgroundColour);
    }
}

// Ends both panels under the right edge of rangeEndButton, converted from the button's coordinates
// into this panel's. The button needs its final bounds before this runs.
void PremiumControls::alignPanelsWithRangeEndButton()
{
    if (rangeEndButton == nullptr)
        return;

    const auto right = (float) getLocalPoint (rangeEndButton, juce::Point<int> (rangeEndButton->getWidth(), 0)).x;

    for (auto* panel : { &topPanel, &bottomPanel })
    {
        // x is capped first, so the width cannot go negative: a panel at 8 becomes 592 wide for an
        // edge at 600, while an edge at 5 moves it to 5 with no width.
        panel->setX (juce::jmin (right, panel->getX()));
        panel->setWidth (right - panel->getX());
    }
}
