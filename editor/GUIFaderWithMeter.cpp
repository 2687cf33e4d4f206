/*
 * Draws a reduction bar down from the fader's top edge, plus a held peak line and a numeric
 * readout that fade together. Painting also advances the state: paintOverChildren passes the
 * current level to holdPeak and records where the line was drawn, and repaintWhatChanged, run by
 * the inherited timer, uses that record to request narrow strips. The readout is a child of the
 * fader's parent, not of the fader.
 */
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
    // The label follows the fader: it joins a new parent, and leaves its old one when the fader
    // has none.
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

    // Reduction is negative, so only a deeper value replaces the peak and restarts the hold; a
    // shallower one leaves both alone.
    if (peakReductionDb > reductionDb && reductionDb < -0.001f)
    {
        peakReductionDb = reductionDb;
        peakTimeMs = now;
    }

    const auto elapsedMs = now - peakTimeMs;

    if (elapsedMs >= peakHoldMs)
    {
        // Back to 0, so that the next reduction, however shallow, starts a new hold.
        peakReductionDb = 0.0f;
        return 0.0f;
    }

    // The fourth power keeps the line bright until late: 0.94 at half the hold time, 0.34 at nine
    // tenths.
    return 1.0f - std::pow ((float) elapsedMs / (float) peakHoldMs, 4.0f);
}

Rectangle<int> GUIFaderWithMeter::reductionBarColumn() const
{
    const int w = getWidth();
    const int barWidth = (int) (0.125 * w);
    return { sliderOnRight ? (int) (w - barWidth) : 0, 0, barWidth, getHeight() };
}

void GUIFaderWithMeter::paintOverChildren (Graphics& g)
{
    const auto start = (float) scaleRange.getStart(), length = (float) (scaleRange.getEnd() - scaleRange.getStart());
    // On a scale of -30 to 0, level 0.2 gives -30 + 30 * 0.8 = -6 dB.
    const auto fade = holdPeak (start + length * (1.0f - reductionLevel));
    const auto bar = reductionBarColumn();

    g.setColour (reductionColour);
    g.fillRect (bar.withHeight ((int) ((float) getHeight() * reductionLevel)));

    if (fade > 0.0f)
    {
        showPeak (g, bar.getX(), bar.getWidth(), fade);
    }
    else
    {
        // Ends the repaint requests for the line; this paint has already left it out.
        peakLineShown = false;
        peakLabel.setColour (Label::textColourId, Colours::red.withAlpha (0.0f));
    }
}

void GUIFaderWithMeter::showPeak (Graphics& g, int barX, int barWidth, float fade)
{
    const auto start = (float) scaleRange.getStart(), length = (float) (scaleRange.getEnd() - scaleRange.getStart());
    const auto y = (float) getHeight() * (1.0f - (peakReductionDb - start) / length);
    const auto colour = reductionColour.withAlpha (fade);

    g.setColour (colour);
    g.drawLine ((float) barX, y, (float) (barX + barWidth), y, 2.0f);
    peakLineShown = true;
    peakLineY = y;

    const auto labelHeight = (float) peakLabel.getHeight();
    // Offset by the fader's own position because the label uses the parent's coordinates.
    peakLabel.setTopLeftPosition (getX() + (int) ((float) barX - 0.365f * labelHeight),
                                  getY() + (int) (y + 0.6f * labelHeight));
    peakLabel.setColour (Label::textColourId, colour);
    peakLabel.setText (String (std::abs (peakReductionDb), 1), dontSendNotification);
}

// The 2 px peak line about a height, with a pixel for its anti-aliased edges.
Rectangle<int> GUIFaderWithMeter::peakLineArea (float y) const
{
    return reductionBarColumn().toFloat().withY (y - 1.0f).withHeight (2.0f).expanded (1.0f).getSmallestIntegerContainer();
}

void GUIFaderWithMeter::repaintWhatChanged()
{
    GUIFader::repaintWhatChanged();

    const auto h = (float) getHeight();

    // The bar between its old and new end; a deeper reduction also moves the
    // held line to the new end, so that line's rows come along.
    if (reductionLevel != scheduledReductionLevel)
    {
        const auto oldEnd = h * scheduledReductionLevel, newEnd = h * reductionLevel;
        // With h = 200, going from 0.1 to 0.25 redraws rows 18 to 52.
        repaint (peakLineArea (jmin (oldEnd, newEnd)).getUnion (peakLineArea (jmax (oldEnd, newEnd))));
        scheduledReductionLevel = reductionLevel;
    }

    // While the held line shows, its fade moves on with every paint of it
    // (the readout beside it repaints itself when its colour changes).
    if (peakLineShown)
        repaint (peakLineArea (peakLineY));
}
