#pragma once

// A firmware folder of the test's own, mapped to the "firmware:" search
// prefix the way the program maps its installed one, with bundles written
// into it as the program ships them: the content and its SHA-256 digest in
// "<name>.sha256" beside it. The previous mapping comes back at the end.

#include "support/temp_dir.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace AppTest {

class FirmwareFolder
{
public:
    FirmwareFolder() : m_previous(QDir::searchPaths(QStringLiteral("firmware")))
    {
        QDir::setSearchPaths(QStringLiteral("firmware"), {m_folder.path()});
    }
    ~FirmwareFolder() { QDir::setSearchPaths(QStringLiteral("firmware"), m_previous); }
    FirmwareFolder(const FirmwareFolder&) = delete;
    FirmwareFolder& operator=(const FirmwareFolder&) = delete;

    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return m_folder.file(name); }

    // The bundle with its digest; digestOf: the content the digest is made
    // of (a damaged bundle when it differs).
    void ship(const QString& name, const QByteArray& content, const QByteArray& digestOf = {}) const
    {
        write(name, content);
        const QByteArray digest =
            QCryptographicHash::hash(digestOf.isNull() ? content : digestOf, QCryptographicHash::Sha256).toHex();
        write(name + QStringLiteral(".sha256"), digest + "  " + name.toUtf8() + "\n");
    }
    void write(const QString& name, const QByteArray& content) const
    {
        QFile file(m_folder.file(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

private:
    TestSupport::TempDir m_folder;
    QStringList m_previous;
};

} // namespace AppTest
