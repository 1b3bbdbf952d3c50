#pragma once

// Builds real fixture library folders (system, downloads, user) in a
// temporary directory for the tests of the library's views and file
// operations.

#include "support/temp_dir.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace FixtureLibraryTestSupport {

// A definition with the given class and intensity channel plus `extra` lines.
inline QByteArray definitionText(const QByteArray& name, int manufacturer, int model, int mode,
                                 const QByteArray& modelClass = "led", const QByteArray& parameters = {})
{
    return "fixture = " + name + "\nmanuid = " + QByteArray::number(manufacturer) + "\nmodelid = "
        + QByteArray::number(model) + "\nmodeid = " + QByteArray::number(mode) + "\nclass = " + modelClass
        + "\npatchgroup = fixture\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n" + parameters;
}

// Three more 8-bit channels: four in all.
inline QByteArray cmyParameters()
{
    return "parameter = Cyan\ntype = ltp8bit\nrange = 0, 255, %\nparameter = Magenta\ntype = ltp8bit\n"
           "range = 0, 255, %\nparameter = Yellow\ntype = ltp8bit\nrange = 0, 255, %\n";
}

class LibraryFolders
{
public:
    QString root(const char* name) const { return dir.file(QLatin1String(name)); }
    QString file(const QString& relative) const { return dir.file(relative); }

    bool write(const QString& relative, const QByteArray& content) const
    {
        const QString path = dir.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(dir.file(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeTables() const
    {
        write(QStringLiteral("system/fixtures/manufacturers.txt"), "Standard = 0\nOne = 1\nAcme = 5\nZeta = 6\n"
                                                                 "Alpha = 7\nBeta = 8\n");
        write(QStringLiteral("system/fixtures/functions.txt"), "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\n");
    }

    TestSupport::TempDir dir;
};

} // namespace FixtureLibraryTestSupport
