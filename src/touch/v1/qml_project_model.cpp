/*
 * Presents the project, skin and theme manager to QML as one object. The getters cache nothing:
 * each asks its source when called, converts enumerations through toQmlEnum and falls back to a
 * fixed value when the source is null. Change signals of the sources are forwarded, so bindings
 * read the getters again, while setScheduleSuppressed and showSettings pass requests on to the
 * project. The sources sit in QPointers, which turn null when a source is destroyed, so the null
 * checks also cover one that goes away later.
 */
#include "touch/v1/qml_project_model.h"

#include "touch/active_skin.h"
#include "touch/project_model.h"
#include "touch/theme_manager.h"
#include "touch/v1/qml_conversions.h"

#include <QCoreApplication>

namespace Touch::V1 {

QmlProjectModel::QmlProjectModel(ProjectModel* project, ActiveSkin* skin, ThemeManager* theme, QObject* parent)
    : QObject(parent)
    , m_skin(skin)
    , m_project(project)
    , m_theme(theme)
{
    // Connected before the project check, so skin changes reach the theme even without a project.
    if (skin)
        connect(skin, &ActiveSkin::activeSkinChanged, this, &QmlProjectModel::skinIdChanged);
    if (!project)
        return;
    // Connected signal to signal, with no slot in between. Qt drops these connections when either
    // object is destroyed, so nothing has to be disconnected by hand.
    connect(project, &ProjectModel::orientationChanged, this, &QmlProjectModel::orientationChanged);
    connect(project, &ProjectModel::graphicsQualityChanged, this, &QmlProjectModel::graphicsQualityChanged);
    connect(project, &ProjectModel::scheduleSuppressedChanged, this, &QmlProjectModel::scheduleSuppressedChanged);
    connect(project, &ProjectModel::accessCodeRequiredChanged, this, &QmlProjectModel::accessCodeRequiredChanged);
    // No property stands behind this signal or windowLoaded, so a theme that is not listening when
    // one is emitted cannot read it up later.
    connect(project, &ProjectModel::backlightBlackout, this, &QmlProjectModel::backlightBlackout);
    connect(project, &ProjectModel::controllerReconnectingChanged, this,
            &QmlProjectModel::controllerReconnectingChanged);
    connect(project, &ProjectModel::windowLoaded, this, &QmlProjectModel::windowLoaded);
}

QmlProjectModel::~QmlProjectModel() = default;

QString QmlProjectModel::themeRoot() const
{
    return m_theme ? m_theme->themeRoot() : QString();
}

quint8 QmlProjectModel::skinId() const
{
    return m_skin ? m_skin->activeSkin() : NoSkin;
}

uint QmlProjectModel::rootSpaceId() const
{
    return m_project ? m_project->rootSpaceId() : NoId;
}

QString QmlProjectModel::tagsPageName() const
{
    // The fallback titles are looked up under the context "Touch::ProjectModel", not this class's
    // name, so their translations must stay under that context.
    return m_project ? m_project->tagsPageName() : QCoreApplication::translate("Touch::ProjectModel", "Tags");
}

QString QmlProjectModel::spacesPageName() const
{
    return m_project ? m_project->spacesPageName() : QCoreApplication::translate("Touch::ProjectModel", "Spaces");
}

QString QmlProjectModel::schedulePageName() const
{
    return m_project ? m_project->schedulePageName() : QCoreApplication::translate("Touch::ProjectModel", "Schedule");
}

QString QmlProjectModel::tagsEventFilterName() const
{
    // Unlike tagsPageName this never asks the project, so a project's own page title does not
    // change the filter's name.
    return QCoreApplication::translate("Touch::ProjectModel", "Tags");
}

Orientation QmlProjectModel::orientation() const
{
    return m_project ? toQmlEnum(m_project->orientation()) : Orientation::Unspecified;
}

GraphicsQuality QmlProjectModel::graphicsQuality() const
{
    return m_project ? toQmlEnum(m_project->graphicsQuality()) : GraphicsQuality::Unspecified;
}

bool QmlProjectModel::accessCodeRequired() const
{
    return m_project && m_project->accessCodeRequired();
}

QString QmlProjectModel::accessCode() const
{
    return m_project ? m_project->accessCode() : QString();
}

bool QmlProjectModel::tagsAvailable() const
{
    return m_project && m_project->tagsAvailable();
}

bool QmlProjectModel::scheduleAvailable() const
{
    return m_project && m_project->scheduleAvailable();
}

bool QmlProjectModel::welcomeAvailable() const
{
    return m_project && m_project->welcomeAvailable();
}

bool QmlProjectModel::spacesAvailable() const
{
    // Available means that the project has a page template of this type. The Touch:: prefix
    // matters: the plain name would pick the QML enumeration of this namespace instead of the
    // runtime one.
    return m_project && m_project->hasPageTemplate(Touch::PageTemplateType::Spaces);
}

bool QmlProjectModel::groupsAvailable() const
{
    return m_project && m_project->hasPageTemplate(Touch::PageTemplateType::Groups);
}

PageTemplateType QmlProjectModel::initialProjectPage() const
{
    return m_project ? toQmlEnum(m_project->initialProjectPage()) : PageTemplateType::Invalid;
}

uint QmlProjectModel::initialSpaceId() const
{
    // The id counts only together with a page: a project holding space 12 but an Invalid initial
    // space page reads as NoId here, so a theme does not open a space without a page to show.
    return m_project && m_project->initialSpacePage() != Touch::PageTemplateType::Invalid ? m_project->initialSpaceId()
                                                                                           : NoId;
}

PageTemplateType QmlProjectModel::initialSpacePage() const
{
    return m_project ? toQmlEnum(m_project->initialSpacePage()) : PageTemplateType::Invalid;
}

uint QmlProjectModel::initialGroupId() const
{
    // Decided by the group page alone, so this can give an id while initialSpaceId gives NoId, or
    // the other way round.
    return m_project && m_project->initialGroupPage() != Touch::PageTemplateType::Invalid ? m_project->initialGroupId()
                                                                                           : NoId;
}

PageTemplateType QmlProjectModel::initialGroupPage() const
{
    return m_project ? toQmlEnum(m_project->initialGroupPage()) : PageTemplateType::Invalid;
}

WelcomePageZoneMode QmlProjectModel::welcomePageZoneAMode() const
{
    // The project's value is cast to the runtime enumeration first, so that toQmlEnum receives the
    // type it converts from.
    return m_project ? toQmlEnum(static_cast<Touch::WelcomePageZoneMode>(m_project->welcomePageZoneAMode()))
                     : WelcomePageZoneMode::Nothing;
}

WelcomePageZoneMode QmlProjectModel::welcomePageZoneBMode() const
{
    return m_project ? toQmlEnum(static_cast<Touch::WelcomePageZoneMode>(m_project->welcomePageZoneBMode()))
                     : WelcomePageZoneMode::Nothing;
}

QVariant QmlProjectModel::welcomePageZoneAData() const
{
    return m_project ? m_project->welcomePageZoneAData() : QVariant();
}

QVariant QmlProjectModel::welcomePageZoneBData() const
{
    return m_project ? m_project->welcomePageZoneBData() : QVariant();
}

bool QmlProjectModel::scheduleSuppressed() const
{
    return m_project && m_project->scheduleSuppressed();
}

void QmlProjectModel::setScheduleSuppressed(bool suppressed)
{
    // The wrapper keeps no copy and emits nothing itself; a change comes back through the
    // forwarded scheduleSuppressedChanged. Without a project the write is dropped and the property
    // goes on reading false.
    if (m_project)
        m_project->setScheduleSuppressed(suppressed);
}

bool QmlProjectModel::deviceSettingsAvailable() const
{
    return m_project && m_project->deviceSettingsAvailable();
}

bool QmlProjectModel::controllerReconnecting() const
{
    return m_project && m_project->controllerReconnecting();
}

bool QmlProjectModel::tagPopupEnabled() const
{
    // The one flag here that reads true without a project, hence the reversed test; writing it
    // like its neighbours would turn the popup off in that case.
    return !m_project || m_project->tagPopupEnabled();
}

bool QmlProjectModel::showIntensitySlider() const
{
    return m_project && m_project->showIntensitySlider();
}

void QmlProjectModel::showSettings()
{
    if (m_project)
        m_project->showSettings();
}

} // namespace Touch::V1
