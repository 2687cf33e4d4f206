#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

using namespace juce;

namespace
{
    void runMessages (int ms)
    {
        MessageManager::getInstance()->runDispatchLoopUntil (ms);
    }

    // An alert window measures itself against the display it would show on.
    struct AlertTest : testing::Test
    {
        AlertTest() { installed.look.setEditorWidth (700.0f); }

        CustomLookAndFeel& look() { return installed.look; }

        InstalledLook installed;
    };
}

TEST_F (AlertTest, AlertsHideTheirButtonsAndPaintThemGoldThenGrey)
{
    std::unique_ptr<AlertWindow> alert (look().createAlertWindow ("Overwrite", "Replace the preset?", "Yes", "No", {},
                                                                  MessageBoxIconType::QuestionIcon, 2, nullptr));
    EXPECT_EQ (alert->findColour (AlertWindow::backgroundColourId), panelGrey);
    EXPECT_EQ (alert->findColour (AlertWindow::textColourId), Colours::white);
    EXPECT_EQ (alert->findColour (AlertWindow::outlineColourId), accentGold);
    ASSERT_EQ (alert->getNumChildComponents(), 3);   // two buttons and the message's accessible label

    for (auto* child : alert->getChildren())
    {
        EXPECT_EQ (child->getAlpha(), 0.0f);
        EXPECT_EQ (child->getMouseCursor(), MouseCursor (MouseCursor::PointingHandCursor));
    }

    const auto image = paintComponent (*alert);
    savePicture (image, "look-alert-two-buttons");
    EXPECT_TRUE (isNear (image.getPixelAt (0, alert->getHeight() / 2), accentGold, 0));

    std::vector<Button*> buttons;
    for (auto* child : alert->getChildren())
        if (auto* b = dynamic_cast<TextButton*> (child))
            buttons.push_back (b);

    ASSERT_EQ (buttons.size(), 2u);
    const auto inside = [] (Button* b) { return b->getBounds().getTopLeft() + Point<int> (4, 4); };
    EXPECT_TRUE (isNear (image.getPixelAt (inside (buttons[0]).x, inside (buttons[0]).y), accentGold, 0));
    EXPECT_TRUE (isNear (image.getPixelAt (inside (buttons[1]).x, inside (buttons[1]).y), panelGrey, 0));
    EXPECT_GT (countPixelsNear (image, buttons[0]->getBounds(), backgroundBlack, 30), 5);   // dark label
    EXPECT_GT (countPixelsNear (image, buttons[1]->getBounds().reduced (3), accentGold, 30), 5);  // gold label
}

TEST_F (AlertTest, AlertTextStartsAfterTheIconRoomOnlyWhenThereIsAnIcon)
{
    for (const auto icon : { MessageBoxIconType::NoIcon, MessageBoxIconType::WarningIcon, MessageBoxIconType::InfoIcon })
    {
        SCOPED_TRACE ((int) icon);
        std::unique_ptr<AlertWindow> alert (look().createAlertWindow ("Preset saved", "", "OK", {}, {}, icon, 1, nullptr));
        const auto image = paintComponent (*alert);
        savePicture (image, "look-alert-icon-" + String ((int) icon));

        // Title row: its white text. No icon is drawn in the room left of it.
        const Rectangle<int> titleRow (2, 30, alert->getWidth() - 4, 36);
        const auto text = columnsWith (image, titleRow, Colours::white, 60);
        ASSERT_GE (text.getStart(), 0);

        if (icon == MessageBoxIconType::NoIcon)
        {
            // Centred in a layout that starts at x = 1, not moved right by the icon room.
            EXPECT_NEAR ((text.getStart() + text.getEnd()) / 2, alert->getWidth() / 2, 20);
        }
        else
        {
            EXPECT_GE (text.getStart(), 81);
            EXPECT_LE (text.getStart(), 85);
            EXPECT_EQ (countPixelsNear (image, { 2, 2, 78, alert->getHeight() - 4 }, panelGrey, 0), 78 * (alert->getHeight() - 4));
        }
    }
}


