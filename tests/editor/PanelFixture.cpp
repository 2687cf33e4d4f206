/*
 * Sets up a panel and its range buttons inside a bare editor window, wired to a real processor so
 * that tests can work the controls with linking and undo in place. Linkers tie the sliders to
 * parameters, and listeners tell the undo history about edits. After an action, settle() runs the
 * message loop until linkers and history have finished, so that results can be read.
 */
#include "tests/editor/PanelFixture.h"

#include "editor/GUIUndoRedo.h"
#include "resources/EmbeddedFonts.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

StandInEditor::StandInEditor (VelmoraAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner)
{
    // As the editor does: Lato is the default face, and the look the default look.
    const auto regular = EmbeddedFonts::latoRegular();
    look.setDefaultSansSerifTypeface (regular);
    look.regularFont = juce::Font (regular);
    look.boldFont = juce::Font (EmbeddedFonts::latoBold());
    setLookAndFeel (&look);
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    // The window at its design size.
    setSize (738, 1046);
    // Comes after setSize(), as it passes on the width just set, 738.
    look.setEditorWidth ((float) getWidth());
}

StandInEditor::~StandInEditor()
{
    // Both references to the look are dropped while it still exists; null brings back JUCE's own
    // default.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

PanelFixture::PanelFixture()
    : rangeButtons (juce::Colour (0xffbfa575), juce::Colour (0xff1b1b1b), &processor)
{
    // Where the editor's layout puts them at its design size.
    rangeButtons.setBounds (68, 585, 604, 47);
    editor.addAndMakeVisible (rangeButtons);
    panel.rangeEndButton = &rangeButtons.hiEndButton;
    panel.setBounds (61, 827, 618, 143);
    editor.addAndMakeVisible (panel);

    auto& range = panel.frequencyRange;
    const std::pair<ParameterSet::Index, juce::Slider*> links[] = {
        { ParameterSet::audition, &panel.audition }, { ParameterSet::hicut, &panel.hicut },
        { ParameterSet::oversample, &panel.quality }, { ParameterSet::freqLo, &range.lowSlider },
        { ParameterSet::freqHi, &range.highSlider }, { ParameterSet::msencode, &panel.stereoMode },
        { ParameterSet::stereolink, &panel.stereoLink }, { ParameterSet::saturation, &panel.saturation },
        { ParameterSet::mix, &panel.mix },
    };

    for (auto [index, slider] : links)
        linkers.push_back (std::make_unique<SliderAndProcessorValueLinker> (&parameter (index), slider));

    auto& history = undoHistory();
    // The audition slider is linked above but left out here, so its changes do not reach the
    // history through this listener; it gets the pointer below.
    for (auto* slider : std::initializer_list<juce::Slider*> { &panel.mix, &panel.quality, &range.lowSlider,
                                                               &range.highSlider, &panel.stereoLink, &panel.stereoMode,
                                                               &panel.hicut, &panel.saturation })
        slider->addListener (&history);

    for (auto* button : rangeButtons.buttons)
        button->addListener (&history);

    panel.quality.undoHistory = &history;
    panel.audition.undoHistory = &history;
    range.undoHistory = &history;
    panel.stereoMode.undoHistory = &history;

    range.lowSlider.addListener (&rangeButtons);
    range.highSlider.addListener (&rangeButtons);
    range.fourButtons = &rangeButtons;
}

GUIUndoRedo& PanelFixture::undoHistory()
{
    return processor.undoManager;
}

void PanelFixture::settle()
{
    auto busy = [this]
    {
        for (auto& linker : linkers)
            if (linker->isChangePending())
                return true;

        return undoHistory().isTimerRunning();
    };

    // Lets messages already queued, such as a triggered click, arrive first; until then neither a
    // linker nor the timer may show as busy, and the wait below would end at once.
    MessageLoop::runFor (1);
    ASSERT_TRUE (MessageLoop::runUntil ([&busy] { return ! busy(); }));
}

// Gives the indices in ascending order, and an empty list when no button is on.
std::vector<int> PanelFixture::litRangeButtons() const
{
    std::vector<int> lit;

    for (int i = 0; i < (int) rangeButtons.buttons.size(); ++i)
        if (rangeButtons.buttons[(size_t) i]->getToggleState())
            lit.push_back (i);

    return lit;
}

juce::MouseEvent eventOn (juce::Component& component, juce::Point<float> position,
                          juce::Point<float> mouseDownPosition, int numberOfClicks, juce::ModifierKeys mods)
{
    // One time serves as both press and event time, so the press has no length. The last argument
    // below marks a drag when the positions differ: down at (5, 5) and now at (9, 5) is a drag,
    // (5, 5) for both is not.
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, mouseDownPosition, now,
             numberOfClicks, position != mouseDownPosition };
}
