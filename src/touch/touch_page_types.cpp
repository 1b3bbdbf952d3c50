/*
 * Gives panel enumerations their translated texts, turns screen sizes to an orientation and sorts
 * page-template types into fixture and project ones. The functions keep no state: the name and
 * description switches pass their literals through one lookup helper, and the option list asks the
 * fixture test first. Both template tests compare against bounds inside the enumeration, so they
 * depend on the order in which its values are declared.
 */
#include "touch/touch_page_types.h"

#include <QCoreApplication>

#include <algorithm>

namespace Touch {

namespace {

QString tr(const char* text)
{
    // The lookup runs on each call, so a newly installed translator shows the next time a name is
    // asked for; a text without a translation comes back as written.
    return QCoreApplication::translate("Touch", text);
}

} // namespace

QString orientationName(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Landscape: return tr("Landscape");
    case Orientation::Portrait: return tr("Portrait");
    case Orientation::Unspecified: return tr("Unspecified");
    }
    // Without a default above, compilers can warn when a new orientation has no case.
    return {};
}

QString pageTemplateOptionName(PageTemplateType type)
{
    switch (type) {
    case PageTemplateType::SceneRecall: return tr("Scene Recall");
    case PageTemplateType::IntensityMaster: return tr("Intensity Master");
    case PageTemplateType::IntensityOverride: return tr("Intensity Override");
    case PageTemplateType::ColourTemperatureOverride: return tr("Tunable White Override");
    case PageTemplateType::ColourOverride: return tr("Colour Override");
    case PageTemplateType::Tags: return tr("Tags");
    case PageTemplateType::Schedule: return tr("Schedule");
    case PageTemplateType::Spaces: return tr("Spaces");
    case PageTemplateType::Welcome: return tr("Welcome");
    case PageTemplateType::Groups: return tr("Groups");
    // The enumeration also holds bounds such as FixtureTemplatesEnd, so a default takes whatever
    // has no name here.
    default: return {};
    }
}

QString pageTemplateOptionDescription(PageTemplateType type)
{
    switch (type) {
    case PageTemplateType::Tags: return tr("View and activate tags");
    case PageTemplateType::Schedule: return tr("View the schedule");
    case PageTemplateType::Spaces: return tr("Control fixtures in spaces");
    case PageTemplateType::Welcome: return tr("Introduction page");
    case PageTemplateType::Groups: return tr("Control fixtures in groups");
    default: return {};
    }
}

QString welcomeZoneModeName(WelcomePageZoneMode mode)
{
    switch (mode) {
    case WelcomePageZoneMode::Nothing: return tr("Nothing");
    case WelcomePageZoneMode::Text: return tr("Text");
    case WelcomePageZoneMode::TextAndTime: return tr("Text and time");
    case WelcomePageZoneMode::Image: return tr("Image");
    case WelcomePageZoneMode::ScenesPanel: return tr("Scene controls");
    case WelcomePageZoneMode::TagsPanel: return tr("Tag controls");
    }
    return {};
}

QSize orientedSize(QSize size, Orientation orientation)
{
    if (orientation == Orientation::Unspecified)
        return size;
    const int shorter = std::min(size.width(), size.height());
    const int longer = std::max(size.width(), size.height());
    // The sides are sorted first, so the incoming orientation does not matter: 1280x800 and
    // 800x1280 both become 800x1280 for Portrait.
    return orientation == Orientation::Portrait ? QSize(shorter, longer) : QSize(longer, shorter);
}

Orientation otherOrientation(Orientation orientation)
{
    switch (orientation) {
    case Orientation::Landscape: return Orientation::Portrait;
    case Orientation::Portrait: return Orientation::Landscape;
    default: return Orientation::Unspecified;
    }
}

bool isFixturePageTemplate(PageTemplateType type)
{
    return type < PageTemplateType::FixtureTemplatesEnd;
}

bool isProjectPageTemplate(PageTemplateType type)
{
    // The range is half open: ProjectTemplatesEnd itself is not a project template.
    return type >= PageTemplateType::FirstProjectTemplate && type < PageTemplateType::ProjectTemplatesEnd;
}

std::vector<PageTemplateOptionFlag> pageTemplateOptions(PageTemplateType type)
{
    if (!isFixturePageTemplate(type))
        return {};
    // Every fixture template names its two bits differently; the bits are the same.
    return {SceneRecallShowIntensityMaster, SceneRecallShowOffScene};
}

} // namespace Touch
