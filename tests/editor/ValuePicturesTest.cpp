#include "editor/CustomLookAndFeel.h"
#include "editor/GUIPopupTextbox.h"
#include "editor/GUISliderLabel.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "BuiltMouseEvent.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

// Pictures of the value label, its edit box and the hover popup at a few
// values, for a reviewer to look at, each checked for what it is to show.
namespace
{
// The editor's panel behind the control being pictured.
class Stage : public juce::Component
{
public:
    explicit Stage (CustomLookAndFeel& lookToUse) : look (lookToUse) { setSize (160, 80); }
    void paint (juce::Graphics& g) override { g.fillAll (look.panelColour); }

private:
    CustomLookAndFeel& look;
};

class ValuePicturesTest : public testing::Test
{
protected:
    ValuePicturesTest()
    {
        look.setEditorWidth (600.0f);
        stage.setLookAndFeel (&look);
    }

    ~ValuePicturesTest() override { stage.setLookAndFeel (nullptr); }

    juce::Image picture() { return stage.createComponentSnapshot (stage.getLocalBounds(), true, pictureScale); }

    // The area of a child in the picture.
    static juce::Rectangle<int> inPicture (juce::Rectangle<int> area) { return area * (int) pictureScale; }

    // Columns holding a pixel near the colour, within the area of the picture.
    juce::Range<int> columnsOf (juce::Rectangle<int> area, juce::Colour colour)
    {
        return columnsWith (picture(), inPicture (area), colour, 40);
    }

    static constexpr float pictureScale = 2.0f;

    void savePicture (const juce::String& name)
    {
        const juce::File folder (VELMORA_PICTURES_FOLDER);
        ASSERT_TRUE (folder.createDirectory());
        const auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (picture(), out));
    }

    juce::AudioProcessorParameter& parameter (ParameterSet::Index index) { return *processor.params[index]; }

    VelmoraAudioProcessor processor;
    CustomLookAndFeel look { juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526) };
    Stage stage { look };
};
}

TEST_F (ValuePicturesTest, LabelAndItsEditBox)
{
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    GUISliderLabel label (parameter (ParameterSet::thresh));
    label.setBounds (20, 28, 120, 24);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (look.regularFont.withHeight (16.0f));
    label.setColour (juce::Label::textColourId, look.accentColour);
    stage.addAndMakeVisible (label);
    label.setSlider (slider);

    const auto labelArea = label.getBounds();

    // The value in gold, centred in the label, nothing of it outside.
    for (auto value : { 0.0f, 0.5f, 1.0f })
    {
        parameter (ParameterSet::thresh).setValue (value);
        label.timerCallback();
        savePicture ("GUISliderLabel_Processing_" + juce::String (value, 1));

        const auto text = columnsOf (labelArea, look.accentColour);
        ASSERT_GE (text.getStart(), 0) << value;
        const auto left = text.getStart() - inPicture (labelArea).getX();
        const auto right = inPicture (labelArea).getRight() - 1 - text.getEnd();
        EXPECT_NEAR (left, right, 3) << value;
        EXPECT_EQ (countPixelsNear (picture(), inPicture (stage.getLocalBounds().withTrimmedTop (labelArea.getBottom() + 1)),
                                    look.accentColour, 40), 0) << value;
    }

    // Open, the box covers the label: dark inside a gold frame, the value in white.
    label.mouseDoubleClick (mouseEventOn (label, {}, 2));
    savePicture ("TextSliderEditBox_Processing_open_1.0");
    const auto image = picture();
    const auto box = inPicture (labelArea);
    EXPECT_TRUE (isNear (image.getPixelAt (box.getX() + 4, box.getY() + 4), look.backgroundColour, 8));
    EXPECT_TRUE (isNear (image.getPixelAt (box.getCentreX(), box.getY()), look.accentColour, 40));
    EXPECT_TRUE (isNear (image.getPixelAt (box.getX(), box.getCentreY()), look.accentColour, 40));
    EXPECT_GT (countPixelsNear (image, box.reduced (4), juce::Colours::white, 60), 0);
}

TEST_F (ValuePicturesTest, PopupShowingAndTyping)
{
    juce::Component control;
    control.setBounds (50, 50, 60, 20);
    stage.addAndMakeVisible (control);
    GUIPopupTextEditor popup (&look);
    popup.hideBelowMs = 300;
    popup.maxHoverTimeMs = 600;
    stage.addChildComponent (popup);
    popup.add (&control, &parameter (ParameterSet::output), 0, { 60.0f, 20.0f }, {});
    popup.mouseEnter (mouseEventOn (control));

    // Above the control: a dark box in a gold frame with the value centred in white.
    const auto area = popup.getBounds();
    EXPECT_TRUE (popup.isVisible());
    EXPECT_LE (area.getBottom(), control.getY());
    int centredTextStart = 0;

    for (auto value : { 0.0f, 0.5f, 1.0f })
    {
        parameter (ParameterSet::output).setValue (value);
        popup.updateTextboxText();
        savePicture ("GUIPopupTextEditor_Output_showing_" + juce::String (value, 1));

        const auto image = picture();
        const auto box = inPicture (area);
        EXPECT_TRUE (isNear (image.getPixelAt (box.getX() + 3, box.getY() + 3), look.backgroundColour, 8)) << value;
        EXPECT_TRUE (isNear (image.getPixelAt (box.getCentreX(), box.getY()), look.accentColour, 60)) << value;
        const auto text = columnsOf (area.reduced (2), juce::Colours::white);
        ASSERT_GE (text.getStart(), 0) << value;
        EXPECT_NEAR (text.getStart() - box.getX(), box.getRight() - 1 - text.getEnd(), 4) << value;
        centredTextStart = text.getStart();
    }

    // Typing: the box takes the text from its left edge.
    popup.mouseDoubleClick (mouseEventOn (popup, {}, 2));
    savePicture ("GUIPopupTextEditor_Output_typing_1.0");
    const auto typed = columnsOf (area.reduced (2), juce::Colours::white);
    ASSERT_GE (typed.getStart(), 0);
    EXPECT_LT (typed.getStart(), centredTextStart);
}
