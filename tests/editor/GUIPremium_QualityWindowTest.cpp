#include "editor/GUIPremium_Quality.h"
#include "editor/GUIUndoRedo.h"
#include "tests/editor/ComponentPictures.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PanelFixture.h"

#include <gtest/gtest.h>

namespace
{
// Acts on the quality popup once it is up: reads its items, then picks one
// with the keyboard, as a user could. Gives up after a few seconds.
struct PopupDriver : juce::Timer
{
    // Down-arrow presses before Return; 0 leaves with Escape.
    explicit PopupDriver (int pressesOfDown) : downPresses (pressesOfDown) { startTimer (1); }

    void timerCallback() override
    {
        auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);

        if (menu == nullptr)
        {
            if (++ticksWaited > 3000)
            {
                stopTimer();
                juce::PopupMenu::dismissAllActiveMenus();
            }
            return;
        }

        stopTimer();
        shown = true;

        for (auto* child : menu->getChildren())
            if (auto* handler = child->getAccessibilityHandler())
                itemTexts.add (handler->getTitle());

        if (downPresses == 0)
        {
            menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            return;
        }

        ComponentPictures::write (*menu, "quality-popup", juce::Colours::white, 2.0f);
        for (int i = 0; i < downPresses; ++i)
            menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
        menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    }

    int downPresses, ticksWaited = 0;
    bool shown = false;
    juce::StringArray itemTexts;
};

struct QualityPopup : testing::Test, PanelFixture
{
    QualityPopup()
    {
        editor.setOpaque (true);
        editor.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor.setVisible (true);
        // A popup menu closes at once while no window of the process has the
        // focus, as when another application is in front.
        editor.setWantsKeyboardFocus (true);
        editor.toFront (true);
        EXPECT_TRUE (MessageLoop::runUntil ([this]
        {
            editor.grabKeyboardFocus();
            return juce::Process::isForegroundProcess() && editor.hasKeyboardFocus (true);
        }));
    }

    ~QualityPopup() override { editor.removeFromDesktop(); }

    // Opens the popup with a press on the control and lets the driver work it.
    // Without a window manager the focus can still be moving when the menu
    // opens, and the menu then closes before the driver sees it: try again.
    juce::StringArray choose (int pressesOfDown)
    {
        auto& quality = panel.quality;

        for (int attempt = 0; attempt < 5; ++attempt)
        {
            PopupDriver driver (pressesOfDown);
            quality.mouseDown (eventOn (quality, quality.getLocalBounds().getCentre().toFloat()));

            if (driver.shown)
                return driver.itemTexts;

            editor.grabKeyboardFocus();
            MessageLoop::runFor (50);
        }

        ADD_FAILURE() << "the popup never stayed up";
        return {};
    }
};
} // namespace

TEST_F (QualityPopup, OffersTheFiveFactorsAndWritesTheChosenOne)
{
    auto& oversample = parameter (ParameterSet::oversample);
    const juce::StringArray factors { "1X", "2X", "4X", "8X", "16X" };
    const float values[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };

    // From the last factor, so that every pick is a change.
    oversample.setValueNotifyingHost (1.0f);
    for (int item = 0; item < 5; ++item)
    {
        EXPECT_EQ (choose (item + 1), factors);
        EXPECT_FLOAT_EQ (oversample.getValue(), values[item]) << factors[item];
        EXPECT_FLOAT_EQ ((float) panel.quality.getValue(), values[item]);
        settle();
    }

    // Each pick is an undo step of its own.
    undoHistory().undo();
    EXPECT_FLOAT_EQ (oversample.getValue(), 0.75f);
}

TEST_F (QualityPopup, LeavingThePopupChangesNothing)
{
    auto& oversample = parameter (ParameterSet::oversample);
    oversample.setValueNotifyingHost (0.5f);
    choose (0);
    EXPECT_FLOAT_EQ (oversample.getValue(), 0.5f);
}
