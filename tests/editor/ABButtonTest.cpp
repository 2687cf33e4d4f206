/*
 * Checks the A/B button together with the processor's two state slots, and how the button is laid
 * out and painted. ABSwitcher plays the editor's part: it listens to both buttons and moves
 * settings between the processor and the slots according to the button's flag. The fixture sends
 * presses and releases straight to the button, and the tests then compare whole state blocks, the
 * threshold parameter and the flag. A slot is written when it is left or copied to, so the slot
 * being shown can lag behind the live settings.
 */
#include "editor/ABButton.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/EditorLook.h"

#include <gtest/gtest.h>

namespace
{
    // What the editor does when the A/B button or its copy button is clicked:
    // the button's flag already names the slot to show.
    struct ABSwitcher : juce::Button::Listener
    {
        VelmoraAudioProcessor& processor;
        GUIABButton& abButton;

        ABSwitcher (VelmoraAudioProcessor& p, GUIABButton& b) : processor (p), abButton (b)
        {
            abButton.addListener (this);
            abButton.copyButton.addListener (this);
        }

        // The fixture declares the switcher last, so it is destroyed first and the button is still
        // alive when the listeners are removed.
        ~ABSwitcher() override
        {
            abButton.removeListener (this);
            abButton.copyButton.removeListener (this);
        }

        void buttonClicked (juce::Button* button) override
        {
            // With A shown, a click on the letters has already set the flag to false on arrival
            // here: shown is slot B, and hidden is slot A, the one being left. A click on the copy
            // button leaves the flag alone, so hidden is then simply the other slot.
            auto& shown = abButton.aIsActive ? processor.stateSlotA : processor.stateSlotB;
            auto& hidden = abButton.aIsActive ? processor.stateSlotB : processor.stateSlotA;

            if (button == &abButton.copyButton)
            {
                processor.getStateInformation (hidden);
                return;
            }

            // Saving has to come before loading, or the loaded slot would replace the live
            // settings before they were stored.
            processor.getStateInformation (hidden);
            processor.setStateInformation (shown.getData(), (int) shown.getSize());
        }
    };

    // Member order matters: the button takes its fonts from editorLook, and the switcher holds
    // references to the processor and the button, so each must follow what it uses.
    struct ABFixture : testing::Test
    {
        EditorLook editorLook;
        VelmoraAudioProcessor processor;
        GUIABButton abButton { "abButton", editorLook.look.regularFont, editorLook.look.boldFont };
        ABSwitcher switcher { processor, abButton };

        ABFixture()
        {
            abButton.inactiveColour = juce::Colour (0x8cffffff);
            abButton.activeColour = juce::Colours::white;
            abButton.setSize (67, 63);
            abButton.setVisible (true);
        }

        juce::AudioProcessorParameter& threshold() { return *processor.params[ParameterSet::thresh]; }

        juce::MemoryBlock state()
        {
            juce::MemoryBlock chunk;
            processor.getStateInformation (chunk);
            return chunk;
        }

        // Presses and releases on the letters, above the copy button.
        void press() { asComponent().mouseDown (lettersEvent()); }
        void release() { asComponent().mouseUp (lettersEvent()); }
        juce::MouseEvent lettersEvent() { return ComponentPictures::mouseEventAt (abButton, { 30.0f, 15.0f }); }
        // juce::Button declares its mouse handlers protected while juce::Component has them
        // public, so the events go in through the base class.
        juce::Component& asComponent() { return abButton; }

        void clickLetters()
        {
            press();
            release();
        }
    };
}

// The threshold traces the path: 0.25 is saved to A by the first click and stays live, 0.75 is set
// while B is shown and saved by the second click, which brings back 0.25, and the third click
// brings back 0.75.
TEST_F (ABFixture, OnAFreshInstanceBStartsAsACopyAndTheSecondClickBringsABack)
{
    threshold().setValueNotifyingHost (0.25f);
    const auto settingsA = state();

    clickLetters();
    EXPECT_FALSE (abButton.aIsActive);
    EXPECT_EQ (processor.stateSlotA, settingsA);
    EXPECT_TRUE (processor.stateSlotB.isEmpty());
    EXPECT_EQ (threshold().getValue(), 0.25f);  // the empty slot B loaded nothing

    threshold().setValueNotifyingHost (0.75f);
    const auto settingsB = state();

    clickLetters();
    EXPECT_TRUE (abButton.aIsActive);
    EXPECT_EQ (processor.stateSlotB, settingsB);
    EXPECT_EQ (processor.stateSlotA, settingsA);
    EXPECT_EQ (threshold().getValue(), 0.25f);

    clickLetters();
    EXPECT_FALSE (abButton.aIsActive);
    EXPECT_EQ (threshold().getValue(), 0.75f);
}

// Between press and release the flag already names B while the live settings are still unsaved,
// which is why the listener must read the flag as the slot to go to.
TEST_F (ABFixture, TheFlagFlipsOnThePressAndTheSwitchFollowsOnRelease)
{
    threshold().setValueNotifyingHost (0.25f);
    press();
    EXPECT_FALSE (abButton.aIsActive);
    EXPECT_TRUE (processor.stateSlotA.isEmpty());

    release();
    EXPECT_FALSE (processor.stateSlotA.isEmpty());
}

