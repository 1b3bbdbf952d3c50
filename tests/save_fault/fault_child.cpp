/*
 * Runs a piece of work in a forked child and brings its outcome back two ways: a small number
 * through the exit status and the injector's counts through shared memory. inChild clears the
 * report and forks; the work can arm the injector, save and call reportInjection, and the parent
 * reads sharedReport once inChild has returned. The other functions prepare and compare the
 * project files.
 */
#include "fault_child.h"

#include "archive/typed_access.h"
#include "fault_injector.h"
#include "model/core/group.h"
#include "project_file/test_project.h"

#include <QFile>

#include <cstdio>
#include <cstring>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace SaveFault {

ChildReport& sharedReport()
{
    // Mapped once, on first use. inChild touches it before the fork, so parent and child hold the
    // same memory; a mapping first made in the child would be invisible to the parent.
    static auto* report = static_cast<ChildReport*>(
        ::mmap(nullptr, sizeof(ChildReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    return *report;
}

void reportInjection()
{
    ChildReport& report = sharedReport();
    // Disarmed first, so nothing done later is counted. A child killed earlier never gets here and
    // leaves the report cleared.
    report.calls = FaultInjector::disarm();
    report.watched = FaultInjector::watched();
    std::strncpy(report.call, FaultInjector::injectedCall(), sizeof(report.call) - 1);
}

int inChild(const std::function<int()>& work)
{
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    sharedReport() = ChildReport();
    const pid_t pid = ::fork();
    if (pid == 0) {
        FaultInjector::freezeClock(FrozenClock);
        // No destructors of the parent's objects, no leak check: the child
        // stands for a process that only did this one thing.
        // An exception must end the child here: the test runner it was
        // forked from would go on running the parent's tests.
        int result = ExceptionEscaped;
        try {
            result = work();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // An exit status keeps only 8 bits, so work must return 0 to 255; SIGKILL (9) gives -9, which
    // no result can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void nameGroups(Archive::DatabaseId db, const QString& name)
{
    Archive::EditContext edit(db);
    for (Archive::ObjectId id = 1; id <= GroupCount; ++id) {
        if (auto group = Archive::editObject<Group>(id, db)) {
            group->setUserName(name + QString::number(id));
        } else {
            auto added = std::make_shared<Group>();
            added->setUserName(name + QString::number(id));
            added->setUserNumber(id);
            Archive::ObjectId wanted = id;
            Archive::addObject(Group::_getArrayId(), wanted, Archive::PointerBase(added), db);
        }
    }
    edit.commit();
}

bool holdsGroupsNamed(const QString& path, const QString& name)
{
    ProjectFileTest::TestProject project(true);
    QString error;
    if (!openProject(project, path, {}, error, nullptr))
        return false;
    for (Archive::ObjectId id = 1; id <= GroupCount; ++id) {
        const auto group = Archive::findObject<Group>(id, project.getDatabaseId());
        if (!group || group->getUserName() != name + QString::number(id))
            return false;
    }
    return true;
}

} // namespace SaveFault
