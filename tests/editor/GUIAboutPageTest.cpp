#include "editor/GUIAboutPage.h"
#include "engine/PluginProcessor.h"
#include "resources/EmbeddedFonts.h"
#include "support/Enums.h"
#include "support/VersionChecker.h"
#include "tests/editor/MessageLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace
{
    // The look as the editor hands it to the page, with its Lato fonts.
    std::shared_ptr<CustomLookAndFeel> makeLook()
    {
        auto look = std::make_shared<CustomLookAndFeel> (juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575),
                                                         juce::Colour (0xff252526));
        look->regularFont = juce::Font (EmbeddedFonts::latoRegular());
        look->boldFont = juce::Font (EmbeddedFonts::latoBold());
        return look;
    }

    juce::File settingsFile()
    {
        return Enums::getCorvanelFolder ("Velmora").getChildFile ("settings.txt");
    }

    // Settings as another session left them, read afresh by the next getSettings.
    void storeSettings (const std::string& text)
    {
        // The file is written before the cached settings are cleared. Without the clearing,
        // getSettings would still hand out the values of the previous test or loop round.
        writeBytes (settingsFile(), text);
        Enums::_settings.clear();
    }

    // An HTTP server on 127.0.0.1 that answers its one request only when told to.
    class HeldBackServer
    {
    public:
        // One thread serves one connection in fixed steps: accept, read, report the request, wait
        // for answer(), reply. A test can so hold a check in the middle of its network wait for as
        // long as it likes.
        HeldBackServer()
        {
            // Port 0 lets the system choose a free port; getAddress asks the listener which one it
            // got.
            listener.createListener (0, "127.0.0.1");
            // Started in the constructor's body, when the members declared after the listener
            // exist too, since the thread uses them at once.
            worker = std::thread ([this]
            {
                // Blocks until a client connects. The returned socket belongs to the caller, hence
                // the unique_ptr.
                std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

                // Null when the listener was closed before anyone connected. Returning here lets
                // the destructor's join finish in a test that never sent a request.
                if (connection == nullptr)
                    return;

                char request[2048];
                // The last argument makes the read return with whatever has arrived. Waiting for
                // the full 2048 bytes would hang, as a short request never fills them.
                connection->read (request, sizeof (request), false);
                // Set only after the read, so a test that sees it knows the client has sent its
                // request and is now waiting. It is atomic because the test polls it from the
                // message thread.
                hasRequest = true;
                release.get_future().wait();

                // The same three-part form as the other answers: the version first, then the row
                // for the update. The version differs from the fixture's 1.0.3, so the record file
                // shows whether this answer got through.
                const std::string body = "1.0.9\nLate [https://late.example]answer\n";
                const auto reply = "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string (body.size())
                                 + "\r\nConnection: close\r\n\r\n" + body;
                connection->write (reply.data(), (int) reply.size());
            });
        }

        // The order matters. answer() frees a worker that waits with a request in hand, close()
        // frees one still waiting for a connection, and only then can join() return. Leaving out
        // the join would end the program, as destroying a joinable std::thread calls
        // std::terminate.
        ~HeldBackServer()
        {
            answer();
            listener.close();
            worker.join();
        }

        std::string getAddress() const
        {
            return "http://127.0.0.1:" + std::to_string (listener.getBoundPort()) + "/velmora/support-new-version/";
        }

        void answer()
        {
            // A promise takes its value once and throws on a second set_value. The exchange lets
            // only the first caller through, so a test may call this and the destructor may call
            // it again.
            if (! released.exchange (true))
                release.set_value();
        }

        std::atomic<bool> hasRequest { false };

    private:
        juce::StreamingSocket listener;
        std::promise<void> release;
        std::atomic<bool> released { false };
        std::thread worker;
    };

    class AboutPageTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // The update setting is the second line, which makes it index 1 for getSettings and
            // setSetting.
            storeSettings ("uiscale:0.52\ncheckforupdates:1");
            // A fresh record with no newer version: pages that do not care about
            // the check read it and never reach the network.
            writeBytes (VersionChecker::getVerCheckFile(), "1.0.3\r\n\r\n");
        }

        void TearDown() override
        {
            // The record is a file and outlives the fixture, so it would otherwise decide what a
            // later test's page shows.
            VersionChecker::getVerCheckFile().deleteFile();
        }

        std::unique_ptr<GUIAboutPage> makePage (const std::string& updateAddress)
        {
            return std::make_unique<GUIAboutPage> (processor, look, updateAddress);
        }

        std::unique_ptr<GUIAboutPage> makePage() { return makePage (server.getMissingAddress()); }

        // Where a point of the page's content lies in its peer.
        static juce::Point<float> inPeer (GUIAboutPage& page, juce::Point<int> inContent)
        {
            // Converting through the content component takes in whatever offset or scale lies
            // between it and the page, so tests can give points in the picture's own pixels.
            return page.getLocalPoint (&page.content, inContent).toFloat();
        }

        // The drag strip follows the system's pointer, so the pointer moves with the event.
        static void sendMouse (GUIAboutPage& page, juce::Point<float> position, juce::ModifierKeys buttons)
        {
            // The peer takes the position relative to the window, the desktop takes it on the
            // screen, so the same point is converted for the pointer.
            juce::Desktop::setMousePosition (page.localPointToGlobal (position).roundToInt());
            page.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                              juce::MouseInputSource::defaultPressure,
                                              juce::MouseInputSource::defaultOrientation,
                                              juce::Time::currentTimeMillis());
        }

        // How many pixels of the tick's place are near white.
        static int whitePixelsAtTheTick (GUIAboutPage& page)
        {
            // Only the 13 by 12 pixels of the tick are painted. Brightness is the largest colour
            // channel over 255, so a pixel counts from 243 upwards: 243 / 255 is about 0.953, 242
            // / 255 about 0.949.
            const auto image = page.createComponentSnapshot ({ GUIAboutPage::tickX, GUIAboutPage::tickY, 13, 12 });
            int count = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    count += image.getPixelAt (x, y).getBrightness() > 0.95f ? 1 : 0;

            return count;
        }

        VelmoraAudioProcessor processor;
        std::shared_ptr<CustomLookAndFeel> look = makeLook();
        LocalHttpServer server;
    };

    enum class CloseBy { closeButton, escapeKey, closeRequest };

    class ClosingThePage : public AboutPageTest,
                           public testing::WithParamInterface<CloseBy> {};

    std::string closeByName (const testing::TestParamInfo<CloseBy>& testCase)
    {
        // Indexed by the enum's value, so the names must stay in the order in which CloseBy
        // declares its values.
        const char* names[] = { "ByItsButton", "ByEscape", "ByTheCloseRequest" };
        return names[(int) testCase.param];
    }

    void close (GUIAboutPage& page, CloseBy how)
    {
        auto* peer = page.getPeer();
        // The point (20, 20) lies near the middle of the 42 by 42 button and is converted to the
        // page's coordinates, which the peer expects.
        const auto onCloseButton = page.getLocalPoint (&page.closeButton, juce::Point<int> (20, 20)).toFloat();

        switch (how)
        {
            case CloseBy::closeButton:
                // Only a press is sent and no release, so the button has to close the page on
                // mouse down.
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, onCloseButton,
                                        juce::ModifierKeys::leftButtonModifier,
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
                break;
            case CloseBy::escapeKey:
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                break;
            case CloseBy::closeRequest:
                peer->handleUserClosingWindow();
                break;
        }
    }

    // Runs the page's modal loop, closing it the given way once it shows. A
    // page that does not close leaves its loop after a while with 99.
    int runAndClose (GUIAboutPage& page, CloseBy how, std::function<bool()> closeWhen = [] { return true; })
    {
        // Becomes null if the page is deleted, so a timer callback that fires later can tell.
        juce::Component::SafePointer<GUIAboutPage> safePage (&page);
        // Declared as a std::function and filled in afterwards, because the lambda passes itself
        // on to the next timer.
        std::function<void()> closeWhenReady;
        int attempts = 0;

        closeWhenReady = [&]
        {
            // The page has already left its loop. Returning without a new timer ends the chain.
            if (safePage == nullptr || ! safePage->isCurrentlyModal())
                return;

            // 500 attempts 20 ms apart give the page about ten seconds. The result 99 differs from
            // the 0 the tests expect, so a page that never shows or never becomes ready fails its
            // test instead of hanging it.
            if (++attempts > 500)
                safePage->exitModalState (99);
            else if (safePage->isShowing() && closeWhen())
                close (*safePage, how);
            else
                juce::Timer::callAfterDelay (20, closeWhenReady);
        };

        // Has to be started before the modal loop, because runModalLoop returns only when the page
        // has left it; the timer fires inside that loop.
        juce::Timer::callAfterDelay (20, closeWhenReady);
        return page.runModalLoop();
    }
}

