/*
 * Turns the answer of an update check into two rows, each a text followed by a link, and shows
 * them. makeRows and parseHTML work on plain data and can run on a worker thread; Delivery carries
 * their result across under a mutex, and the timer picks it up on the message thread. The rows are
 * then written into the labels and links and laid out again, since their widths have changed.
 * isOpenableAddress decides both whether a caption looks like a link and whether a click opens
 * anything.
 */
#include "editor/GUIAboutPageUpdateBox.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
    const std::string versionTag = "<VER>";

    // Three decimal digits each for the last two parts: 2003015 becomes "2.3.15", without leading
    // zeros.
    std::string versionText (int versionNumber)
    {
        return std::to_string (versionNumber / 1000000) + "."
             + std::to_string ((versionNumber / 1000) % 1000) + "."
             + std::to_string (versionNumber % 1000);
    }

    // The width of text in font with room for one more "M", rounded up.
    float widthWithMargin (const juce::String& text, const juce::Font& font)
    {
        return std::ceil (font.getStringWidthFloat (text + "M"));
    }

    // The maker's web site as people write it: no scheme, no trailing slash.
    juce::String websiteCaption()
    {
        // fromFirstOccurrenceOf gives an empty string when "://" is not found, so the address has
        // to carry a scheme or the link has no caption.
        return juce::String (VELMORA_WEBSITE_URL).fromFirstOccurrenceOf ("://", false, false)
                                                 .trimCharactersAtEnd ("/");
    }

    bool startsWithIgnoringCase (const std::string& text, const std::string& start)
    {
        // The size is compared first because std::equal reads as many characters of text as start
        // has. The casts are needed because tolower is undefined for negative char values.
        return text.size() >= start.size()
            && std::equal (start.begin(), start.end(), text.begin(),
                           [] (char a, char b) { return std::tolower ((unsigned char) a) == std::tolower ((unsigned char) b); });
    }

    bool isAsciiAlphanumeric (char c)
    {
        // Written as explicit ranges because isalnum depends on the C locale.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }

    // A host name and an optional port: letters, digits, dots and hyphens.
    bool isHostAndPort (const std::string& text)
    {
        const auto colon = text.find (':');
        const auto host = text.substr (0, colon);
        // Without a colon the port counts as "0", which passes the digit tests below. With a colon
        // it has to hold one to five digits, so "host:" is refused, and so is a second colon,
        // since it lands in the port.
        const auto port = colon == std::string::npos ? std::string ("0") : text.substr (colon + 1);

        return ! host.empty() && isAsciiAlphanumeric (host.front())
            && std::all_of (host.begin(), host.end(), [] (char c) { return isAsciiAlphanumeric (c) || c == '.' || c == '-'; })
            && ! port.empty() && port.size() <= 5
            && std::all_of (port.begin(), port.end(), [] (char c) { return c >= '0' && c <= '9'; });
    }

    // Path, query and fragment: the characters URLs are made of, "%" only before
    // two hex digits. "$" is left out with the quotes, back quotes, back slashes
    // and spaces: inside a shell's double quotes it expands.
    bool isUrlTail (const std::string& text)
    {
        static const std::string marks = "-._~/?#[]@!&'()*+,;=:";

        for (size_t i = 0; i < text.size(); ++i)
        {
            const auto c = text[i];

            if (c == '%')
            {
                // "%20" passes with i + 2 as its last index, while "%2" at the end of the text is
                // refused before anything past the end is read. The loop then goes on to the two
                // digits, which pass as ordinary characters.
                if (i + 2 >= text.size() || ! std::isxdigit ((unsigned char) text[i + 1])
                    || ! std::isxdigit ((unsigned char) text[i + 2]))
                    return false;
            }
            else if (! isAsciiAlphanumeric (c) && marks.find (c) == std::string::npos)
            {
                return false;
            }
        }

        return true;
    }
}

bool GUIAboutPageUpdateBox::isOpenableAddress (const std::string& address)
{
    for (const std::string scheme : { "https://", "http://" })
    {
        if (! startsWithIgnoringCase (address, scheme))
            continue;

        const auto rest = address.substr (scheme.size());
        // The host ends at the first of these marks, or at the end when there is none, where min
        // replaces npos. "example:80?q=1" splits at 10 into "example:80" and "?q=1". A user name
        // before the host is refused, because "@" is not a host character.
        const auto tailStart = std::min (rest.find_first_of ("/?#"), rest.size());
        return isHostAndPort (rest.substr (0, tailStart)) && isUrlTail (rest.substr (tailStart));
    }

    return false;
}

// The flag is set under the same lock as the rows, so collect sees either nothing or both rows
// complete.
void GUIAboutPageUpdateBox::Delivery::deliver (const HTMLData& update, const HTMLData& notice)
{
    const std::lock_guard<std::mutex> lock (mutex);
    updateRow = update;
    noticeRow = notice;
    isDelivered = true;
}