// Hovering needs a window on the desktop that the mouse moves over.
TEST (CustomLookAndFeelWindow, TheAlertButtonUnderTheMouseIsBrighter)
{
    InstalledLook installed;
    installed.look.setEditorWidth (700.0f);
    std::unique_ptr<AlertWindow> alert (installed.look.createAlertWindow ("Overwrite", "Replace the preset?", "Yes", "No",
                                                                          {}, MessageBoxIconType::NoIcon, 2, nullptr));
    alert->setTopLeftPosition (100, 100);
    alert->addToDesktop (ComponentPeer::windowIsTemporary);
    alert->setVisible (true);
    runMessages (200);

    std::vector<Button*> buttons;
    for (auto* child : alert->getChildren())
        if (auto* b = dynamic_cast<TextButton*> (child))
            buttons.push_back (b);
    ASSERT_EQ (buttons.size(), 2u);

    const auto fillOf = [&] (Button* b)
    {
        const auto image = paintComponent (*alert);
        const auto p = b->getBounds().getTopLeft() + Point<int> (4, 4);
        return image.getPixelAt (p.x, p.y);
    };

    for (size_t hovered = 0; hovered < buttons.size(); ++hovered)
    {
        // The pointer moves onto the button and the window's peer receives the
        // move, as it would from the display (which sends none for a warped pointer).
        auto mouse = Desktop::getInstance().getMainMouseSource();
        mouse.setScreenPosition (buttons[hovered]->getScreenBounds().getCentre().toFloat());
        alert->getPeer()->handleMouseEvent (MouseInputSource::InputSourceType::mouse,
                                            buttons[hovered]->getBounds().getCentre().toFloat(), ModifierKeys(),
                                            MouseInputSource::defaultPressure, MouseInputSource::defaultOrientation,
                                            Time::currentTimeMillis());
        runMessages (50);
        ASSERT_TRUE (buttons[hovered]->isMouseOver (false));

        const Colour normal[] = { accentGold, panelGrey };

        for (size_t i = 0; i < buttons.size(); ++i)
        {
            const auto expected = i == hovered ? normal[i].withMultipliedBrightness (1.32f) : normal[i];
            EXPECT_TRUE (isNear (fillOf (buttons[i]), expected, 2)) << i << " hovered " << hovered;
        }

        savePicture (paintComponent (*alert), "look-alert-hover-button-" + String ((int) hovered));
    }
}

// A real popup menu on the desktop, drawn by the look.
TEST (CustomLookAndFeelWindow, PopupMenuIsBlackOnWhite)
{
    InstalledLook installed;
    PopupMenu menu;
    menu.addSectionHeader ("Presets");
    menu.addItem (1, "<b>Factory");
    menu.addItem (2, "Disabled item", false);
    menu.addSeparator();
    PopupMenu sizes;
    sizes.addItem (3, "100%");
    menu.addSubMenu ("Window size", sizes);

    Component anchor;
    anchor.setBounds (200, 200, 10, 10);
    anchor.addToDesktop (0);
    anchor.setVisible (true);

    menu.showMenuAsync (PopupMenu::Options().withTargetComponent (&anchor));

    // The menu window is on the desktop as soon as the call returns. It is
    // looked at before any message runs: with other programs on the same
    // display, the menu may close itself once it finds that it has no focus.
    Component* window = nullptr;
    for (int i = 0; i < Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = Desktop::getInstance().getComponent (i); c != &anchor && c->isVisible())
            window = c;

    ASSERT_NE (window, nullptr);
    const auto image = window->createComponentSnapshot (window->getLocalBounds());
    savePicture (image, "look-popup-menu");
    EXPECT_GT (countPixelsNear (image, image.getBounds(), Colours::white, 0), image.getWidth() * image.getHeight() / 2);
    EXPECT_GT (countPixelsNear (image, image.getBounds(), accentGold, 0), 0);   // the separator

    PopupMenu::dismissAllActiveMenus();
    runMessages (100);
}
