/*
 * Drives the band control, which shows two edges as handles and keeps a hidden slider for each.
 * Tests place the band with setBand(), send mouse events to the control or to a slider, and
 * compare the edge parameters, the sliders, the lit range button and the undo history. setBand()
 * must come first, since the handle rectangles used to aim the mouse are placed by drawing.
 * Expected positions come from handleWidth() and travel(), so they scale with the editor.
 */
#include "editor/GUIPremium_FrequencyRange.h"
#include "editor/GUIUndoRedo.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

namespace
{
// What a host hears of the band edges: gestures and values, in order.
struct BandEdgeRecorder : juce::AudioProcessorParameter::Listener
{
    // Entries read "begin 4", "value 4" or "end 4", the number being the parameter's index;
    // count() needs the exact text.
    std::vector<juce::String> events;

    void parameterValueChanged (int index, float) override { events.push_back ("value " + juce::String (index)); }
    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ((starting ? "begin " : "end ") + juce::String (index));
    }

    int count (const juce::String& event) const { return (int) std::count (events.begin(), events.end(), event); }
};

bool takesClicks (const juce::Component& component)
{
    bool clicks = false, childClicks = false;
    // The call reports two flags, for the component and for its children; only the component's own
    // one matters here.
    component.getInterceptsMouseClicks (clicks, childClicks);
    return clicks;
}

struct FrequencyRange : testing::Test, PanelFixture
{
    // Base classes are constructed before members, so panel and the parameters exist by the time
    // these references bind.
    GUIPremium_FrequencyRange& range = panel.frequencyRange;
    juce::AudioProcessorParameter& low = parameter (ParameterSet::freqLo);
    juce::AudioProcessorParameter& high = parameter (ParameterSet::freqHi);

    // As a host would set it; the linkers bring it to the hidden sliders. It
    // goes into the undo history as a step of its own.
    void setBand (float lo, float hi)
    {
        // Both edges are set before the history is told of an end, so the pair becomes one step. A
        // failed ASSERT below leaves just this function: the test carries on, with the handles not
        // placed.
        low.setValueNotifyingHost (lo);
        high.setValueNotifyingHost (hi);
        undoHistory().sliderDragEnded (nullptr);
        settle();
        ASSERT_FLOAT_EQ ((float) range.lowSlider.getValue(), lo);
        ASSERT_FLOAT_EQ ((float) range.highSlider.getValue(), hi);
        range.createComponentSnapshot (range.getLocalBounds());  // draws, and so places the handles
    }

    float handleWidth() const { return 0.0225f * editor.look.scaledWidth; }
    // The distance a handle's left side covers as its edge goes from 0 to 1. At value v the left
    // side is at v * travel() and the centre half a handle width further right.
    float travel() const { return (float) range.getWidth() - handleWidth(); }
    juce::Point<float> middleOf (juce::Rectangle<float> area) const { return area.getCentre(); }
    // Halfway between the inner sides of the handles, so it hits neither of them while the band is
    // open.
    juce::Point<float> bandMiddle() const { return { (range.lowHandle.getRight() + range.highHandle.getX()) / 2.0f, 15.0f }; }

    // Each offset counts from the press, not from the move before: { 10, 30 } ends 30 pixels from
    // fromX. The list must not be empty, because the release reads its last entry.
    void dragBand (float fromX, std::initializer_list<float> offsets)
    {
        const juce::Point<float> press (fromX, 15.0f);
        range.mouseDown (eventOn (range, press));
        for (auto dx : offsets)
            range.mouseDrag (eventOn (range, press.translated (dx, 0.0f), press));
        range.mouseUp (eventOn (range, press.translated (*std::prev (offsets.end()), 0.0f), press));
    }

    // The last change, made by the panel, is one undo step back to this band.
    void expectUndoReturnsTo (float lo, float hi)
    {
        // Lets the pending change be recorded first; otherwise there might be no step yet to undo.
        settle();
        ASSERT_TRUE (undoHistory().hasUndoStep());
        undoHistory().undo();
        EXPECT_FLOAT_EQ (low.getValue(), lo);
        EXPECT_FLOAT_EQ (high.getValue(), hi);
    }

    void doubleClickAt (juce::Point<float> position)
    {
        range.mouseDoubleClick (eventOn (range, position, position, 2));
    }
};
} // namespace

