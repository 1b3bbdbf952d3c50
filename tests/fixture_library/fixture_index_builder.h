#pragma once

// Builds a real SQLite fixture index in the service's schema for the tests of
// the online library and its item model.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace FixtureLibraryTestSupport {

struct IndexRow
{
    int manufacturer;
    int model;
    int mode;
    QString name;
    QString fileName;
    int revision;
    int generator;
    QString modeName;
    QString gobos;
    int modelClass = 4; // "led"
};

// A real SQLite index in the service's schema, as the bytes the service sends.
inline QByteArray indexFile(const QString& path, const std::vector<IndexRow>& rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("test.index"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral(
            "CREATE TABLE fixtures (manuId INTEGER, modelId INTEGER, modeId INTEGER, name TEXT, filename TEXT, "
            "revision INTEGER, generatorRev INTEGER, class INTEGER, modeName TEXT, gobos TEXT)")));
        for (const IndexRow& row : rows) {
            query.prepare(QStringLiteral("INSERT INTO fixtures VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const QVariant& value : {QVariant(row.manufacturer), QVariant(row.model), QVariant(row.mode),
                                          QVariant(row.name), QVariant(row.fileName), QVariant(row.revision),
                                          QVariant(row.generator), QVariant(row.modelClass), QVariant(row.modeName),
                                          QVariant(row.gobos)})
                query.addBindValue(value);
            EXPECT_TRUE(query.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test.index"));
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace FixtureLibraryTestSupport
