/*
 * Each state is a check record on disk: the fixture writes it, the test opens a page on it and
 * waits for the box to show the expected rows. The texts are then collected with their fonts and
 * bounds, measured by TextFit, and the labels' typeface is compared with the look's. A picture of
 * the page is saved for each state, named after it.
 */
#include "editor/GUIAboutPage.h"
#include "engine/PluginProcessor.h"
#include "resources/EmbeddedFonts.h"
#include "support/Enums.h"
#include "support/VersionChecker.h"
#include "tests/editor/MessageLoop.h"
#include "tests/editor/TextFit.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

// The about page in a real window, in each state its update box can show,
// with the look the editor gives it: every text whole, in Lato.
namespace
{
    struct BoxState
    {
        const char* name;
        const char* record;        // the update-check record the page's check reads
        // Keeps the blank that stood before the link's bracket, since the wait compares the whole
        // text.
        const char* shownLabel;    // the first row's text once the check is in
        bool hasNotice;
    };

    // A record holds the version, the update row and the notice, one to a line. An empty second
    // line keeps the notice in third place. The page's own version is 1.0.3, so 1.0.4 brings an
    // update row while 1.0.3 leaves the first row at its starting text. The texts of the last
    // state are too long to stand beside each other.
    const BoxState boxStates[] = {
        { "Initial", "1.0.3\r\n\r\n", "Check for updates:", false },
        { "OneRow", "1.0.4\r\nVersion <VER> is out [https://dl.example/velmora]Download\r\n", "Version 1.0.4 is out ", false },
        { "TwoRows", "1.0.4\r\nVersion <VER> is out [https://dl.example/velmora]Download\r\n"
                     "Spring sale: <https://shop.example>30 % off\r\n", "Version 1.0.4 is out ", true },
        { "NoticeAlone", "1.0.3\r\n\r\nSpring sale: <https://shop.example>30 % off\r\n", "Check for updates:", true },
        { "Split", "1.0.4\r\nVelmora <VER> is out now, with a quieter detector and many other changes "
                   "[https://dl.example/velmora]Read about everything that is new and download it here\r\n",
                   "Velmora 1.0.4 is out now, with a quieter detector and many other changes ", false },
    };

    class AboutPageTextFit : public testing::TestWithParam<BoxState>
    {
    protected:
        void SetUp() override
        {
            writeBytes (Enums::getCorvanelFolder ("Velmora").getChildFile ("settings.txt"),
                        "uiscale:0.52\ncheckforupdates:1");
            // Drops settings cached by an earlier test, so the file just written is the one that
            // is read.
            Enums::_settings.clear();
            writeBytes (VersionChecker::getVerCheckFile(), GetParam().record);

            // Set before the test body builds its page, so the labels can take these fonts over
            // when they are made.
            look->regularFont = juce::Font (EmbeddedFonts::latoRegular());
            look->boldFont = juce::Font (EmbeddedFonts::latoBold());
        }

        void TearDown() override { VersionChecker::getVerCheckFile().deleteFile(); }

        // A link draws its text one pixel in from each side, vertically centred,
        // in the font its row gave it, which is the row label's.
        static TextFit::ShownText linkText (juce::HyperlinkButton& link, const juce::Label& rowLabel,
                                            const juce::String& control)
        {
            // A link 100 pixels wide leaves 98 for its text, one less on each side; the height
            // stays whole.
            const auto bounds = link.getLocalBounds().toFloat();
            return { control, link.getButtonText(), rowLabel.getFont(), bounds.reduced (1.0f, 0.0f),
                     link.getJustificationType().getOnlyHorizontalFlags() | juce::Justification::verticallyCentred,
                     bounds };
        }

        VelmoraAudioProcessor processor;
        std::shared_ptr<CustomLookAndFeel> look = std::make_shared<CustomLookAndFeel> (
            juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526));
    };
}

TEST_P (AboutPageTextFit, ShowsEveryTextWholeInLato)
{
    const auto& state = GetParam();
    // The check is answered by the record on disk, so nothing has to listen at this address.
    GUIAboutPage page (processor, look, "http://127.0.0.1:9/unused");
    page.setVisible (true);
    auto& box = page.updateBox;

    // Both conditions are needed: a notice alone leaves the first row's text unchanged, and an
    // update alone leaves the notice empty. In the Initial state both hold before the check has
    // even been read, which is why the loop runs on for a while afterwards.
    ASSERT_TRUE (MessageLoop::runUntil ([&]
    {
        return box.updateLabel.getText() == state.shownLabel && box.noticeLabel.getText().isNotEmpty() == state.hasNotice;
    }));
    MessageLoop::runFor (200);   // whatever the box does with the check's answer, it has done

    std::vector<TextFit::ShownText> texts = TextFit::textsShownBy (page, { { &page.versionLabel, "version" },
                                                                           { &box.updateLabel, "first row's text" },
                                                                           { &box.noticeLabel, "second row's text" } });
    // Added after the labels, because a link takes its font from the label of its row, which
    // linkText has to be given.
    texts.push_back (linkText (box.updateLink, box.updateLabel, "first row's link"));

    if (state.hasNotice)
        texts.push_back (linkText (box.noticeLink, box.noticeLabel, "second row's link"));

    // Version, first row and its link make three texts, and a notice with its link adds two. The
    // lower bound matters because an empty list would have no misfits either and pass the next
    // check.
    EXPECT_GE (texts.size(), state.hasNotice ? 5u : 3u);
    EXPECT_EQ (TextFit::misfits (texts), "");

    for (auto* label : { &page.versionLabel, &box.updateLabel, &box.noticeLabel })
    {
        // A label without text paints nothing, so its font is of no interest.
        if (label->getText().isNotEmpty())
        {
            // Compares the typeface objects and not their names, so a substitute font cannot pass
            // for the embedded one.
            EXPECT_EQ (label->getFont().getTypefacePtr(), look->regularFont.getTypefacePtr()) << label->getText();
        }
    }

    const auto folder = juce::File (VELMORA_PICTURES_FOLDER);
    folder.createDirectory();
    const auto picture = folder.getChildFile (juce::String ("about-page-") + state.name + ".png");
    picture.deleteFile();
    juce::FileOutputStream stream (picture);
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (page.createComponentSnapshot (page.getLocalBounds()), stream));
}

// The state's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores only.
INSTANTIATE_TEST_SUITE_P (AboutPage, AboutPageTextFit, testing::ValuesIn (boxStates),
                          [] (const testing::TestParamInfo<BoxState>& testInfo) { return std::string (testInfo.param.name); });