TEST_F (AboutPageTest, HasThePicturesSizeAndItsRegionsWhereThePictureDrawsThem)
{
    auto page = makePage();

    EXPECT_EQ (page->getName(), "About Velmora");
    EXPECT_EQ (page->getWidth(), 563);
    EXPECT_EQ (page->getHeight(), 570);
    EXPECT_EQ (page->tickImage.getBounds(), juce::Rectangle<int> (13, 12));
    EXPECT_EQ (page->closeButton.getBounds(), juce::Rectangle<int> (0, 0, 42, 42));
    // The strip takes the rest of the top 42 pixels beside the close button, 563 - 42 = 521 wide,
    // so the two never compete for a click.
    EXPECT_EQ (page->windowDragger.getBounds(), juce::Rectangle<int> (42, 0, 563 - 42, 42));
    EXPECT_EQ (page->versionLabel.getBounds(), GUIAboutPage::versionLabelBounds);
    EXPECT_EQ (page->versionLabel.getText(), "Version: 1.0.3");
    EXPECT_EQ (page->updateBox.getBounds(), GUIAboutPage::updateBoxBounds);
    EXPECT_EQ (page->checkForUpdatesButton.getBounds(), GUIAboutPage::checkForUpdatesBounds);
    EXPECT_EQ (page->supportButton.getBounds(), GUIAboutPage::supportBounds);
    EXPECT_TRUE (page->isAlwaysOnTop());
}

