#include "tests/editor/RepaintedScreen.h"

#include <algorithm>
#include <cstdlib>

// Stands where a buffered component keeps its image: JUCE hands it every
// repaint of the component and of its children before passing it up, and
// stops there when told so.
struct RepaintedScreen::Recorder : juce::CachedComponentImage
{
    Recorder (juce::Component& c, juce::RectangleList<int>& areas) : owner (c), pending (areas) {}

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (owner.getLocalBounds()); }
    void releaseResources() override {}

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        pending.add (area.getIntersection (owner.getLocalBounds()));
        return false;
    }

    juce::Component& owner;
    juce::RectangleList<int>& pending;
};

RepaintedScreen::RepaintedScreen (juce::Component& c)
    : component (&c), screen (juce::Image::ARGB, c.getWidth(), c.getHeight(), true)
{
    c.setCachedComponentImage (new Recorder (c, pending));
    pending.add (c.getLocalBounds());
}

RepaintedScreen::~RepaintedScreen()
{
    if (component != nullptr)
        component->setCachedComponentImage (nullptr);
}

void RepaintedScreen::drawFrame()
{
    const auto areas = pending;
    pending.clear();

    if (areas.isEmpty() || component == nullptr)
        return;

    for (const auto& area : areas)
        screen.clear (area);

    juce::Graphics g (screen);
    g.reduceClipRegion (areas);
    component->paintEntireComponent (g, true);
}

juce::Image RepaintedScreen::fullDrawing() const
{
    juce::Image full (juce::Image::ARGB, screen.getWidth(), screen.getHeight(), true);
    juce::Graphics g (full);
    component->paintEntireComponent (g, true);
    return full;
}

int RepaintedScreen::pixelsDifferingFromFullDrawing() const
{
    // The renderer clamps a shape's edges to the area being drawn, so a smoothed
    // edge pixel on the border of a redrawn area may come out a few levels off
    // a drawing of the whole; a change no repaint covered is off by far more.
    constexpr int edgeTolerance = 16;
    const auto full = fullDrawing();
    int differing = 0;

    for (int y = 0; y < screen.getHeight(); ++y)
        for (int x = 0; x < screen.getWidth(); ++x)
        {
            const auto shown = screen.getPixelAt (x, y), expected = full.getPixelAt (x, y);
            const auto offBy = std::max ({ std::abs (shown.getRed() - expected.getRed()),
                                           std::abs (shown.getGreen() - expected.getGreen()),
                                           std::abs (shown.getBlue() - expected.getBlue()),
                                           std::abs (shown.getAlpha() - expected.getAlpha()) });
            if (offBy > edgeTolerance)
                ++differing;
        }

    return differing;
}
