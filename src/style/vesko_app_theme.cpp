/*
 * Resolves the preferred theme to a list of resource folders and installs a style, palette and
 * font made from it. installSearchPaths records the wanted theme in m_requested, and applyTheme
 * turns it into m_current only when the look is really installed, so the first must run before the
 * second. Changes of the preference and of the desktop contrast both arrive at reapply, which
 * keeps that order. The override root and file are shared by the whole process, because they are
 * set before a theme object exists.
 */
#include "style/vesko_app_theme.h"

#include "pellin_core/settings/preferences.h"
#include "pellin_widgets/window_utilities.h"
#include "style/desktop_contrast.h"
#include "style/icons.h"
#include "style/vesko_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QResource>
#include <QToolTip>

#include <memory>

const QString VeskoAppTheme::lightThemeName = QStringLiteral("light");
const QString VeskoAppTheme::darkThemeName = QStringLiteral("dark");
const QString VeskoAppTheme::highContrastThemeName = QStringLiteral("highcontrast");

QString VeskoAppTheme::fallbackThemeOf(const QString& theme)
{
    return theme == highContrastThemeName ? darkThemeName : QString();
}
const QString VeskoAppTheme::fontFamily = QStringLiteral("Noto Sans");

namespace {

// Empty unless an override resource was registered: "/theme/<base name>".
QString& themeOverrideRoot()
{
    // Made on first use, so the static functions work before any theme object exists.
    static QString root;
    return root;
}

QString& themeOverrideFile()
{
    static QString file;
    return file;
}

const QString themeMapRoot = QStringLiteral("/theme");

} // namespace

VeskoAppTheme::VeskoAppTheme(Preferences& preferences, QObject* parent) : QObject(parent), m_preferences(preferences)
{
    connect(&preferences, &Preferences::valueChanged, this, [this](uint id, const QVariant&) {
        if (id == ThemePreferenceId)
            reapply();
    });
    // The order matters: loadFonts reads through the "lmri" prefix, which is set here.
    installSearchPaths();
    loadFonts();
    applyTheme();
}

bool VeskoAppTheme::registerThemeResource(const QString& path)
{
    // At most one override is registered at a time, and a failed attempt leaves none.
    unregisterThemeResource();
    if (!QFileInfo(path).isFile() || !QResource::registerResource(path, themeMapRoot)) {
        qWarning("The theme override %s could not be loaded; the built-in themes are used.", qPrintable(path));
        return false;
    }
    themeOverrideFile() = path;
    // A file "night.rcc" gives "/theme/night".
    themeOverrideRoot() = themeMapRoot + QLatin1Char('/') + QFileInfo(path).baseName();
    return true;
}

void VeskoAppTheme::unregisterThemeResource()
{
    if (!themeOverrideFile().isEmpty())
        QResource::unregisterResource(themeOverrideFile(), themeMapRoot);
    themeOverrideFile().clear();
    themeOverrideRoot().clear();
    // Another override may come under the same paths with other files.
    Icons::forgetLoadedIcons();
}

void VeskoAppTheme::followDesktop(const DesktopContrast* contrast)
{
    // Only one desktop object is followed at a time; on the first call there is no connection yet
    // and this does nothing.
    disconnect(m_desktopFollowed);
    m_desktop = contrast;
    // The user's choice holds; the desktop's matters only where it changes
    // the theme.
    const auto follow = [this] {
        if (!m_preferences.isStored(ThemePreferenceId) && preferredTheme() != m_current)
            reapply();
    };
    if (contrast)
        m_desktopFollowed = connect(contrast, &DesktopContrast::changed, this, follow);
    // Run once at once, also for null: a high-contrast look that came from the desktop then gives
    // way to the preference's value.
    follow();
}

bool VeskoAppTheme::desktopAsksHighContrast() const
{
    // A deleted desktop object and an unknown setting both count as not asking.
    return m_desktop && m_desktop->high().value_or(false);
}

