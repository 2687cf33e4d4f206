/*
 * Builds the plug-in's window, ties its controls to the processor's parameters, lays everything
 * out by scaling a fixed design and feeds the meters from a timer. The constructor runs the set-up
 * steps and then sets the size, which triggers the first layout. Each layout stores the fitted
 * size in lastWidth and lastHeight before it places anything, and paint() works from the same two
 * numbers. Values travel between controls and parameters through the rows of linkedControls(),
 * while sliderValueChanged() passes a few sliders straight to the host. The update check runs on
 * its own thread and hands back one number through updateState, which the timer picks up.
 */
#include "editor/PluginEditor.h"

#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "resources/EmbeddedFonts.h"
#include "support/Enums.h"
#include "support/UpdateCheckThreads.h"
#include "support/VersionChecker.h"

#include <cmath>
#include <cstdlib>

namespace
{
// The update-check thread: holds the record's mutex for the whole check and
// leaves the version number it found. It touches nothing else of the editor.
void runUpdateCheck (std::shared_ptr<UpdateCheckState> state)
{
    const std::lock_guard<std::mutex> lock (state->updateMutex);
    // showUpdateNotice() reads zero as "no result yet", so a stored zero shows no notice.
    state->newestVersion.store (VersionChecker::getNewestVersion().versionNumber);
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int roundHalfUp (float value)
{
    return (int) std::floor (value + 0.5f);
}
}

//==============================================================================
void VelmoraAudioProcessorEditor::TopLevelWindowDelayedRepainter::timerCallback()
{
    // JUCE timers repeat until stopped; this makes each start lead to one repaint.
    stopTimer();
    auto* top = &component;

    // Climbs to the outermost JUCE component. Without a parent the loop does not run and the
    // component itself is repainted.
    while (auto* parent = top->getParentComponent())
        top = parent;

    top->repaint();
}

//==============================================================================
VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      regularFont (EmbeddedFonts::latoRegular()),
      boldFont (EmbeddedFonts::latoBold()),
      customLookAndFeel (std::make_shared<CustomLookAndFeel> (backgroundColour, accentColour, panelColour)),
      processingKnob (accentColour, backgroundColour, *p.params[ParameterSet::thresh]),
      intensityKnob (accentColour, backgroundColour, *p.params[ParameterSet::ratio]),
      sharpnessKnob (accentColour, backgroundColour, *p.params[ParameterSet::knee]),
      attackKnob (accentColour, backgroundColour, *p.params[ParameterSet::atk]),
      releaseKnob (accentColour, backgroundColour, *p.params[ParameterSet::rel]),
      frequencyRangeButtons (accentColour, backgroundColour, &p),
      lookAheadBox (*p.params[ParameterSet::lookahead]),
      outputFader (accentColour, backgroundColour, juce::Range<int> (-10, 20), false),
      outputMeter (accentColour, backgroundColour, juce::Range<int> (0, 0), true),
      abButton ("abButton", regularFont, boldFont),
      menuButton ("menuButton"),
      menu (customLookAndFeel, &menuButton),
      processingValueLabel (*p.params[ParameterSet::thresh]),
      intensityValueLabel (*p.params[ParameterSet::ratio]),
      sharpnessValueLabel (*p.params[ParameterSet::knee]),
      attackValueLabel (*p.params[ParameterSet::atk]),
      releaseValueLabel (*p.params[ParameterSet::rel]),
      premiumControls (this, &p),
      tooltipWindow (this, 1500),
      updateState (std::make_shared<UpdateCheckState>()),
      repainter (*this),
      audioProcessor (p)
{
    processingKnob.meterColour = accentColour.withMultipliedLightness (0.85f).withAlpha (0.5f);
    bypassOverlay.colour = backgroundColour;

    // The meters start from what the audio brings from now on, not from a backlog.
    for (auto* bridge : { &p.meterValueTimer1, &p.meterValueTimer2, &p.meterValueTimer3 })
        bridge->requestReset();

    // The look comes first, so the children added by the later steps join an editor that already
    // has its look and feel.
    setUpLook();
    setUpHeader();
    setUpOutputSection();
    setUpKnobs();
    setUpLookAhead();

    bypassButton.bypassOverlay = &bypassOverlay;
    // Later children lie in front of earlier ones: the overlay goes over the controls added so
    // far, and the menu over the overlay. Unlike addAndMakeVisible(), this call does not show
    // them.
    addChildComponent (bypassOverlay);
    addChildComponent (menu);
    menu.editor = this;

    linkControlsToParameters();
    registerWithUndoHistory();
    setUpCaptionClicks();
    startUpdateCheck();
    premiumControls.rangeEndButton = &frequencyRangeButtons.hiEndButton;
    setUpPopupEditor();

    // setBounds() below calls resized() at once, and that divides by baseWidth and baseHeight, so
    // both need their values first.
    baseWidth = designWidth;
    baseHeight = designHeight;
    const auto scale = storedScale();
    setBounds (getX(), getY(), (int) (designWidth * scale), (int) (designHeight * scale));
    // resized() has just stored the fitted size here. Cutting the scaled size to whole pixels can
    // leave that slightly smaller than the window, so the window's own size replaces it until the
    // next resize.
    lastWidth = (float) getWidth();
    lastHeight = (float) getHeight();

    // Room for eight values up front. A longer frame still makes the vector grow, and clear()
    // keeps the capacity for later ticks.
    meterFrame.reserve (8);
    // JUCE delivers the ticks on the message thread, so timerCallback() can touch components
    // directly.
    startTimer (timerIntervalMs);
}

VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    // A running update check is not waited for: it owns its share of updateState.
    juce::PopupMenu::dismissAllActiveMenus();

