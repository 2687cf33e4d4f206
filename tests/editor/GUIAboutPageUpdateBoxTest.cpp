/*
 * Follows an update answer through the box: a line is split into text, address and caption, the
 * version decides which rows appear, and the rows reach the box through a shared Delivery. The
 * first two steps are static functions and are tested on plain data. The last needs the message
 * loop, on which the box picks the rows up, lays them out and sets whether their links can be
 * clicked. The pixel positions expected here all follow from the box size that the fixture sets.
 */
#include "editor/GUIAboutPageUpdateBox.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/editor/MessageLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    using HTMLData = GUIAboutPageUpdateBox::HTMLData;

    struct RowCase
    {
        const char* name;
        std::string input;
        // Three decimal digits for each of the lower parts: major * 1000000 + minor * 1000 +
        // patch. So 1000004 is 1.0.4 and 2003004 is 2.3.4.
        int newestVersion;
        HTMLData expected;
    };

    // Lets GoogleTest print a failing case by its name instead of as raw bytes.
    std::ostream& operator<< (std::ostream& stream, const RowCase& testCase)
    {
        return stream << testCase.name;
    }

    class RowParsing : public testing::TestWithParam<RowCase> {};

    // The first < or [ starts the address, the next > or ] ends it, whichever kind opened it, and
    // the rest is the caption. In "a<u>b>c]d[e<f" that gives a, u and "b>c]d[e<f". The version tag
    // is replaced before the split and only once, so in "<VER> and <VER>" the second tag is left
    // to be read as an address, "VER", with an empty caption.
    const RowCase rowCases[] = {
        { "UpdateLine", "Version <VER> is out [https://dl.example/v]Download", 1000004,
          { "Version 1.0.4 is out ", "https://dl.example/v", "Download" } },
        { "AngleBrackets", "Get it <https://dl.example>here", 1000004, { "Get it ", "https://dl.example", "here" } },
        { "OnlyTheFirstTagIsReplaced", "<VER> and <VER>", 2003004, { "2.3.4 and ", "VER", "" } },
        { "TagAloneIsLongEnough", "<VER>", 12000000, { "12.0.0", "", "" } },
        { "TagIsCaseSensitive", "New <ver>", 1000004, { "New ", "ver", "" } },
        { "LoneOpeningBracketTakesTheRest", "See <https://a.example/x y", 1000004, { "See ", "https://a.example/x y", "" } },
        { "LoneSquareBracketTakesTheRest", "See [nowhere", 1000004, { "See ", "nowhere", "" } },
        { "EitherCloserEndsTheAddress", "a[u>b", 1000004, { "a", "u", "b" } },
        { "CaptionKeepsBrackets", "a<u>b>c]d[e<f", 1000004, { "a", "u", "b>c]d[e<f" } },
        { "PlainTextOnly", "Nothing new", 1000004, { "Nothing new", "", "" } },
        { "Empty", "", 0, { "", "", "" } },
    };

    std::string rowCaseName (const testing::TestParamInfo<RowCase>& testCase)
    {
        return testCase.param.name;
    }

    INSTANTIATE_TEST_SUITE_P (GUIAboutPageUpdateBox, RowParsing, testing::ValuesIn (rowCases), rowCaseName);

    NewestVersionInfo newest (int versionNumber, std::string update, std::string notice)
    {
        return { versionNumber, std::move (update), std::move (notice) };
    }

    // A box with a default look, its size as the about page gives it.
    class UpdateBoxTest : public testing::Test
    {
    protected:
        // The rows' expected places are worked out from the 495 by 167 pixels given here.
        UpdateBoxTest() { box.setBounds (34, 295, 495, 167); }

        // Delivers the rows as a worker would and runs the message loop until the box shows them.
        void show (const HTMLData& update, const HTMLData& notice)
        {
            // Shared between sender and box, so either may let go of it first.
            auto delivery = std::make_shared<GUIAboutPageUpdateBox::Delivery>();
            box.showWhenDelivered (delivery);
            delivery->deliver (update, notice);

            // The count falls to one when the box drops its share, which it does after taking the
            // rows. This also works for rows that change no text. A failed ASSERT leaves only this
            // function, and the calling test goes on.
            ASSERT_TRUE (MessageLoop::runUntil ([&] { return delivery.use_count() == 1; }));
        }

        void expectOneLine (const juce::Label& label, const juce::HyperlinkButton& link, int rowTop)
        {
            EXPECT_EQ (label.getY(), rowTop);
            EXPECT_EQ (label.getHeight(), GUIAboutPageUpdateBox::rowHeight);
            // With x and width set to 0 on both sides, only top and height are compared.
            EXPECT_EQ (link.getBounds().withX (0).withWidth (0), label.getBounds().withX (0).withWidth (0));
            // One pixel of tolerance, because text widths are fractions and bounds are whole
            // numbers.
            EXPECT_NEAR (link.getX(), label.getRight(), 1);
            // The pair is centred in the row.
            EXPECT_NEAR (label.getX(), box.getWidth() - link.getRight(), 2);
            EXPECT_EQ (label.getJustificationType(), juce::Justification::left);
        }

        // Declared before the box, which is built with it and destroyed first.
        CustomLookAndFeel look { juce::Colour (0xff1b1b1b), juce::Colour (0xffbfa575), juce::Colour (0xff252526) };
        GUIAboutPageUpdateBox box { look };
    };
}

