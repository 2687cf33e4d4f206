/*
 * Turns a click into one of three audition choices and draws the two fields. The parameter holds
 * the choices as 0, 0.5 and 1; mouseDown() compares the clicked field with the current choice and
 * writes the new one, while paint() reads the parameter, not the slider's own value. resized()
 * sets the areas that both hit testing and painting use.
 */
#include "editor/GUIPremium_Audition.h"

#include "editor/GUIPremium_Common.h"

GUIPremium_Audition::GUIPremium_Audition (juce::AudioProcessorParameter* parameterToShow)
    : parameter (parameterToShow)
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 1, 1);
    // Clicks only: on JUCE's default range the wheel would step past the parameter's values.
    setScrollWheelEnabled (false);

    differenceButton.setTooltip ("Preview de-esser effect");
    filterButton.setTooltip ("Preview de-esser frequency range");

    for (auto* button : { &differenceButton, &filterButton })
    {
        // Alpha 0 keeps a button unseen but still under the mouse, which setVisible (false) would
        // not, so its tooltip and events work.
        button->setAlpha (0.0f);
        button->addMouseListener (this, true);
        addAndMakeVisible (*button);
    }
}

GUIPremium_Audition::~GUIPremium_Audition() = default;

GUIPremium_Audition::Choice GUIPremium_Audition::currentChoice() const
{
    // A value of 0.7 gives 1.4, rounded to difference; 0.8 gives 1.6, rounded to filter.
    return (Choice) juce::jlimit (0, 2, juce::roundToInt (parameter->getValue() * 2.0f));
}

GUIPremium_Audition::Choice GUIPremium_Audition::choiceAt (juce::Point<float> position) const
{
    if (differenceArea.contains (position))
        return difference;

    return filterArea.contains (position) ? filter : off;
}

// Slider::mouseDown() is not called, so no slider drag begins.
void GUIPremium_Audition::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isLeftButtonDown())
        return;

    // Presses on the two buttons arrive here too, in the button's own coordinates.
    auto choice = choiceAt (e.getEventRelativeTo (this).position);

    if (choice == currentChoice())
        choice = off;

    // The reverse of currentChoice(); it relies on the order off, difference, filter in the enum.
    const auto value = (float) choice * 0.5f;
    GUIPremium::writeAsGesture (*parameter, value);
    setValue (value, juce::dontSendNotification);
    GUIPremium::record (undoHistory, this);
    repaint();
}

void GUIPremium_Audition::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // At a width of 200 the half gap is 1.5: the fields run from 0 to 98.5 and from 101.5 to 200,
    // and a click between them counts as off.
    const auto halfGap = juce::jmin (w / 2.0f, w * 0.0075f);

    differenceArea = { 0.0f, 0.0f, w / 2.0f - halfGap, h };
    filterArea = { w / 2.0f + halfGap, 0.0f, w / 2.0f - halfGap, h };
    differenceButton.setBounds (differenceArea.toNearestInt());
    filterButton.setBounds (filterArea.toNearestInt());
}

void GUIPremium_Audition::valueChanged()
{
    // Off is 0 and the other choices are 0.5 and 1, so one third separates them. The setValue() in
    // mouseDown() sends no notification and so does not lead here.
    const auto alpha = getValue() < 1.0 / 3.0 ? 1.0f : 0.3f;

    for (auto* component : dimmedComponents)
        component->setAlpha (alpha);
}

void GUIPremium_Audition::paint (juce::Graphics& g)
{
    auto* look = GUIPremium::customLookOf (*this);

    if (look == nullptr)
        return;

    GUIPremium::fillBackground (g, *this, *look);

    const auto choice = currentChoice();
    paintField (g, differenceArea, true, differenceText, choice == difference);
    paintField (g, filterArea, false, filterText, choice == filter);

    const auto w = (float) getWidth();
    g.setColour (look->accentColour);
    // Drawn last and 5 pixels wide at a width of 200, so it covers the 3 pixel gap.
    g.drawLine (w / 2.0f, 0.0f, w / 2.0f, (float) getHeight(), 0.025f * w);
}

void GUIPremium_Audition::paintField (juce::Graphics& g, juce::Rectangle<float> field, bool innerSideIsRight,
                                      const juce::String& text, bool active)
{
    // paint() has already returned if the look is null, so it is dereferenced directly.
    auto& look = *GUIPremium::customLookOf (*this);
    const auto corner = GUIPremium::cornerOf (look);

    if (active)
    {
        const auto outline = 0.275f * corner;
        const auto innerInset = 0.025f * (float) getWidth();

        // The outline is centred on the highlight's edge, so insetting by half its width keeps it
        // inside the field.
        auto highlight = field.reduced (outline / 2.0f);
        auto innerHalf = field.reduced (outline);

        if (innerSideIsRight)
        {
            highlight.removeFromRight (innerInset);
            innerHalf.removeFromLeft (innerHalf.getWidth() / 2.0f);
        }
        else
        {
            highlight.removeFromLeft (innerInset);
            innerHalf.removeFromRight (innerHalf.getWidth() / 2.0f);
        }

        g.setColour (look.accentColour);
        g.fillRoundedRectangle (highlight, corner);
        g.setColour (look.backgroundColour);
        g.drawRoundedRectangle (highlight, corner, outline);
        // Square corners towards the divider.
        g.setColour (look.accentColour);
        g.fillRect (innerHalf);
    }

    g.setColour (active ? look.backgroundColour : look.accentColour);
    g.setFont (GUIPremium::centredTextFont (*this));
    g.drawText (text, field, juce::Justification::centred, true);
}
