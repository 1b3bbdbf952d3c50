// A working folder written back to its project file (packed into tar.gz behind
// a header, synced and committed atomically) and a project file unpacked into a
// fresh working folder. The folder holds an archive member the size of a
// 10,000-fixture database (one array file of 10,000 fixture-sized records with
// names and numbers) and 50 MB of resources (fifty 1 MB files of incompressible
// bytes, like images and media).

#include "pellin_core/framework/working_folder.h"
#include "pellin_core/io/file_archive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class BenchFolder : public WorkingFolder
{
public:
    explicit BenchFolder(const QString& root)
        : WorkingFolder(false, 6)
        , m_root(root)
    {
    }
    QUuid projectUuid() const override { return m_uuid; }
    QString projectsRootFolder() const override { return m_root; }
    bool writeFileHeader(QIODevice& device) override { return device.write("BNCH", 4) == 4; }
    int readFileHeader(QIODevice& device, QString&) override { return device.read(4) == "BNCH" ? 4 : -1; }
    bool saveContents(QIODevice& device, QString&, ProgressHandler*) override
    {
        FileArchive archive;
        const bool added = archive.open(FileArchive::Write, device, FileArchive::TarGz)
            && archive.addFile(folderPath() + QStringLiteral("/archive.tarn"), QStringLiteral("archive.tarn"))
            && archive.addFile(folderPath() + QStringLiteral("/resources"), QStringLiteral("resources"));
        return archive.close() && added;
    }

private:
    QString m_root;
    QUuid m_uuid = QUuid::createUuid();
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void fillFolder(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/archive.tarn"));
    QByteArray records;
    for (int i = 0; i < 10000; ++i) {
        QByteArray record = QStringLiteral("Downlight %1;").arg(i + 1).toUtf8();
        record += QByteArray::number(i * 7919) + ';' + QByteArray::number(i % 512) + ';';
        record.append(QByteArray(256 - std::min<qsizetype>(record.size(), 256), char('a' + i % 26)));
        records += record;
    }
    writeFile(folder + QStringLiteral("/archive.tarn/fixture"), records);

    QDir().mkpath(folder + QStringLiteral("/resources"));
    QRandomGenerator random(7);
    QByteArray media(1 << 20, '\0');
    for (int i = 0; i < 50; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(media.data()), media.size() / 4);
        writeFile(folder + QStringLiteral("/resources/image%1.png").arg(i), media);
    }
}

struct Fixture
{
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/projects/");
    QString projectFile = dir.path() + QStringLiteral("/site.proj");
    BenchFolder source{root};

    Fixture()
    {
        if (!source.open(source.projectUuid(), QString(), nullptr))
            std::abort();
        fillFolder(source.folderPath());
        if (!source.save(projectFile, nullptr))
            std::abort();
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_SaveWorkingFolder(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.source.save(f.projectFile, nullptr))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * (52LL << 20));
}
BENCHMARK(BM_SaveWorkingFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractWorkingFolder(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Each opening unpacks into a folder of its own; removing it is not timed.
        state.PauseTiming();
        auto opened = std::make_unique<BenchFolder>(f.root);
        state.ResumeTiming();
        if (opened->extractFrom(f.projectFile, nullptr) != WorkingFolder::Extracted)
            state.SkipWithError("extract failed");
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (52LL << 20));
}
BENCHMARK(BM_ExtractWorkingFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