    // The linkers come from plain new in linkControlsToParameters(), so they are freed by hand. It
    // happens in the destructor's body because the controls they were given are members, which are
    // still alive here.
    for (auto* linker : linkers)
        delete linker;

    linkers.clear();

    // The caption clicks go before the captions that call them.
    outputLabel.removeMouseListener (outputLabelClick.get());
    sharpnessLabel.removeMouseListener (sharpnessLabelClick.get());
    intensityLabel.removeMouseListener (intensityLabelClick.get());
    processingLabel.removeMouseListener (processingLabelClick.get());

    // The look and feel is held by a member that goes away after this body. JUCE's debug builds
    // assert when one is destroyed while a component still uses it, so the editor lets go first.
    setLookAndFeel (nullptr);
}

// Expects a ParameterSet index that names an existing parameter. JUCE's getValue() and
// setValueNotifyingHost() work on normalised values from 0 to 1, and the linked sliders are set on
// that same scale.
juce::AudioProcessorParameter& VelmoraAudioProcessorEditor::parameter (int index) const
{
    return *audioProcessor.params[index];
}

//==============================================================================
void VelmoraAudioProcessorEditor::setUpLook()
{
    const auto regularTypeface = regularFont.getTypefacePtr();
    // Applies to whichever look and feel is the default at this moment; the custom one gets the
    // typeface separately and becomes the default at the end.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (regularTypeface);
    customLookAndFeel->setDefaultSansSerifTypeface (regularTypeface);

    customLookAndFeel->setColour (juce::ResizableWindow::backgroundColourId, panelColour);
    // The editor has no size yet at this point. layoutFontBase() hands over the real width on each
    // layout.
    customLookAndFeel->setEditorWidth ((float) getWidth());
    customLookAndFeel->regularFont = regularFont;
    customLookAndFeel->boldFont = boldFont;

    setLookAndFeel (customLookAndFeel.get());
    // A component with no look of its own or from a parent falls back to the default, so windows
    // outside this editor's tree pick up the custom look as well.
    juce::LookAndFeel::setDefaultLookAndFeel (customLookAndFeel.get());
}

void VelmoraAudioProcessorEditor::setUpHeader()
{
    logo.fillColour = juce::Colours::white;
    addAndMakeVisible (logo);

    titleLabel.setText ("Velmora", juce::dontSendNotification);
    titleLabel.setFont (boldFont);
    addAndMakeVisible (titleLabel);

    addAndMakeVisible (bypassButton);
    addAndMakeVisible (abButton);
    abButton.inactiveColour = juce::Colours::white.withAlpha (0.55f);
    abButton.activeColour = juce::Colours::white;
    // The two A/B buttons and the menu button all report to buttonClicked(), which tells them
    // apart by address.
    abButton.addListener (this);
    abButton.copyButton.addListener (this);

    addAndMakeVisible (menuButton);
    menuButton.addListener (this);
}

void VelmoraAudioProcessorEditor::setUpOutputSection()
{
    const auto setUpCaption = [this] (juce::Label& label, const juce::String& text, juce::Justification justification)
    {
        label.setText (text, juce::dontSendNotification);
        label.setColour (juce::Label::textColourId, accentColour);
        addAndMakeVisible (label);
        label.setJustificationType (justification);
    };

    outputSlider().addListener (this);
    // With the modifier as last argument, a click with Alt held returns the slider to this value.
    // The default is normalised, as the slider's own value is.
    outputSlider().setDoubleClickReturnValue (true, parameter (ParameterSet::output).getDefaultValue(),
                                              juce::ModifierKeys::altModifier);
    // The tooltip window asks just the component under the mouse and not its parents, so the fader
    // and its slider each carry the text.
    outputFader.setTooltip ("Output volume gain");
    outputSlider().setTooltip ("Output volume gain");
    addAndMakeVisible (outputFader);
    setUpCaption (outputLabel, "Output", juce::Justification::centred);

    processingKnob.addListener (this);
    processingKnob.valueSuffix = " dB";
    // The full range takes 400 pixels of dragging, however large the knob is drawn.
    processingKnob.setMouseDragSensitivity (400);
    processingKnob.valueChanged();
    processingKnob.setTooltip ("Threshold of the de-esser");
    addAndMakeVisible (processingKnob);
    setUpCaption (processingLabel, "PROCESSING", juce::Justification::centred);

    outputMeter.slider.setVisible (true);
    outputMeter.slider.setName ("_meter_");
    outputMeter.slider.setInterceptsMouseClicks (false, false);
    // The meter was constructed with the empty range 0 to 0. levelOnScale() divides by the span of
    // this range, so it must not stay empty. From -60 to 0, a level of -15 dB sits at 0.75.
    outputMeter.scaleRange = juce::Range<int> (-60, 0);
    outputMeter.setTooltip ("Output audio level");
    outputMeter.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (outputMeter);
    setUpCaption (levelLabel, "Level", juce::Justification::centred);
}

