#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An invisible slider that only carries a value: it draws nothing and ignores
// double clicks. A drag of one slider width (right or up) covers its range.
class GimpedSlider : public juce::Slider
{
public:
    GimpedSlider() = default;
    ~GimpedSlider() override;

    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GimpedSlider)
};
