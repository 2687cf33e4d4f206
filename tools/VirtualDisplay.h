#pragma once

// The window tests run on a virtual X display without a window manager. The
// atoms of the window-manager protocols are then missing, and JUCE's X11 code
// uses them when it makes and places a window; its queries of window-manager
// properties fail there too. In a host the host's error handler forgives that;
// in the test program Xlib's default handler would end the process. This gives
// the display the atoms a desktop has and installs a handler that forgives
// what still fails. Does nothing without a display.
namespace VirtualDisplay
{
    void prepareForWindows();
}
