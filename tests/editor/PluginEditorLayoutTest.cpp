/*
 * Checks the editor's geometry from two sides: an open editor is resized and its children's
 * bounds, fonts and stored scale are read back, or a settings file is written first and the size
 * of the window that opens is read. Expected numbers are in design units, where 738 x 1046 is
 * scale 1.00. The laid-out area, lastWidth x lastHeight, can be smaller than the window, so tests
 * of other sizes measure against it.
 */
#include "tests/editor/PluginEditorFixture.h"

namespace
{
using Editor = VelmoraAudioProcessorEditor;

TEST_F (PluginEditorTest, FullScaleWindowPlacesEveryChildAtItsDesignRectangle)
{
    auto& e = openEditor();
    e.setSize (738, 1046);

    // Each rectangle is x, y, width, height relative to the editor, which at this size equals
    // design units.
    const std::pair<juce::Component*, juce::Rectangle<int>> placements[] = {
        { &e.logo, { 50, 34, 70, 32 } },
        { &e.titleLabel, { 130, 27, 315, 46 } },
        { &e.bypassButton, { 499, 32, 31, 35 } },
        { &e.abButton, { 554, 29, 67, 63 } },
        { &e.outputFader, { 54, 139, 90, 350 } },
        { &e.outputLabel, { 33, 501, 110, 38 } },
        { &e.processingKnob, { 202, 139, 334, 334 } },
        { &e.processingLabel, { 269, 481, 204, 43 } },
        { &e.processingValueLabel, { 324, 291, 90, 30 } },
        { &e.outputMeter, { 594, 139, 90, 350 } },
        { &e.levelLabel, { 598, 501, 110, 38 } },
        { &e.intensityKnob, { 61, 654, 103, 103 } },
        { &e.sharpnessKnob, { 182, 654, 103, 103 } },
        { &e.attackKnob, { 307, 654, 103, 103 } },
        { &e.releaseKnob, { 428, 654, 103, 103 } },
        { &e.frequencyRangeButtons, { 68, 585, 604, 47 } },
        { &e.frequencyRangeLabel, { 68, 538, 604, 30 } },
        { &e.intensityLabel, { 61, 767, 103, 25 } },
        { &e.intensityValueLabel, { 78, 787, 68, 25 } },
        { &e.premiumControls, { 61, 827, 618, 143 } },
        { &e.makerLabel, { 50, 1002, 140, 37 } },
        { &e.taglineLabel, { 397, 1002, 292, 37 } },
        { &e.bypassOverlay, { 29, 97, 678, 899 } },
    };

    for (const auto& [child, expected] : placements)
        EXPECT_EQ (child->getBounds(), expected) << child->getName() << " " << child->getBounds().toString();

    // SetUp stored 0.52, so reading 1.00 here shows that the resize itself wrote the new scale
    // into setting 0.
    EXPECT_EQ (Enums::getSettings()[0], "1.00");
    EXPECT_NEAR (e.customLookAndFeel->scaledWidth * 1.02f, 832.55f, 0.01f);
    EXPECT_NEAR (e.titleLabel.getFont().getHeight(), 39.645f, 0.001f);
    EXPECT_NEAR (e.intensityLabel.getFont().getHeight(), 20.81f, 0.01f);
    EXPECT_EQ (e.getWidth(), 738);
}

TEST_F (PluginEditorTest, WindowsOfOtherProportionsKeepTheDesignAspectAtTheTopLeft)
{
    struct Case
    {
        int width, height;
        float laidOutWidth, laidOutHeight;
        const char* storedScale;
    };

    // The side that is short for the design's proportions decides. At 383 x 1046 the width does:
    // the height becomes 383 * 1046 / 738 = 542.84, and 383 / 738 = 0.519 is stored as "0.52". At
    // 1000 x 1046 the height does, and the width stays 738.
    const Case cases[] = {
        { 1000, 1046, 738.0f, 1046.0f, "1.00" },   // wider: black strip at the right
        { 383, 1046, 383.0f, 542.84f, "0.52" },    // taller: black below
        { 738, 1046, 738.0f, 1046.0f, "1.00" },
    };

    // One editor goes through all the cases, so the last one also shows that the layout comes back
    // to full size after a small one.
    auto& e = openEditor();

    for (const auto& c : cases)
    {
        e.setSize (c.width, c.height);
        EXPECT_NEAR (e.lastWidth, c.laidOutWidth, 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR (e.lastHeight, c.laidOutHeight, 0.01f) << c.width << " x " << c.height;
        EXPECT_EQ (Enums::getSettings()[0], c.storedScale);
        // Measured against the laid-out width, not the window's: in the window 1000 wide the meter
        // must still end by 738.
        EXPECT_LE (e.outputMeter.getRight(), (int) std::ceil (c.laidOutWidth));
    }
}

TEST_F (PluginEditorTest, OpensAtTheStoredScale)
{
    struct Case
    {
        std::string settingsFile;
        // The design size times the scale, fractions dropped: 0.78 gives 575.64 x 815.88, hence
        // 575 x 815. The default window is the one 0.52 gives, 383 x 543.
        int width, height;
    };

    // A scale that is no number or lies outside 0.2 .. 2.0 opens the default window.
    const Case cases[] = {
        { "checkforupdates:0", 383, 543 },
        { "uiscale:0.52\ncheckforupdates:0", 383, 543 },
        { "uiscale:1.00\ncheckforupdates:0", 738, 1046 },
        { "uiscale:0.78\ncheckforupdates:0", 575, 815 },
        { "uiscale:0\ncheckforupdates:0", 383, 543 },
        { "uiscale:-1\ncheckforupdates:0", 383, 543 },
        { "uiscale:1e9\ncheckforupdates:0", 383, 543 },
        { "uiscale:abc\ncheckforupdates:0", 383, 543 },
        { "uiscale:0.8 wide\ncheckforupdates:0", 383, 543 },
        { "uiscale:nan\ncheckforupdates:0", 383, 543 },
        { "", 383, 543 },
        { std::string ("\x00\xff\x13uiscale:\x9c\x01\x02\xfe\n\x7f", 13), 383, 543 },
    };

    for (const auto& c : cases)
    {
        writeSettings (c.settingsFile);
        // An empty case stands for having no settings file. writeSettings has already cleared the
        // loaded settings, so deleting the file afterwards is enough.
        if (c.settingsFile.empty())
            settingsFile().deleteFile();

        Enums::setSetting (1, "0");  // whatever the file said, no update check here
        auto& e = openEditor();
        EXPECT_EQ (e.getWidth(), c.width) << juce::String (c.settingsFile).quoted();
        EXPECT_EQ (e.getHeight(), c.height) << juce::String (c.settingsFile).quoted();
        // createEditorIfNeeded hands back an editor that is still open, so this one must go before
        // the next case, or no new window would read the new settings.
        editor.reset();
    }
}

TEST_F (PluginEditorTest, LookAheadBoxEndsOneDesignUnitLeftOfTheHiEndButtonAtEveryScale)
{
    auto& e = openEditor();

    for (const auto scale : { 0.416f, 0.52f, 0.65f, 0.78f, 1.0f, 1.37f })
    {
        e.setSize ((int) (Editor::designWidth * scale), (int) (Editor::designHeight * scale));

        const auto& hiEnd = *e.frequencyRangeButtons.buttons[3];
        // The button's bounds are relative to its row, so the row's own x is added to compare it
        // with the box, a child of the editor.
        const auto hiEndRight = (float) (e.frequencyRangeButtons.getX() + hiEnd.getRight());
        // Dropping fractions upsets the proportions a little, so the unit comes from the laid-out
        // width: 307 x 435, from scale 0.416, is limited by its height and laid out about 306.9
        // wide.
        const auto designUnit = e.lastWidth / Editor::designWidth;

        EXPECT_NEAR ((float) e.lookAheadBox.getRight(), hiEndRight - designUnit, 1.0f) << "scale " << scale;
        // The 8 is in pixels and does not scale with the window.
        EXPECT_EQ (e.lookAheadBox.getY(), e.attackKnob.getY() + 8);
    }
}

TEST_F (PluginEditorTest, EveryChildStaysInsideTheLaidOutArea)
{
    auto& e = openEditor();

    for (const auto scale : { 0.416f, 0.52f, 0.65f, 0.78f })
    {
        e.setSize ((int) (Editor::designWidth * scale), (int) (Editor::designHeight * scale));
        // Children have whole-pixel bounds while the laid-out area may end within a pixel, so the
        // area is rounded outwards.
        const auto area = juce::Rectangle<float> (e.lastWidth, e.lastHeight).getSmallestIntegerContainer();

        for (auto* child : e.getChildren())
        {
            // The popup editor is left out even when visible, so this test says nothing about
            // where it lies.
            if (! child->isVisible() || child == e.popupEditor.get())
                continue;

            EXPECT_TRUE (area.contains (child->getBounds()))
                << "scale " << scale << " " << child->getName() << " " << child->getBounds().toString();
        }
    }
}
}
