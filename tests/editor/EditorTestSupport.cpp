/*
 * Installs the look with its fonts, paints components into images, saves them and searches their
 * pixels for a colour. The pixel helpers build on each other: columnsWith counts one column at a
 * time with countPixelsNear, which tests each pixel with isNear.
 */
#include "tests/editor/EditorTestSupport.h"

#include "resources/EmbeddedFonts.h"

InstalledLook::InstalledLook()
    : look (backgroundBlack, accentGold, panelGrey)
{
    const auto regular = EmbeddedFonts::latoRegular();
    look.setDefaultSansSerifTypeface (regular);
    look.regularFont = juce::Font (regular);
    look.boldFont = juce::Font (EmbeddedFonts::latoBold());
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
}

InstalledLook::~InstalledLook()
{
    // The default look must be reset here, before the member it points to is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

juce::Image paintComponent (juce::Component& component)
{
    // An image needs at least one pixel each way, so a component without a size gets 1 x 1.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    // With true, the component's own alpha is ignored; its children still paint with theirs.
    component.paintEntireComponent (g, true);
    return image;
}

void savePicture (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (VELMORA_PICTURES_FOLDER);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    // A FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    // On the editor's panel colour, as the control would be seen.
    juce::Image onPanel (juce::Image::ARGB, image.getWidth(), image.getHeight(), false);
    juce::Graphics g (onPanel);
    g.fillAll (panelGrey);
    g.drawImageAt (image, 0, 0);

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (onPanel, stream);
}

juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, int clicks,
                               juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    // The mouse-down position and time equal those of the event itself, so it counts as a click
    // without a drag.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, clicks, false };
}

bool isNear (juce::Colour actual, juce::Colour expected, int tolerance)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance
        && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}

int countPixelsNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += isNear (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;

    return count;
}

juce::Range<int> columnsWith (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    int first = -1, last = -1;

    for (int x = area.getX(); x < area.getRight(); ++x)
        if (countPixelsNear (image, { x, area.getY(), 1, area.getHeight() }, colour, tolerance) > 0)
        {
            if (first < 0)
                first = x;
            last = x;
        }

    // The end is the last matching column, not one past it: columns 5 to 9 give { 5, 9 }, and a
    // single column gives an empty range.
    return { first, last };
}
