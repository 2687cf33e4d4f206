#include "tools/VirtualDisplay.h"

#include <X11/Xlib.h>

#include <iterator>

namespace
{
    int ignoreError (Display*, XErrorEvent*) { return 0; }
}

void VirtualDisplay::prepareForWindows()
{
    XSetErrorHandler (ignoreError);

    // Kept open for the life of the program: the server forgets its atoms when
    // its last client leaves, and JUCE connects only after this.
    static Display* const display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    char* names[] { const_cast<char*> ("WM_PROTOCOLS"), const_cast<char*> ("WM_TAKE_FOCUS"),
                    const_cast<char*> ("WM_DELETE_WINDOW"), const_cast<char*> ("_NET_WM_PING"),
                    const_cast<char*> ("WM_CHANGE_STATE"), const_cast<char*> ("WM_STATE"),
                    const_cast<char*> ("_NET_WM_WINDOW_TYPE"), const_cast<char*> ("_NET_WM_STATE"),
                    const_cast<char*> ("_NET_WM_STATE_HIDDEN") };
    Atom atoms[std::size (names)];
    XInternAtoms (display, names, (int) std::size (names), False, atoms);
    XSync (display, False);
}
