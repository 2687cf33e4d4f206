#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The button that opens the main menu: three white bars. It owns the gold dot
// that marks an available update; the dot lives in the button's parent so that
// it can stick out over the button's top-left corner.
class GUIMenuButton : public juce::Button
{
public:
    // A filled gold circle over its whole bounds; it takes no mouse clicks.
    class GoldDot : public juce::Component
    {
    public:
        GoldDot();
        ~GoldDot() override;

        void paint (juce::Graphics&) override;

        static inline const juce::Colour colour { 0xffb34a04 };
    };

    explicit GUIMenuButton (const juce::String& name);
    ~GUIMenuButton() override;

    void parentHierarchyChanged() override;
    void resized() override;
    void paintButton (juce::Graphics&, bool isHighlighted, bool isDown) override;

    static constexpr float dotSizeRatio = 0.45f;  // of the button's height

    juce::Path icon;  // in unit coordinates, scaled to the button
    bool updateAvailable = false;
    std::unique_ptr<GoldDot> goldDot;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIMenuButton)
};