TEST_P (RowParsing, SplitsTextAddressAndCaption)
{
    const auto& testCase = GetParam();
    // Filled beforehand to show that parseHTML overwrites all three fields, also those for which
    // the line has nothing.
    HTMLData row { "stale", "stale", "stale" };

    GUIAboutPageUpdateBox::parseHTML (row, testCase.newestVersion, testCase.input);

    EXPECT_EQ (row.text, testCase.expected.text);
    EXPECT_EQ (row.url, testCase.expected.url);
    EXPECT_EQ (row.linkText, testCase.expected.linkText);
}

TEST (GUIAboutPageUpdateBox, UpdateRowOnlyForANewerVersionNoticeWheneverGiven)
{
    HTMLData update, notice;

    // 1000004 is above the running 1000003, so the update row is filled. The same two rows are
    // passed to the calls that follow, which therefore also have to empty what an earlier call
    // left in them.
    GUIAboutPageUpdateBox::makeRows (newest (1000004, "New <VER> [u]Get", "Sale [s]Shop"), 1000003, update, notice);
    EXPECT_EQ (update.text, "New 1.0.4 ");
    EXPECT_EQ (notice.linkText, "Shop");

    // An equal version is not a newer one, so its text is dropped.
    GUIAboutPageUpdateBox::makeRows (newest (1000003, "New <VER> [u]Get", ""), 1000003, update, notice);
    EXPECT_FALSE (update.hasContent());
    EXPECT_FALSE (notice.hasContent());

    // The notice does not depend on the version and appears even beside an older one.
    GUIAboutPageUpdateBox::makeRows (newest (1000002, "Old", "Note"), 1000003, update, notice);
    EXPECT_FALSE (update.hasContent());
    EXPECT_EQ (notice.text, "Note");

    // A failed check.
    GUIAboutPageUpdateBox::makeRows (newest (0, "", ""), 1000003, update, notice);
    EXPECT_FALSE (update.hasContent());
    EXPECT_FALSE (notice.hasContent());
}

TEST_F (UpdateBoxTest, StartsWithOneCentredRowAndTheMakersLink)
{
    EXPECT_EQ (box.updateLabel.getText(), "Check for updates:");
    EXPECT_FALSE (box.updateLink.getButtonText().isEmpty());
    // The caption has to be a part of the address it leads to, whatever the two are.
    EXPECT_NE (box.updateUrl.find (box.updateLink.getButtonText().toStdString()), std::string::npos);
    EXPECT_TRUE (box.noticeUrl.empty());

    // The single row of 32 pixels is centred in 167: (167 - 32) / 2 is 67 in whole numbers.
    expectOneLine (box.updateLabel, box.updateLink, (167 - 32) / 2);
    EXPECT_FLOAT_EQ (box.updateLabel.getFont().getHeight(), 22.0f);
}

