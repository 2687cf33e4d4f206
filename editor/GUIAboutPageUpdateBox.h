#pragma once

#include "editor/CustomLookAndFeel.h"
#include "support/VersionChecker.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

// The about page's box for the outcome of an update check: one row with the
// update text and its link, and a second row for a notice when there is one.
// Each row is plain text, then a link address in "<" ">" or "[" "]", then the
// link's caption.
class GUIAboutPageUpdateBox : public juce::Component,
                              public juce::Button::Listener,
                              private juce::Timer
{
public:
    struct HTMLData
    {
        std::string text;       // before the link
        std::string url;        // the link address
        std::string linkText;   // shown as the link

        bool hasContent() const { return ! text.empty() || ! linkText.empty(); }
    };

    // Where an update-check worker leaves both rows. The worker and the box each
    // hold a share of it, so a result that arrives after the box is gone lands
    // here and is dropped with it, never in a destroyed box.
    class Delivery
    {
    public:
        void deliver (const HTMLData& update, const HTMLData& notice);

        // False until the rows are delivered; then copies them out.
        bool collect (HTMLData& update, HTMLData& notice);

    private:
        std::mutex mutex;
        HTMLData updateRow, noticeRow;
        bool isDelivered = false;
    };

    explicit GUIAboutPageUpdateBox (const CustomLookAndFeel& look);
    ~GUIAboutPageUpdateBox() override;

    // Shows the rows of the delivery at the first 100 ms tick after they arrived.
    void showWhenDelivered (std::shared_ptr<Delivery> rowsToShow);

    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Fills row from text, with the first "<VER>" replaced by the version text
    // of newestVersionNumber (1000004 gives "1.0.4").
    static void parseHTML (HTMLData& row, int newestVersionNumber, std::string text);

    // The two rows for a check's result: the update row only when the result
    // is newer than runningVersionNumber, the notice row whenever there is one.
    static void makeRows (const NewestVersionInfo& newest, int runningVersionNumber,
                          HTMLData& updateRow, HTMLData& noticeRow);

    // Only a well-formed web address (https:// or http://, a host name, then URL
    // characters) opens: the answer comes from the network and its record from
    // any local program, and on Linux the address is handed to a shell.
    static bool isOpenableAddress (const std::string& address);

    static constexpr int rowHeight = 32;

    // Opens an address the links lead to; the system's browser unless replaced.
    std::function<void (const std::string&)> openAddress = [] (const std::string& address)
    {
        juce::URL (juce::String (address)).launchInDefaultBrowser();
    };

    HTMLData updateData;   // the first row as delivered
    HTMLData noticeData;   // the second row
    std::string updateUrl; // opened by updateLink: the maker's web site until a row says otherwise
    std::string noticeUrl; // opened by noticeLink
    juce::Label updateLabel;
    juce::Label noticeLabel;
    juce::HyperlinkButton updateLink;
    juce::HyperlinkButton noticeLink;

private:
    void timerCallback() override;
    void layOutRow (juce::Label&, juce::HyperlinkButton&, juce::Rectangle<float> row, const juce::Font&);
    void showRow (const HTMLData&, juce::Label&, juce::HyperlinkButton&, std::string& url);
    void showAsLinkOrText (juce::HyperlinkButton&, const std::string& url);
    static juce::Font fontForLines (const juce::Font&, const juce::String& upperText, const juce::String& lowerText,
                                    juce::Rectangle<int> upper, juce::Rectangle<int> lower);

    static constexpr int deliveryPollMs = 100;

    const CustomLookAndFeel& look;
    std::shared_ptr<Delivery> delivery;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GUIAboutPageUpdateBox)
};
