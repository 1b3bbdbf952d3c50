#pragma once

// The drawn icons of the catalogue's templates by template uuid. They depend
// on the templates' defaults alone, so every library given the same store
// takes the icons the first one drew (the program's libraries share the
// program's store, a test's libraries one the test makes).

#include <QIcon>
#include <QMutex>
#include <QUuid>

#include <map>

namespace PresetTemplates {

class DrawnIcons
{
public:
    DrawnIcons() = default;
    DrawnIcons(const DrawnIcons&) = delete;
    DrawnIcons& operator=(const DrawnIcons&) = delete;

    // The program's store, made on the first call; its icons go with the
    // application object, before Qt's pixmap support.
    static DrawnIcons& instance();

    // The icon kept for the uuid; a null icon when none is.
    QIcon find(const QUuid& uuid);
    // Keeps the first icon given for a uuid.
    void keep(const QUuid& uuid, const QIcon& icon);

private:
    void clear();

    QMutex m_mutex;
    std::map<QUuid, QIcon> m_icons;
};

} // namespace PresetTemplates