TEST_F (UpdateBoxTest, ShowsDeliveredRowsInTwoRowsWithASmallerFont)
{
    show ({ "Version 1.0.4 is out ", "https://dl.example/v", "Download" }, { "Note ", "https://n.example", "More" });

    EXPECT_EQ (box.updateLabel.getText(), "Version 1.0.4 is out ");
    EXPECT_EQ (box.updateLink.getButtonText(), "Download");
    EXPECT_EQ (box.updateUrl, "https://dl.example/v");
    EXPECT_EQ (box.noticeLabel.getText(), "Note ");
    EXPECT_EQ (box.noticeLink.getButtonText(), "More");
    EXPECT_EQ (box.noticeUrl, "https://n.example");

    // Two rows take 64 of the 167 pixels, so they start at 51 and 83 after integer division.
    const int top = (167 - 2 * 32) / 2;
    expectOneLine (box.updateLabel, box.updateLink, top);
    expectOneLine (box.noticeLabel, box.noticeLink, top + 32);
    // Nine tenths of the single row's font height: 22 * 0.9 = 19.8.
    EXPECT_FLOAT_EQ (box.updateLabel.getFont().getHeight(), 19.8f);
    EXPECT_FLOAT_EQ (box.noticeLabel.getFont().getHeight(), 19.8f);
}

TEST_F (UpdateBoxTest, NoticeAloneKeepsTheFirstRowAsItWas)
{
    const auto siteUrl = box.updateUrl;
    // An update row without content must not replace the text and link that are already there.
    show ({}, { "Only a notice", "", "" });

    EXPECT_EQ (box.updateLabel.getText(), "Check for updates:");
    EXPECT_EQ (box.updateUrl, siteUrl);
    EXPECT_EQ (box.noticeLabel.getText(), "Only a notice");
    // The font still shrinks, as its size depends on the number of rows and not on which of them
    // is new.
    EXPECT_FLOAT_EQ (box.updateLabel.getFont().getHeight(), 19.8f);
    EXPECT_EQ (box.noticeLabel.getY(), (167 - 64) / 2 + 32);
}

TEST_F (UpdateBoxTest, ARowTooWideForEightyPercentIsSplitIntoTwoLines)
{
    // Text and caption together exceed four fifths of the box's width, 396 of 495 pixels, so the
    // caption moves below the text.
    show ({ "A rather long update text that will never fit on one line ", "u", "with its long link caption" }, {});

    // The row (0, 67, 495, 32) shrunk by 32/30, then its upper 16 pixels and
    // the rest, each shrunk by 32/40.
    EXPECT_EQ (box.updateLabel.getBounds(), juce::Rectangle<int> (2, 69, 491, 14));
    // Both shrinks round to one pixel. The row becomes (1, 68, 493, 30), its lower part is (1, 84,
    // 493, 14), and one pixel off each side of that gives (2, 85, 491, 12).
    EXPECT_EQ (box.updateLink.getBounds(), juce::Rectangle<int> (2, 85, 491, 12));
    // A split text sits at the bottom of its half, close to the caption below, and is centred
    // because no link stands beside it any more.
    EXPECT_EQ (box.updateLabel.getJustificationType(), juce::Justification::centredBottom);
}

TEST_F (UpdateBoxTest, RowsDeliveredBeforeTheBoxWaitsAreShownAtItsFirstTick)
{
    auto delivery = std::make_shared<GUIAboutPageUpdateBox::Delivery>();
    // The rows arrive before the box knows of the delivery, so the delivery itself has to keep
    // them until the box looks.
    delivery->deliver ({ "Early", "", "" }, {});
    box.showWhenDelivered (delivery);

    ASSERT_TRUE (MessageLoop::runUntil ([&] { return box.updateLabel.getText() == "Early"; }));
}