void VelmoraAudioProcessorEditor::setUpKnob (GUIKnob& knob, const juce::String& tooltip, juce::Label& caption,
                                             const juce::String& captionText, GUISliderLabel& valueLabel)
{
    addAndMakeVisible (knob);
    knob.addListener (this);
    knob.setRailThickness (0.14f, 0.1f);
    knob.valueChanged();
    knob.setTooltip (tooltip);

    caption.setText (captionText, juce::dontSendNotification);
    caption.setColour (juce::Label::textColourId, accentColour);
    caption.setJustificationType (juce::Justification::centredTop);
    addAndMakeVisible (caption);

    addAndMakeVisible (valueLabel);
    valueLabel.setJustificationType (juce::Justification::centred);
    valueLabel.setColour (juce::Label::textColourId, accentColour);
    valueLabel.setSlider (knob);
}

void VelmoraAudioProcessorEditor::setUpKnobs()
{
    setUpKnob (intensityKnob, "Strength of de-esser", intensityLabel, "Intensity", intensityValueLabel);
    setUpKnob (sharpnessKnob, "Smoothness of de-essing onset", sharpnessLabel, "Sharpness", sharpnessValueLabel);
    setUpKnob (attackKnob, "Speed of de-esser compression", attackLabel, "Attack", attackValueLabel);
    setUpKnob (releaseKnob, "Speed of de-esser release", releaseLabel, "Release", releaseValueLabel);

    frequencyRangeLabel.setText ("Frequency Range", juce::dontSendNotification);
    frequencyRangeLabel.setColour (juce::Label::textColourId, accentColour);
    addAndMakeVisible (frequencyRangeLabel);
    frequencyRangeLabel.setJustificationType (juce::Justification::centred);

    addAndMakeVisible (premiumControls);
    // The link runs both ways: the buttons listen to the two range sliders, and the range control
    // holds a pointer back to the buttons.
    premiumControls.frequencyRange.lowSlider.addListener (&frequencyRangeButtons);
    premiumControls.frequencyRange.highSlider.addListener (&frequencyRangeButtons);
    premiumControls.frequencyRange.fourButtons = &frequencyRangeButtons;
    addAndMakeVisible (frequencyRangeButtons);

    taglineLabel.setText ("Natural Sounding De-Esser", juce::dontSendNotification);
    taglineLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (taglineLabel);
    makerLabel.setText ("Corvanel", juce::dontSendNotification);
    makerLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (makerLabel);

    processingValueLabel.setColour (juce::Label::textColourId, accentColour);
    addAndMakeVisible (processingValueLabel);
    processingValueLabel.setSlider (processingKnob);
    processingValueLabel.setJustificationType (juce::Justification::centred);
}

void VelmoraAudioProcessorEditor::setUpLookAhead()
{
    lookAheadSwitch.setTooltip ("Extra clarity processing for de-esser");
    addAndMakeVisible (lookAheadBox);
    // The switch is a child of the box, so its position counts from the box's corner and it is
    // hidden together with the box.
    lookAheadBox.addAndMakeVisible (lookAheadSwitch);
    lookAheadBox.lookAheadSwitch = &lookAheadSwitch;
    lookAheadBox.titleLabel.setText ("Lookahead", juce::dontSendNotification);

    // The casts give the braced list one element type, which the loop needs in order to deduce it.
    for (auto* label : { static_cast<juce::Label*> (&lookAheadBox.titleLabel),
                         static_cast<juce::Label*> (&lookAheadBox.valueLabel) })
    {
        label->setJustificationType (juce::Justification::centred);
        label->setColour (juce::Label::textColourId, accentColour);
    }

    // Only the switch takes clicks: the value text opens no typed entry.
    lookAheadBox.valueLabel.setInterceptsMouseClicks (false, false);
    lookAheadBox.valueLabel.setSlider (lookAheadSwitch);
    lookAheadSwitch.valueChanged();
    lookAheadBox.resized();
}

// The one table of which control belongs to which parameter, used both to create the linkers and
// to refresh the sliders. A new linked control needs a row here and a matching numLinkedControls:
// a row too many does not compile, while a row too few leaves an empty entry at the end that both
// callers would still visit.
std::array<VelmoraAudioProcessorEditor::LinkedControl, VelmoraAudioProcessorEditor::numLinkedControls>
    VelmoraAudioProcessorEditor::linkedControls()
{
    auto& panel = premiumControls;
    return { {
        { ParameterSet::thresh, &processingKnob },
        { ParameterSet::output, &outputSlider() },
        { ParameterSet::ratio, &intensityKnob },
        { ParameterSet::knee, &sharpnessKnob },
        { ParameterSet::bypass, &bypassButton },
        { ParameterSet::atk, &attackKnob },
        { ParameterSet::rel, &releaseKnob },
        { ParameterSet::lookahead, &lookAheadSwitch },
        { ParameterSet::audition, &panel.audition },
        { ParameterSet::hicut, &panel.hicut },
        { ParameterSet::oversample, &panel.quality },
        { ParameterSet::freqLo, &panel.frequencyRange.lowSlider },
        { ParameterSet::freqHi, &panel.frequencyRange.highSlider },
        { ParameterSet::msencode, &panel.stereoMode },
        { ParameterSet::stereolink, &panel.stereoLink },
        { ParameterSet::saturation, &panel.saturation },
        { ParameterSet::mix, &panel.mix },
    } };
}

void VelmoraAudioProcessorEditor::linkControlsToParameters()
{
    for (const auto& [index, control] : linkedControls())
        linkers.push_back (new SliderAndProcessorValueLinker (&parameter (index), control));
}