void VeskoAppTheme::reapply()
{
    installSearchPaths();
    applyTheme();
}

QString VeskoAppTheme::preferredTheme() const
{
    if (!m_preferences.isStored(ThemePreferenceId) && desktopAsksHighContrast())
        return highContrastThemeName;
    const QString value = m_preferences.value(ThemePreferenceId).toString();
    // The stored text names a folder of the resources: a plain name only.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]*$"));
    // A value such as "../x" gives a null name, and the search paths then hold no theme folder.
    return plainName.match(value).hasMatch() ? value : QString();
}

void VeskoAppTheme::installSearchPaths()
{
    m_requested = preferredTheme();
    // Built from the back, as the first folder with the file wins. High contrast with an override
    // "night" gives ":/theme/night", ":/highcontrast", ":/dark", ":/".
    QStringList paths{QStringLiteral(":/")};
    if (const QString fallback = fallbackThemeOf(m_requested); !fallback.isEmpty())
        paths.prepend(QStringLiteral(":/") + fallback);
    if (!m_requested.isEmpty())
        paths.prepend(QStringLiteral(":/") + m_requested);
    if (!themeOverrideRoot().isEmpty())
        paths.prepend(QLatin1Char(':') + themeOverrideRoot());
    QDir::setSearchPaths(QStringLiteral("lmri"), paths);
    QDir::setSearchPaths(QStringLiteral("pellin"), paths);
}

void VeskoAppTheme::loadFonts()
{
    const QDir fonts(QStringLiteral("lmri:/fonts"));
    // The built-in fonts are read where they are compiled in; an override's
    // are copied, as its file is unregistered when another takes its place.
    const QString overridePrefix =
        themeOverrideRoot().isEmpty() ? QString() : QLatin1Char(':') + themeOverrideRoot() + QLatin1Char('/');
    for (const QFileInfo& entry : fonts.entryInfoList(QDir::NoFilter, QDir::Unsorted)) {
        if (!entry.isFile())
            continue;
        const QString path = entry.absoluteFilePath();
        // Every path starts with an empty prefix, hence the first test. The prefix ends in a
        // slash, so "/theme/night" does not claim files of "/theme/night2".
        if (overridePrefix.isEmpty() || !path.startsWith(overridePrefix))
            loadCompiledInApplicationFont(path);
        else
            loadApplicationFont(path);
    }
}

void VeskoAppTheme::applyTheme()
{
    // Style, palette and font need a QApplication; without one nothing is installed or announced.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    auto style = std::make_unique<VeskoStyle>();
    // The very first style is installed even without a palette, as there is no earlier look to
    // keep.
    if (!style->paletteLoaded() && m_applied) {
        if (!m_reportedThemes.contains(m_requested)) {
            m_reportedThemes.insert(m_requested);
            qWarning("The theme \"%s\" has no palette; the %s theme stays in use.", qPrintable(m_requested),
                     qPrintable(m_current));
        }
        // Puts back the folders of the look still in use, so that files looked up later match it.
        // m_requested keeps the refused name.
        QDir::setSearchPaths(QStringLiteral("lmri"), m_appliedSearchPaths);
        QDir::setSearchPaths(QStringLiteral("pellin"), m_appliedSearchPaths);
        return;
    }
    // No icon or pixmap drawn for the old theme stays in use.
    QPixmapCache::clear();
    // Read before release() gives the style away; QApplication owns it from setStyle on.
    const QPalette palette = style->standardPalette();
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    QApplication::setStyle(style.release());
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QFont font(fontFamily);
    font.setPixelSize(fontPixelSize);
    QApplication::setFont(font);
    // The state is complete before the signal, so receivers already read the new theme from
    // currentTheme().
    m_current = m_requested;
    m_appliedSearchPaths = QDir::searchPaths(QStringLiteral("lmri"));
    m_applied = true;
    emit themeChanged();
}
