/*
 * Paints buttons, labels, alert windows, text editors, popup menus, sliders, tooltips and table
 * headers from one shared set of colours and fonts. setEditorWidth stores the scale from which the
 * text-button font, the tooltip font and the corner radius are derived, whereas popup item sizes
 * come from their own fields. Several widgets are split over two methods that have to agree, one
 * that measures or prepares and one that draws. The constructor sets the colours but not
 * regularFont and boldFont, so these need to be assigned before text is drawn in them.
 */
#include "editor/CustomLookAndFeel.h"

using namespace juce;

namespace
{
    const String boldPrefix ("<b>");

    // Background and text both decide through this test, so the text takes the background colour
    // exactly when the fill takes the highlight colour.
    bool isOnOrDown (const Button& button, bool isDown)
    {
        return button.getToggleState() || isDown;
    }
}

CustomLookAndFeel::CustomLookAndFeel (Colour background, Colour accent, Colour panel)
    : accentColour (accent), backgroundColour (background), panelColour (panel)
{
}

// A width of 1000 gives a scaledWidth of 1106 and a cornerSize of 4.424. The values are only
// stored: components already on screen keep their look until they are repainted.
void CustomLookAndFeel::setEditorWidth (float width)
{
    scaledWidth = width * 1.106f;
    cornerSize = scaledWidth * 0.004f;
}

//==============================================================================
void CustomLookAndFeel::drawButtonBackground (Graphics& g, Button& button, const Colour&, bool, bool isDown)
{
    const auto bounds = button.getLocalBounds();
    // The colours come from the TextEditor colour ids, looked up through the button, so neither
    // the colour passed in nor TextButton's own ids have an effect here.
    const auto highlight = button.findColour (TextEditor::highlightColourId);

    if (isOnOrDown (button, isDown))
    {
        g.setColour (highlight);
        g.fillRoundedRectangle (bounds.toFloat(), cornerSize);
        return;
    }

    g.setColour (button.findColour (TextEditor::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);
    g.setColour (highlight);
    g.drawRoundedRectangle (bounds.reduced ((int) (cornerSize * 0.5f)).toFloat(), cornerSize, cornerSize * 0.5f);
}

void CustomLookAndFeel::drawButtonText (Graphics& g, TextButton& button, bool, bool isDown)
{
    g.setColour (button.findColour (isOnOrDown (button, isDown) ? TextEditor::backgroundColourId
                                                                 : TextEditor::highlightColourId));
    g.setFont (textButtonFont());
    g.drawText (button.getButtonText(), button.getLocalBounds(), Justification::centred, false);
}

// At an editor width of 1000 this is 1106 x 0.0275, a font about 30 pixels high.
Font CustomLookAndFeel::textButtonFont() const
{
    return Font (scaledWidth * 0.0275f);
}

// A label whose text, background and outline are all clear draws nothing, so
// it is not laid out either: the meter's peak readout is such a label while no
// peak is held, and the meter's strips under it are redrawn many times a second.
void CustomLookAndFeel::drawLabel (Graphics& g, Label& label)
{
    const bool nothingVisible = label.findColour (Label::textColourId).isTransparent()
                             && label.findColour (Label::backgroundColourId).isTransparent()
                             && label.findColour (Label::outlineColourId).isTransparent();

    if (! nothingVisible)
        LookAndFeel_V4::drawLabel (g, label);
}

BorderSize<int> CustomLookAndFeel::getLabelBorderSize (Label&)
{
    return {};
}

void CustomLookAndFeel::drawToggleButton (Graphics& g, ToggleButton& button, bool, bool)
{
    // The box takes its width from the smaller side and its height from the full height. A 100 x
    // 20 button has a margin of 2 and a 16 x 16 box at (2, 2). For a button much narrower than
    // tall the margins can exceed the width, and jmax then holds the box at 0 instead of a
    // negative size.
    const int w = button.getWidth(), h = button.getHeight();
    const int side = jmin (w, h);
    const int margin = (int) (h * 0.1);
    const Rectangle<float> box ((float) margin, (float) margin,
                                (float) jmax (0, side - 2 * margin), (float) jmax (0, h - 2 * margin));

    g.setColour (Colours::white);
    // Two frames lie on each other, a square one at least one pixel thick and a thinner rounded
    // one. At a height of 20 they are 2 and 0.8 pixels thick.
    g.drawRect (box, (float) (int) jmax (1.0, h * 0.1));
    g.drawRoundedRectangle (box, 0.1f * box.getHeight(), 0.05f * box.getHeight());

    if (button.getToggleState())
    {
        const int inset = (int) (0.2f * box.getHeight());
        // In the 16 x 16 box the inset is 3, so the tick runs from (5, 10) down to (9, 15) and up
        // to (15, 5).
        const Rectangle<float> tick ((float) (margin + inset), (float) (margin + inset),
                                     jmax (0.0f, box.getWidth() - 2.0f * (float) inset),
                                     jmax (0.0f, box.getHeight() - 2.0f * (float) inset));
        Path path;
        path.startNewSubPath (tick.getX(), tick.getY() + tick.getHeight() / 2.0f);
        path.lineTo (tick.getX() + 0.4f * tick.getWidth(), tick.getBottom());
        path.lineTo (tick.getRight(), tick.getY());
        g.strokePath (path, PathStrokeType (0.13f * box.getHeight(), PathStrokeType::mitered, PathStrokeType::butt));
    }

    // The text begins after the square of the box plus a gap of a fifth of the height: at 100 x 20
    // it starts at x = 24 and is 76 pixels wide.
    auto textArea = Rectangle<int> (side, 0, w - side, h);
    textArea.removeFromLeft ((int) (0.2 * h));
    g.setFont ((float) (0.9 * h));
    g.drawText (button.getButtonText(), textArea, Justification::centredLeft, true);
}

//==============================================================================
AlertWindow* CustomLookAndFeel::createAlertWindow (const String& title, const String& message,
                                                   const String& button1, const String& button2,
                                                   const String& button3, MessageBoxIconType iconType,
                                                   int numButtons, Component* associatedComponent)
{
    // The base class adds the buttons, so it has to run before the loop below can find them among
    // the children. A child added after this method returns keeps its own alpha and is drawn
    // normally.
    auto* alert = LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3,
                                                     iconType, numButtons, associatedComponent);
    alert->setColour (AlertWindow::backgroundColourId, panelColour);
    alert->setColour (AlertWindow::textColourId, Colours::white);
    alert->setColour (AlertWindow::outlineColourId, accentColour);

    for (auto* child : alert->getChildren())
    {
        child->setAlpha (0.0f);
        child->setMouseCursor (MouseCursor::PointingHandCursor);
        // drawAlertBox brightens the button under the mouse; the repaint on entering and leaving
        // is what makes that change appear.
        child->setRepaintsOnMouseActivity (true);
    }

    return alert;
}

