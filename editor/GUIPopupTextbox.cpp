/*
 * Runs a value popup from mouse events and a 16 ms timer. Entering a registered control makes it
 * current and shows the popup; each tick then adjusts a time budget, refreshes text and position,
 * and hides the popup when the budget runs out. Whether textBox is enabled is the mode flag:
 * disabled for display, enabled for typing, when the ticks leave text and position alone.
 * setTextboxEditable (false) also refills the budget and restarts the timer, so code that wants
 * another state must set it afterwards.
 */
#include "editor/GUIPopupTextbox.h"

#include "editor/CustomLookAndFeel.h"
#include "editor/TextSliderEditBox.h"

bool GUIPopupTextEditor::ZTextEditor::keyPressed (const juce::KeyPress& key)
{
    return juce::TextEditor::keyPressed (key);
}

void GUIPopupTextEditor::ClickOutsideCanceller::mouseDown (const juce::MouseEvent&)
{
    // Runs on presses with no entry open too; if no control is current, the next tick stops the
    // timer that this starts.
    owner->setTextboxEditable (false);
}

//==============================================================================
GUIPopupTextEditor::GUIPopupTextEditor (CustomLookAndFeel* look)
    : customLookAndFeel (look)
{
    setOpaque (true);
    setVisible (false);
    setAlwaysOnTop (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    textBox.setMouseCursor (juce::MouseCursor::PointingHandCursor);

    textBox.addListener (this);
    textBox.setVisible (true);
    addChildComponent (textBox);

    setTextboxEditable (false);
    juce::Desktop::getInstance().addGlobalMouseListener (&clickOutsideCanceller);
}

GUIPopupTextEditor::~GUIPopupTextEditor()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&clickOutsideCanceller);
    textBox.removeListener (this);

    // A control may be gone before the popup; its SafePointer is then null, which the raw keys of
    // infos could not show.
    for (auto& control : listenedControls)
        if (control != nullptr)
            control->removeMouseListener (this);
}

void GUIPopupTextEditor::add (juce::Component* control, juce::AudioProcessorParameter* parameter, int placement,
                              juce::Point<float> size, std::function<juce::Point<float> (Info*)> positionOffset)
{
    auto info = std::make_unique<Info> (Info { parameter, placement, size, std::move (positionOffset) });
    infos.emplace (control, std::move (info));
    // With false, events from a control's children are not passed on, so eventComponent is the
    // registered control itself, the key that mouseEnter() looks up.
    control->addMouseListener (this, false);
    listenedControls.emplace_back (control);
}

GUIPopupTextEditor::Info* GUIPopupTextEditor::findInfo (juce::Component* control) const
{
    const auto found = infos.find (control);
    return found == infos.end() ? nullptr : found->second.get();
}

//==============================================================================
void GUIPopupTextEditor::mouseEnter (const juce::MouseEvent& event)
{
    // A typed entry stays open when the mouse crosses another control.
    if (isTyping())
        return;

    auto* control = event.eventComponent;

    if (control == this || control == &textBox || findInfo (control) == nullptr)
        return;

    if (control == currentComponent.getComponent())
    {
        // Re-entry keeps the budget that is left; the ticks build it up again.
        startTimer (tickIntervalMs);
        setVisible (true);
        return;
    }

    hide();
    currentComponent = control;
    updatePosition();
    hoverTimeMs = 0.0f;
    // In popup coordinates, so it is taken after updatePosition() has moved the popup.
    closestMousePosition = mousePosition();
    startTimer (tickIntervalMs);
    // Overwrites the zero budget with maxHoverTimeMs. The popup is still hidden here, so the call
    // does not grab the keyboard focus.
    setTextboxEditable (false);
    setVisible (true);
}

void GUIPopupTextEditor::mouseExit (const juce::MouseEvent&) {}

void GUIPopupTextEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (event.eventComponent == this)
        setTextboxEditable (true);
}

void GUIPopupTextEditor::visibilityChanged()
{
    resized();
}

void GUIPopupTextEditor::globalFocusChanged (juce::Component* focusedComponent)
{
    if (focusedComponent != &textBox)
        setTextboxEditable (false);
}

