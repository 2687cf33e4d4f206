#include "editor/GUIAboutPage.h"
#include "support/VersionChecker.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/PluginEditorFixture.h"
#include "tests/support/TemporaryHome.h"

// The editor and the about page read the "checkforupdates" setting by one
// rule: the editor checks exactly when the page shows the tick, and a click
// on the box turns the shown state over.
namespace
{
class UpdateCheckSettingTest : public PluginEditorTest
{
protected:
    void TearDown() override
    {
        PluginEditorTest::TearDown();
        VersionChecker::getVerCheckFile().deleteFile();
    }

    // Whether the editor ran its update check. A fresh record names a newer
    // version, so a check that runs leaves that number without asking the
    // network; with no check it stays 0.
    bool editorChecks()
    {
        writeBytes (VersionChecker::getVerCheckFile(), "1.0.4\n\n");
        const auto state = openEditor().updateState;  // held here, by the editor and by a running check

        // Waits without running the message loop, where the editor's timer would take the number.
        for (int i = 0; i < 500 && state.use_count() > 2; ++i)
            juce::Thread::sleep (10);

        EXPECT_EQ (state.use_count(), 2) << "the check did not end";
        const auto found = state->newestVersion.load();
        EXPECT_TRUE (found == 0 || found == VersionChecker::getVersionIntFromString ("1.0.4")) << found;
        editor.reset();
        return found != 0;
    }

    std::unique_ptr<GUIAboutPage> makePage()
    {
        auto look = std::make_shared<CustomLookAndFeel> (juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575),
                                                         juce::Colour (0xff252526));
        return std::make_unique<GUIAboutPage> (processor, look);
    }
};

TEST_F (UpdateCheckSettingTest, EditorAndAboutPageAgreeOnEveryStoredValue)
{
    struct Case
    {
        const char* stored;
        bool on;
    };

    for (const auto& c : { Case { "1", true }, Case { "0", false }, Case { "2", false }, Case { "yes", false },
                           Case { "", false } })
    {
        SCOPED_TRACE (std::string ("checkforupdates:") + c.stored);
        const auto settings = std::string ("uiscale:0.52\ncheckforupdates:") + c.stored;

        writeSettings (settings);
        EXPECT_EQ (editorChecks(), c.on);

        writeSettings (settings);
        auto page = makePage();
        EXPECT_EQ (page->checkForUpdates, c.on);

        page->checkForUpdatesButton.triggerClick();
        ASSERT_TRUE (MessageLoop::runUntil ([&] { return page->checkForUpdates != c.on; }));
        EXPECT_EQ (readBytes (settingsFile()), std::string ("uiscale:0.52\r\ncheckforupdates:") + (c.on ? "0" : "1"));
    }
}
}
