#pragma once

// Writes IO-module package folders for the tests: plain files, or scrambled
// ones (name + ".dat") through the real scrambler.

#include "io_modules/packages/iom_package_files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace IoMTest {

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class PackageWriter
{
public:
    explicit PackageWriter(const QString& folder)
        : m_folder(folder)
    {
    }

    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

    void write(const QString& name, const QByteArray& bytes, bool scrambled = false) const
    {
        writeFile(path(IoM::storedFileName(name, scrambled)), scrambled ? IoM::scrambled(bytes) : bytes);
    }

    static QByteArray manifest(const char* config = "config.json", const char* extra = "")
    {
        return QByteArray(R"({"uuid": "6d1a8a53-5b3c-4f0e-9a43-0c1f2b3d4e5f", "version": "1.0",
            "ioModuleApiVersion": "2.8", "controllerApiVersion": 12, "name": "Weather", "author": "Ana",
            "instanceMain": "main.lua", "moduleMain": "module.lua",
            "sources": ["helpers.lua", "libs/util.lua"], "config": ")")
               + config + "\"" + extra + "}";
    }

    static QByteArray configuration()
    {
        return R"({"shortName": "W", "icon": "icon.png",
            "instanceProperties": [{"name": "host", "type": "string", "editor": {"type": "lineEdit"}}],
            "triggers": [{"name": "Motion", "icon": "img/motion.png"}],
            "actions": [{"name": "Open", "properties": [{"name": "p", "type": "serial"}]}],
            "instanceStatusVariables": [{"key": "temp1"}]})";
    }

    // Every file of a valid package; the manifest, the configuration and the
    // scripts scrambled or not.
    void writeValid(bool scrambled) const
    {
        write(QStringLiteral("package.json"), manifest(), scrambled);
        write(QStringLiteral("config.json"), configuration(), scrambled);
        write(QStringLiteral("main.lua"), "local m = {}\nreturn m\n", scrambled);
        write(QStringLiteral("module.lua"), "return {}\n", scrambled);
        write(QStringLiteral("helpers.lua"), "local function f(x) return x * 2 end\nreturn f\n", scrambled);
        write(QStringLiteral("libs/util.lua"), "return { version = 1 }\n", scrambled);
        write(QStringLiteral("icon.png"), QByteArray("\x89PNG icon", 9));
        write(QStringLiteral("img/motion.png"), QByteArray("\x89PNG motion", 11));
        write(QStringLiteral("readme.md"), "# Weather\n");
    }

private:
    QString m_folder;
};

} // namespace IoMTest
