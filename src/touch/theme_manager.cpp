/*
 * Makes one theme's resource file readable through Qt's resource system, under a root formed from
 * the theme's UUID. loadTheme() chooses the theme, registerTheme() reads and registers its file,
 * and clear(), also run on destruction, undoes both.
 */
#include "touch/theme_manager.h"

#include "touch/resource_file_check.h"
#include "touch/theme_library.h"

#include <QResource>

namespace Touch {

ThemeManager::ThemeManager(const ThemeLibrary& library, QObject* parent)
    : QObject(parent)
    , m_library(library)
{
}

ThemeManager::~ThemeManager()
{
    clear();
}

void ThemeManager::loadTheme(const QUuid& id)
{
    if (m_library.contains(id)) {
        registerTheme(id);
        m_currentThemeId = id;
    } else {
        registerTheme(m_library.firstThemeUuid());
        m_currentThemeId = QUuid();
    }
}

void ThemeManager::registerTheme(const QUuid& id)
{
    m_resourcePath = m_library.rccPath(id);
    if (m_resourcePath.isEmpty())
        return;
    m_themeRoot = QLatin1Char('/') + id.toString(QUuid::WithoutBraces);
    // A file that is no resource file, or whose tree reaches outside it,
    // registers nothing; the window then fails to load.
    m_resources = ResourceFileCheck::readSoundFile(m_resourcePath);
    // Qt keeps the pointer and makes no copy, so m_resources must stay unchanged while registered.
    m_registered = !m_resources.isEmpty()
                   && QResource::registerResource(reinterpret_cast<const uchar*>(m_resources.constData()), m_themeRoot);
}

void ThemeManager::clear()
{
    // Tests the path, not m_registered, so that a failed registration is reset too.
    if (m_resourcePath.isEmpty())
        return;
    // Needs the same pointer and root as the registration, hence before the fields are emptied.
    if (m_registered)
        QResource::unregisterResource(reinterpret_cast<const uchar*>(m_resources.constData()), m_themeRoot);
    m_registered = false;
    m_resources.clear();
    m_resourcePath.clear();
    m_themeRoot.clear();
    m_currentThemeId = QUuid();
}

Orientation ThemeManager::orientationOverride() const
{
    const ThemeInfo* theme = m_library.find(m_currentThemeId);
    // The null test matters because a manifest without a valid UUID is listed under the null one.
    return theme && !m_currentThemeId.isNull() ? theme->orientationOverride : Orientation::Unspecified;
}

} // namespace Touch
