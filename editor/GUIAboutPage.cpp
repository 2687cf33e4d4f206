/*
 * Lays invisible buttons, a version label and a result box over a background picture that gives
 * the window its size. The first time the window becomes visible it starts a check on a worker
 * thread, and the answer travels through a shared delivery object that the result box polls. The
 * tick is not a component: paint draws it from checkForUpdates, so a change of that flag needs a
 * repaint.
 */
#include "editor/GUIAboutPage.h"

#include "AboutPictures.h"
#include "support/Enums.h"
#include "support/UpdateCheckThreads.h"
#include "support/VersionChecker.h"

// These rectangles are tied to the background picture: if its layout changes, they and the tick
// position have to change with it.
const juce::Rectangle<int> GUIAboutPage::versionLabelBounds { 222, 155, 119, 22 };
const juce::Rectangle<int> GUIAboutPage::updateBoxBounds { 34, 295, 495, 167 };
const juce::Rectangle<int> GUIAboutPage::checkForUpdatesBounds { 194, 479, 176, 28 };
const juce::Rectangle<int> GUIAboutPage::supportBounds { 398, 538, 143, 18 };

namespace
{
    constexpr int checkForUpdatesSetting = 1;   // index of "checkforupdates" in Enums' settings

    bool isCheckForUpdatesStored()
    {
        return Enums::updateChecksAreOn();
    }

    juce::Image imageFromMemory (const void* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }
}

GUIAboutPage::GUIAboutPage (VelmoraAudioProcessor& p, std::shared_ptr<CustomLookAndFeel> look)
    : GUIAboutPage (p, std::move (look), {})
{
}

// look is handed to the base class without std::move because updateBox still dereferences it
// afterwards. For the same reason it must not be null.
GUIAboutPage::GUIAboutPage (VelmoraAudioProcessor& p, std::shared_ptr<CustomLookAndFeel> look, std::string address)
    : RegWindow (look, juce::String ("About ") + JucePlugin_Name),
      processor (p),
      updateBox (*look),
      checkForUpdates (isCheckForUpdatesStored()),
      backgroundImage (imageFromMemory (AboutPictures::temp3_png, AboutPictures::temp3_pngSize)),
      tickImage (imageFromMemory (AboutPictures::temp8_png, AboutPictures::temp8_pngSize)),
      updateAddress (std::move (address))
{
    // The size has to be set before centring, which reads getWidth and getHeight.
    setSize (backgroundImage.getWidth(), backgroundImage.getHeight());
    centreOnMouseDisplay();

    content.addAndMakeVisible (updateBox);

    supportButton.setBounds (supportBounds);
    checkForUpdatesButton.setBounds (checkForUpdatesBounds);

    for (auto* button : { &supportButton, &checkForUpdatesButton })
    {
        button->addListener (this);
        content.addAndMakeVisible (button);
    }

    versionLabel.setBounds (versionLabelBounds);
    versionLabel.setFont (customLookAndFeel->regularFont.withHeight (20.0f));
    versionLabel.setText (juce::String ("Version: ") + JucePlugin_VersionString, juce::dontSendNotification);
    versionLabel.setJustificationType (juce::Justification::centred);
    content.addAndMakeVisible (versionLabel);
}

GUIAboutPage::~GUIAboutPage() = default;

// The display holding the mouse pointer, or else the one whose centre is nearest to it.
void GUIAboutPage::centreOnMouseDisplay()
{
    const auto* display = juce::Desktop::getInstance().getDisplays()
                              .getDisplayForPoint (juce::Desktop::getMousePosition());

    if (display == nullptr)
        return;

    // The user area leaves out task bars and menu bars. Its origin is added because a second
    // display rarely starts at 0: an area 1920 wide at x = 1920 puts a page 500 wide at 1920 + 710
    // = 2630.
    const auto area = display->userArea;
    setTopLeftPosition (area.getX() + (area.getWidth() - getWidth()) / 2,
                        area.getY() + (area.getHeight() - getHeight()) / 2);
}

// A press on the picture must not start a drag: only the strip drags.
void GUIAboutPage::mouseDown (const juce::MouseEvent&)
{
}

// Called on hiding as well as on showing, hence the early return. The flag is set before the check
// starts and is not cleared here, so showing the page again does not start a second one.
void GUIAboutPage::visibilityChanged()
{
    if (! isVisible())
        return;

    resized();
    toFront (false);

    if (! updateCheckStarted)
    {
        updateCheckStarted = true;
        startUpdateCheck();
    }
}

// The worker shares only the delivery with the page, so closing the page never
// waits for the network and a late answer never reaches a destroyed page.
void GUIAboutPage::startUpdateCheck()
{
    auto delivery = std::make_shared<GUIAboutPageUpdateBox::Delivery>();
    updateBox.showWhenDelivered (delivery);

    UpdateCheckThreads::start ([delivery, address = updateAddress]
    {
        const auto newest = address.empty() ? VersionChecker::getNewestVersion()
                                            : VersionChecker::getNewestVersion (address);
        // The worker builds plain data only. Labels and links are changed later, in the box's
        // timer callback, because components belong to the message thread.
        GUIAboutPageUpdateBox::HTMLData updateRow, noticeRow;
        GUIAboutPageUpdateBox::makeRows (newest, VersionChecker::getVersionIntFromString (JucePlugin_VersionString),
                                         updateRow, noticeRow);
        delivery->deliver (updateRow, noticeRow);
    });
}

void GUIAboutPage::paint (juce::Graphics& g)
{
    g.fillAll (customLookAndFeel->backgroundColour);
    g.drawImageAt (backgroundImage, 0, 0);

    if (checkForUpdates)
        g.drawImageAt (tickImage, tickX, tickY);
}

void GUIAboutPage::resized()
{
    RegWindow::resized();
    // The box gets its bounds only here, not in the constructor.
    updateBox.setBounds (updateBoxBounds);
}

void GUIAboutPage::buttonClicked (juce::Button* button)
{
    if (button == &supportButton)
        juce::URL (VELMORA_SUPPORT_URL).launchInDefaultBrowser();
    else if (button == &checkForUpdatesButton)
        toggleCheckForUpdates();
}

// Follows the stored value, not the shown one: another instance may have
// changed it since this page opened.
void GUIAboutPage::toggleCheckForUpdates()
{
    // If the page shows no tick but the stored setting is already on, a click stores "0" and the
    // page still shows no tick.
    checkForUpdates = ! isCheckForUpdatesStored();
    Enums::setSetting (checkForUpdatesSetting, checkForUpdates ? "1" : "0");
    repaint();
}
