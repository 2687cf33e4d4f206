#pragma once

// The window tests run on a virtual X display without a window manager. The
// atoms of the window-manager protocols are then missing, and JUCE's X11 code
// uses them when it makes and places a window; in a host the host's error
// handler forgives that, in the test program Xlib's default handler ends the
// process. Creating the atoms first gives the display what a desktop has.
// Does nothing without a display.
namespace VirtualDisplay
{
    void createWindowManagerAtoms();
}
