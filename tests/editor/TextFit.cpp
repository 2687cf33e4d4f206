/*
 * Walks a component tree, records each text it finds as a ShownText, and measures those records
 * against the space they have. textsShownBy starts the recursion in collect, where addOwnTexts
 * picks text, font and areas by the component's dynamic type; misfit then judges one record and
 * misfits joins the complaints. Nothing is painted here: fonts and texts are asked of the look and
 * the components, so a record holds only as long as they answer with what they draw. No state is
 * kept between calls.
 */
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
    // Tries the caller's name first, then the component's own, and otherwise builds one from the
    // parent's name by recursion. An unnamed label in an unnamed part of a component named "Panel"
    // becomes "Panel's part's label"; without a parent only the kind word is left.
    juce::String nameOf (const juce::Component& component, const Names& names)
    {
        if (const auto found = names.find (&component); found != names.end())
            return found->second;

        if (component.getName().isNotEmpty())
            return component.getName();

        const auto* parent = component.getParentComponent();
        const auto* kind = dynamic_cast<const juce::Label*> (&component) != nullptr ? "label"
                         : dynamic_cast<const juce::Button*> (&component) != nullptr ? "button" : "part";
        return (parent != nullptr ? nameOf (*parent, names) + "'s " : juce::String()) + kind;
    }

    // The first matching cast decides, and a component of a type not listed adds nothing, so a new
    // kind of control that draws its own text needs a branch here.
    void addOwnTexts (std::vector<ShownText>& texts, juce::Component& component, const juce::String& name)
    {
        const auto bounds = component.getLocalBounds().toFloat();
        const auto centred = juce::Justification (juce::Justification::centred);
        const auto addCentred = [&] (const juce::String& text, const juce::Font& font)
        {
            // Room and clip are both the whole component, and smallestSqueeze keeps its default of
            // 1, so these texts may not be narrowed at all.
            texts.push_back ({ name, text, font, bounds, centred, bounds });
        };

        if (auto* label = dynamic_cast<juce::Label*> (&component))
        {
            // While a label is being edited its editor stands in for the text, so there is no
            // label text to measure; blank text has nothing to fit either.
            if (! label->isBeingEdited() && label->getText().trim().isNotEmpty())
                texts.push_back (labelText (*label, name));
        }
        else if (auto* button = dynamic_cast<juce::TextButton*> (&component))
        {
            // The font is known only through CustomLookAndFeel, so a button under another look is
            // passed over, as is one with alpha 0, which shows nothing.
            if (auto* look = dynamic_cast<CustomLookAndFeel*> (&button->getLookAndFeel());
                look != nullptr && button->getButtonText().isNotEmpty() && button->getAlpha() > 0.0f)
                addCentred (button->getButtonText(), look->textButtonFont());
        }
        else if (auto* percent = dynamic_cast<GUIPremium_Percent*> (&component))
            addCentred (percent->shownText(), GUIPremium::centredTextFont (component));
        else if (auto* quality = dynamic_cast<GUIPremium_Quality*> (&component))
            addCentred (quality->shownText(), GUIPremium::centredTextFont (component));
        else if (auto* mode = dynamic_cast<GUIPremium_StereoMode*> (&component))
            addCentred (mode->shownText(), GUIPremium::centredTextFont (component));
        else if (auto* audition = dynamic_cast<GUIPremium_Audition*> (&component))
        {
            const auto font = GUIPremium::centredTextFont (component);
            // Two texts share one component, so each gets its own area as room and clip: ink
            // running out of its area vertically counts as cut even where the component goes on.
            for (const auto& [text, area] : { std::pair { GUIPremium_Audition::differenceText, audition->differenceArea },
                                              std::pair { GUIPremium_Audition::filterText, audition->filterArea } })
                texts.push_back ({ name, text, font, area, centred, area });
        }
        else if (auto* copy = dynamic_cast<GUIABButton::CopyButton*> (&component))
            addCentred (copy->shownText(), juce::Font (0.75f * (float) copy->getHeight()));
    }

    void collect (std::vector<ShownText>& texts, juce::Component& component, const Names& names)
    {
        // Children are clipped to their parent, so an empty parent hides its whole subtree and the
        // walk can stop here.
        if (component.getWidth() <= 0 || component.getHeight() <= 0)
            return;

        addOwnTexts (texts, component, nameOf (component, names));

        // A hidden child ends its branch, even if components below it are flagged visible. The
        // root's own flag is not asked.
        for (auto* child : component.getChildren())
            if (child->isVisible())
                collect (texts, *child, names);
    }
}

// What LookAndFeel_V2::drawLabel does: the fitted text, trimmed, in the
// label's font and justification, inside its border.
ShownText labelText (juce::Label& label, const juce::String& control)
{
    auto& look = label.getLookAndFeel();
    const auto room = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds()).toFloat();
    const auto scale = label.getMinimumHorizontalScale();
    // Room excludes the border but the clip does not, so ink may reach into the border above or
    // below without being reported. A minimum scale of 0 stands for JUCE's default factor.
    return { control, label.getText().trim(), look.getLabelFont (label), room, label.getJustificationType(),
             label.getLocalBounds().toFloat(),
             scale > 0.0f ? scale : juce::Font::getDefaultMinimumHorizontalScaleFactor() };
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
    // The larger factor is the stricter one: a label that allows 0.7 is still held to 0.9. Text
    // 100 wide in a room of 92 passes at 0.9 (90) but fails at 1 (100).
    const auto squeeze = juce::jmax (shown.smallestSqueeze, slightSqueeze);

    if (width * squeeze > shown.room.getWidth())
        return shown.control + ": \"" + shown.text + "\" needs " + juce::String (width, 1) + " across in a room of "
             + juce::String (shown.room.getWidth(), 1) + " x " + juce::String (shown.room.getHeight(), 1);

    // Upright, the glyphs' ink counts, placed as JUCE places the line in its room.
    juce::GlyphArrangement glyphs;
    // The line is laid out at the origin first, then moved into the room as a whole. It is not
    // squeezed, which does no harm because only the ink's top and bottom are read below.
    glyphs.addLineOfText (shown.font, shown.text, 0.0f, 0.0f);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), shown.room.getX(), shown.room.getY(), shown.room.getWidth(),
                          shown.room.getHeight(), shown.justification);
    juce::Path ink;
    glyphs.createPath (ink);
    const auto inkBounds = ink.getBounds();
    // Soft glyph edges may spill half a pixel: with a clip from 0 to 24, ink from -0.5 to 24.5
    // still passes.
    constexpr float antialiasing = 0.5f;

    if (inkBounds.getY() < shown.clip.getY() - antialiasing || inkBounds.getBottom() > shown.clip.getBottom() + antialiasing)
        return shown.control + ": \"" + shown.text + "\" is cut at the top or bottom: its ink spans "
             + juce::String (inkBounds.getY(), 1) + " to " + juce::String (inkBounds.getBottom(), 1) + ", the room "
             + juce::String (shown.clip.getY(), 1) + " to " + juce::String (shown.clip.getBottom(), 1)
             + " (font " + juce::String (shown.font.getHeight(), 1) + ")";

    return {};
}

// Gives an empty string when every text fits, since misfit returns an empty line for a text
// without complaint.
juce::String misfits (const std::vector<ShownText>& texts)
{
    juce::StringArray lines;

    for (const auto& shown : texts)
        if (const auto line = misfit (shown); line.isNotEmpty())
            lines.add (line);

    return lines.joinIntoString ("\n");
}
}