void CustomLookAndFeel::drawAlertBox (Graphics& g, AlertWindow& alert, const Rectangle<int>&, TextLayout& textLayout)
{
    alert.setColour (AlertWindow::outlineColourId, accentColour);
    g.setColour (accentColour);
    g.drawRect (alert.getLocalBounds().toFloat(), 2.0f);

    // The frame above is 2 pixels thick and the fill covers its inner pixel, which leaves an
    // outline of 1 pixel. The clip keeps everything drawn later off that outline.
    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (AlertWindow::backgroundColourId));
    g.fillRect (bounds);

    // Any icon type moves the start of the text 80 pixels to the right.
    const int iconRoom = alert.getAlertType() == MessageBoxIconType::NoIcon ? 0 : 80;
    textLayout.draw (g, Rectangle<float> ((float) (bounds.getX() + iconRoom), 30.0f, (float) bounds.getWidth(),
                                          (float) (bounds.getHeight() - getAlertWindowButtonHeight() - 20)));

    int buttonIndex = 0;

    for (auto* child : alert.getChildren())
    {
        auto* button = dynamic_cast<TextButton*> (child);

        if (button == nullptr)
            continue;

        // Only text buttons are counted, so the first of them in child order gets the accent fill,
        // whatever other children come before it.
        const bool first = buttonIndex++ == 0;
        auto fill = first ? accentColour : panelColour;

        if (button->isMouseOver (false))
            fill = fill.withMultipliedBrightness (1.32f);

        // A child's bounds are in the alert window's coordinates, the same ones g draws in, so
        // they need no translation.
        const auto area = button->getBounds().toFloat();
        g.setColour (fill);
        g.fillRoundedRectangle (area, 2.0f);
        g.setColour (accentColour);
        g.drawRoundedRectangle (area, 2.0f, 1.0f);
        g.setColour (first ? backgroundColour : accentColour);
        g.setFont (regularFont.withHeight ((float) button->getHeight() * 0.4f));
        g.drawText (button->getButtonText(), area, Justification::centred, true);
    }
}

Font CustomLookAndFeel::getAlertWindowTitleFont()
{
    return boldFont.withHeight (32.0f);
}

