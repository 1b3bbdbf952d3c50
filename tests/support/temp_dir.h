#pragma once

#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A temporary folder removed when the test ends.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
