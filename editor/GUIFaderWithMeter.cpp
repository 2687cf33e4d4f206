#include "editor/GUIFaderWithMeter.h"

using namespace juce;

GUIFaderWithMeter::GUIFaderWithMeter (Colour valueCol, Colour thumbFill, Range<int> scale, bool onRight)
    : GUIFader (valueCol, thumbFill, scale, onRight)
{
}

void GUIFaderWithMeter::visibilityChanged()
{
}

void GUIFaderWithMeter::parentHierarchyChanged()
{
    if (auto* parent = getParentComponent())
        parent->addAndMakeVisible (peakLabel);
    else if (auto* labelParent = peakLabel.getParentComponent())
        labelParent->removeChildComponent (&peakLabel);
}

void GUIFaderWithMeter::lookAndFeelChanged()
{
    peakLabel.setLookAndFeel (&getLookAndFeel());
}

void GUIFaderWithMeter::resized()
{
    GUIFader::resized();

    const int w = getWidth();
    peakLabel.setFont (Font ((float) (w / 5)));
    peakLabel.setSize (w / 2, w / 5);
    peakLabel.setJustificationType (Justification::centredLeft);
    peakLabel.setColour (Label::textColourId, Colours::red.withAlpha (0.0f));
}

float GUIFaderWithMeter::holdPeak (float reductionDb)
{
    const auto now = Time::currentTimeMillis();

    if (peakReductionDb > reductionDb && reductionDb < -0.001f)
    {
        peakReductionDb = reductionDb;
        peakTimeMs = now;
    }

    const auto elapsedMs = now - peakTimeMs;

    if (elapsedMs >= peakHoldMs)
    {
        peakReductionDb = 0.0f;
        return 0.0f;
    }

    return 1.0f - std::pow ((float) elapsedMs / (float) peakHoldMs, 4.0f);
}

void GUIFaderWithMeter::paintOverChildren (Graphics& g)
{
    const auto start = (float) scaleRange.getStart(), length = (float) (scaleRange.getEnd() - scaleRange.getStart());
    const auto fade = holdPeak (start + length * (1.0f - reductionLevel));

    const int w = getWidth(), h = getHeight();
    const int barWidth = (int) (0.125 * w);
    const int barX = sliderOnRight ? (int) (w - barWidth) : 0;

    g.setColour (reductionColour);
    g.fillRect (barX, 0, barWidth, (int) ((float) h * reductionLevel));

    if (fade > 0.0f)
        showPeak (g, barX, barWidth, fade);
    else
        peakLabel.setColour (Label::textColourId, Colours::red.withAlpha (0.0f));
}

void GUIFaderWithMeter::showPeak (Graphics& g, int barX, int barWidth, float fade)
{
    const auto start = (float) scaleRange.getStart(), length = (float) (scaleRange.getEnd() - scaleRange.getStart());
    const auto y = (float) getHeight() * (1.0f - (peakReductionDb - start) / length);
    const auto colour = reductionColour.withAlpha (fade);

    g.setColour (colour);
    g.drawLine ((float) barX, y, (float) (barX + barWidth), y, 2.0f);

    const auto labelHeight = (float) peakLabel.getHeight();
    peakLabel.setTopLeftPosition (getX() + (int) ((float) barX - 0.365f * labelHeight),
                                  getY() + (int) (y + 0.6f * labelHeight));
    peakLabel.setColour (Label::textColourId, colour);
    peakLabel.setText (String (std::abs (peakReductionDb), 1), dontSendNotification);
}