Font CustomLookAndFeel::getAlertWindowFont()
{
    return regularFont.withHeight (16.0f);
}

//==============================================================================
// Every text editor of the editor fills its parent from the origin, so its own
// bounds are its whole area.
void CustomLookAndFeel::fillTextEditorBackground (Graphics& g, int, int, TextEditor& editor)
{
    g.setColour (backgroundColour);
    g.fillRect (editor.getBounds());
}

void CustomLookAndFeel::drawTextEditorOutline (Graphics& g, int, int, TextEditor& editor)
{
    g.setColour (accentColour);
    g.drawRect (editor.getBounds().toFloat(), 1.0f);
}

//==============================================================================
void CustomLookAndFeel::drawPopupMenuBackground (Graphics& g, int width, int height)
{
    g.setColour (Colours::white);
    g.fillRect (0, 0, width, height);
}

void CustomLookAndFeel::drawPopupMenuBackgroundWithOptions (Graphics& g, int width, int height,
                                                            const PopupMenu::Options&)
{
    drawPopupMenuBackground (g, width, height);
}

void CustomLookAndFeel::drawPopupMenuItem (Graphics& g, const Rectangle<int>& area, bool isSeparator,
                                           bool isActive, bool isHighlighted, bool, bool hasSubMenu,
                                           const String& text, const String&, const Drawable*, const Colour*)
{
    // The separator fills its whole area, so its thickness follows the height reported by
    // getIdealPopupMenuItemSize.
    if (isSeparator)
    {
        g.setColour (accentColour);
        g.fillRect (area);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (Colour (0xffbfa575));
        g.fillRect (area);
    }

    auto itemText = text;

    if (hasSubMenu)
    {
        // The text is centred: trailing blanks move it left, clear of the arrow.
        itemText += "         ";
        const auto side = (float) area.getHeight();
        Path arrow;
        // The triangle lies in a unit square and points right; scaling by the row height keeps its
        // shape in any row. In a row 200 wide and 30 high its tip is at x = 166 + 0.625 x 30 =
        // 184.75, halfway down.
        arrow.addTriangle (0.625f, 0.5f, 0.375f, 0.375f, 0.375f, 0.625f);

        Graphics::ScopedSaveState state (g);
        g.setColour (Colours::black);
        g.fillPath (arrow, AffineTransform::scale (side)
                               .translated ((float) area.getX() + (float) area.getWidth() - side - 4.0f,
                                            (float) area.getY()));
    }

    g.setColour (Colours::black.withAlpha (isActive ? 1.0f : 0.45f));

    if (itemText.startsWith (boldPrefix))
    {
        // The marker is cut off before drawing. The bold font is half the row height, 15 pixels in
        // a row of the default 30, close to the 14 in which getIdealPopupMenuItemSize measures.
        itemText = itemText.substring (boldPrefix.length());
        auto font = regularFont.withHeight ((float) area.getHeight() * 0.5f);
        font.setStyleFlags (Font::bold);
        g.setFont (font);
    }

    g.drawText (itemText, area, Justification::centred, true);
}

void CustomLookAndFeel::drawPopupMenuSectionHeader (Graphics& g, const Rectangle<int>& area, const String& sectionName)
{
    g.setFont (regularFont.withHeight ((float) area.getHeight() * 0.35f));
    g.setColour (Colours::black.withAlpha ((uint8) 0x99));
    g.drawText (sectionName, area, Justification::centred, false);
}

void CustomLookAndFeel::getIdealPopupMenuItemSize (const String& text, bool isSeparator, int,
                                                   int& idealWidth, int& idealHeight)
{
    // With the default fields a separator asks for 56 x 1 pixels, since 1.625 is cut to a whole
    // number.
    if (isSeparator)
    {
        idealWidth = (int) (menuFontHeight * 4.0f);
        idealHeight = (int) menuSeparatorHeight;
        return;
    }

    // A bold item is measured in the bold font and together with its marker, which is not drawn,
    // so its width comes out slightly generous.
    const auto font = (text.startsWith (boldPrefix) ? boldFont : regularFont).withHeight (menuFontHeight);
    const auto widthOf = [&font] (const String& s) { return (int) std::ceil (font.getStringWidthFloat (s)); };

    // Five M widths are added as side room and 17 are the least: a text as wide as 10 M's gets 17,
    // one as wide as 13 gets 18.
    idealWidth = jmax (widthOf (text + "MMMMM"), widthOf (String::repeatedString ("M", 17)));
    idealHeight = (int) menuItemHeight;
}

