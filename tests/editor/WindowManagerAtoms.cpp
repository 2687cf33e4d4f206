// JUCE's X11 windows take for granted that a window manager has named the
// standard window-manager atoms (WM_PROTOCOLS, WM_STATE, _NET_WM_STATE, ...);
// on a bare virtual display nobody has, and JUCE's first window dies of a
// BadAtom error. This names them before JUCE opens the display, and keeps a
// connection open so that the server does not forget them when its last
// client leaves.

#if defined (__linux__)

#include <X11/Xlib.h>

#include <initializer_list>

namespace
{
    struct WindowManagerAtoms
    {
        WindowManagerAtoms()
        {
            display = XOpenDisplay (nullptr);

            if (display == nullptr)
                return;

            for (auto* name : { "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_STATE", "WM_CHANGE_STATE",
                                "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_PING",
                                "_NET_FRAME_EXTENTS", "_NET_WORKAREA" })
                XInternAtom (display, name, False);

            XFlush (display);
        }

        ~WindowManagerAtoms()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        Display* display = nullptr;
    };

    const WindowManagerAtoms windowManagerAtoms;
}

#endif
