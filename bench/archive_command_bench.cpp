// One undoable edit through the command driver (transaction, commit, outcome
// handlers) against the bare edit transaction doing the same change, with no
// and with 1,000 array transponders listening to the edited array.

#include "bench_main.h"
#include "archive/access.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/register_project_model_types.h"
#include "pellin_widgets/app/archive_command.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/tarnel_editor_project.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

class BenchProject : public TarnelEditorProject
{
public:
    BenchProject() : TarnelEditorProject(2, 1, false) {}
    // Closes here, while the object is still a whole BenchProject, and not in the base destructor.
    ~BenchProject() override { closeProject(*this); }
};

// The edit to be timed. It opens no EditContext itself, unlike BM_BareTransaction, and relies on
// redo() for the transaction.
class Rename : public ArchiveCommand
{
public:
    Rename() : ArchiveCommand(QStringLiteral("Rename")) {}
    int counter = 0;

protected:
    // The counter goes up first, so successive runs write "1", "2", "3" and no run sets the name
    // already there.
    void doRedo() override { Archive::editObject<Group>(1)->setUserName(QString::number(++counter)); }
    void doUndo() override { doRedo(); }
};

// An open project with the given number of transponders, made current for both benchmarks.
struct Fixture
{
    explicit Fixture(int transponders)
    {
        // A fixture is built for each call of a benchmark function, but the registration and the
        // switch to test paths happen once per process, before the first project is created.
        static const bool registered = [] {
            Tarnel::registerProjectModelTypes();
            QStandardPaths::setTestModeEnabled(true);
            return true;
        }();
        (void)registered;
        QString error;
        if (!createProject(project, TarnelProjectInitialiser(), error))
            throw std::runtime_error(error.toStdString());
        Archive::setCurrentDatabase(project.getDatabaseId());
        for (int i = 0; i < transponders; ++i)
            relays.push_back(std::make_unique<Archive::ArrayTransponder>(5, project.getDatabaseId()));
        // Set last: if createProject fails and the constructor throws, no handler is left pointing
        // at a dead fixture.
        ArchiveCommand::successHandler = [this] { project.setModified(true); };
    }
    ~Fixture()
    {
        // The static handler holds this fixture's address, so it goes first; the transponders then
        // go before the project member closes.
        ArchiveCommand::successHandler = nullptr;
        relays.clear();
        Archive::setCurrentDatabase(Archive::NO_ID);
    }
    BenchProject project;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> relays;
};

void BM_CommandRun(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    // One command is redone throughout, with no undo between, and the fixture's set-up stays
    // outside the timed loop.
    Rename command;
    for (auto _ : state)
        command.redo();
}

void BM_BareTransaction(benchmark::State& state)
{
    Fixture fixture(static_cast<int>(state.range(0)));
    int counter = 0;
    for (auto _ : state) {
        // A fresh context per iteration, so each pass commits exactly one rename.
        Archive::EditContext edit;
        Archive::editObject<Group>(1)->setUserName(QString::number(++counter));
        edit.commit();
    }
}

} // namespace

// The argument reaches Fixture through state.range(0): 0 leaves relays empty, 1000 fills it with
// 1,000 transponders.
BENCHMARK(BM_CommandRun)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTransaction)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
