#pragma once

#include "editor/CustomLookAndFeel.h"
#include "editor/GUIMenuButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>
#include <memory>

class VelmoraAudioProcessor;
class VelmoraAudioProcessorEditor;

// The editor's main menu. An invisible component over the whole editor: making
// it visible builds the popup menu from the current state, shows it modally on
// the menu button while dimming the editor, and hides the component again. The
// chosen item's action runs afterwards from the message queue.
//
// Each action that asks the user (a file chooser) is split from the part that
// acts on the answer, so that the acting part can be called directly.
class GUIMenu : public juce::Component
{
public:
    GUIMenu (std::shared_ptr<CustomLookAndFeel>, juce::Component* menuButton);
    ~GUIMenu() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;

    // The whole menu as it would open now; fills presetPaths and may clear a
    // preset path that no longer names a file.
    juce::PopupMenu buildMenu();

    // What the items do.
    void loadPresetItem (int presetId);
    bool loadPreset (const juce::File&);    // false, and the user told, when the file is refused
    bool updateCurrentPreset();
    bool savePresetAs (const juce::File&);  // false when the file could not be written
    void loadDefaultPreset();
    void setWindowScale (float factor);
    void showAboutPage();
    void chooseAndSavePreset();
    void chooseAndLoadPreset();

    static juce::String presetNameOf (const juce::File&);

    struct WindowScale
    {
        const char* text;
        float factor;  // of the editor's design size
    };
    static constexpr WindowScale windowScales[] { { "80%", 0.416f }, { "100%", 0.52f }, { "125%", 0.65f }, { "150%", 0.78f } };

    static constexpr juce::uint32 dimmingColour = 0x66000000;
    static inline const juce::String refusedPresetTitle { "Preset Not Loaded" };

    // A preset file holds a state chunk of well under a kilobyte, with its path.
    static constexpr juce::int64 largestPresetFileSize = 1 << 20;

    VelmoraAudioProcessorEditor* editor = nullptr;
    std::shared_ptr<CustomLookAndFeel> customLookAndFeel;
    bool updateAvailable = false;
    int nextPresetId = 1;
    std::map<int, juce::String> presetPaths;
    juce::Component* menuButton;

private:
    std::function<void()> whileAlive (std::function<void (GUIMenu&)> action);
    VelmoraAudioProcessor& processor() const;
    juce::PopupMenu buildPresetMenu();
    void addPresetFolder (const juce::File& folder, juce::PopupMenu&);
    void addCurrentPresetItem (juce::PopupMenu&);
    juce::PopupMenu buildScaleMenu();
    void showModally (juce::PopupMenu&);
    void recordUndoStep();
    void tellPresetRefused (const juce::File&);
    bool askToOverwrite (const juce::File&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIMenu)
};