//==============================================================================
void GUIPopupTextEditor::hide()
{
    setVisible (false);
    setTextboxEditable (false);
    // setTextboxEditable (false) has just started the timer and filled the budget, so stopping and
    // zeroing must follow it.
    stopTimer();
    currentComponent = nullptr;
    hoverTimeMs = 0.0f;
}

juce::Point<float> GUIPopupTextEditor::mousePosition() const
{
    // The desktop's position rounded to whole pixels, as the mouse reports it.
    return getLocalPoint (nullptr, juce::Desktop::getMousePosition()).toFloat();
}

bool GUIPopupTextEditor::isTyping() const
{
    return textBox.hasKeyboardFocus (true) && textBox.isEnabled();
}

juce::Point<float> GUIPopupTextEditor::centre() const
{
    return { (float) getWidth() * 0.5f, (float) getHeight() * 0.5f };
}

float GUIPopupTextEditor::budgetStep (juce::Point<float> mouse) const
{
    // With a closest distance of 30 from the centre, a mouse at 30 or 20 still gains time and one
    // at 31 loses it, unless another condition below holds.
    const auto notMovingAway = centre().getDistanceSquaredFrom (closestMousePosition)
                               >= centre().getDistanceSquaredFrom (mouse);

    const auto keepShowing = currentComponent->isMouseOverOrDragging()
                             || textBox.getLocalBounds().toFloat().contains (mouse)
                             || notMovingAway
                             || isTyping();

    return keepShowing ? budgetGainPerTickMs : budgetLossPerTickMs;
}

void GUIPopupTextEditor::stepBudget (float step)
{
    // Up to the ceiling the budget is clamped; above it, the step is ignored and a fixed loss
    // applies. With a ceiling of 500, the 2000 ms given after a typed entry take about 90 ticks to
    // come down to it, wherever the mouse is.
    if (hoverTimeMs <= (float) maxHoverTimeMs)
        hoverTimeMs = juce::jlimit (0.0f, (float) maxHoverTimeMs, hoverTimeMs + step);
    else
        hoverTimeMs = (float) ((double) hoverTimeMs - typedEntryBudgetLossPerTickMs);
}

void GUIPopupTextEditor::timerCallback()
{
    // Null after hide(), and also once the control has been deleted.
    if (currentComponent == nullptr)
    {
        hide();
        return;
    }

    const auto mouse = mousePosition();
    const auto step = budgetStep (mouse);

    if (centre().getDistanceSquaredFrom (closestMousePosition) > centre().getDistanceSquaredFrom (mouse))
        closestMousePosition = mouse;

    stepBudget (step);

    const auto displayMode = ! textBox.isEnabled();

    if (displayMode)
        updateTextboxText();

    // The clamp gives exactly 0, and the test for it is needed when hideBelowMs is 0, since a
    // budget of 0 is not below that. isShowing() also catches a hidden parent.
    if (hoverTimeMs == 0.0f || ! currentComponent->isVisible() || ! currentComponent->isShowing()
        || (float) hideBelowMs > hoverTimeMs)
    {
        // Nothing is left to show: stop here rather than show an empty popup.
        hide();
        return;
    }

    if (! isVisible())
        setVisible (true);

    if (displayMode)
        updatePosition();
}

//==============================================================================
void GUIPopupTextEditor::setTextboxEditable (bool editable)
{
    if (editable)
    {
        // Enabled first, since a disabled box cannot take the focus.
        textBox.setEnabled (true);
        textBox.setJustification (juce::Justification::centredLeft);
        textBox.setMouseCursor (juce::MouseCursor::NormalCursor);
        textBox.setInterceptsMouseClicks (true, true);

        if (textBox.isShowing())
            textBox.grabKeyboardFocus();

        textBox.selectAll();
        return;
    }

    textBox.setEnabled (false);
    textBox.setJustification (juce::Justification::centred);
    textBox.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    updateTextboxText();

    if (isShowing())
        grabKeyboardFocus();

    // Clicks now pass through to the popup, which mouseDoubleClick() needs: it acts only on events
    // of the popup itself.
    textBox.setInterceptsMouseClicks (false, false);
    updateTextboxText();
    hoverTimeMs = (float) maxHoverTimeMs;
    startTimer (tickIntervalMs);
}

