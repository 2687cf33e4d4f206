/*
 * Shows a plug-in's editor in a desktop window while audio runs through the same plug-in, and
 * measures or photographs the result. The audio thread calls processBlock from construction until
 * the destructor stops it; the message thread holds the window and handles its events while runFor
 * pumps the loop. After open, runFor therefore has to run before grabWindow can find a painted
 * editor. The session keeps a reference to the host, which must outlive it.
 */
#include "EditorSession.h"

#include <ctime>

#if JUCE_LINUX
 #include <X11/Xlib.h>
 #include <X11/Xutil.h>
#elif JUCE_WINDOWS
 #include <windows.h>
#endif

// Processes block after block at the pace of the sample rate, as a host's
// audio callback does.
class EditorSession::AudioThread : public juce::Thread
{
public:
    AudioThread (PluginHost& hostToRun, juce::AudioBuffer<float> inputToLoop)
        : juce::Thread ("velmora-host audio"), host (hostToRun), input (std::move (inputToLoop))
    {
        const auto& setup = host.getSetup();
        block.setSize (setup.numChannels, setup.blockSize);
    }

    void run() override
    {
        const auto& setup = host.getSetup();
        const auto blockMs = 1000.0 * setup.blockSize / setup.sampleRate;
        auto deadline = juce::Time::getMillisecondCounterHiRes();
        juce::MidiBuffer midi;

        while (! threadShouldExit())
        {
            fillNextBlock();
            host.getPlugin().processBlock (block, midi);
            // Whatever MIDI the plug-in put out must not come back as input for the next block.
            midi.clear();

            // The deadline moves by the exact block length, not from the current time, so rounding
            // in sleep does not add up. 512 samples at 48 kHz take 10.667 ms; after a late block
            // the following ones run without a wait until the pace is caught up.
            deadline += blockMs;
            const auto wait = deadline - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                juce::Thread::sleep ((int) wait);
        }
    }

private:
    void fillNextBlock()
    {
        // position carries over from block to block and wraps at the end of the input. Channels
        // wrap as well, so a mono input feeds both sides of a stereo block. Both counts serve as
        // divisors: the input needs at least one channel and one sample.
        for (int i = 0; i < block.getNumSamples(); ++i, position = (position + 1) % input.getNumSamples())
            for (int c = 0; c < block.getNumChannels(); ++c)
                block.setSample (c, i, input.getSample (c % input.getNumChannels(), position));
    }

    PluginHost& host;
    juce::AudioBuffer<float> input;
    juce::AudioBuffer<float> block;
    int position = 0;
};

namespace
{
class HostWindow : public juce::DocumentWindow,
                   private juce::Timer
{
public:
    HostWindow() : juce::DocumentWindow ("Velmora", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (false);
        setTitleBarHeight (0);

        // JUCE's Windows windows paint what was asked to be repainted on the
        // display's refresh signal, which Wine does not give: there the editor's
        // window (the plug-in's own, inside this one) would keep its first
        // picture. Repainting the window and its children twice a second
        // shows it live.
       #if JUCE_WINDOWS
        startTimer (500);
       #endif
    }

private:
    void timerCallback() override
    {
       #if JUCE_WINDOWS
        if (auto* peer = getPeer())
            RedrawWindow ((HWND) peer->getNativeHandle(), nullptr, nullptr,
                          RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
       #endif
    }
};

// A picture of width x height pixels, each read as 0xRRGGBB from pixelAt (x, y).
template <typename PixelAt>
juce::Image pictureFromPixels (int width, int height, PixelAt&& pixelAt)
{
    juce::Image picture (juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Bits above the low 24 are dropped, such as the unused fourth byte of a GDI pixel;
            // 0xff8040 becomes red 255, green 128, blue 64.
            const auto p = (juce::uint32) pixelAt (x, y);
            pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((p >> 16) & 0xff), (juce::uint8) ((p >> 8) & 0xff),
                                                       (juce::uint8) (p & 0xff)));
        }

