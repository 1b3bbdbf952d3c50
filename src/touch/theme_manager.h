#pragma once

// Makes the compiled resources of a touch project's theme available to the
// QML engine: registers the theme's "theme.rcc" under "/<uuid>" (UUID
// without braces), so the window loads from "qrc:/<uuid>/ProjectWindow.qml".
// Holds at most one registered theme; an unknown theme falls back to the
// library's first theme. The theme's file is read whole and registered from
// memory: a file replaced or cut short while its theme shows changes nothing
// of what the engine reads.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/touch_station.h"
#endif

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>

namespace Touch {

class ThemeLibrary;

class ThemeManager : public QObject
{
    Q_OBJECT

public:
    ThemeManager(const ThemeLibrary& library, QObject* parent = nullptr);
    ~ThemeManager() override;

    void loadTheme(const QUuid& id);
    void clear();

    const QString& themeRoot() const { return m_themeRoot; }
    const QString& resourcePath() const { return m_resourcePath; }
    // Null when the first theme stood in or nothing is loaded.
    const QUuid& currentThemeId() const { return m_currentThemeId; }
    bool isRegistered() const { return m_registered; }
    Orientation orientationOverride() const;

private:
    void registerTheme(const QUuid& id);

    const ThemeLibrary& m_library;
    QString m_resourcePath;
    // The resource file as it was read: registered from memory, the shown
    // theme does not change under the engine when its file is written over.
    QByteArray m_resources;
    QString m_themeRoot;
    QUuid m_currentThemeId;
    bool m_registered = false;
};

} // namespace Touch