// The link's address comes from the update answer: only a well-formed web
// address may open, since on Linux it passes through a shell. The box opens
// through a seam that records the address instead of starting a browser.
TEST_F (UpdateBoxTest, OnlyAWellFormedWebAddressOpensWhenItsLinkIsClicked)
{
    struct Case { const char* label; std::string address; bool opens; };
    // The refused addresses differ from a good one in one respect each: a character with a meaning
    // to the shell, another scheme, a missing host, a user name, an escape that is not
    // hexadecimal, or a byte outside printable ASCII. An ampersand and parentheses are accepted.
    // None may contain > or ], because the parser would end the address there.
    const Case cases[] {
        { "https", "https://dl.example/velmora/1.0.4?from=app&os=linux#notes", true },
        { "http with port and escapes", "http://dl.example:8080/get%20it/v(2)", true },
        { "scheme in capitals", "HTTPS://dl.example/", true },
        { "double quote", "https://dl.example/\"; touch pwned; \"", false },
        { "command substitution", "https://dl.example/$(touch pwned)", false },
        { "dollar alone", "https://dl.example/$HOME", false },
        { "back quotes", "https://dl.example/`touch pwned`", false },
        { "space", "https://dl.example/a b", false },
        { "back slash", "https://dl.example/a\\b", false },
        { "file", "file:///etc/passwd", false },
        { "javascript", "javascript:alert(1)", false },
        { "path to an executable", "/usr/bin/xterm", false },
        { "empty", "", false },
        { "no host", "https:///etc/passwd", false },
        { "user in the host", "https://me@dl.example/", false },
        { "bad escape", "https://dl.example/%zz", false },
        { "not ASCII", "https://dl.example/\xc3\xa9", false },
        { "control character", "https://dl.example/\n", false },
    };

    // A refused link's caption as plain text, in the label's colour.
    show ({ "New 1.0.4 ", "file:///etc/passwd", "Download" }, { "Sale ", "javascript:alert(1)", "Shop" });
    savePicture (box.createComponentSnapshot (box.getLocalBounds()), "update-box-refused-links");
    for (auto* link : { &box.updateLink, &box.noticeLink })
        EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId), box.updateLabel.findColour (juce::Label::textColourId));

    std::vector<std::string> opened;
    // Replaced before the first click, so from here on an opened link only adds an entry to the
    // list.
    box.openAddress = [&] (const std::string& address) { opened.push_back (address); };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        opened.clear();
        HTMLData update, notice;
        // Both rows get the same address, and the version is one above the running one so that the
        // update row appears. The empty address gives "[]Download", a caption with nothing to
        // open.
        GUIAboutPageUpdateBox::makeRows (newest (1000004, "New <VER> [" + c.address + "]Download", "Sale [" + c.address + "]Shop"),
                                         1000003, update, notice);
        // All cases share one box, and refused rows come both before and after accepted ones, so
        // clicks and colour have to be set again each time in both directions.
        show (update, notice);
        ASSERT_EQ (box.updateLink.getButtonText(), "Download");
        EXPECT_EQ (GUIAboutPageUpdateBox::isOpenableAddress (c.address), c.opens);

        for (auto* link : { &box.updateLink, &box.noticeLink })
        {
            bool takesClicks = false, childrenTake = false;
            link->getInterceptsMouseClicks (takesClicks, childrenTake);
            EXPECT_EQ (takesClicks, c.opens);
            EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId) == look.accentColour, c.opens);
            // triggerClick does not pass through the mouse handling, so it reaches a refused link
            // as well. Ignoring mouse clicks is therefore not enough; the click's own handler has
            // to refuse the address too.
            link->triggerClick();
        }
        // The clicks are posted messages. A refused one leaves nothing to wait for, so the loop
        // runs for a fixed time.
        MessageLoop::runFor (30);

        // Passed on unchanged, once per link, or not at all.
        const auto expected = c.opens ? std::vector<std::string> { c.address, c.address } : std::vector<std::string>();
        EXPECT_EQ (opened, expected);
    }
}
