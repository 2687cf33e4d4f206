#include "tests/editor/TextFit.h"

#include "editor/ABButton.h"
#include "editor/CustomLookAndFeel.h"
#include "editor/GUIPremium_Audition.h"
#include "editor/GUIPremium_Common.h"
#include "editor/GUIPremium_Percent.h"
#include "editor/GUIPremium_Quality.h"
#include "editor/GUIPremium_StereoMode.h"

namespace TextFit
{
namespace
{
    juce::String nameOf (const juce::Component& component, const Names& names)
    {
        if (const auto found = names.find (&component); found != names.end())
            return found->second;

        if (component.getName().isNotEmpty())
            return component.getName();

        const auto* parent = component.getParentComponent();
        return (parent != nullptr ? nameOf (*parent, names) + "'s " : juce::String()) + "child";
    }

    // What LookAndFeel_V2::drawLabel does: the fitted text, trimmed, in the
    // label's font, inside its border.
    void addLabel (std::vector<ShownText>& texts, juce::Label& label, const juce::String& name)
    {
        if (label.isBeingEdited() || label.getText().trim().isEmpty())
            return;

        auto& look = label.getLookAndFeel();
        const auto room = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
        const auto scale = label.getMinimumHorizontalScale();
        texts.push_back ({ name, label.getText().trim(), look.getLabelFont (label), room,
                           scale > 0.0f ? scale : juce::Font::getDefaultMinimumHorizontalScaleFactor() });
    }

    void addOwnTexts (std::vector<ShownText>& texts, juce::Component& component, const juce::String& name)
    {
        const auto bounds = component.getLocalBounds().toFloat();

        if (auto* label = dynamic_cast<juce::Label*> (&component))
            addLabel (texts, *label, name);
        else if (auto* button = dynamic_cast<juce::TextButton*> (&component))
        {
            if (auto* look = dynamic_cast<CustomLookAndFeel*> (&button->getLookAndFeel());
                look != nullptr && button->getButtonText().isNotEmpty() && button->getAlpha() > 0.0f)
                texts.push_back ({ name, button->getButtonText(), look->textButtonFont(), bounds });
        }
        else if (auto* percent = dynamic_cast<GUIPremium_Percent*> (&component))
            texts.push_back ({ name, percent->shownText(), GUIPremium::centredTextFont (component), bounds });
        else if (auto* quality = dynamic_cast<GUIPremium_Quality*> (&component))
            texts.push_back ({ name, quality->shownText(), GUIPremium::centredTextFont (component), bounds });
        else if (auto* mode = dynamic_cast<GUIPremium_StereoMode*> (&component))
            texts.push_back ({ name, mode->shownText(), GUIPremium::centredTextFont (component), bounds });
        else if (auto* audition = dynamic_cast<GUIPremium_Audition*> (&component))
        {
            const auto font = GUIPremium::centredTextFont (component);
            texts.push_back ({ name, GUIPremium_Audition::differenceText, font, audition->differenceArea });
            texts.push_back ({ name, GUIPremium_Audition::filterText, font, audition->filterArea });
        }
        else if (auto* copy = dynamic_cast<GUIABButton::CopyButton*> (&component))
            texts.push_back ({ name, copy->shownText(), juce::Font (0.75f * (float) copy->getHeight()), bounds });
    }

    void collect (std::vector<ShownText>& texts, juce::Component& component, const Names& names)
    {
        if (component.getWidth() <= 0 || component.getHeight() <= 0)
            return;

        addOwnTexts (texts, component, nameOf (component, names));

        for (auto* child : component.getChildren())
            if (child->isVisible())
                collect (texts, *child, names);
    }
}

// The window itself need not be on the screen: a headless editor is measured as it would show.
std::vector<ShownText> textsShownBy (juce::Component& window, const Names& names)
{
    std::vector<ShownText> texts;
    collect (texts, window, names);
    return texts;
}

juce::String misfit (const ShownText& shown)
{
    const auto width = shown.font.getStringWidthFloat (shown.text);
    const auto height = shown.font.getHeight();
    const auto squeeze = juce::jmax (shown.smallestSqueeze, slightSqueeze);
    const bool fitsAcross = width * squeeze <= shown.room.getWidth();
    const bool fitsUpright = height <= shown.room.getHeight();

    if (fitsAcross && fitsUpright)
        return {};

    return shown.control + ": \"" + shown.text + "\" needs " + juce::String (width, 1) + " x "
         + juce::String (height, 1) + " in a room of " + juce::String (shown.room.getWidth(), 1) + " x "
         + juce::String (shown.room.getHeight(), 1);
}

juce::String misfits (const std::vector<ShownText>& texts)
{
    juce::StringArray lines;

    for (const auto& shown : texts)
        if (const auto line = misfit (shown); line.isNotEmpty())
            lines.add (line);

    return lines.joinIntoString ("\n");
}
}
