#pragma once

#include <juce_graphics/juce_graphics.h>

// The two Lato typefaces compiled into the plug-in. Each call makes a fresh
// typeface from the embedded data; callers keep what they need.
class EmbeddedFonts
{
public:
    static juce::Typeface::Ptr latoRegular();
    static juce::Typeface::Ptr latoBold();
};
