#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one look of everything the editor shows: its own widgets, the JUCE
// buttons it uses, popup menus, tooltips, alert windows and dialogs. Dark, with
// a warm gold accent; popup menus are black on white.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CustomLookAndFeel (juce::Colour background, juce::Colour accent, juce::Colour panel);

    // Font and corner sizes follow the editor's width.
    void setEditorWidth (float width);

    float scaledWidth = 1.106f;        // editor width x 1.106
    float cornerSize = 3.0f;           // scaledWidth x 0.004: text-button corner radius
    float menuFontHeight = 14.0f;      // popup items are measured in this height
    float menuItemHeight = 30.0f;
    float menuSeparatorHeight = 1.625f;
    juce::Font regularFont;            // the editor puts Lato Regular here
    juce::Font boldFont;               // and Lato Bold here
    juce::Colour accentColour;
    juce::Colour backgroundColour;
    juce::Colour panelColour;

    // Text buttons: filled when on or pressed, outlined when off; hovering changes nothing.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isHighlighted, bool isDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    // The font drawButtonText writes in: it follows the editor's width, not the button's height.
    juce::Font textButtonFont() const;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    // Labels draw their text to their edges: the layout's rooms leave no space for JUCE's border.
    juce::BorderSize<int> getLabelBorderSize (juce::Label&) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;

    // Alert windows keep their buttons as invisible hit areas; drawAlertBox paints them.
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowFont() override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    // Popup menus: black on white, a gold highlight; items starting "<b>" are bold.
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height,
                                             const juce::PopupMenu::Options&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator,
                            bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

    // The faders' inner sliders: a narrow track filled up to the value and a
    // thumb; a slider named "_meter_" is a level bar without a thumb.
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                           juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                     float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                     juce::Slider&) override;

    // Tooltips stand above the mouse, on the side of it that faces the parent's centre.
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

private:
    juce::Font tooltipFont() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};