    return picture;
}

#if JUCE_WINDOWS
// The screen's pixels in the area, copied through GDI.
juce::Image grabScreenArea (juce::Rectangle<int> area)
{
    const auto width = area.getWidth(), height = area.getHeight();
    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);

    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // rows from the top down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    juce::Image picture;

    if (bitmap != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);

        if (BitBlt (memory, 0, 0, width, height, screen, area.getX(), area.getY(), SRCCOPY))
        {
            // GDI may batch its drawing; without the flush the direct read below could see memory
            // the copy has not reached yet.
            GdiFlush();
            const auto* row = static_cast<const juce::uint32*> (bits);
            picture = pictureFromPixels (width, height, [&] (int x, int y) { return row[y * width + x]; });
        }

        // A bitmap still selected into a device context cannot be deleted, hence the order of
        // these two calls. The pixels are already copied, as bits goes away with the bitmap.
        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return picture;
}
#endif

double threadCpuSeconds()
{
    // This clock counts the calling thread alone, which keeps the audio thread's work out of the
    // load.
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}
}

EditorSession::EditorSession (PluginHost& hostToUse, juce::AudioBuffer<float> input)
    : host (hostToUse), audioThread (std::make_unique<AudioThread> (hostToUse, std::move (input)))
{
    // Preparing comes first because the new thread calls processBlock straight away.
    host.prepare();
    audioThread->startThread (juce::Thread::Priority::high);
}

EditorSession::~EditorSession()
{
    // The editor goes while the plug-in is still alive and processing; the thread then gets up to
    // two seconds to finish its block.
    close();
    audioThread->stopThread (2000);
}

bool EditorSession::open()
{
    auto* editor = host.getPlugin().createEditorIfNeeded();
    if (editor == nullptr)
        return false;

    window = std::make_unique<HostWindow>();
    // The window owns the editor from here on, so close deletes both by resetting the window; true
    // fits the window to the editor's size.
    window->setContentOwned (editor, true);
    window->setTopLeftPosition (20, 20);
    window->setVisible (true);
    return true;
}

void EditorSession::close()
{
    window.reset();
}

void EditorSession::runFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

double EditorSession::measureMessageThreadLoad (int milliseconds)
{
    const auto cpuStart = threadCpuSeconds();
    const auto wallStart = juce::Time::getMillisecondCounterHiRes();
    // The loop may run longer than asked, so the real time is measured. 0.05 s of CPU time in 2 s
    // gives 0.025.
    runFor (milliseconds);
    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
    return (threadCpuSeconds() - cpuStart) / wallSeconds;
}

juce::Rectangle<int> EditorSession::getEditorBounds() const
{
    if (window == nullptr || window->getContentComponent() == nullptr)
        return {};

    return window->getContentComponent()->getScreenBounds();
}

juce::Image EditorSession::grabWindow() const
{
#if JUCE_LINUX
    const auto area = getEditorBounds();
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr || area.isEmpty())
    {
        if (display != nullptr)
            XCloseDisplay (display);
        return {};
    }

    XSync (display, False);
    // The root window holds what is on the screen, child windows included, in screen coordinates.
    // The area has to lie inside the screen, or X refuses the request.
    auto* grabbed = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                               (unsigned) area.getWidth(), (unsigned) area.getHeight(), AllPlanes, ZPixmap);
    juce::Image picture;

    if (grabbed != nullptr)
    {
        picture = pictureFromPixels (area.getWidth(), area.getHeight(),
                                     [grabbed] (int x, int y) { return XGetPixel (grabbed, x, y); });
        XDestroyImage (grabbed);
    }

    XCloseDisplay (display);
    return picture;
#elif JUCE_WINDOWS
    const auto area = getEditorBounds();
    return area.isEmpty() ? juce::Image() : grabScreenArea (area);
#else
    return {};
#endif
}