void VelmoraAudioProcessorEditor::registerWithUndoHistory()
{
    // The history belongs to the processor, which outlives its editor, so the controls can hold
    // plain pointers to it.
    auto& history = audioProcessor.undoManager;

    for (auto* slider : { &outputSlider(), static_cast<juce::Slider*> (&processingKnob) })
        slider->addListener (&history);

    bypassButton.undoHistory = &history;

    for (auto* slider : { static_cast<juce::Slider*> (&bypassButton), static_cast<juce::Slider*> (&sharpnessKnob),
                          static_cast<juce::Slider*> (&intensityKnob) })
        slider->addListener (&history);

    for (auto* button : frequencyRangeButtons.buttons)
        button->addListener (&history);

    auto& panel = premiumControls;

    for (auto* slider : { static_cast<juce::Slider*> (&panel.mix), static_cast<juce::Slider*> (&panel.quality),
                          static_cast<juce::Slider*> (&panel.frequencyRange.lowSlider),
                          static_cast<juce::Slider*> (&panel.frequencyRange.highSlider),
                          static_cast<juce::Slider*> (&panel.stereoLink), static_cast<juce::Slider*> (&panel.stereoMode),
                          static_cast<juce::Slider*> (&panel.hicut), static_cast<juce::Slider*> (&panel.saturation) })
        slider->addListener (&history);

    panel.quality.undoHistory = &history;
    panel.audition.undoHistory = &history;
    panel.frequencyRange.undoHistory = &history;
    panel.stereoMode.undoHistory = &history;
}

void VelmoraAudioProcessorEditor::setUpCaptionClicks()
{
    const std::tuple<std::unique_ptr<GUIFader::LabelDoubleClick>*, juce::Label*, juce::Component*> clicks[] = {
        { &outputLabelClick, &outputLabel, &outputSlider() },
        { &sharpnessLabelClick, &sharpnessLabel, &sharpnessKnob },
        { &intensityLabelClick, &intensityLabel, &intensityKnob },
        { &processingLabelClick, &processingLabel, &processingKnob },
    };

    // member is the address of one of the editor's unique_ptr members, so the loop fills those
    // members through the table. A label keeps just a raw pointer to its mouse listener, hence the
    // explicit removal in the destructor.
    for (const auto& [member, source, target] : clicks)
    {
        *member = std::make_unique<GUIFader::LabelDoubleClick> (source, target);
        source->addMouseListener (member->get(), true);
    }
}

void VelmoraAudioProcessorEditor::startUpdateCheck()
{
    // The lambda copies the shared pointer and does not capture this, which would dangle if the
    // editor closed during a check.
    if (Enums::updateChecksAreOn())
        UpdateCheckThreads::start ([state = updateState] { runUpdateCheck (state); });
}

void VelmoraAudioProcessorEditor::setUpPopupEditor()
{
    popupEditor = std::make_unique<GUIPopupTextEditor> (customLookAndFeel.get());
    popupEditor->hideBelowMs = 300;
    popupEditor->maxHoverTimeMs = 600;
    popupEditor->setVisible (true);
    addChildComponent (*popupEditor);

    using Info = GUIPopupTextEditor::Info;
    const juce::Point<float> size (60.0f, 20.0f);
    constexpr int above = 0, right = 3;

    // The popup follows the fader's thumb up and down.
    const auto thumbHeightOffset = [this]
    {
        // The thumb is taken to travel 95 % of the height, with no offset at value 0.5. For a
        // height of 200 the travel is 190, so value 1 gives -95, which is upwards because y grows
        // downwards, and value 0 gives 95.
        const auto travel = (float) outputFader.getHeight() * 0.95f;
        return (float) ((double) travel * (0.5 - outputSlider().getValue()));
    };

    auto& outputParameter = parameter (ParameterSet::output);
    popupEditor->add (&outputSlider(), &outputParameter, right, size,
                      [thumbHeightOffset] (Info*) { return juce::Point<float> (0.0f, thumbHeightOffset()); });
    // With the whole fader as the target, the offset also goes left by its width divided by 2.3:
    // about 39 pixels for a width of 90.
    popupEditor->add (&outputFader, &outputParameter, right, size, [this, thumbHeightOffset] (Info*)
                      { return juce::Point<float> (-(float) outputFader.getWidth() / 2.3f, thumbHeightOffset()); });

    auto& range = premiumControls.frequencyRange;
    const auto markerOffset = [&range] (juce::Slider& carrier, const juce::Rectangle<float>& marker)
    {
        // Distance from the middle of the slider to the middle of its marker. A marker at x 30
        // that is 10 wide, in a slider 100 wide, gives 35 - 50 = -15, so the popup moves left.
        return juce::Point<float> (marker.getX() + marker.getWidth() * 0.5f - (float) (carrier.getWidth() / 2), 0.0f);
    };
    // The callbacks are used after this function has returned. They copy markerOffset, which is a
    // local, and may refer to range because it names a member.
    popupEditor->add (&range.lowSlider, &parameter (ParameterSet::freqLo), above, size,
                      [&range, markerOffset] (Info*) { return markerOffset (range.lowSlider, range.lowHandle); });
    popupEditor->add (&range.highSlider, &parameter (ParameterSet::freqHi), above, size,
                      [&range, markerOffset] (Info*) { return markerOffset (range.highSlider, range.highHandle); });

    // A bar's popup follows its handle from side to side.
    for (auto [bar, index] : { std::pair<juce::Slider*, int> { &premiumControls.saturation, ParameterSet::saturation },
                               std::pair<juce::Slider*, int> { &premiumControls.hicut, ParameterSet::hicut } })
    {
        popupEditor->add (bar, &parameter (index), above, size, [bar] (Info*)
                          {
                              // The same sum as for the fader, but sideways and with the sign
                              // turned round: for a width of 200, value 0 gives -95 and value 1
                              // gives 95.
                              const auto travel = (float) bar->getWidth() * 0.95f;
                              return juce::Point<float> ((float) ((double) travel * (bar->getValue() - 0.5)), 0.0f);
                          });
    }
}

