/*
 * Keeps a copy of the project-wide fields of a record and answers the theme's questions from it,
 * deriving page titles, the start page and the access code rule on each call. Schedule suppression
 * takes a path of its own: a local change or a controller report enters the remote value, whose
 * change signal leads to the controller, if the change was local, and to the theme. The
 * window-level setters signal only on a real change, while load and clear stay silent.
 */
#include "touch/project_model.h"

#include "touch/abstract_comms_interface.h"
#include "touch/touch_project_data.h"

#include <QCoreApplication>

namespace Touch {

namespace {

// A text of one or more decimal digits and nothing else.
bool isDigitsOnly(const QString& text)
{
    // Without this, an empty code would pass the loop and count as digits.
    if (text.isEmpty())
        return false;
    // Compares against 0 to 9 rather than using QChar::isDigit, which also accepts the digits of
    // other scripts.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Relies on the enumeration's order: a type counts as a fixture template when its value lies below
// FixtureTemplatesEnd, so a new value's position decides its group.
bool isFixtureTemplate(PageTemplateType type)
{
    return static_cast<std::uint8_t>(type) < static_cast<std::uint8_t>(PageTemplateType::FixtureTemplatesEnd);
}

} // namespace

ProjectModel::ProjectModel(QObject* parent)
    : QObject(parent)
{
    connect(&m_scheduleSuppressed, &ValueChangeEmitter::valueChanged, this, [this] {
        const bool shown = m_scheduleSuppressed.value();
        // Only a local change is sent on; without the test, each controller report that changes
        // the value would be echoed back to the controller.
        if (m_comms && m_scheduleSuppressed.isLocalChange())
            m_comms->setScheduleSuppressed(shown);
        emit scheduleSuppressedChanged(shown);
    });
}

ProjectModel::~ProjectModel()
{
    // The comms object is shared and may outlive this model, so its connections are cut before the
    // members they write to are destroyed.
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
}

void ProjectModel::load(const ProjectData& data)
{
    m_rootSpaceId = data.rootSpaceId;
    // Only the first page set is used. With none, the page fields keep what they held, so clear
    // has to come before a second load.
    if (!data.pages.empty()) {
        const PageSet& pages = data.pages.front();
        m_projectPages = pages.projectPages;
        m_initialPage = pages.pageIdentifier;
        m_zoneAMode = static_cast<std::uint8_t>(pages.welcomePage.zones[0].mode);
        m_zoneAData = pages.welcomePage.zones[0].value;
        m_zoneBMode = static_cast<std::uint8_t>(pages.welcomePage.zones[1].mode);
        m_zoneBData = pages.welcomePage.zones[1].value;
    }
    m_accessCode = data.accessCode;
    m_projectRequiresAccessCode = data.accessCodeRequired;
    m_settingsShortcutVisible = data.settingsShortcutVisible;
    m_pageNames = data.pageNames;
    m_tagSetDisplayMode = data.tagSetDisplayMode;
}

// Orientation, graphics quality, the access code switch, the device settings mode, the comms
// interface and schedule suppression are not the project's and survive.
void ProjectModel::clear()
{
    m_rootSpaceId = NoId;
    m_projectPages.clear();
    m_initialPage = PageIdentifier();
    m_zoneAMode = 0;
    m_zoneAData = QVariant();
    m_zoneBMode = 0;
    m_zoneBData = QVariant();
    m_accessCode.clear();
    m_projectRequiresAccessCode = false;
    m_settingsShortcutVisible = false;
    m_pageNames.clear();
    m_tagSetDisplayMode = TagSetDisplayMode::Popover;
}

void ProjectModel::setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms)
{
    // The old connections are cut before the interface is replaced, so a previous one that lives
    // on elsewhere can no longer change the value. Passing null just detaches.
    for (const auto& connection : m_commsConnections)
        disconnect(connection);
    m_commsConnections.clear();
    m_comms = std::move(comms);
    if (m_comms)
        m_commsConnections.push_back(connect(m_comms.get(), &AbstractCommsInterface::scheduleSuppressedChanged, this,
                                             [this](bool suppressed) { m_scheduleSuppressed.setRemoteValue(suppressed); }));
}

QString ProjectModel::tagsPageName() const
{
    const auto found = m_pageNames.find(PageTemplateType::Tags);
    // An empty name counts as no name and gives the translated default, unlike the schedule page
    // below.
    if (found != m_pageNames.end() && !found->second.isEmpty())
        return found->second;
    return QCoreApplication::translate("Touch::ProjectModel", "Tags");
}

QString ProjectModel::spacesPageName() const
{
    const auto found = m_pageNames.find(PageTemplateType::Spaces);
    if (found != m_pageNames.end() && !found->second.isEmpty())
        return found->second;
    return QCoreApplication::translate("Touch::ProjectModel", "Spaces");
}

QString ProjectModel::schedulePageName() const
{
    // A schedule page the station names, even with an empty name, keeps that name.
    const auto found = m_pageNames.find(PageTemplateType::Schedule);
    if (found != m_pageNames.end())
        return found->second;
    return QCoreApplication::translate("Touch::ProjectModel", "Schedule");
}

// Ignores the station's page names: a tags page renamed there leaves this title unchanged.
QString ProjectModel::tagsEventFilterName() const
{
    return QCoreApplication::translate("Touch::ProjectModel", "Tags");
}

bool ProjectModel::accessCodeRequired() const
{
    // A required code of "0042" is asked for; "12a4" or an empty one is not, even when the project
    // requires it.
    return m_accessCodeEnabled && m_projectRequiresAccessCode && isDigitsOnly(m_accessCode);
}

bool ProjectModel::hasPageTemplate(PageTemplateType type) const
{
    for (const PageTemplateEntry& entry : m_projectPages) {
        if (entry.type == type)
            return true;
    }
    return false;
}

// True when the start page is a fixture template of a space, which is kind 0. For space 7 with
// such a template, initialProjectPage gives Spaces, initialSpaceId gives 7 and initialSpacePage
// gives the template.
bool ProjectModel::namesSpace() const
{
    return m_initialPage.object && m_initialPage.object->kind == 0 && m_initialPage.object->id != NoId &&
           isFixtureTemplate(m_initialPage.templateType);
}

bool ProjectModel::namesGroup() const
{
    return m_initialPage.object && m_initialPage.object->kind == 1 && m_initialPage.object->id != NoId &&
           isFixtureTemplate(m_initialPage.templateType);
}

PageTemplateType ProjectModel::initialProjectPage() const
{
    if (namesSpace())
        return PageTemplateType::Spaces;
    if (namesGroup())
        return PageTemplateType::Groups;
    // Neither a space's nor a group's page, so the template is itself the project page to open.
    return m_initialPage.templateType;
}

SpaceId ProjectModel::initialSpaceId() const
{
    // Does not look at the template, so an id can come back while initialSpacePage gives Invalid.
    return m_initialPage.object && m_initialPage.object->kind == 0 ? m_initialPage.object->id : NoId;
}

PageTemplateType ProjectModel::initialSpacePage() const
{
    return namesSpace() ? m_initialPage.templateType : PageTemplateType::Invalid;
}

GroupId ProjectModel::initialGroupId() const
{
    return m_initialPage.object && m_initialPage.object->kind == 1 ? m_initialPage.object->id : NoId;
}

PageTemplateType ProjectModel::initialGroupPage() const
{
    return namesGroup() ? m_initialPage.templateType : PageTemplateType::Invalid;
}

bool ProjectModel::deviceSettingsAvailable() const
{
    // Mode 2 always offers the settings, mode 1 leaves it to the project's flag, and any other,
    // including the initial 0, hides them.
    if (m_deviceSettingsMode == 2)
        return true;
    if (m_deviceSettingsMode == 1)
        return m_settingsShortcutVisible;
    return false;
}

bool ProjectModel::showIntensitySlider() const
{
    return m_comms && m_comms->showIntensitySlider();
}

void ProjectModel::setOrientation(Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    // Stored before the signal, so a slot that reads the property back sees the new value.
    m_orientation = orientation;
    emit orientationChanged(orientation);
}

void ProjectModel::setGraphicsQuality(GraphicsQuality quality)
{
    if (quality == m_graphicsQuality)
        return;
    m_graphicsQuality = quality;
    emit graphicsQualityChanged(quality);
}

void ProjectModel::setControllerReconnecting(bool reconnecting)
{
    if (reconnecting == m_controllerReconnecting)
        return;
    m_controllerReconnecting = reconnecting;
    emit controllerReconnectingChanged(reconnecting);
}

void ProjectModel::setAccessCodeEnabled(bool enabled)
{
    if (enabled == m_accessCodeEnabled)
        return;
    m_accessCodeEnabled = enabled;
    // Sends the combined result, not the switch: for a project that requires no code it is false
    // both times.
    emit accessCodeRequiredChanged(accessCodeRequired());
}

void ProjectModel::setScheduleSuppressed(bool suppressed)
{
    // No signal or send here: the handler connected in the constructor does both once the value
    // reports a change.
    m_scheduleSuppressed.setLocalValue(suppressed);
}

void ProjectModel::showSettings()
{
    emit showDeviceSettings();
}

} // namespace Touch