TEST_F (AboutPageTest, CheckBoxTogglesTheStoredSettingAndTheTick)
{
    struct Case
    {
        const char* stored;
        bool shownAtStart;
        const char* written;
    };

    // A value that is not a number counts as 0.
    for (const auto& c : { Case { "1", true, "0" }, Case { "0", false, "1" }, Case { "yes", false, "1" } })
    {
        SCOPED_TRACE (c.stored);
        // The cached settings and the page are made anew for each case, since a page reads the
        // stored value when it is built.
        storeSettings (std::string ("uiscale:0.75\ncheckforupdates:") + c.stored);
        auto page = makePage();
        EXPECT_EQ (page->checkForUpdates, c.shownAtStart);
        EXPECT_EQ (whitePixelsAtTheTick (*page) > 0, c.shownAtStart);

        // triggerClick only posts a message, so nothing has changed until the message loop has
        // run.
        page->checkForUpdatesButton.triggerClick();
        ASSERT_TRUE (MessageLoop::runUntil ([&] { return page->checkForUpdates != c.shownAtStart; }));

        // The lines come back joined by \r\n although they were stored with \n, with no break at
        // the end, and the scale beside the changed value is kept.
        EXPECT_EQ (readBytes (settingsFile()), std::string ("uiscale:0.75\r\ncheckforupdates:") + c.written);
        EXPECT_EQ (whitePixelsAtTheTick (*page) > 0, ! c.shownAtStart);
    }
}

TEST_F (AboutPageTest, CheckBoxFollowsTheStoredValueNotTheShownOne)
{
    auto page = makePage();
    ASSERT_TRUE (page->checkForUpdates);

    // The stored value is now 0 while the page still shows 1. The click turns the stored 0 into 1,
    // so the tick stays; a toggle of the shown value would have written 0 again.
    Enums::setSetting (1, "0");   // another instance turned it off meanwhile
    page->checkForUpdatesButton.triggerClick();
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return Enums::getSettings()[1] == "1"; }));
    EXPECT_TRUE (page->checkForUpdates);
}

TEST_P (ClosingThePage, EndsItsModalLoop)
{
    auto page = makePage();

    // 0 is the result of an ordinary close, while 99 would mean that the page ignored this way of
    // closing.
    EXPECT_EQ (runAndClose (*page, GetParam()), 0);
    EXPECT_FALSE (page->isCurrentlyModal());
}