// When nothing has been delivered, both arguments keep their values.
bool GUIAboutPageUpdateBox::Delivery::collect (HTMLData& update, HTMLData& notice)
{
    const std::lock_guard<std::mutex> lock (mutex);

    if (! isDelivered)
        return false;

    update = updateRow;
    notice = noticeRow;
    return true;
}

// Until an update row arrives, the first row shows this label and the web site's caption. Both
// links are given an empty URL, so HyperlinkButton opens nothing by itself and each click is left
// to buttonClicked.
GUIAboutPageUpdateBox::GUIAboutPageUpdateBox (const CustomLookAndFeel& lookToUse)
    : updateUrl (VELMORA_WEBSITE_URL),
      updateLabel ({}, "Check for updates:"),
      updateLink (websiteCaption(), {}),
      noticeLink ({}, {}),
      look (lookToUse)
{
    for (auto* link : { &updateLink, &noticeLink })
    {
        link->setColour (juce::HyperlinkButton::textColourId, look.accentColour);
        link->addListener (this);
    }

    for (auto* child : std::initializer_list<juce::Component*> { &updateLabel, &updateLink, &noticeLabel, &noticeLink })
        addAndMakeVisible (child);
}

GUIAboutPageUpdateBox::~GUIAboutPageUpdateBox() = default;

void GUIAboutPageUpdateBox::showWhenDelivered (std::shared_ptr<Delivery> rowsToShow)
{
    // A new delivery replaces an earlier one that has not been collected; its rows are then not
    // shown.
    delivery = std::move (rowsToShow);
    startTimer (deliveryPollMs);
}

void GUIAboutPageUpdateBox::parseHTML (HTMLData& row, int newestVersionNumber, std::string text)
{
    // The tag has to be replaced before the loop, which would otherwise take its "<" for the start
    // of the address. Only the first tag is replaced.
    if (text.size() >= versionTag.size())
        if (const auto tag = text.find (versionTag); tag != std::string::npos)
            text.replace (tag, versionTag.size(), versionText (newestVersionNumber));

    enum class Part { plainText, address, caption };
    auto part = Part::plainText;
    HTMLData parsed;

    // The parts follow each other once and never go back: "Version 2.3.15: [addr]Get it" gives the
    // text "Version 2.3.15: ", the address "addr" and the caption "Get it". Later brackets belong
    // to the caption, and an address that is not closed takes the rest of the text and leaves the
    // caption empty.
    for (const auto c : text)
    {
        if (part == Part::plainText)
        {
            if (c == '<' || c == '[')
                part = Part::address;
            else
                parsed.text += c;
        }
        else if (part == Part::address)
        {
            if (c == '>' || c == ']')
                part = Part::caption;
            else
                parsed.url += c;
        }
        else
        {
            parsed.linkText += c;
        }
    }

    row = parsed;
}

void GUIAboutPageUpdateBox::makeRows (const NewestVersionInfo& newest, int runningVersionNumber,
                                      HTMLData& updateRow, HTMLData& noticeRow)
{
    // Cleared first, so a row that gets no text below comes out empty whatever the caller passed
    // in. The notice does not depend on the version comparison.
    updateRow = {};
    noticeRow = {};

    // A failed check gives version 0, which is never newer.
    if (runningVersionNumber < newest.versionNumber)
        parseHTML (updateRow, newest.versionNumber, newest.updateText);

    if (! newest.noticeText.empty())
        parseHTML (noticeRow, newest.versionNumber, newest.noticeText);
}

void GUIAboutPageUpdateBox::timerCallback()
{
    // The timer keeps running until an answer is there.
    if (delivery == nullptr || ! delivery->collect (updateData, noticeData))
        return;

    delivery.reset();
    showRow (updateData, updateLabel, updateLink, updateUrl);
    showRow (noticeData, noticeLabel, noticeLink, noticeUrl);
    // Has to follow collect and both showRow calls: the layout asks noticeData whether there is a
    // second row and measures the new texts.
    resized();
    stopTimer();
}

void GUIAboutPageUpdateBox::showRow (const HTMLData& row, juce::Label& label, juce::HyperlinkButton& link, std::string& url)
{
    // An empty row leaves the label, link and address as they are, so without a newer version the
    // first row keeps the text it was built with.
    if (! row.hasContent())
        return;

    label.setText (row.text, juce::dontSendNotification);
    link.setButtonText (row.linkText);
    url = row.url;
    showAsLinkOrText (link, url);
}

