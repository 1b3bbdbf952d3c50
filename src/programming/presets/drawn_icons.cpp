#include "programming/presets/drawn_icons.h"

#include <QCoreApplication>
#include <QMutexLocker>

namespace PresetTemplates {

DrawnIcons& DrawnIcons::instance()
{
    static DrawnIcons icons;
    // A static outlives the application object, and an icon must not
    // outlive Qt's pixmap support.
    static const bool clearedWithTheApplication = [] {
        qAddPostRoutine([] { icons.clear(); });
        return true;
    }();
    (void)clearedWithTheApplication;
    return icons;
}

QIcon DrawnIcons::find(const QUuid& uuid)
{
    QMutexLocker lock(&m_mutex);
    const auto found = m_icons.find(uuid);
    return found == m_icons.end() ? QIcon() : found->second;
}

void DrawnIcons::keep(const QUuid& uuid, const QIcon& icon)
{
    QMutexLocker lock(&m_mutex);
    m_icons.emplace(uuid, icon);
}

void DrawnIcons::clear()
{
    QMutexLocker lock(&m_mutex);
    m_icons.clear();
}

} // namespace PresetTemplates