INSTANTIATE_TEST_SUITE_P (AboutPage, ClosingThePage,
                          testing::Values (CloseBy::closeButton, CloseBy::escapeKey, CloseBy::closeRequest),
                          closeByName);

TEST_F (AboutPageTest, DragStripMovesTheWindowWithTheMouse)
{
    auto page = makePage();
    page->setVisible (true);
    const auto start = page->getPosition();
    // Right of the 42 pixel wide close button and within the strip's 42 pixels of height.
    const auto grip = inPeer (*page, { 100, 20 });

    // A press, a move with the button still held, and an event without buttons, which is the
    // release. Without the release the press on the picture further down would count as more of
    // the same drag.
    sendMouse (*page, grip, juce::ModifierKeys::leftButtonModifier);
    sendMouse (*page, grip + juce::Point<float> (30.0f, 40.0f), juce::ModifierKeys::leftButtonModifier);
    sendMouse (*page, grip + juce::Point<float> (30.0f, 40.0f), juce::ModifierKeys());

    EXPECT_EQ (page->getPosition(), start + juce::Point<int> (30, 40));

    // A press on the picture itself does not move it.
    const auto onPicture = inPeer (*page, { 100, 200 });
    sendMouse (*page, onPicture, juce::ModifierKeys::leftButtonModifier);
    sendMouse (*page, onPicture + juce::Point<float> (50.0f, 50.0f), juce::ModifierKeys::leftButtonModifier);
    sendMouse (*page, onPicture + juce::Point<float> (50.0f, 50.0f), juce::ModifierKeys());
    EXPECT_EQ (page->getPosition(), start + juce::Point<int> (30, 40));
}

TEST_F (AboutPageTest, ShowsTheUpdateAndNoticeOfAFreshCheck)
{
    // With no record to read, the page has to ask the server.
    VersionChecker::getVerCheckFile().deleteFile();
    server.setAnswer ("1.0.4\nVersion <VER> is out [https://dl.example/velmora]Download\n"
                      "Spring sale: <https://shop.example>30 % off");
    auto page = makePage (server.getUpdateAddress());
    page->setVisible (true);

    // The first row has a text from the start but the notice is empty until the answer is in, so
    // the notice is the one to wait for.
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return page->updateBox.noticeLabel.getText().isNotEmpty(); }));

    auto& box = page->updateBox;
    EXPECT_EQ (box.updateLabel.getText(), "Version 1.0.4 is out ");
    EXPECT_EQ (box.updateLink.getButtonText(), "Download");
    EXPECT_EQ (box.updateUrl, "https://dl.example/velmora");
    EXPECT_EQ (box.noticeLabel.getText(), "Spring sale: ");
    EXPECT_EQ (box.noticeLink.getButtonText(), "30 % off");
    EXPECT_EQ (box.noticeUrl, "https://shop.example");

    const auto folder = juce::File (VELMORA_PICTURES_FOLDER);
    folder.createDirectory();
    const auto picture = folder.getChildFile ("about-page.png");
    // A FileOutputStream appends to a file that exists, so a picture from an earlier run has to go
    // first.
    picture.deleteFile();
    juce::FileOutputStream stream (picture);
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (page->createComponentSnapshot (page->getLocalBounds()), stream));
}

// The worker outlives the page: its late answer must land nowhere harmful.
TEST_F (AboutPageTest, ClosesWhileItsCheckWaitsForTheNetwork)
{
    VersionChecker::getVerCheckFile().deleteFile();
    HeldBackServer slowServer;
    auto page = makePage (slowServer.getAddress());

    // The page is closed only once the server holds its request, so the worker is certain to be in
    // the middle of its check.
    EXPECT_EQ (runAndClose (*page, CloseBy::closeRequest, [&] { return slowServer.hasRequest.load(); }), 0);
    page.reset();

    slowServer.answer();
    // The worker writes the answer to the record even though the page is gone. A record that
    // starts with 1.0.9 therefore shows that the late answer was received and handled.
    ASSERT_TRUE (MessageLoop::runUntil ([] { return readBytes (VersionChecker::getVerCheckFile()).find ("1.0.9") == 0; }));
    // Gives anything the worker has posted to the message thread time to run while no page exists.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
}
