// Database files: saving and reopening a database of 2,000 objects in each
// stored form, and packing a working folder with a 50 MB media file.

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/stream.h"
#include "archive/type_registry.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/io/file_archive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace Archive;

// Objects are added under this id and counted under it again after opening, so the table row,
// makeFilledDatabase and BM_OpenDatabase must agree on it.
constexpr ArrayId FixtureArray = 1;
constexpr int ObjectCount = 2000;

// About the size of a project's fixture: a name, a few numbers and flags, a
// small block of settings.
class BenchFixture : public ObjectBase
{
public:
    // The same code is given to registerClass in makeDatabase, so a change to one needs the other.
    ARCHIVE_TYPE_CODE(9200)
    void load(InStream& in) override { in >> name >> number >> address >> x >> y >> angle >> flags >> settings; }
    // The order of the fields is the stored layout: load reads the same eight in the same order,
    // so a field added or moved here must change there too.
    void save(OutStream& out) const override
    {
        out << name << number << address << x << y << angle << flags << settings;
    }
    std::unique_ptr<ObjectBase> clone() const override { return std::make_unique<BenchFixture>(*this); }

    QString name;
    quint32 number = 0;
    quint32 address = 0;
    double x = 0;
    double y = 0;
    double angle = 0;
    quint32 flags = 0;
    QByteArray settings;
};

const ArrayInitialiser* benchArrays()
{
    // Static, so the returned pointer stays valid after the call; the NO_ID row marks the end of
    // the table.
    static const ArrayInitialiser table[] = {
        {FixtureArray, StorageBinary, "fixture", 4000},
        {NO_ID, 0, "", 0},
    };
    return table;
}

DatabaseId makeDatabase()
{
    // The static's initialiser runs once per process, before the first database is made, although
    // BM_OpenDatabase comes through here on each pass.
    static const bool registered = [] {
        registerClass<BenchFixture>(9200, "BenchFixture");
        return true;
    }();
    (void)registered;
    return initialiseDatabase(Tarnel::createDatabaseInitialiser(AutoSaveNever, AutoSaveNever), benchArrays());
}

// The caller owns the returned database and must end it with cleanupDatabase.
DatabaseId makeFilledDatabase()
{
    const DatabaseId db = makeDatabase();
    EditContext context(db);
    for (int i = 0; i < ObjectCount; ++i) {
        auto fixture = std::make_shared<BenchFixture>();
        fixture->name = QStringLiteral("Fixture %1 - wall washer, north facade").arg(i);
        fixture->number = i + 1;
        // Integer division puts a hundred fixtures in each block of 512, which keeps the addresses
        // distinct: fixture 257 gets 512 * 2 + 57 = 1081.
        fixture->address = 512 * (i / 100) + i % 100;
        fixture->x = i * 0.25;
        fixture->y = i * 0.5;
        fixture->angle = i % 360;
        fixture->flags = i & 0xFF;
        // The cast keeps the low eight bits, so fixture 300 holds 64 bytes of value 44.
        fixture->settings = QByteArray(64, char(i));
        ObjectId id = INVALID_OBJECT;
        addObject(FixtureArray, id, PointerBase(fixture), db);
    }
    context.commit();
    // A stored database needs an identity to be opened again.
    mutateDatabaseUniqueId(QUuid::createUuid(), db);
    return db;
}

// One row per benchmark argument: forms and the names in formName are read with the same index, so
// both need the same order, and DenseRange(0, 2) must cover exactly their rows.
struct Form
{
    DiskFormat disk;
    ArchiveFormat form;
    const char* path;
};

const Form forms[] = {
    {DiskFormatBinary, ArchiveFormatFolder, "archive.tarn"},
    {DiskFormatText, ArchiveFormatFolder, "archive.tarn"},
    {DiskFormatBinary, ArchiveFormatSingleFile, "archive.tarn"},
};

const char* formName(int index)
{
    static const char* names[] = {"folder binary", "folder text", "single file"};
    return names[index];
}

// Writes the whole database as a copy in the form (arg 0: folder binary,
// 1: folder text, 2: single file).
void BM_SaveDatabase(benchmark::State& state)
{
    const Form& form = forms[state.range(0)];
    state.SetLabel(formName(int(state.range(0))));
    const DatabaseId db = makeFilledDatabase();
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        // A new folder per pass (0, 1, 2 and so on) means that no save meets the files of an
        // earlier one. Making the folder is part of the measured time.
        const QString folder = QDir(dir.path()).filePath(QString::number(round++));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(form.path);
        saveDatabaseCopy(path, Tarnel::archiveVersion, form.disk, form.form, nullptr, db);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
    cleanupDatabase(db);
}
BENCHMARK(BM_SaveDatabase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Reads such a copy into a new database.
void BM_OpenDatabase(benchmark::State& state)
{
    const Form& form = forms[state.range(0)];
    state.SetLabel(formName(int(state.range(0))));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(form.path);
    {
        // The copy is written once, before timing starts, and its source database is closed, so
        // the objects counted below come from the file.
        const DatabaseId db = makeFilledDatabase();
        saveDatabaseCopy(path, Tarnel::archiveVersion, form.disk, form.form, nullptr, db);
        cleanupDatabase(db);
    }
    for (auto _ : state) {
        const DatabaseId db = makeDatabase();
        OpenInitialiser open;
        open.path = path;
        open.version = Tarnel::archiveVersion;
        openDatabase(open, db);
        // The count stands in for a result from openDatabase. There is no early exit here, so the
        // database of a failed pass is still cleaned up.
        if (getArrayObjectCount(FixtureArray, db) != ObjectCount)
            state.SkipWithError("objects missing");
        cleanupDatabase(db);
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_OpenDatabase)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Packs a working folder (the database folder and a 50 MB media file of
// incompressible data, as encoded video is) into a tar.gz file.
void BM_PackWorkingFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString working = QDir(dir.path()).filePath("working");
    QDir().mkpath(QDir(working).filePath("media"));
    {
        const DatabaseId db = makeFilledDatabase();
        saveDatabaseCopy(QDir(working).filePath("archive.tarn"), Tarnel::archiveVersion, DiskFormatBinary,
                         ArchiveFormatFolder, nullptr, db);
        cleanupDatabase(db);
        // The QFile closes at the end of this block, which flushes the clip before the first pass
        // packs it.
        QFile media(QDir(working).filePath("media/clip.mp4"));
        media.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < 50; ++i) {
            // Fills the whole block, 262,144 words of four bytes, with new random data for each of
            // the 50 writes, so no block repeats another.
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            media.write(block);
        }
    }
    const QString target = QDir(dir.path()).filePath("project.tar.gz");
    for (auto _ : state) {
        QFile file(target);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        FileArchive archive;
        bool ok = archive.open(FileArchive::Write, file, FileArchive::TarGz);
        // The call stands before "&& ok" so that it runs even when an earlier step failed; with
        // the operands swapped, a failure would leave the archive unclosed.
        ok = archive.addDirectory(working) && ok;
        ok = archive.close() && ok;
        if (!ok)
            state.SkipWithError("packing failed");
    }
    // Counts the media file alone, 50 * 1,048,576 = 52,428,800 bytes per pass; the database folder
    // is left out of the rate.
    state.SetBytesProcessed(state.iterations() * 50ll * (1 << 20));
}
BENCHMARK(BM_PackWorkingFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Debug text goes to stderr so that it does not mix with the results, which the benchmark
    // library prints to stdout by default.
    Pellin::setDebugPrintSink([](const char* text) { std::fputs(text, stderr); });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
