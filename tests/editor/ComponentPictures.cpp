/*
 * Lets tests click components and look at them without a window. Events are built by hand and
 * passed straight to a component's handlers. Pictures start from paint(), whose snapshot
 * maxAlpha() can measure, while write() lays the same snapshot over a background colour and stores
 * it as a PNG for viewing.
 */
#include "tests/editor/ComponentPictures.h"

namespace ComponentPictures
{
    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position,
                 mods,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1, false };
    }

    // The handlers are called on this very component, so no child under the centre is looked up:
    // to click a child, pass the child itself.
    void click (juce::Component& component)
    {
        const auto event = mouseEventAt (component, component.getLocalBounds().getCentre().toFloat());
        component.mouseDown (event);
        component.mouseUp (event.withNewPosition (event.position));
    }

    juce::Image paint (juce::Component& component, float scale)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
    }

    void write (juce::Component& component, const juce::String& name, juce::Colour background, float scale)
    {
        const auto snapshot = paint (component, scale);
        juce::Image picture (juce::Image::ARGB, snapshot.getWidth(), snapshot.getHeight(), true);
        {
            // The inner block ends the Graphics, and with it the drawing, before the picture is
            // encoded.
            juce::Graphics g (picture);
            g.fillAll (background);
            g.drawImageAt (snapshot, 0, 0);
        }

        const juce::File folder (VELMORA_PICTURES_FOLDER);
        folder.createDirectory();
        const auto file = folder.getChildFile (name + ".png");
        // juce::FileOutputStream appends to an existing file, so an older picture has to go first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat().writeImageToStream (picture, stream);
    }

    int maxAlpha (const juce::Image& image, juce::Rectangle<int> area)
    {
        int largest = 0;
        // Clipping keeps the loops on real pixels, and an area wholly outside gives 0. The area is
        // in image pixels, which match component coordinates at scale 1.
        const auto clipped = area.getIntersection (image.getBounds());
        for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
            for (int x = clipped.getX(); x < clipped.getRight(); ++x)
                largest = juce::jmax (largest, (int) image.getPixelAt (x, y).getAlpha());
        return largest;
    }
}
