#include "editor/CustomLookAndFeel.h"
#include "editor/GUIPopupTextbox.h"
#include "editor/GUISliderLabel.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "BuiltMouseEvent.h"

#include <gtest/gtest.h>

// Pictures of the value label, its edit box and the hover popup at a few
// values, for a reviewer to look at.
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

    void savePicture (const juce::String& name)
    {
        const juce::File folder (VELMORA_PICTURES_FOLDER);
        ASSERT_TRUE (folder.createDirectory());
        const auto file = folder.getChildFile (name + ".png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (stage.createComponentSnapshot (stage.getLocalBounds(), true, 2.0f), out));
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

    for (auto value : { 0.0f, 0.5f, 1.0f })
    {
        parameter (ParameterSet::thresh).setValue (value);
        label.timerCallback();
        savePicture ("GUISliderLabel_Processing_" + juce::String (value, 1));
    }

    label.mouseDoubleClick (mouseEventOn (label, {}, 2));
    savePicture ("TextSliderEditBox_Processing_open_1.0");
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

    for (auto value : { 0.0f, 0.5f, 1.0f })
    {
        parameter (ParameterSet::output).setValue (value);
        popup.updateTextboxText();
        savePicture ("GUIPopupTextEditor_Output_showing_" + juce::String (value, 1));
    }

    popup.mouseDoubleClick (mouseEventOn (popup, {}, 2));
    savePicture ("GUIPopupTextEditor_Output_typing_1.0");
}
