#include "editor/GUIUndoRedo.h"

#include "engine/PluginProcessor.h"

GUIUndoRedo::GUIUndoRedo (VelmoraAudioProcessor* owner)
    : processor (owner)
{
}

GUIUndoRedo::~GUIUndoRedo()
{
    stopTimer();
}

void GUIUndoRedo::sliderValueChanged (juce::Slider* slider)
{
    // A slider still being dragged records when its drag ends.
    if (isMouseHeldOver (slider))
        return;

    restartRecordingDelay();
}

void GUIUndoRedo::sliderDragEnded (juce::Slider*)
{
    restartRecordingDelay();
}

void GUIUndoRedo::buttonClicked (juce::Button*)
{
    restartRecordingDelay();
}

bool GUIUndoRedo::isMouseHeldOver (const juce::Slider* slider) const
{
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
    {
        if (! source.getCurrentModifiers().isAnyMouseButtonDown())
            continue;

        const auto* underPointer = source.getComponentUnderMouse();
        const bool over = slider == nullptr
                              ? underPointer == nullptr
                              : underPointer == slider || slider->isParentOf (underPointer);
        if (over)
            return true;
    }

    return false;
}

void GUIUndoRedo::restartRecordingDelay()
{
    lastTriggerMs = juce::Time::getMillisecondCounter();
    stopTimer();
    startTimer (recordingDelayMs);
}

void GUIUndoRedo::timerCallback()
{
    // JUCE's timer thread counts a restarted timer's delay from its own latest
    // wake-up, which may lie before the restart; an early pass waits out the rest.
    const auto sinceTriggerMs = (int) (juce::Time::getMillisecondCounter() - lastTriggerMs);
    if (sinceTriggerMs < recordingDelayMs)
    {
        startTimer (recordingDelayMs - sinceTriggerMs);
        return;
    }

    stopTimer();

    // Any trigger after an undo discards what could have been redone.
    history.resize ((size_t) (position + 1));

    // Gathered here first so that the transaction is allocated once, at its size.
    ParameterChange changes[ParameterSet::count];
    int numChanges = 0;

    for (int index = 0; index < ParameterSet::count; ++index)
    {
        const auto value = processor->params[index]->getValue();
        auto& previous = previousParamValues[index];

        // Written as "not equal" so that a NaN on either side counts as a change.
        if (! (value == previous))
        {
            changes[numChanges++] = { index, previous, value };
            previous = value;
        }
    }

    if (numChanges > 0)
    {
        history.emplace_back (changes, changes + numChanges);
        ++position;
    }
}

void GUIUndoRedo::undo()
{
    if (position < 0)
        return;

    if (position > 0)
    {
        for (const auto& change : history[(size_t) position])
            writeBack (change.parameterIndex, change.oldValue);
    }
    else
    {
        for (int index = 0; index < ParameterSet::count; ++index)
            writeBack (index, baselineParamValues[index]);
    }

    processor->refreshEditor();
    --position;
}

void GUIUndoRedo::redo()
{
    if (! hasRedoStep())
        return;

    ++position;

    for (const auto& change : history[(size_t) position])
        writeBack (change.parameterIndex, change.newValue);

    processor->refreshEditor();
}

bool GUIUndoRedo::hasUndoStep() const noexcept
{
    return position >= 0;
}

bool GUIUndoRedo::hasRedoStep() const noexcept
{
    return position < (int) history.size() - 1;
}

// One gesture per value, as the host would see a user's edit; the snapshot
// follows so that the next pass does not record this write again.
void GUIUndoRedo::writeBack (int parameterIndex, float value)
{
    auto* parameter = processor->params[parameterIndex];
    parameter->beginChangeGesture();
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);
    previousParamValues[parameterIndex] = value;
    parameter->endChangeGesture();
}