//==============================================================================
void CustomLookAndFeel::drawLinearSlider (Graphics& g, int, int, int width, int height, float, float, float,
                                          Slider::SliderStyle, Slider& slider)
{
    // The value is used directly as a share of the height and the positions passed in are ignored,
    // so the slider's range has to be 0 to 1.
    const auto value = (float) slider.getValue();
    const int trackWidth = (int) (0.2f * (float) width);
    const int trackX = (int) ((float) (width - trackWidth) * 0.5f);

    g.setColour (slider.findColour (Slider::trackColourId));
    g.fillRect (trackX, 0, trackWidth, height);

    // At a height of 200 a value of 0.75 puts the top at 50 and fills the 150 pixels below it. A
    // value under 0 would put the top below the bottom edge, and jmax then leaves the fill empty.
    const int top = (int) ((float) height - value * (float) height);
    g.setColour (slider.findColour (Slider::thumbColourId));
    g.fillRect (trackX, top, trackWidth, jmax (0, height - top));

    if (slider.getName() == "_meter_")
        return;

    const auto w = (float) width;
    const auto thumbHeight = w / 2.25f;
    // The thumb travels the height less its own, so it stays inside from 0 to 1. At 45 x 200 it is
    // 20 high and a value of 0.75 puts it at y = 45; the top of the fill, at 50, lies behind it.
    const Rectangle<float> thumb (0.0f, (1.0f - value) * ((float) height - thumbHeight), w, thumbHeight);

    g.setColour (slider.findColour (Slider::backgroundColourId));
    g.fillRoundedRectangle (thumb, w / 10.0f);
    g.setColour (slider.findColour (Slider::thumbColourId));
    // The inset is half the line's thickness, so the outline stays within the thumb: a width of 45
    // gives a line of 3 moved in by 1.5.
    g.drawRoundedRectangle (thumb.reduced (w / 30.0f), w / 10.0f, w / 15.0f);
}

// Left empty because drawLinearSlider paints the track itself.
void CustomLookAndFeel::drawLinearSliderBackground (Graphics&, int, int, int, int, float, float, float,
                                                    Slider::SliderStyle, Slider&)
{
}

//==============================================================================
Font CustomLookAndFeel::tooltipFont() const
{
    return regularFont.withHeight (scaledWidth / 38.0f);
}

Rectangle<int> CustomLookAndFeel::getTooltipBounds (const String& tipText, Point<int> screenPos,
                                                    Rectangle<int> parentArea)
{
    // Measured in the font drawTooltip writes in, with three M widths as side room; the two
    // methods have to keep using the same font or the text no longer fits.
    const auto font = tooltipFont();
    const int textWidth = (int) std::ceil (font.getStringWidthFloat (tipText + "MMM"));
    const bool mouseLeftOfCentre = parentArea.getX() + parentArea.getWidth() / 2 > screenPos.x;

    // In a parent from 0 to 1000, a mouse at 300 opens the tip at 320, while a mouse at 800 with a
    // 200 pixel tip puts it at 600, ending at the mouse.
    const int x = mouseLeftOfCentre ? screenPos.x + 20 : (int) ((float) screenPos.x - (float) textWidth);
    // With a font 24 pixels high and the mouse at y = 400 the tip starts at 356 and is 31 high, so
    // it ends 13 pixels above the mouse.
    const int y = (int) ((float) (screenPos.y - 20) - font.getHeight());
    return { x, y, textWidth, (int) (font.getHeight() * 1.3f) };
}

void CustomLookAndFeel::drawTooltip (Graphics& g, const String& text, int width, int height)
{
    const auto font = tooltipFont();
    g.fillAll (backgroundColour);
    g.setFont (font);
    g.setColour (Colours::white);
    g.drawText (text, 0, 0, width, height, Justification::centred, false);
    g.setColour (accentColour);
    g.drawRect (Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), font.getHeight() * 0.05f);
}

//==============================================================================
void CustomLookAndFeel::drawTableHeaderBackground (Graphics&, TableHeaderComponent&)
{
}

void CustomLookAndFeel::drawTableHeaderColumn (Graphics& g, TableHeaderComponent&, const String& columnName,
                                               int, int width, int height, bool, bool, int)
{
    g.setColour (Colours::white);
    g.setFont (boldFont.withHeight ((float) height * 0.6f));
    g.drawText (columnName, 0, 0, width, height, Justification::centred, true);

    if (width > 0)
    {
        // A rule one pixel high in the last row of the column: at a height of 24 it is row 23.
        g.setColour (accentColour);
        g.fillRect (0, (int) ((float) height - 1.0f), width, 1);
    }
}
