#pragma once

// The application's settings and working folders of a benchmark run go to a
// temporary home, so that a run neither reads nor changes the user's, and the
// program runs without a display unless one is asked for, and without asking
// the online fixture library over the network as it starts.

#include "appengine/services/application_identity.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_core/software_version.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

inline void useTemporaryHome(const QTemporaryDir& home)
{
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(name, folder.toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VersionedSettings settings(VeskoIdentity::organisationName, VeskoIdentity::settingsApplicationName,
                               SoftwareVersion::program());
    settings.setValue(QStringLiteral("Network/FixtureLibrary"), QString());
    settings.sync();
}

// The application object makes its own folder the current one when it
// launches; a benchmark that builds it puts the caller's folder back, so that
// relative paths (the result file among them) still mean what they meant.
class KeepCurrentFolder
{
public:
    KeepCurrentFolder()
        : m_folder(QDir::currentPath())
    {
    }
    ~KeepCurrentFolder() { restore(); }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;
    void restore() const { QDir::setCurrent(m_folder); }

private:
    QString m_folder;
};