//==============================================================================
float VelmoraAudioProcessorEditor::storedScale()
{
    // Setting 0 is the text that resized() writes on each layout, so the editor opens again at its
    // last scale, to two decimals.
    const auto text = Enums::getSettings()[0].trim();
    // This string has to stay a named variable, because end points into its buffer after the call.
    const auto utf8 = text.toStdString();
    char* end = nullptr;
    const auto scale = std::strtod (utf8.c_str(), &end);
    // strtod() stops at the first character it cannot use. "1.25" is read to its end and accepted,
    // "1.25x" stops before the x and is refused, and an empty text is refused too.
    const bool wholeTextIsANumber = ! utf8.empty() && end == utf8.c_str() + utf8.size();

    // strtod() also accepts words such as "inf" and "nan", which the finite test turns away.
    // Whatever fails a test here ends in defaultScale.
    if (wholeTextIsANumber && std::isfinite (scale) && scale >= smallestScale && scale <= largestScale)
        return (float) scale;

    return defaultScale;
}

juce::Point<float> VelmoraAudioProcessorEditor::laidOutSize (float width, float height)
{
    // Finds the largest area with the design's proportions that fits the window. With an aspect of
    // 0.75, a window of 900 by 1000 has ratio 1.2 and gives 750 by 1000, while 600 by 1000 has
    // ratio 0.8 and gives 600 by 800. A window of 0 by 0 makes the ratio NaN, both tests fail and
    // the size comes back unchanged.
    const auto aspect = designWidth / designHeight;
    const auto ratio = (width / height) / aspect;

    if (ratio > 1.0f)
        return { aspect * height, height };

    if (ratio < 1.0f)
        return { width, width / aspect };

    return { width, height };
}

// Turns design units into pixels of the fitted area. When lastWidth is 1.25 times baseWidth, an x
// of 61 becomes 76.25 and then 76. Position and size are rounded separately, so the right edge can
// be a pixel off the rounded design edge.
juce::Rectangle<int> VelmoraAudioProcessorEditor::scaleFromDesign (float x, float y, float w, float h) const
{
    return { roundHalfUp (x / baseWidth * lastWidth), roundHalfUp (y / baseHeight * lastHeight),
             roundHalfUp (w / baseWidth * lastWidth), roundHalfUp (h / baseHeight * lastHeight) };
}

// The result counts from the editor's corner, so this suits direct children of the editor and not
// components nested deeper.
void VelmoraAudioProcessorEditor::placeChild (juce::Component& child, float x, float y, float w, float h)
{
    child.setBounds (scaleFromDesign (x, y, w, h));
}

float VelmoraAudioProcessorEditor::layoutFontBase()
{
    if (customLookAndFeel == nullptr)
        return 1.0f;

    // Uses lastWidth, so resized() has to store the new width first. Font heights are fractions of
    // the returned base, and paint() reads the same scaledWidth for its bands.
    customLookAndFeel->setEditorWidth (lastWidth);
    return customLookAndFeel->scaledWidth * 1.02f;
}

void VelmoraAudioProcessorEditor::resized()
{
    const auto area = laidOutSize ((float) getWidth(), (float) getHeight());
    lastWidth = area.x;
    lastHeight = area.y;

    // Kept as a factor and not in pixels: a width 1.3333 times baseWidth is stored as 1.33. The
    // constructor's setBounds() also comes through here.
    Enums::setSetting (0, juce::String ((double) (lastWidth / baseWidth), 2));

    const auto fontBase = layoutFontBase();
    placeHeader (fontBase);
    placeOutputAndProcessing (fontBase);

    attackKnob.setVisible (true);
    releaseKnob.setVisible (true);
    lookAheadBox.setVisible (true);
    frequencyRangeButtons.resized();

    placeChild (intensityKnob, 61, 654, 103, 103);
    placeChild (sharpnessKnob, 182, 654, 103, 103);
    placeChild (attackKnob, 307, 654, 103, 103);
    placeChild (releaseKnob, 428, 654, 103, 103);

    placeChild (frequencyRangeButtons, 68, 585, 604, 47);
    placeChild (frequencyRangeLabel, 68, 538, 604, 30);
    // Centres the caption on the button row's actual pixels and keeps the y it was just given.
    frequencyRangeLabel.setTopLeftPosition (frequencyRangeButtons.getX() + frequencyRangeButtons.getWidth() / 2
                                                - frequencyRangeLabel.getWidth() / 2,
                                            frequencyRangeLabel.getY());
    frequencyRangeLabel.setFont (juce::Font (fontBase / 36.0f));

    // These calls read the knobs' bounds, so the knobs are placed first. placeLookAheadBox()
    // likewise needs attackKnob and the button row in place.
    placeKnobGroup (intensityKnob, intensityLabel, intensityValueLabel, fontBase);
    placeKnobGroup (sharpnessKnob, sharpnessLabel, sharpnessValueLabel, fontBase);
    placeKnobGroup (attackKnob, attackLabel, attackValueLabel, fontBase);
    placeKnobGroup (releaseKnob, releaseLabel, releaseValueLabel, fontBase);

    placeFooterAndPanel (fontBase);
    placeLookAheadBox();

    // Starting the countdown afresh on each layout merges a run of quick resizes into one repaint,
    // layoutRepaintDelayMs after the last of them.
    repainter.stopTimer();
    repainter.startTimer (layoutRepaintDelayMs);
}

