#pragma once

// The three root folders the fixture library reads on this platform: the
// system library installed with the program, the user's own library in the
// documents folder and the downloads of the online library in the
// application's local data folder.

#include <QString>

struct FixtureLibraryFolders
{
    // resourceFolder + "/system_library": read only, shipped with the program.
    QString systemRoot;
    // documents + "/" + organisation + "/" + application: the user's fixtures,
    // aliases, gobos and templates.
    QString userRoot;
    // application-local data + "/downloads": what the online library fetched.
    QString downloadsRoot;

    // The standard roots for the installed resource folder the caller found;
    // the organisation and application names are the running application's.
    static FixtureLibraryFolders standard(const QString& resourceFolder);
};
