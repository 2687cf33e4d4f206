#pragma once

#include "editor/BlankButton.h"
#include "editor/GUIAboutPageUpdateBox.h"
#include "editor/RegWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

class VelmoraAudioProcessor;

// The about page: the version, the update-check setting, a link to the maker's
// support page and the outcome of an update check started when the page shows.
// Open it with runModalLoop(); destroy it when the loop returns.
class GUIAboutPage : public RegWindow,
                     public juce::Button::Listener
{
public:
    GUIAboutPage (VelmoraAudioProcessor&, std::shared_ptr<CustomLookAndFeel>);

    // Asks updateAddress instead of the plug-in's own update host.
    GUIAboutPage (VelmoraAudioProcessor&, std::shared_ptr<CustomLookAndFeel>, std::string updateAddress);

    ~GUIAboutPage() override;

    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Where the page's pictures and click areas sit, in page pixels.
    static constexpr int tickX = 200, tickY = 486;
    static const juce::Rectangle<int> versionLabelBounds;
    static const juce::Rectangle<int> updateBoxBounds;
    static const juce::Rectangle<int> checkForUpdatesBounds;
    static const juce::Rectangle<int> supportBounds;

    VelmoraAudioProcessor& processor;
    bool updateCheckStarted = false;
    juce::Label versionLabel;
    GUIAboutPageUpdateBox updateBox;
    bool checkForUpdates = false;     // the shown state of the "checkforupdates" setting
    BlankButton supportButton;
    BlankButton checkForUpdatesButton;
    juce::Image backgroundImage;
    juce::Image tickImage;

private:
    void centreOnMouseDisplay();
    void startUpdateCheck();
    void toggleCheckForUpdates();

    std::string updateAddress;   // empty: the plug-in's own update host

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIAboutPage)
};