void VelmoraAudioProcessorEditor::placeHeader (float fontBase)
{
    placeChild (logo, 50, 34, 70, 32);
    placeChild (titleLabel, 130, 27, 315, 46);
    titleLabel.setFont (boldFont.withHeight (fontBase / 21.0f));
    placeChild (bypassButton, 499, 32, 31, 35);
    placeChild (abButton, 554, 29, 67, 63);
    placeChild (menuButton, 651, 38, 37, 24);
    menu.menuButton = &menuButton;
    placeChild (menu, 0, 0, designWidth, designHeight);
}

void VelmoraAudioProcessorEditor::placeOutputAndProcessing (float fontBase)
{
    placeChild (outputFader, 54, 139, 90, 350);
    placeChild (outputLabel, 33, 501, 110, 38);
    outputLabel.setFont (juce::Font (fontBase / 32.0f));

    placeChild (processingKnob, 202, 139, 334, 334);
    placeChild (processingLabel, 269, 481, 204, 43);
    processingLabel.setFont (juce::Font (fontBase / 26.0f));

    // Just the size of this rectangle is used. The position comes from the knob's bounds, so the
    // knob has to be placed before this.
    const auto valueSize = scaleFromDesign (0, 0, 90, 30);
    const auto knob = processingKnob.getBounds();
    // At scale 1 the knob has x 202 and width 334 and the label is 90 wide, so the label's x is
    // 202 + 167 - 45 = 324.
    processingValueLabel.setBounds (knob.getX() + knob.getWidth() / 2 - valueSize.getWidth() / 2,
                                    knob.getY() + knob.getHeight() / 2 - valueSize.getHeight() / 2,
                                    valueSize.getWidth(), valueSize.getHeight());
    processingValueLabel.setFont (juce::Font (fontBase / 36.0f));

    placeChild (outputMeter, 594, 139, 90, 350);
    placeChild (levelLabel, 598, 501, 110, 38);
    levelLabel.setFont (juce::Font (fontBase / 32.0f));
}

void VelmoraAudioProcessorEditor::placeKnobGroup (GUIKnob& knob, juce::Label& caption, GUISliderLabel& valueLabel,
                                                  float fontBase)
{
    // Works in pixels from the knob's bounds. A knob at y 654 with a height of 103 puts the
    // caption at 654 + 103 + 10 = 767, with a height of 25.
    const auto k = knob.getBounds();
    const juce::Rectangle<int> captionBounds (k.getX(), k.getY() + k.getHeight() + k.getHeight() / 10, k.getWidth(),
                                              juce::jmax (0, (int) ((float) k.getHeight() / 4.1f)));
    caption.setBounds (captionBounds);
    caption.setFont (juce::Font (fontBase / 40.0f));

    // The value starts at 80 % of the caption's height and so overlaps its lowest fifth: with the
    // caption at 767 and 25 high, it starts at 787.
    auto valueBounds = captionBounds.withY (captionBounds.getY() + (int) ((float) captionBounds.getHeight() * 0.8f));
    const auto narrowed = (int) ((float) valueBounds.getHeight() * 2.75f);
    // withX() still sees the full width, because withWidth() shrinks it afterwards. For a knob at
    // x 61 with width 103 and a value height of 25, the narrowed width is 68 and x becomes 61 + 17
    // = 78.
    valueBounds = valueBounds.withX (valueBounds.getX() + (valueBounds.getWidth() - narrowed) / 2).withWidth (narrowed);
    valueLabel.setBounds (valueBounds);
    valueLabel.setFont (juce::Font (fontBase / 48.0f));
}

void VelmoraAudioProcessorEditor::placeFooterAndPanel (float fontBase)
{
    placeChild (premiumControls, 61, 827, 618, 143);
    // Repeated on each layout. For a component that is already in the panel, addAndMakeVisible()
    // does no more than show it.
    premiumControls.addAndMakeVisible (premiumControls.audition);
    premiumControls.addAndMakeVisible (premiumControls.auditionLabel);
    // setBounds() calls resized() just when the size changes; this direct call lays out the panel
    // even when the size stayed the same.
    premiumControls.resized();

    // The footer is measured from the bottom, so it moves with baseHeight.
    placeChild (makerLabel, 50, baseHeight - 44, 140, 37);
    makerLabel.setFont (boldFont.withHeight (fontBase / 33.0f));
    placeChild (taglineLabel, 397, baseHeight - 44, 292, 37);
    taglineLabel.setFont (boldFont.withHeight (fontBase / 33.0f));

    // Starts below the header, whose buttons reach down to 92 at most, and ends 50 units above the
    // bottom. The bypass button therefore stays uncovered and can be clicked while the overlay
    // shows.
    placeChild (bypassOverlay, 29, 97, 678, baseHeight - 97 - 50);
}

void VelmoraAudioProcessorEditor::placeLookAheadBox()
{
    const auto width = roundHalfUp (109.0f / baseWidth * lastWidth);
    // The x given here is provisional and is replaced below. The 8 added to the knob's y is in
    // pixels and does not scale with the window.
    lookAheadBox.setBounds (roundHalfUp (560.5f / baseWidth * lastWidth), attackKnob.getY() + 8, width,
                            roundHalfUp (126.0f / baseHeight * lastHeight));

    // Its right edge one design unit left of the "Hi-end" button's.
    const auto& hiEnd = *frequencyRangeButtons.buttons[3];
    // A button's x counts from the row it sits in, so the row's own x is added to get editor
    // coordinates.
    const auto rightEdge = frequencyRangeButtons.getX() + hiEnd.getX() + hiEnd.getWidth();
    // The box is 109 design units wide, so width / 109 is one unit in pixels: 1 at a width of 109
    // and 2 at 218.
    lookAheadBox.setTopLeftPosition ((int) ((float) (rightEdge - width) - (float) width / 109.0f), lookAheadBox.getY());
    lookAheadBox.resized();
}

