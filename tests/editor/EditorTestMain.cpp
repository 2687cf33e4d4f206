#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if VELMORA_BARE_X_DISPLAY
 #include "tools/VirtualDisplay.h"
#endif

// Components need a message manager on the thread that makes them; every test
// runs on this one. The per-user folders land in a temporary home.
int main (int argc, char** argv)
{
    TemporaryHome home;
    testing::InitGoogleTest (&argc, argv);
   #if VELMORA_BARE_X_DISPLAY
    VirtualDisplay::prepareForWindows();
   #endif
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
