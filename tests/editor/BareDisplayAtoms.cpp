// A virtual display without a window manager lacks the atoms that a window
// names in its properties (WM_PROTOCOLS and the like). JUCE only looks those
// up, never makes them, so its first window would fail on such a display.
// Making them before JUCE opens the display lets windows open there; the
// connection stays open for the whole run so that the server keeps them.

#include <gtest/gtest.h>
#include <X11/Xlib.h>

namespace
{
class BareDisplayAtoms : public testing::Environment
{
public:
    void SetUp() override
    {
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                "_NET_WM_STATE_HIDDEN" };

        for (auto* name : names)
            XInternAtom (display, name, False);

        XSync (display, False);
    }

    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

private:
    Display* display = nullptr;
};

[[maybe_unused]] auto* const atoms = testing::AddGlobalTestEnvironment (new BareDisplayAtoms);
}
