#pragma once

// What the save fault tests share: child processes that save with a fault
// armed and report back, and the project they save (a few named groups).

#include "archive/archive_error.h"
#include "fault_injector.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace SaveFault {

// Every child's wall clock stands at this second (1 January 2030), so that
// two saves of the same content write the same bytes.
constexpr long FrozenClock = 1893456000;
constexpr Archive::ObjectId GroupCount = 4;

// What a child answers through its exit code.
enum ChildResult : int {
    Saved = 0, // the save reported success
    SavedOnRetry = 1, // the save failed; a second one without the fault succeeded
    OpenFailed = 10, // the project file did not open
    RetryFailed = 11, // the second save failed too
    ContentWrong = 12, // the file a successful save left does not hold the new content
    CreateFailed = 13, // the first project could not be made or saved
    OriginalChanged = 14, // a save to another file changed the original one
    ExceptionEscaped = 15, // the save threw (in the program: a crash)
};

// What a child tells the parent beyond its exit code, in memory both share.
struct ChildReport
{
    long calls = 0;
    char call[32] = {};
    FaultInjector::Watched watched;
};
ChildReport& sharedReport();
// Stores what the injector counted into the shared report.
void reportInjection();

// Runs work in a child process with the clock frozen: its result, or minus
// the signal that ended it.
int inChild(const std::function<int()>& work);

// The file's bytes; "<missing>" when there is no file.
QByteArray readAll(const QString& path);
bool writeAll(const QString& path, const QByteArray& bytes);

// Names groups 1 to GroupCount name1, name2...; adds those missing.
void nameGroups(Archive::DatabaseId db, const QString& name);
// Opens the file in a project of its own, checks that its groups carry the
// name and lets the project go (and its lock with it).
bool holdsGroupsNamed(const QString& path, const QString& name);

} // namespace SaveFault
