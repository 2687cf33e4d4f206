// Draws the about page's three pictures into PNG files at build time:
//   velmora-about-artwork OUTPUT_FOLDER [REGULAR_FONT BOLD_FONT]
// temp3.png is the page background (563 x 570), temp8.png the check box's
// tick (13 x 12) and temp9.png the dialog's close glyph (42 x 42). The page
// places its click areas, version label and update box over the regions
// drawn here. Without font files the default sans-serif typeface is used.

#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
    const juce::Colour background (0xff1b1b1b);
    const juce::Colour accent (0xffbfa575);
    const juce::Colour panel (0xff252526);
    const juce::Colour darkPanel (0xff121212);
    const juce::Colour caption (0xffd8d8d8);
    const juce::Colour quiet (0xff8c8c8c);

    struct Fonts
    {
        juce::Font regular, bold;
    };

    juce::Font fontFromFile (const juce::String& path, const juce::Font& fallback)
    {
        juce::MemoryBlock data;

        // An empty path, which main passes when no fonts are given, and a file that cannot be read
        // both give the fallback, so a bad path changes the look of the text but does not stop the
        // tool.
        if (path.isEmpty() || ! juce::File (path).loadFileAsData (data))
            return fallback;

        return juce::Font (juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize()));
    }

    // The maker's mark: a gold ring broken on the right, around a small diamond.
    void drawMakerMark (juce::Graphics& g, juce::Rectangle<float> area)
    {
        const auto centre = area.getCentre();
        // The mark scales with the area's height. For the 28 pixel square used below the radius is
        // 14, the ring's centre line lies at 11.2 and its stroke is 3.08 wide, so the outer edge,
        // at 12.74, stays inside the area.
        const auto radius = area.getHeight() * 0.5f;

        juce::Path ring;
        ring.addCentredArc (centre.x, centre.y, radius * 0.8f, radius * 0.8f, 0.0f,
                            juce::MathConstants<float>::pi * 0.2f, juce::MathConstants<float>::pi * 1.8f, true);
        g.setColour (accent);
        g.strokePath (ring, juce::PathStrokeType (radius * 0.22f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));

        juce::Path diamond;
        const auto d = radius * 0.3f;
        diamond.addQuadrilateral (centre.x, centre.y - d, centre.x + d, centre.y,
                                  centre.x, centre.y + d, centre.x - d, centre.y);
        g.fillPath (diamond);
    }

    void drawText (juce::Graphics& g, const juce::String& text, const juce::Font& font,
                   juce::Colour colour, juce::Rectangle<int> area, juce::Justification justification)
    {
        g.setColour (colour);
        g.setFont (font);
        g.drawText (text, area, justification, false);
    }

    juce::Image drawBackground (const Fonts& fonts)
    {
        juce::Image image (juce::Image::RGB, 563, 570, true);
        juce::Graphics g (image);
        g.fillAll (background);

        // The title strip under the close button and the drag strip.
        g.setColour (panel);
        g.fillRect (0, 0, 563, 42);
        g.setColour (accent.withAlpha (0.5f));
        g.fillRect (0, 42, 563, 1);

        drawMakerMark (g, { 201.0f, 58.0f, 28.0f, 28.0f });
        // The name shares the mark's top and height, which lines them up, and starts 8 pixels
        // after its right edge: 201 + 28 + 8 = 237.
        drawText (g, "CORVANEL", fonts.bold.withHeight (17.0f).withExtraKerningFactor (0.25f), caption,
                  { 237, 58, 140, 28 }, juce::Justification::centredLeft);

        drawText (g, "Velmora", fonts.bold.withHeight (46.0f), accent, { 0, 96, 563, 54 }, juce::Justification::centred);
        // The version label sits at (222, 155, 119, 22).

        drawText (g, "De-essing and sibilance control", fonts.regular.withHeight (17.0f), caption,
                  { 0, 200, 563, 22 }, juce::Justification::centred);
        drawText (g, "Signal processing and design by Corvanel", fonts.regular.withHeight (15.0f), quiet,
                  { 0, 232, 563, 20 }, juce::Justification::centred);

        // The dark panel the update box (34, 295, 495, 167) sits on.
        const juce::Rectangle<float> panelArea (30.0f, 291.0f, 503.0f, 175.0f);
        // The panel leaves a 4 pixel margin on each side of the update box, for example 34 - 30 on
        // the left and 533 - 529 on the right, so the two have to move together.
        g.setColour (darkPanel);
        g.fillRoundedRectangle (panelArea, 6.0f);
        g.setColour (accent.withAlpha (0.35f));
        // Shrinking by half a pixel puts the 1 pixel outline on the panel's outermost pixels
        // instead of straddling its edge.
        g.drawRoundedRectangle (panelArea.reduced (0.5f), 6.0f, 1.0f);

        // The check box: its tick (13 x 12) is drawn at (200, 486); the click
        // area covers (194, 479, 176, 28).
        g.setColour (caption);
        // The half-pixel position leaves 17 x 17 whole pixels inside the outline, from (198, 483).
        // The tick at (200, 486) then has 2 pixels free at its left, right and bottom and 3 above.
        g.drawRoundedRectangle ({ 197.5f, 482.5f, 18.0f, 18.0f }, 2.0f, 1.0f);
        drawText (g, "Check for updates", fonts.regular.withHeight (17.0f), caption,
                  { 224, 479, 146, 28 }, juce::Justification::centredLeft);

        // The support caption, under the click area (398, 538, 143, 18).
        drawText (g, "Support and help", fonts.regular.withHeight (16.0f), accent,
                  { 398, 538, 143, 18 }, juce::Justification::centredRight);
        return image;
    }

    juce::Image drawTick()
    {
        // Cleared to transparent, so that only the stroke covers the check box when this picture
        // lies over it.
        juce::Image image (juce::Image::ARGB, 13, 12, true);
        juce::Graphics g (image);

        juce::Path tick;
        tick.startNewSubPath (1.5f, 6.5f);
        tick.lineTo (5.0f, 10.0f);
        tick.lineTo (11.5f, 1.5f);
        g.setColour (juce::Colours::white);
        g.strokePath (tick, juce::PathStrokeType (2.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
        return image;
    }

    juce::Image drawCloseGlyph()
    {
        juce::Image image (juce::Image::ARGB, 42, 42, true);
        juce::Graphics g (image);

        juce::Path cross;
        // Each arm is a filled outline 2.4 pixels thick, so fillPath is enough to draw it. The
        // cross spans 14 to 28, which centres it at 21 in the 42 pixel square.
        cross.addLineSegment ({ 14.0f, 14.0f, 28.0f, 28.0f }, 2.4f);
        cross.addLineSegment ({ 28.0f, 14.0f, 14.0f, 28.0f }, 2.4f);
        g.setColour (juce::Colour (0xffe0e0e0));
        g.fillPath (cross);
        return image;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream appends to an existing file, so a picture from an earlier run has to go
        // first or the new data would follow the old.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        return stream.openedOk() && png.writeImageToStream (image, stream);
    }
}

int main (int argc, char** argv)
{
    // argc counts the program name: 2 means the folder alone, 4 the folder with both fonts. One
    // font without the other is refused. Status 2 marks wrong usage, 1 a failed write.
    if (argc != 2 && argc != 4)
    {
        std::cerr << "usage: velmora-about-artwork OUTPUT_FOLDER [REGULAR_FONT BOLD_FONT]\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    const juce::Font fallback (juce::Font::getDefaultSansSerifFontName(), 15.0f, juce::Font::plain);
    const Fonts fonts { fontFromFile (argc == 4 ? argv[2] : "", fallback),
                        fontFromFile (argc == 4 ? argv[3] : "", fallback.boldened()) };

    // The chain stops at the first failure: later pictures are not drawn, and those already
    // written stay in the folder.
    const bool written = writePng (drawBackground (fonts), folder.getChildFile ("temp3.png"))
                      && writePng (drawTick(), folder.getChildFile ("temp8.png"))
                      && writePng (drawCloseGlyph(), folder.getChildFile ("temp9.png"));

    // This main has no JUCE application object whose shutdown would free the library's shared
    // objects, so they are deleted here, ahead of both exits below.
    juce::DeletedAtShutdown::deleteAll();

    if (! written)
    {
        std::cerr << "velmora-about-artwork: could not write the pictures\n";
        return 1;
    }

    return 0;
}
