#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// A vertical fader: an inner slider holding the value 0 .. 1 in one half and a
// seven-label numeric scale in the other. The fader takes every click itself
// and forwards what the slider should see, so that a press never makes the
// value jump and a drag moves it by the distance dragged.
class GUIFader : public juce::Component,
                 public juce::Timer,
                 public juce::SettableTooltipClient
{
public:
    GUIFader (juce::Colour valueColour, juce::Colour thumbFillColour, juce::Range<int> scaleRange, bool sliderOnRight);

    // Turns two quick presses on one component (a value label) into a full
    // press and double click on another (its control), so that a double click
    // on the label resets the control. Neither component is owned.
    class LabelDoubleClick : public juce::MouseListener
    {
    public:
        LabelDoubleClick (juce::Component* source, juce::Component* target);

        void mouseDown (const juce::MouseEvent&) override;

        juce::Component* source;
        juce::Component* target;
        juce::uint32 lastPressMs = 0;    // millisecond counter at the last press
    };

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    // Asks for a redraw of only what moved since the previous call; the fader's
    // 16 ms timer calls it, and so may whoever changes what the fader shows.
    virtual void repaintWhatChanged();

protected:
    bool sliderOnRight;
    juce::Colour thumbFillColour;
    juce::Colour unlitColour { 0xff595959 };   // track, and scale labels above the value
    juce::Colour valueColour;                  // filled track, thumb outline, lit labels
    juce::Colour reductionColour { juce::Colours::red };

public:
    juce::Range<int> scaleRange;   // values of the bottom and top scale labels
    juce::Slider slider;

protected:
    juce::Rectangle<float> thumbArea;   // hit area of the thumb, refreshed by every paint
    bool dragging = false;
    juce::Point<float> lastMousePosition;
    static constexpr int scaleLabels = 7;
    juce::Font scaleFont;              // what the scale's glyphs were laid out for
    juce::Rectangle<int> scaleBounds;
    juce::Range<int> scaleGlyphsRange;
    std::array<juce::GlyphArrangement, scaleLabels> scaleGlyphs;  // bottom label first
    double scaleValue = -1.0;   // value the scale's lit labels were last asked to show; -1 before the first

private:
    void paintScale (juce::Graphics&);
    void layOutScale (const juce::Font&);
    juce::Rectangle<int> scaleLabelArea (int index) const;
    static bool isLabelLit (int index, double value);
    // Pixels of mouse travel for the full range; 0 or less when the fader is
    // not taller than its thumb, where drags and jumps are ignored.
    float travelHeight() const;
    juce::MouseEvent pressOnCurrentValue (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIFader)
};