//==============================================================================
void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The fitted area starts at the top left, so black remains as a bar on the right or at the
    // bottom when the window has other proportions.
    g.fillAll (juce::Colours::black);
    g.setColour (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, lastWidth, lastHeight));

    const auto s = customLookAndFeel->scaledWidth;
    // The limits keep the bands inside the fitted area, with the top band served first. With s at
    // 1000 the bands are 120 and 63 high, but at a lastHeight of 150 the bottom band gets just the
    // remaining 30.
    const auto topBand = juce::jmin (lastHeight, 0.12f * s);
    const auto bottomBand = juce::jmin (lastHeight - topBand, 0.063f * s);
    g.setColour (backgroundColour);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, lastWidth, topBand));
    g.fillRect (juce::Rectangle<float> (0.0f, lastHeight - bottomBand, lastWidth, bottomBand));

    // The side strips are painted last and so cover the ends of both bands.
    const auto strip = juce::jmin (lastWidth, 0.036f * s);
    g.setColour (accentColour);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, strip, lastHeight));
    g.fillRect (juce::Rectangle<float> (lastWidth - strip, 0.0f, strip, lastHeight));
}

//==============================================================================
void VelmoraAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &abButton)
        switchABSlot();
    else if (button == &abButton.copyButton)
        copyIntoHiddenSlot();
    else if (button == &menuButton)
    {
        menu.updateAvailable = menuButton.updateAvailable;

        // Opening the menu takes the dot away, but updateAvailable stays set, so the menu still
        // gets the news on later openings.
        if (menuButton.updateAvailable && menuButton.goldDot != nullptr)
            menuButton.goldDot->setVisible (false);

        // Showing the menu runs it modally; the host may close this editor meanwhile.
        const SafePointer<VelmoraAudioProcessorEditor> alive (this);
        menu.setVisible (true);

        // menu is a member of the editor. If the editor was deleted in the meantime, alive has
        // turned null and the menu is gone as well.
        if (alive != nullptr)
            menu.toFront (true);
    }
}

void VelmoraAudioProcessorEditor::switchABSlot()
{
    // The button has already flipped aIsActive: keep the slot being left, load the other.
    auto& left = abButton.aIsActive ? audioProcessor.stateSlotB : audioProcessor.stateSlotA;
    auto& shown = abButton.aIsActive ? audioProcessor.stateSlotA : audioProcessor.stateSlotB;
    // Saving comes before loading, because loading replaces the live settings. When going from A
    // to B, aIsActive is already false, so the settings are kept in slot A and slot B is loaded.
    audioProcessor.getStateInformation (left);
    audioProcessor.setStateInformation (shown.getData(), (int) shown.getSize());

    processingValueLabel.updateText (parameter (ParameterSet::thresh).getValue());
    intensityValueLabel.updateText (parameter (ParameterSet::ratio).getValue());
    sharpnessValueLabel.updateText (parameter (ParameterSet::knee).getValue());
    repaint();
}

void VelmoraAudioProcessorEditor::copyIntoHiddenSlot()
{
    // While A is active the live settings go into B, and the other way round. The slot of the
    // active side is not written here; switchABSlot() does that when it is left.
    audioProcessor.getStateInformation (abButton.aIsActive ? audioProcessor.stateSlotB : audioProcessor.stateSlotA);
}

void VelmoraAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // A slider that is not listed below, such as attackKnob, leaves the index at -1 and nothing is
    // sent from here. Its tie to a parameter is its row in linkedControls().
    int index = -1;

    if (slider == &processingKnob)
        index = ParameterSet::thresh;
    else if (slider == &intensityKnob)
        index = ParameterSet::ratio;
    else if (slider == &sharpnessKnob)
        index = ParameterSet::knee;
    else if (slider == &outputSlider())
        index = ParameterSet::output;

    // What AudioProcessor::setParameterNotifyingHost does; JUCE 7 deprecates that call.
    if (index >= 0)
        parameter (index).setValueNotifyingHost ((float) slider->getValue());
}

//==============================================================================
void VelmoraAudioProcessorEditor::refreshAllSliders()
{
    for (const auto& [index, control] : linkedControls())
    {
        // Set silently, so that a value just read from a parameter is not sent back to the host
        // through sliderValueChanged().
        control->setValue (parameter (index).getValue(), juce::dontSendNotification);
        // A silent setValue() skips JUCE's valueChanged() hook as well, so it is called by hand.
        control->valueChanged();
    }

    for (auto* label : { &sharpnessValueLabel, &intensityValueLabel, &processingValueLabel })
        label->needsUpdate = true;

    // The range buttons listen to sliders that were just set silently, so they are told directly.
    // The null names no particular slider.
    frequencyRangeButtons.sliderValueChanged (nullptr);
    repaint();
}