void GUIPopupTextEditor::updateTextboxText()
{
    textBox.setText ({}, false);

    if (auto* info = findInfo (currentComponent.getComponent()))
    {
        auto& parameter = *info->parameter;
        textBox.setText (TextSliderEditBox::valueText (parameter, parameter.getValue(),
                                                       TextSliderEditBox::maximumValueTextLength)
                             + parameter.getLabel(),
                         false);
    }
}

void GUIPopupTextEditor::updatePosition()
{
    auto* info = findInfo (currentComponent.getComponent());

    if (info == nullptr || customLookAndFeel == nullptr)
        return;

    // Worked in screen coordinates, then made relative to the parent for setBounds(). At a
    // scaledWidth of 900 the scale is 1.5, so a size of 60 x 20 becomes 90 x 30. Above an 80 x 80
    // control at (300, 200) that gives (295, 170), and (195, 120) in a parent at (100, 50).
    const auto control = currentComponent->getScreenBounds();
    const auto scale = customLookAndFeel->scaledWidth / 600.0f;
    const auto width = info->size.x * scale;
    const auto height = info->size.y * scale;

    auto x = (float) (control.getX() + control.getWidth() / 2) - width * 0.5f;
    auto y = (float) (control.getY() + control.getHeight() / 2) - height * 0.5f;

    // A side replaces one coordinate; the other stays centred on the control.
    switch (info->placement)
    {
        case 0:  y = (float) control.getY() - height; break;
        case 1:  y = (float) control.getBottom(); break;
        case 2:  x = (float) control.getX() - width; break;
        case 3:  x = (float) control.getRight(); break;
        default: break;
    }

    if (auto* parent = getParentComponent())
    {
        const auto parentOrigin = parent->getScreenPosition();
        x -= (float) parentOrigin.x;
        y -= (float) parentOrigin.y;
    }

    if (info->positionOffset)
    {
        const auto offset = info->positionOffset (info);
        x += offset.x;
        y += offset.y;
    }

    setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height));
}

//==============================================================================
void GUIPopupTextEditor::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (auto* info = findInfo (currentComponent.getComponent()))
    {
        // getValueForText() gives the normalised value that setValueNotifyingHost() takes; the
        // gesture pair marks the change for the host as one edit.
        auto& parameter = *info->parameter;
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (parameter.getValueForText (editor.getText()));
        parameter.endChangeGesture();
    }

    // Comes after the text is read, as it replaces the entry with the parameter's value, and
    // before the budget is set, as it resets that to maxHoverTimeMs.
    setTextboxEditable (false);
    startTimer (tickIntervalMs);
    hoverTimeMs = budgetAfterTypedEntryMs;
}

void GUIPopupTextEditor::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    hide();
    setTextboxEditable (false);
}

//==============================================================================
void GUIPopupTextEditor::resized()
{
    if (customLookAndFeel == nullptr)
        return;

    textBox.setBounds (getLocalBounds());
    textBox.applyFontToAllText (customLookAndFeel->regularFont.withHeight ((float) textBox.getHeight() * 0.666666f));
}

void GUIPopupTextEditor::paint (juce::Graphics&) {}

void GUIPopupTextEditor::paintOverChildren (juce::Graphics& g)
{
    // In display mode the code below covers the text box with the popup's own colours and frame;
    // while typing, the box itself must stay visible.
    if (textBox.isEnabled() || customLookAndFeel == nullptr)
        return;

    const auto bounds = getLocalBounds();
    g.fillAll (customLookAndFeel->backgroundColour);
    g.setFont (textBox.getFont());
    g.setColour (textBox.findColour (juce::TextEditor::textColourId));
    g.drawText (textBox.getText(), bounds, juce::Justification::centred, false);
    g.setColour (customLookAndFeel->accentColour);
    g.drawRect (bounds.toFloat(), customLookAndFeel->scaledWidth / 700.0f);
}