TEST_F (ABFixture, TheCopyButtonOverwritesOnlyTheSlotNotShown)
{
    threshold().setValueNotifyingHost (0.25f);
    ComponentPictures::click (abButton.copyButton);
    EXPECT_TRUE (abButton.aIsActive);
    EXPECT_TRUE (processor.stateSlotA.isEmpty());
    EXPECT_EQ (processor.stateSlotB, state());

    // Now B is shown and edited; copying writes A and loads nothing.
    clickLetters();
    threshold().setValueNotifyingHost (0.5f);
    // Slot B still holds the 0.25 from the first copy while the live value is 0.5, so an unwanted
    // write to B would show up as a difference.
    const auto slotB = processor.stateSlotB;
    ComponentPictures::click (abButton.copyButton);
    EXPECT_EQ (processor.stateSlotA, state());
    EXPECT_EQ (processor.stateSlotB, slotB);
    EXPECT_EQ (threshold().getValue(), 0.5f);
    EXPECT_FALSE (abButton.aIsActive);
}

TEST_F (ABFixture, ASlotOfFewerThanNineBytesLoadsNothing)
{
    // Eight bytes hold a whole header (magic number and a length) but no text.
    const juce::uint8 header[] { 0x56, 0x43, 0x32, 0x21, 0x01, 0x00, 0x00, 0x00 };
    for (size_t size : { (size_t) 0, (size_t) 1, sizeof (header) })
    {
        processor.stateSlotB.replaceAll (header, size);
        // The sizes 0, 1 and 8 give 0.125, 0.225 and 0.925: different in every round and within
        // the parameter's 0 to 1 range.
        threshold().setValueNotifyingHost (0.125f + 0.1f * (float) size);
        const auto before = state();

        // The previous round left the flag on B. Resetting it makes the next click go from A to B
        // again, so that the short slot is the one loaded.
        abButton.aIsActive = true;
        clickLetters();
        EXPECT_EQ (state(), before) << size << " bytes";
        EXPECT_FALSE (processor.abSlotsFilled) << size << " bytes";
    }
}

// Top edge and height are each rounded down, so a height that is not a multiple of three leaves a
// row free at the bottom: 64 gives top 42 and height 21, ending at 63. At height 2 the copy button
// has no height left.
TEST (GUIABButton, TheCopyButtonTakesTheLowerThird)
{
    GUIABButton abButton ("abButton", juce::Font (14.0f), juce::Font (14.0f));
    struct Case { int w, h; juce::Rectangle<int> copy; };
    for (const auto& c : { Case { 67, 63, { 0, 42, 67, 21 } }, Case { 67, 64, { 0, 42, 67, 21 } },
                           Case { 134, 128, { 0, 85, 134, 42 } }, Case { 10, 2, { 0, 1, 10, 0 } } })
    {
        abButton.setSize (c.w, c.h);
        EXPECT_EQ (abButton.copyButton.getBounds(), c.copy) << c.w << " x " << c.h;
    }
    EXPECT_EQ (abButton.copyButton.getName(), "ABCopyButton");
    EXPECT_EQ (abButton.getName(), "abButton");
}

TEST_F (ABFixture, TheShownSlotIsDrawnInTheActiveColourAndTheCopyTextDimmed)
{
    // The areas match the fixture's 67 x 63 button: 25 columns at each side for the letters, above
    // the copy button's top edge at 42. The columns between them are not measured.
    const auto letterA = juce::Rectangle<int> (0, 0, 25, 42);
    const auto letterB = juce::Rectangle<int> (42, 0, 25, 42);
    const auto copyText = juce::Rectangle<int> (0, 42, 67, 21);

    auto image = ComponentPictures::paint (abButton);
    EXPECT_EQ (ComponentPictures::maxAlpha (image, letterA), 0xff);
    // The upper limit is the alpha of the fixture's inactive colour. The lower limit on the next
    // line makes sure that the letter was drawn at all, since an empty area would pass the first
    // check.
    EXPECT_LE (ComponentPictures::maxAlpha (image, letterB), 0x8c);
    EXPECT_GT (ComponentPictures::maxAlpha (image, letterB), 0x40);
    EXPECT_LE (ComponentPictures::maxAlpha (image, copyText), 0x80);
    EXPECT_GT (ComponentPictures::maxAlpha (image, copyText), 0x20);
    ComponentPictures::write (abButton, "ab-button-a-shown", juce::Colour (0xff252526));

    abButton.aIsActive = false;
    image = ComponentPictures::paint (abButton);
    EXPECT_LE (ComponentPictures::maxAlpha (image, letterA), 0x8c);
    EXPECT_EQ (ComponentPictures::maxAlpha (image, letterB), 0xff);
    ComponentPictures::write (abButton, "ab-button-b-shown", juce::Colour (0xff252526));
}