//==============================================================================
float VelmoraAudioProcessorEditor::easeTowards (float shown, float target, double factor, bool jumpUp)
{
    // Closes part of the gap in one direction and jumps in the other. With a factor of 0.25, going
    // from 0.8 to 0.4 gives 0.7 when jumpUp is true and 0.4 at once when it is false. Going from
    // 0.4 to 0.8 gives 0.8 at once with jumpUp and 0.5 without. The factor is meant to lie between
    // 0 and 1.
    const auto eased = (double) shown + (double) (target - shown) * factor;

    if (jumpUp)
        return target > eased ? target : (float) eased;

    return eased > target ? target : (float) eased;
}

float VelmoraAudioProcessorEditor::levelOnScale (float gain, float startDb, float endDb)
{
    // Turns a linear gain into decibels and then into a place from 0 to 1. On a scale from -60 to
    // 0, a gain of 0.5 is about -6 dB and lands near 0.9. A gain of 0 becomes minus infinity and
    // is limited to 0.
    const auto position = (20.0f * std::log10 (gain) - startDb) / (endDb - startDb);
    // The logarithm of a negative gain is NaN, which jlimit() would let through, so it is caught
    // first.
    return std::isnan (position) ? 0.0f : juce::jlimit (0.0f, 1.0f, position);
}

void VelmoraAudioProcessorEditor::timerCallback()
{
    // Comes before the meters, because their chain can end early.
    showUpdateNotice();

    // One frame buffer for the three bridges; the first empty one ends the tick.
    if (updateProcessingMeter (meterFrame) && updateReductionMeter (meterFrame))
        updateLevelMeter (meterFrame);
}

void VelmoraAudioProcessorEditor::showUpdateNotice()
{
    // Takes the number and leaves zero in one atomic step, so each result is handled once and
    // other ticks return straight away.
    const auto found = updateState->newestVersion.exchange (0);

    if (found == 0)
        return;

    const auto current = VersionChecker::getVersionIntFromString (versionText.toStdString());
    menuButton.updateAvailable = current < found;

    if (current < found)
    {
        if (menuButton.goldDot == nullptr)
        {
            // The dot is made once and kept. It is a child of the editor, not of the button, and
            // lets clicks through to what lies beneath it.
            menuButton.goldDot = std::make_unique<GUIMenuButton::GoldDot>();
            menuButton.goldDot->setInterceptsMouseClicks (false, false);
            addAndMakeVisible (*menuButton.goldDot);
        }

        menuButton.resized();
        menuButton.repaint();
    }
}

bool VelmoraAudioProcessorEditor::updateProcessingMeter (std::vector<float>& frame)
{
    // The buffer still holds the previous meter's values. Clearing it makes an empty frame after
    // the read mean that this bridge had nothing new.
    frame.clear();
    audioProcessor.meterValueTimer3.readFrame (frame);

    if (frame.empty())
        return false;

    // max_element() returns an iterator to read from, which needs the frame to be non-empty, as
    // checked above. Negative values are raised to 0, the bottom of the scale.
    const auto peak = std::max (*std::max_element (frame.begin(), frame.end()), 0.0f);
    // The meter uses the threshold parameter's own range as its decibel scale. The cast is to a
    // reference, so it throws std::bad_cast if that parameter has no range.
    const auto range = dynamic_cast<juce::RangedAudioParameter&> (parameter (ParameterSet::thresh)).getNormalisableRange();
    const auto target = levelOnScale (peak, range.start, range.end);
    const auto level = easeTowards (processingKnob.meterLevel, target, audioProcessor.meterSmoothing1, true);

    // An unchanged level is not set again, except while meterReady is still false.
    if (level != processingKnob.meterLevel || ! processingKnob.meterReady)
        processingKnob.setMeterLevel (level);

    return true;
}

bool VelmoraAudioProcessorEditor::updateReductionMeter (std::vector<float>& frame)
{
    frame.clear();
    audioProcessor.meterValueTimer1.readFrame (frame);

    if (frame.empty())
        return false;

    // The lowest gain in the frame is the strongest reduction, so that is the one shown.
    const auto lowest = *std::min_element (frame.begin(), frame.end());

    const auto& scale = outputMeter.scaleRange;
    const auto target = levelOnScale (lowest, (float) scale.getStart(), (float) scale.getEnd());
    // reductionLevel is stored upside down: a gain of 1 is 0 dB, position 1 and reduction 0, while
    // a gain of 0.1 is -20 dB, position 0.667 and reduction 0.333. It is turned round for the
    // easing and back afterwards. With jumpUp false, a deeper reduction shows at once and the
    // recovery is eased.
    const auto level = easeTowards (1.0f - outputMeter.reductionLevel, target, audioProcessor.meterSmoothing2, false);
    outputMeter.reductionLevel = 1.0f - level;
    return true;
}

bool VelmoraAudioProcessorEditor::updateLevelMeter (std::vector<float>& frame)
{
    frame.clear();
    audioProcessor.meterValueTimer2.readFrame (frame);

    if (frame.empty())
        return false;

    const auto peak = std::max (*std::max_element (frame.begin(), frame.end()), 0.0f);
    const auto& scale = outputMeter.scaleRange;
    const auto target = levelOnScale (peak, (float) scale.getStart(), (float) scale.getEnd());
    // The slider itself remembers the level shown last, so easing continues from its value.
    const auto current = (float) outputMeter.slider.getValue();
    const auto level = easeTowards (current, target, audioProcessor.meterSmoothing1, true);

    outputMeter.slider.setValue (level, juce::dontSendNotification);
    // updateReductionMeter() stores its level without asking for a repaint; this call follows both
    // updates.
    outputMeter.repaintWhatChanged();
    return true;
}
