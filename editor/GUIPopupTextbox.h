#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CustomLookAndFeel;

// The floating value box an editor window shares between its controls. While
// the mouse is over a registered control, the box shows that control's value
// beside it and follows it; once the mouse leaves and moves away, a display-time
// budget runs down and closes it. A double click on the box turns it into a
// text entry for the value.
class GUIPopupTextEditor : public juce::Component,
                           public juce::Timer,
                           public juce::FocusChangeListener,
                           public juce::TextEditor::Listener
{
public:
    // What the popup knows of one registered control.
    struct Info
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        int placement = 0;            // side of the control: 0 above, 1 below, 2 left, 3 right, else centred
        juce::Point<float> size;      // popup width and height at a scaledWidth of 600
        std::function<juce::Point<float> (Info*)> positionOffset;  // extra pixels; may be empty
    };

    // The popup's text box; keys go to the standard text handling.
    class ZTextEditor : public juce::TextEditor
    {
    public:
        using juce::TextEditor::TextEditor;
        bool keyPressed (const juce::KeyPress&) override;
    };

    // Hears every mouse press on the desktop and drops a typed entry.
    class ClickOutsideCanceller : public juce::MouseListener
    {
    public:
        explicit ClickOutsideCanceller (GUIPopupTextEditor& popup) : owner (&popup) {}
        void mouseDown (const juce::MouseEvent&) override;

        GUIPopupTextEditor* owner;
    };

    explicit GUIPopupTextEditor (CustomLookAndFeel* look);
    ~GUIPopupTextEditor() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    // Not registered with the desktop's focus listeners: the presses that
    // clickOutsideCanceller hears are what end typing.
    void globalFocusChanged (juce::Component* focusedComponent) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    // Registers a control; a control already registered keeps its first record.
    void add (juce::Component* control, juce::AudioProcessorParameter* parameter, int placement,
              juce::Point<float> size, std::function<juce::Point<float> (Info*)> positionOffset);
    // Typing mode (true) or display mode (false).
    void setTextboxEditable (bool editable);
    // Shows the current control's value and unit, or nothing.
    void updateTextboxText();
    // Places the popup beside the current control.
    void updatePosition();

    float getHoverTimeMs() const noexcept { return hoverTimeMs; }

    static constexpr int tickIntervalMs = 16;
    static constexpr float budgetGainPerTickMs = 16.666666f;    // 1000 / 60
    static constexpr float budgetLossPerTickMs = -33.333332f;   // -2000 / 60
    static constexpr float budgetAfterTypedEntryMs = 2000.0f;
    static constexpr double typedEntryBudgetLossPerTickMs = 16.666666666666668;

    int hideBelowMs = 0;     // hidden while the budget is below this
    int maxHoverTimeMs = 0;  // ceiling of the budget, and its value on entering display mode

private:
    float hoverTimeMs = 0.0f;  // display-time budget
    ZTextEditor textBox { {}, 0 };
    CustomLookAndFeel* customLookAndFeel;
    juce::Component::SafePointer<juce::Component> currentComponent;
    std::map<juce::Component*, std::unique_ptr<Info>> infos;
    std::vector<juce::Component::SafePointer<juce::Component>> listenedControls;  // to stop listening when destroyed
    juce::Point<float> closestMousePosition;  // nearest to the centre since the hover began
    ClickOutsideCanceller clickOutsideCanceller { *this };

    Info* findInfo (juce::Component*) const;
    juce::Point<float> mousePosition() const;  // whole pixels, popup coordinates
    juce::Point<float> centre() const;
    bool isTyping() const;
    float budgetStep (juce::Point<float> mouse) const;
    void stepBudget (float step);
    void hide();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIPopupTextEditor)
};
