// JUCE installs its forgiving X error handler only in stand-alone apps; a
// plug-in relies on its host for that. The virtual display of the window tests
// runs no window manager, so JUCE's queries of window-manager properties fail
// there, and Xlib's default handler would end the program.
#include <X11/Xlib.h>

namespace
{
    int ignoreError (Display*, XErrorEvent*) { return 0; }

    const auto previousHandler = XSetErrorHandler (ignoreError);
}
