/*
 * Hands JUCE each font's bytes together with their size, so text drawn in either typeface needs no
 * installed font and no separate file at run time.
 */
#include "resources/EmbeddedFonts.h"

#include <VelmoraBinaryData.h>

juce::Typeface::Ptr EmbeddedFonts::latoRegular()
{
    return juce::Typeface::createSystemTypefaceFor (VelmoraBinaryData::LatoRegular_ttf,
                                                     (size_t) VelmoraBinaryData::LatoRegular_ttfSize);
}

juce::Typeface::Ptr EmbeddedFonts::latoBold()
{
    return juce::Typeface::createSystemTypefaceFor (VelmoraBinaryData::LatoBold_ttf,
                                                     (size_t) VelmoraBinaryData::LatoBold_ttfSize);
}
