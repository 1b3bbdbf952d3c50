// An array stored as one file whose next save writes it as a folder of range
// files, the save killed at each of its file calls: whatever call it ends at,
// the next open reads every object, from the one file or from the whole
// folder, and the save after it leaves the folder form alone on disk.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "fault_child.h"
#include "fault_injector.h"
#include "model/core/group.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace ArrayFormFaultTestFile {

using namespace SaveFault;

constexpr int Groups = 12;
constexpr std::uint32_t GroupsPerFile = 4;

// The groups array alone, in one file (split 0) or in files of four.
std::vector<Archive::ArrayInitialiser> groupTable(std::uint32_t split)
{
    return {{Group::_getArrayId(), Archive::StorageBinary | split, "group", 1867}, {Archive::NO_ID, 0, "", 0}};
}

Archive::DatabaseId openAt(const QString& path, std::uint32_t split, bool existing)
{
    Archive::DatabaseInitialiser settings =
        Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever);
    settings.version = Tarnel::archiveVersion;
    const auto table = groupTable(split);
    const Archive::DatabaseId db = Archive::initialiseDatabase(settings, table.data());
    Archive::OpenInitialiser open;
    open.path = path;
    open.version = Tarnel::archiveVersion;
    open.openExisting = existing ? 1 : 0;
    Archive::openDatabase(open, db);
    return db;
}

void nameAll(Archive::DatabaseId db, const QString& name)
{
    Archive::EditContext edit(db);
    for (int i = 1; i <= Groups; ++i) {
        const auto id = Archive::ObjectId(i);
        if (auto group = Archive::editObject<Group>(id, db)) {
            group->setUserName(name + QString::number(i));
            continue;
        }
        auto added = std::make_shared<Group>();
        added->setUserName(name + QString::number(i));
        added->setUserNumber(i);
        Archive::ObjectId wanted = id;
        Archive::addObject(Group::_getArrayId(), wanted, Archive::PointerBase(added), db);
    }
    edit.commit();
}

// Which of the two names every group carries ("neither" when some group is
// missing or the names are mixed).
QString namesHeld(Archive::DatabaseId db, const QString& first, const QString& second)
{
    for (const QString& name : {first, second}) {
        bool all = true;
        for (int i = 1; i <= Groups && all; ++i) {
            const auto group = Archive::findObject<Group>(Archive::ObjectId(i), db);
            all = group && group->getUserName() == name + QString::number(i);
        }
        if (all)
            return name;
    }
    return QStringLiteral("neither");
}

// A copy of the database folder as the first save left it.
bool copyOriginal(const QString& original, const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    for (const QString& name : QDir(original).entryList(QDir::Files | QDir::Hidden)) {
        if (!QFile::copy(QDir(original).filePath(name), QDir(path).filePath(name)))
            return false;
    }
    return true;
}

TEST(ArrayFormFaultInjection, AnArrayTurnedIntoItsFolderFormKeepsEveryObjectWhenTheSaveIsKilledAtAnyCall)
{
    TestSupport::TempDir temp;
    const QString original = temp.file(QStringLiteral("one-file.tarn"));
    ASSERT_EQ(inChild([&] {
                  const Archive::DatabaseId db = openAt(original, 0, false);
                  nameAll(db, QStringLiteral("old"));
                  Archive::updateDatabase(db);
                  return QFileInfo(QDir(original).filePath(QStringLiteral("group.tarn"))).isFile() ? int(Saved)
                                                                                                   : int(CreateFailed);
              }),
              int(Saved));

    // The save in place, counted once without a fault.
    const auto convert = [&](const QString& path) {
        const Archive::DatabaseId db = openAt(path, GroupsPerFile, true);
        nameAll(db, QStringLiteral("new"));
        Archive::updateDatabase(db);
        return int(Saved);
    };
    const QString counted = temp.file(QStringLiteral("counted.tarn"));
    ASSERT_TRUE(copyOriginal(original, counted));
    long total = 0;
    ASSERT_EQ(inChild([&] {
                  FaultInjector::arm(0, FaultInjector::Mode::Count);
                  convert(counted);
                  reportInjection();
                  return QFileInfo(QDir(counted).filePath(QStringLiteral("group"))).isDir() ? int(Saved)
                                                                                            : int(ContentWrong);
              }),
              int(Saved));
    total = sharedReport().calls;
    ASSERT_GT(total, 5);

    int keptOld = 0;
    int tookNew = 0;
    for (long at = 1; at <= total; ++at) {
        SCOPED_TRACE(at);
        const QString path = temp.file(QStringLiteral("killed-%1.tarn").arg(at));
        ASSERT_TRUE(copyOriginal(original, path));
        const int killed = inChild([&] {
            FaultInjector::arm(at, FaultInjector::Mode::Kill);
            return convert(path);
        });
        EXPECT_EQ(killed, -SIGKILL) << "call " << at << " was not reached";
        // The next open reads one whole form; its save leaves the folder form
        // alone, and the open after that reads it.
        const int reopened = inChild([&] {
            const Archive::DatabaseId db = openAt(path, GroupsPerFile, true);
            const QString held = namesHeld(db, QStringLiteral("old"), QStringLiteral("new"));
            std::snprintf(sharedReport().call, sizeof(sharedReport().call), "%s", qPrintable(held));
            if (held == QLatin1String("neither"))
                return int(ContentWrong);
            nameAll(db, held);
            Archive::EditContext edit(db);
            Archive::editObject<Group>(Archive::ObjectId(1), db)->setUserNumber(100);
            edit.commit();
            Archive::updateDatabase(db);
            return held == QLatin1String("new") ? int(Saved) : int(SavedOnRetry);
        });
        ASSERT_TRUE(reopened == Saved || reopened == SavedOnRetry)
            << "killed at call " << at << ": the next open read " << sharedReport().call;
        (reopened == Saved ? tookNew : keptOld) += 1;
        EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("group.tarn")))) << "call " << at;
        EXPECT_EQ(QDir(QDir(path).filePath(QStringLiteral("group"))).entryList(QDir::Files).size(), 4) << "call " << at;
        // Nothing left of the folder the killed save was writing.
        const QStringList left = QDir(path)
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                                     .filter(QRegularExpression(QStringLiteral("^\\.group")));
        EXPECT_TRUE(left.isEmpty()) << "call " << at << " left " << left.join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_GT(keptOld, 0);
    EXPECT_GT(tookNew, 0);
    std::printf("one file into its folder form, killed at a call: %ld injection points; the one file read %d "
                "times, the whole folder %d times\n",
                total, keptOld, tookNew);
}

} // namespace ArrayFormFaultTestFile