TEST_F (FrequencyRange, KeepsTheHandlesSixHundredthsOfTheTravelApartWhenTheEdgesMeet)
{
    // The gap is split evenly about the shared value. With both edges at 0.5 the handles sit as if
    // at 0.47 and 0.53; at 0 the low handle's left side goes to -0.03 of the travel, so it isn't
    // held inside the bounds.
    for (auto edge : { 0.0f, 0.5f, 1.0f })
    {
        setBand (edge, edge);
        EXPECT_NEAR (range.highHandle.getX() - range.lowHandle.getX(), 0.06f * travel(), 1.0e-3f) << edge;
        EXPECT_NEAR (range.lowHandle.getCentreX(), travel() * (edge - 0.03f) + handleWidth() / 2.0f, 1.0e-3f);
    }

    // Apart, each handle sits where its edge is.
    setBand (0.2f, 0.7f);
    EXPECT_NEAR (range.lowHandle.getCentreX(), travel() * 0.2f + handleWidth() / 2.0f, 1.0e-3f);
    EXPECT_NEAR (range.highHandle.getCentreX(), travel() * 0.7f + handleWidth() / 2.0f, 1.0e-3f);
}

TEST_F (FrequencyRange, DraggingTheBandKeepsItsWidthUntilAnEdgeStops)
{
    struct Case { float dx; float lo, hi; };
    const auto step = [this] (float dx) { return dx / travel(); };
    // The offsets are pixels and suit a travel of roughly 215 to 333. For example, 150 must push
    // the high edge from 0.6 past 1 yet leave the low edge, from 0.3, below 1. A panel of quite
    // another size needs new offsets.
    const Case cases[] {
        { 24.0f, 0.3f + step (24.0f), 0.6f + step (24.0f) },
        { -50.0f, 0.3f + step (-50.0f), 0.6f + step (-50.0f) },
        { 150.0f, 0.3f + step (150.0f), 1.0f },   // the high edge stops; the band narrows
        { -100.0f, 0.0f, 0.6f + step (-100.0f) }, // the low edge stops
        { 400.0f, 1.0f, 1.0f },
        { -400.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        setBand (0.3f, 0.6f);
        // Two moves show that the band follows the distance from the press: adding up the moves
        // would carry it a third too far.
        dragBand (bandMiddle().x, { c.dx / 3.0f, c.dx });
        EXPECT_NEAR (low.getValue(), c.lo, 0.003f) << c.dx;
        EXPECT_NEAR (high.getValue(), c.hi, 0.003f) << c.dx;
        // No settle() has run since the drag, so the hidden sliders must already hold exactly the
        // parameters' values.
        EXPECT_EQ (range.lowSlider.getValue(), low.getValue());
        EXPECT_EQ (range.highSlider.getValue(), high.getValue());
    }
}

TEST_F (FrequencyRange, ABandDragIsOneGesturePerEdgeAndOneUndoStep)
{
    setBand (0.3f, 0.6f);
    BandEdgeRecorder host;
    low.addListener (&host);
    high.addListener (&host);

    const auto press = bandMiddle();
    range.mouseDown (eventOn (range, press));
    EXPECT_TRUE (host.events.empty()) << "a press alone changes nothing";
    for (auto dx : { 5.0f, 10.0f, 20.0f })
        range.mouseDrag (eventOn (range, press.translated (dx, 0.0f), press));
    range.mouseUp (eventOn (range, press.translated (20.0f, 0.0f), press));

    // The recorder is a local object and must be detached before it goes. Doing so before the undo
    // also keeps the undo's own changes out of the log.
    low.removeListener (&host);
    high.removeListener (&host);
    EXPECT_EQ (host.events.front(), "begin 4");
    EXPECT_EQ (host.events[1], "begin 5");
    EXPECT_EQ (host.events[host.events.size() - 2], "end 4");
    EXPECT_EQ (host.events.back(), "end 5");
    // Together with the first two entries this proves a single begin for each edge, however many
    // moves the drag had; the ends are checked likewise.
    EXPECT_EQ (host.count ("begin 4") + host.count ("begin 5"), 2);
    EXPECT_EQ (host.count ("end 4") + host.count ("end 5"), 2);

    expectUndoReturnsTo (0.3f, 0.6f);
}

TEST_F (FrequencyRange, APressBesideTheBandStartsNoDrag)
{
    setBand (0.3f, 0.6f);
    // Both points lie three pixels beyond the outer side of a handle. They are computed once,
    // before the loop starts.
    for (auto x : { range.lowHandle.getX() - 3.0f, range.highHandle.getRight() + 3.0f })
    {
        dragBand (x, { 30.0f });
        EXPECT_FALSE (range.draggingBand);
        EXPECT_FLOAT_EQ (low.getValue(), 0.3f);
        EXPECT_FLOAT_EQ (high.getValue(), 0.6f);
    }
}

TEST_F (FrequencyRange, AHandleTakesThePressAndItsSliderMovesJustThatEdge)
{
    setBand (0.3f, 0.6f);
    auto& slider = range.highSlider;
    // Kept as a copy, so the press point stays put when the handle moves during the drag.
    const auto onHandle = middleOf (range.highHandle);

    // Hovering decides which hidden slider accepts the mouse, so this move has to come before a
    // press could reach the slider.
    range.mouseMove (eventOn (range, onHandle));
    EXPECT_TRUE (takesClicks (slider));
    EXPECT_FALSE (takesClicks (range.lowSlider));

    // JUCE's own drag of the hidden slider: one slider width covers the range.
    slider.mouseDown (eventOn (slider, onHandle));
    slider.mouseDrag (eventOn (slider, onHandle.translated (26.0f, 0.0f), onHandle));
    slider.mouseUp (eventOn (slider, onHandle.translated (26.0f, 0.0f), onHandle));
    // The divisor is the full width, not travel(): the slider does this drag itself, without
    // regard to the drawn handles.
    EXPECT_NEAR (high.getValue(), 0.6f + 26.0f / (float) range.getWidth(), 1.0e-5f);
    EXPECT_FLOAT_EQ (low.getValue(), 0.3f);

    // Away from the handles neither slider takes the mouse.
    range.mouseMove (eventOn (slider, bandMiddle()));
    EXPECT_FALSE (takesClicks (slider));
    EXPECT_FALSE (takesClicks (range.lowSlider));

    expectUndoReturnsTo (0.3f, 0.6f);
}

TEST_F (FrequencyRange, DoubleClicksResetTheEdgeUnderTheMouseOrBoth)
{
    const auto defaultLow = low.getDefaultValue(), defaultHigh = high.getDefaultValue();
    // Pins the defaults in hertz, so that the cases below, which compare with the defaults
    // themselves, can't pass on wrong ones.
    EXPECT_NEAR (ParameterSet::bandEdgeHz (defaultLow), 5000.0f, 0.5f);
    EXPECT_NEAR (ParameterSet::bandEdgeHz (defaultHigh), 10000.0f, 1.0f);

    struct Case { const char* where; float lo, hi; };
    const Case cases[] { { "low handle", defaultLow, 0.9f }, { "high handle", 0.1f, defaultHigh },
                         { "band", defaultLow, defaultHigh }, { "beside", defaultLow, defaultHigh } };

    for (const auto& c : cases)
    {
        setBand (0.1f, 0.9f);
        // A juce::String makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const juce::String where (c.where);
        const auto position = where == "low handle"    ? middleOf (range.lowHandle)
                              : where == "high handle" ? middleOf (range.highHandle)
                              : where == "band"        ? bandMiddle()
                                                       : juce::Point<float> (2.0f, 15.0f);
        doubleClickAt (position);
        EXPECT_FLOAT_EQ (low.getValue(), c.lo) << c.where;
        EXPECT_FLOAT_EQ (high.getValue(), c.hi) << c.where;
    }
}

TEST_F (FrequencyRange, ResettingBothEdgesLightsHighAndIsOneUndoStep)
{
    setBand (0.0f, 0.46f);  // 1 kHz to 4 kHz
    // Brings the lit button up to date with the band just set, giving the test a known start. The
    // braces in the next line make a vector holding the single index 0, not an empty one.
    rangeButtons.sliderValueChanged (nullptr);
    ASSERT_EQ (litRangeButtons(), std::vector<int> { 0 });

    doubleClickAt (bandMiddle());
    EXPECT_EQ (litRangeButtons(), std::vector<int> { 2 }) << "High";

    expectUndoReturnsTo (0.0f, 0.46f);
}

TEST_F (FrequencyRange, TheRangeButtonsFollowABandDragLive)
{
    setBand (0.0f, 0.46f);
    rangeButtons.sliderValueChanged (nullptr);
    range.mouseDown (eventOn (range, bandMiddle()));
    // The low edge goes from 0 to 0.6, while the high one would reach 1.06 and stops at 1. No
    // settle() follows, so the buttons must have caught up when mouseDrag() returns.
    range.mouseDrag (eventOn (range, bandMiddle().translated (0.6f * travel(), 0.0f), bandMiddle()));
    EXPECT_EQ (litRangeButtons(), std::vector<int> { 3 }) << "Hi-end, before the release";
    range.mouseUp (eventOn (range, bandMiddle().translated (0.6f * travel(), 0.0f), bandMiddle()));
}