// A link to an address that may not open shows its caption as plain text and
// takes no clicks.
void GUIAboutPageUpdateBox::showAsLinkOrText (juce::HyperlinkButton& link, const std::string& url)
{
    const bool opens = isOpenableAddress (url);
    link.setColour (juce::HyperlinkButton::textColourId,
                    opens ? look.accentColour : updateLabel.findColour (juce::Label::textColourId));
    link.setMouseCursor (opens ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    link.setInterceptsMouseClicks (opens, false);
}

void GUIAboutPageUpdateBox::buttonClicked (juce::Button* button)
{
    const auto& url = button == &updateLink ? updateUrl : noticeUrl;

    // Tested again at the click because the address set in the constructor has not passed through
    // showAsLinkOrText.
    if (isOpenableAddress (url))
        openAddress (url);
}

void GUIAboutPageUpdateBox::resized()
{
    const bool hasNoticeRow = noticeData.hasContent();
    const int numRows = hasNoticeRow ? 2 : 1;
    // Centres the one or two rows vertically: if rowHeight were 30, two rows in a box 167 high
    // would start at (167 - 60) / 2 = 53.
    const int top = (getHeight() - rowHeight * numRows) / 2;

    // The 22 pixel limit applies from a rowHeight of 5 upwards; a second row reduces it to 19.8.
    const auto fontHeight = std::min (22.0f, 4.5f * (float) rowHeight) * (hasNoticeRow ? 0.9f : 1.0f);
    const auto font = look.regularFont.withHeight (fontHeight);

    const juce::Rectangle<float> firstRow (0.0f, (float) top, (float) getWidth(), (float) rowHeight);
    layOutRow (updateLabel, updateLink, firstRow, font);

    if (hasNoticeRow)
        layOutRow (noticeLabel, noticeLink, firstRow.translated (0.0f, (float) rowHeight), font);
}

// Label and link side by side as a centred group when they fit in 80 % of the
// row; otherwise the label above the link, both centred.
void GUIAboutPageUpdateBox::layOutRow (juce::Label& label, juce::HyperlinkButton& link,
                                       juce::Rectangle<float> row, const juce::Font& font)
{
    const auto labelWidth = widthWithMargin (label.getText(), font);
    const auto linkWidth = widthWithMargin (link.getButtonText(), font);
    const auto h = row.getHeight();

    // In a row 495 wide the limit is 396. A label of 150 and a link of 100 stay side by side: the
    // group of 250 starts at 122.5 and the link at 272.5.
    if (row.getWidth() * 0.8f > labelWidth + linkWidth)
    {
        const auto labelX = row.getX() + (row.getWidth() - (labelWidth + linkWidth)) * 0.5f;
        label.setFont (font);
        label.setJustificationType (juce::Justification::left);
        label.setBounds (juce::Rectangle<float> (labelX, row.getY(), labelWidth, h).toNearestInt());
        link.setFont (font, false, juce::Justification::left);
        link.setBounds (juce::Rectangle<float> (labelX + labelWidth, row.getY(), linkWidth, h).toNearestInt());
        return;
    }

    auto inner = row.reduced (h / 30.0f);
    // removeFromTop also shortens inner, so the lower line gets what is left. A row 30 high has 28
    // inside, split into 15 and 13, and the second margin leaves 13.5 and 11.5 before rounding.
    const auto upper = inner.removeFromTop (std::min (h / 2.0f, inner.getHeight())).reduced (h / 40.0f).toNearestInt();
    const auto lower = inner.reduced (h / 40.0f).toNearestInt();
    const auto linesFont = fontForLines (font, label.getText(), link.getButtonText(), upper, lower);

    label.setFont (linesFont);
    // Bottom and top alignment bring the two lines together at the middle of the row.
    label.setJustificationType (juce::Justification::centredBottom);
    label.setBounds (upper);
    link.setFont (linesFont, false, juce::Justification::centredTop);
    link.setBounds (lower);
}

// A row split into two lines has half its height for each: the font shrinks
// to the lower of the two lines, and further while either text is wider than
// its line, so that both lines show whole.
juce::Font GUIAboutPageUpdateBox::fontForLines (const juce::Font& font, const juce::String& upperText,
                                                const juce::String& lowerText, juce::Rectangle<int> upper,
                                                juce::Rectangle<int> lower)
{
    // The height is settled first because the widths below are measured in this font.
    auto fitted = font.withHeight (std::min ({ font.getHeight(), (float) upper.getHeight(), (float) lower.getHeight() }));

    // The link draws one pixel in from each side.
    const auto share = [&fitted] (const juce::String& text, int room)
    {
        // The lower bound of 1 avoids a division by zero for an empty text.
        return (float) room / std::max (1.0f, fitted.getStringWidthFloat (text));
    };
    // The cap of 1 means the font is never enlarged. Text width grows about in step with font
    // height, so a text of 400 pixels on a line of 300 has a share of 0.75 and a 12 pixel font
    // becomes 9.
    const auto widthShare = std::min ({ 1.0f, share (upperText, upper.getWidth()), share (lowerText, lower.getWidth() - 2) });
    return fitted.withHeight (fitted.getHeight() * widthShare);
}
