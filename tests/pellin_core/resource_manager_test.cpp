#include "pellin_core/resource_manager.h"

#include "pellin_core/io/file_archive.h"
#include "pellin_core/progress_handler.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using TestSupport::TempDir;

namespace ResourceManagerTestFile {

constexpr std::uint32_t Media = 0x1;
constexpr std::uint32_t Background = 0x2;
constexpr std::uint32_t Other = 0x10;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// Two contents of equal size that agree in their first mebibyte and differ after it.
std::pair<QByteArray, QByteArray> lateDifferingContents()
{
    QByteArray first = pattern(ResourceManager::MaxHashedBytes + 4096, 'a');
    QByteArray second = first;
    second[second.size() - 10] = char(second[second.size() - 10] ^ 0x5A);
    return {first, second};
}

QStringList listArchive(const QString& path)
{
    QStringList names;
    EXPECT_TRUE(FileArchive::listArchive(path, names));
    names.sort();
    return names;
}

const QRegularExpression BracedUuid(
    QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}"));

TEST(ResourceManagerTest, ContentHashCoversFirstMebibyteAndWholeSize)
{
    const QByteArray big = pattern(ResourceManager::MaxHashedBytes + 5, 'x');
    const QByteArray kib = pattern(1024, 'k');
    const QByteArray twoBlocksAndABit = pattern(2048 + 3, 't');
    struct Case
    {
        const char* name;
        QByteArray content;
        QByteArray expected;
    };
    const Case cases[] = {
        {"empty", QByteArray(), md5("0")},
        {"short", "hello", md5("hello5")},
        {"one block", kib, md5(kib + "1024")},
        {"blocks and a short one", twoBlocksAndABit, md5(twoBlocksAndABit + "2051")},
        {"beyond a mebibyte", big, md5(big.left(ResourceManager::MaxHashedBytes) + "1048581")},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.name));
        writeFile(path, c.content);
        EXPECT_EQ(ResourceManager::computeFileHash(path).toHex(), c.expected.toHex()) << c.name;
    }
    EXPECT_TRUE(ResourceManager::computeFileHash(dir.file("missing")).isEmpty());
    EXPECT_TRUE(ResourceManager::computeFileHash(dir.path()).isEmpty());
}

TEST(ResourceManagerTest, EqualContentSharesOneResource)
{
    TempDir dir;
    writeFile(dir.file("a.png"), "picture");
    writeFile(dir.file("copy/b.png"), "picture");
    writeFile(dir.file("c.png"), "another picture");

    ResourceManager manager;
    EXPECT_TRUE(manager.addResourceFile(dir.file("no-such-file.png")).isNull()); // unreadable: no resource
    const QUuid a = manager.addResourceFile(dir.file("a.png"));
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(manager.addResourceFile(dir.file("copy/b.png")), a);
    const QUuid c = manager.addResourceFile(dir.file("c.png"));
    EXPECT_NE(c, a);
    EXPECT_EQ(manager.getResourceCount(), 2u);

    const ResourceManager::Resource* resource = manager.getResource(a);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->absolutePath, dir.file("a.png"));
    EXPECT_FALSE(resource->embedded);
    EXPECT_EQ(resource->typeMask, 0u);
    EXPECT_EQ(manager.getAbsoluteResourcePath(a), dir.file("a.png"));
    EXPECT_EQ(manager.getPath(a), dir.file("a.png"));

    EXPECT_EQ(manager.findResourceKey(dir.file("copy/b.png")), a);
    EXPECT_TRUE(manager.isResourceIdentical(dir.file("copy/b.png"), a));
    EXPECT_FALSE(manager.isResourceIdentical(dir.file("c.png"), a));
    EXPECT_FALSE(manager.isResourceIdentical(dir.file("a.png"), QUuid::createUuid()));
    EXPECT_TRUE(manager.getAbsoluteResourcePath(QUuid::createUuid()).isEmpty());
    EXPECT_TRUE(manager.getPath(QUuid::createUuid()).isEmpty());
}

// The hash cannot tell these apart, so sharing waits for a full comparison.
TEST(ResourceManagerTest, HashMatchIsConfirmedByFullComparison)
{
    TempDir dir;
    const auto [firstContent, secondContent] = lateDifferingContents();
    writeFile(dir.file("first.mov"), firstContent);
    writeFile(dir.file("second.mov"), secondContent);
    writeFile(dir.file("second-again.mov"), secondContent);
    ASSERT_EQ(ResourceManager::computeFileHash(dir.file("first.mov")),
              ResourceManager::computeFileHash(dir.file("second.mov")));

    ResourceManager manager;
    const QUuid first = manager.addResourceFile(dir.file("first.mov"));
    EXPECT_TRUE(manager.findResourceKey(dir.file("second.mov")).isNull());
    EXPECT_FALSE(manager.isResourceIdentical(dir.file("second.mov"), first));

    const QUuid second = manager.addResourceFile(dir.file("second.mov"));
    EXPECT_NE(second, first);
    EXPECT_EQ(manager.addResourceFile(dir.file("second-again.mov")), second);
    EXPECT_EQ(manager.findResourceKey(dir.file("second-again.mov")), second);

    const auto result = manager.registerResource(Media, first, dir.file("second.mov"));
    EXPECT_EQ(result.status, ResourceManager::DifferentContent);
    EXPECT_EQ(manager.getResource(first)->typeMask, 0u);

    TempDir work;
    const QUuid data = manager.addResourceData(work.path(), secondContent);
    EXPECT_EQ(data, second);
    const QUuid firstAgain = manager.addResourceData(work.path(), firstContent);
    EXPECT_EQ(firstAgain, first);
    EXPECT_EQ(manager.getResourceCount(), 2u);
}

TEST(ResourceManagerTest, RegisterResourceStatuses)
{
    TempDir dir;
    writeFile(dir.file("logo.png"), "logo");
    writeFile(dir.file("same-logo.png"), "logo");
    writeFile(dir.file("other.png"), "other");

    ResourceManager manager;
    const QUuid key = QUuid::createUuid();

    auto result = manager.registerResource(Media, QUuid(), dir.file("logo.png"));
    EXPECT_EQ(result.status, ResourceManager::Known);
    EXPECT_EQ(manager.getResourceCount(), 0u);

    result = manager.registerResource(Media, key, dir.file("missing.png"));
    EXPECT_EQ(result.status, ResourceManager::Unreadable);
    EXPECT_EQ(manager.getResourceCount(), 0u);

    result = manager.registerResource(Media, key, dir.file("logo.png"));
    EXPECT_EQ(result.key, key);
    EXPECT_EQ(result.status, ResourceManager::Added);
    const ResourceManager::Resource* resource = manager.getResource(key);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->typeMask, Media);
    EXPECT_EQ(resource->absolutePath, dir.file("logo.png"));
    EXPECT_EQ(resource->hash, md5("logo4"));
    EXPECT_FALSE(resource->isUsed(Media));

    result = manager.registerResource(Background, key, dir.file("same-logo.png"));
    EXPECT_EQ(result.status, ResourceManager::Known);
    EXPECT_EQ(resource->typeMask, Media | Background);

    result = manager.registerResource(Other, key, dir.file("other.png"));
    EXPECT_EQ(result.status, ResourceManager::DifferentContent);
    EXPECT_EQ(resource->typeMask, Media | Background);
    EXPECT_EQ(resource->absolutePath, dir.file("logo.png"));
    EXPECT_EQ(manager.getResourceCount(), 1u);
}

TEST(ResourceManagerTest, UsesAreCountedPerTypeBit)
{
    TempDir dir;
    writeFile(dir.file("clip.mp4"), "clip");
    ResourceManager manager;
    const QUuid key = manager.addResourceFile(dir.file("clip.mp4"));
    const ResourceManager::Resource* resource = manager.getResource(key);

    manager.addReference(key, Other, true);
    EXPECT_EQ(resource->useCounts[4], 1);
    EXPECT_EQ(resource->typeMask, Other);
    manager.addReference(key, Media, true);
    manager.addReference(key, Media, true);
    EXPECT_EQ(resource->useCounts[0], 2);
    EXPECT_TRUE(manager.isUsed(key, Other));
    EXPECT_TRUE(manager.isUsed(key, Media | Background));
    EXPECT_FALSE(manager.isUsed(key, Background));
    EXPECT_FALSE(manager.isUsed(QUuid::createUuid(), ~0u));

    manager.addReference(key, Other, false);
    manager.addReference(key, Other, false);
    EXPECT_EQ(resource->useCounts[4], 0);
    EXPECT_EQ(resource->typeMask, Media);
    EXPECT_FALSE(manager.isUsed(key, Other));

    manager.addReference(key, Media, false);
    EXPECT_EQ(resource->useCounts[0], 1);
    EXPECT_EQ(resource->typeMask, Media);

    // Unknown and null keys change nothing.
    manager.addReference(QUuid(), Media, true);
    manager.addReference(QUuid::createUuid(), Media, true);
    EXPECT_EQ(manager.getResourceCount(), 1u);
}

TEST(ResourceManagerTest, EmbeddedFileNames)
{
    const QUuid key = QUuid::fromString(QStringLiteral("{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}"));
    struct Case
    {
        QString absolutePath;
        QString embeddedPath;
        QString expected;
    };
    const Case cases[] = {
        {"/media/show.tar.gz", "", "{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}.tar.gz"},
        {"/media.d/README", "", "{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}"},
        {"/media/a.jp?g", "", "{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}.jpg"},
        {"/media/old.png", "/work/{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}.mov", "{6f1c2a3b-0d4e-4f50-8a61-72b3c4d5e6f7}.mov"},
    };
    for (const Case& c : cases) {
        ResourceManager::Resource resource;
        resource.key = key;
        resource.absolutePath = c.absolutePath;
        resource.embeddedPath = c.embeddedPath;
        EXPECT_EQ(resource.generateEmbeddedFileName(), c.expected) << c.absolutePath.toStdString();
    }
}

TEST(ResourceManagerTest, DataIsWrittenAsEmbeddedResource)
{
    TempDir work;
    ResourceManager manager;
    const QUuid key = manager.addResourceData(work.path() + "/./", "image bytes");
    ASSERT_FALSE(key.isNull());
    const QString expectedPath = work.path() + "/" + key.toString(QUuid::WithBraces);
    const ResourceManager::Resource* resource = manager.getResource(key);
    EXPECT_EQ(resource->embeddedPath, expectedPath);
    EXPECT_TRUE(resource->absolutePath.isEmpty());
    EXPECT_TRUE(resource->embedded);
    EXPECT_EQ(resource->hash, md5("image bytes11"));
    EXPECT_EQ(readFile(expectedPath), "image bytes");
    EXPECT_EQ(manager.getEmbeddedResourceKeys(), std::set<QUuid>{key});

    EXPECT_EQ(manager.addResourceData(work.path(), "image bytes"), key);
    EXPECT_TRUE(manager.addResourceData(work.file("no/such/folder"), "other bytes").isNull());
    EXPECT_EQ(manager.getResourceCount(), 1u);
}

TEST(ResourceManagerTest, WorkingFolderIsRescanned)
{
    TempDir work;
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    writeFile(work.file(a.toString(QUuid::WithBraces) + ".png"), "a");
    writeFile(work.file(b.toString(QUuid::WithBraces)), "b");
    writeFile(work.file("notes.txt"), "not a resource");
    QDir().mkpath(work.file(QUuid::createUuid().toString(QUuid::WithBraces)));

    ResourceManager manager;
    manager.loadEmbeddedResources(work.path());
    EXPECT_EQ(manager.getResourceCount(), 2u);
    EXPECT_EQ(manager.getEmbeddedResourceKeys(), (std::set<QUuid>{a, b}));
    const ResourceManager::Resource* resource = manager.getResource(a);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->embeddedPath, work.file(a.toString(QUuid::WithBraces) + ".png"));
    EXPECT_EQ(resource->hash, md5("a1"));

    // A second scan keeps what is known.
    manager.addReference(a, Media, true);
    manager.loadEmbeddedResources(work.path());
    EXPECT_EQ(manager.getResourceCount(), 2u);
    EXPECT_EQ(manager.getResource(a)->useCounts[0], 1);
}

TEST(ResourceManagerTest, EmbeddingCopiesUsedResourcesIntoTheWorkingFolder)
{
    TempDir media;
    TempDir work;
    writeFile(media.file("show.tar.gz"), "show");
    writeFile(media.file("unused.png"), "unused");
    writeFile(media.file("elsewhere.png"), "elsewhere");

    ResourceManager manager;
    const QUuid show = manager.addResourceFile(media.file("show.tar.gz"));
    const QUuid unused = manager.addResourceFile(media.file("unused.png"));
    const QUuid elsewhere = manager.addResourceFile(media.file("elsewhere.png"));
    const QUuid dropped = manager.addResourceData(work.path(), "dropped");
    manager.addReference(show, Media, true);
    manager.addReference(elsewhere, Other, true);
    manager.addReference(dropped, Background, true);
    manager.addReference(dropped, Background, false);
    EXPECT_FALSE(manager.hasEmbeddedResources(Background | Media));

    const QString folder = work.file("resources/nested");
    ASSERT_TRUE(manager.embedResources(folder, Media | Background));

    const QString showName = show.toString(QUuid::WithBraces) + ".tar.gz";
    const ResourceManager::Resource* embedded = manager.getResource(show);
    EXPECT_EQ(embedded->embeddedPath, folder + "/" + showName);
    EXPECT_TRUE(embedded->absolutePath.isEmpty());
    EXPECT_TRUE(embedded->embedded);
    EXPECT_EQ(readFile(folder + "/" + showName), "show");
    EXPECT_EQ(manager.getAbsoluteResourcePath(show), folder + "/" + showName);
    EXPECT_EQ(manager.getPath(show), folder + "/" + showName);

    // Not used, or used only by types that are not packed: stays as it was.
    EXPECT_EQ(manager.getResource(unused)->absolutePath, media.file("unused.png"));
    EXPECT_EQ(manager.getResource(elsewhere)->absolutePath, media.file("elsewhere.png"));
    // Its types dropped out of the mask: the copy no longer belongs to the project.
    EXPECT_FALSE(manager.getResource(dropped)->embedded);
    EXPECT_EQ(manager.getEmbeddedResourceKeys(), std::set<QUuid>{show});
    EXPECT_TRUE(manager.hasEmbeddedResources(Media));
    EXPECT_FALSE(manager.hasEmbeddedResources(Background | Other));

    const QString droppedPath = manager.getAbsoluteResourcePath(dropped);
    manager.clear();
    EXPECT_EQ(manager.getResourceCount(), 0u);
    EXPECT_FALSE(QFile::exists(droppedPath));
    EXPECT_TRUE(QFile::exists(folder + "/" + showName));
    EXPECT_TRUE(QFile::exists(media.file("unused.png")));
}

TEST(ResourceManagerTest, ResourceUsedAgainBelongsToTheProjectAgain)
{
    TempDir work;
    ResourceManager manager;
    const QUuid key = manager.addResourceData(work.path(), "background");
    manager.addReference(key, Other, true);
    manager.addReference(key, Other, false);
    manager.embedResources(work.path(), Background);
    EXPECT_FALSE(manager.getResource(key)->embedded);

    manager.addReference(key, Background, true);
    manager.embedResources(work.path(), Background);
    EXPECT_TRUE(manager.getResource(key)->embedded);
    const QString path = manager.getAbsoluteResourcePath(key);
    manager.clear();
    EXPECT_TRUE(QFile::exists(path));
}

TEST(ResourceManagerTest, FailedEmbeddingLeavesResourceExternal)
{
    TempDir media;
    TempDir work;
    writeFile(media.file("gone.png"), "gone");
    ResourceManager manager;
    const QUuid key = manager.addResourceFile(media.file("gone.png"));
    manager.addReference(key, Media, true);
    ASSERT_TRUE(QFile::remove(media.file("gone.png")));

    EXPECT_FALSE(manager.embedResources(work.path(), Media));
    EXPECT_EQ(manager.getResource(key)->absolutePath, media.file("gone.png"));
    EXPECT_FALSE(manager.getResource(key)->hasEmbeddedPath());

    // A folder that cannot be made stops the pass.
    writeFile(work.file("blocker"), "file");
    EXPECT_FALSE(manager.embedResources(work.file("blocker/resources"), Media));
}

TEST(ResourceManagerTest, ImportFolderKeepsACopyOfEveryAddedFile)
{
    TempDir media;
    TempDir work;
    writeFile(media.file("plan.png"), "plan");
    ResourceManager manager;
    const QString folder = work.file("resources");
    manager.setImportFolder(folder);

    const QUuid key = manager.addResourceFile(media.file("plan.png"));
    ASSERT_FALSE(key.isNull());
    const QString copy = folder + "/" + key.toString(QUuid::WithBraces) + ".png";
    const ResourceManager::Resource* resource = manager.getResource(key);
    EXPECT_TRUE(resource->embedded);
    EXPECT_TRUE(resource->absolutePath.isEmpty());
    EXPECT_EQ(resource->embeddedPath, copy);
    EXPECT_EQ(manager.getPath(key), copy);

    // The original may go away or change: the project keeps what was added.
    ASSERT_TRUE(QFile::remove(media.file("plan.png")));
    EXPECT_EQ(readFile(copy), "plan");
    // The same content again shares the copy.
    writeFile(media.file("again.png"), "plan");
    EXPECT_EQ(manager.addResourceFile(media.file("again.png")), key);
    // A copy of the registry (an edit's) imports into the same folder; the
    // copy survives the end of the registry.
    ResourceManager edited(manager);
    EXPECT_EQ(edited.importFolder(), folder);
    manager.clear();
    EXPECT_TRUE(QFile::exists(copy));
}

TEST(ResourceManagerTest, ImportIntoAFolderThatCannotBeMadeStaysExternal)
{
    TempDir media;
    TempDir work;
    writeFile(media.file("clip.mp4"), "clip");
    writeFile(work.file("blocker"), "file");
    ResourceManager manager;
    manager.setImportFolder(work.file("blocker/resources"));
    const QUuid key = manager.addResourceFile(media.file("clip.mp4"));
    ASSERT_FALSE(key.isNull());
    EXPECT_FALSE(manager.getResource(key)->hasEmbeddedPath());
    EXPECT_EQ(manager.getPath(key), media.file("clip.mp4"));
}

// A file registered under a key its object already holds, copied in at once:
// what a new project does with the pictures it starts with.
TEST(ResourceManagerTest, ImportingUnderAGivenKeyCopiesANewResourceIn)
{
    TempDir media;
    TempDir work;
    writeFile(media.file("plan.png"), "plan");
    writeFile(work.file("blocker"), "file");
    const QString folder = work.file("resources");
    const QUuid key = QUuid::createUuid();
    const QString copy = folder + "/" + key.toString(QUuid::WithBraces) + ".png";
    ResourceManager manager;

    const ResourceManager::RegisterResult added =
        manager.importResource(Background, key, media.file("plan.png"), folder);
    EXPECT_EQ(added.key, key);
    EXPECT_EQ(added.status, ResourceManager::Added);
    const ResourceManager::Resource* resource = manager.getResource(key);
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(resource->embedded);
    EXPECT_TRUE(resource->absolutePath.isEmpty());
    EXPECT_EQ(resource->embeddedPath, copy);
    EXPECT_EQ(resource->typeMask, Background);
    EXPECT_EQ(readFile(copy), "plan");

    // The key again (a second element showing the file): the one copy is kept.
    EXPECT_EQ(manager.importResource(Background, key, media.file("plan.png"), folder).status, ResourceManager::Known);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    struct Case
    {
        const char* what;
        QString path;
        QString folder;
        ResourceManager::RegisterStatus status;
        bool registered;
    };
    const Case cases[] = {
        {"a file that is gone", media.file("gone.png"), folder, ResourceManager::Unreadable, false},
        {"a folder, not a file", media.path(), folder, ResourceManager::Unreadable, false},
        {"a folder that cannot be made", media.file("plan.png"), work.file("blocker/resources"), ResourceManager::Added,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QUuid other = QUuid::createUuid();
        EXPECT_EQ(manager.importResource(Background, other, c.path, c.folder).status, c.status);
        const ResourceManager::Resource* found = manager.getResource(other);
        ASSERT_EQ(found != nullptr, c.registered);
        if (found) {
            // Left where it is, as an external file.
            EXPECT_FALSE(found->hasEmbeddedPath());
            EXPECT_EQ(manager.getPath(other), c.path);
        }
    }
}

TEST(ResourceManagerTest, PackingWritesUsedIncludedAndPlaceholderEntries)
{
    TempDir media;
    TempDir work;
    TempDir out;
    writeFile(media.file("show.tar.gz"), "show content");
    writeFile(media.file("logo.png"), "logo content");
    writeFile(media.file("big.mov"), "a big movie");
    writeFile(media.file("unused.jpg"), "unused");

    ResourceManager manager;
    const QUuid show = manager.addResourceFile(media.file("show.tar.gz"));
    const QUuid logo = manager.addResourceFile(media.file("logo.png"));
    const QUuid big = manager.addResourceFile(media.file("big.mov"));
    const QUuid unused = manager.addResourceFile(media.file("unused.jpg"));
    const QUuid data = manager.addResourceData(work.path(), "embedded data");
    manager.addReference(show, Media, true);
    manager.addReference(big, Media, true);
    manager.addReference(unused, Other, true);
    ASSERT_TRUE(manager.embedResources(work.path(), Media));

    const QString archivePath = out.file("project.tar.gz");
    QFile file(archivePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::TarGz));
    std::vector<QUuid> failed;
    EXPECT_TRUE(manager.addResourcesToFileArchive(archive, "resources", Media, {logo, data}, {big}, nullptr, &failed));
    ASSERT_TRUE(archive.close());
    file.close();
    EXPECT_TRUE(failed.empty());

    const QString showEntry = "resources/" + show.toString(QUuid::WithBraces) + ".tar.gz";
    const QString logoEntry = "resources/" + logo.toString(QUuid::WithBraces) + ".png";
    const QString bigEntry = "resources/" + big.toString(QUuid::WithBraces) + ".mov";
    const QString dataEntry = "resources/" + data.toString(QUuid::WithBraces);
    QStringList expected{showEntry, logoEntry, bigEntry, dataEntry};
    expected.sort();
    EXPECT_EQ(listArchive(archivePath), expected);

    TempDir extracted;
    ASSERT_TRUE(FileArchive::extractArchive(extracted.path(), archivePath));
    EXPECT_EQ(readFile(extracted.file(showEntry)), "show content");
    EXPECT_EQ(readFile(extracted.file(logoEntry)), "logo content");
    EXPECT_EQ(readFile(extracted.file(dataEntry)), "embedded data");
    EXPECT_TRUE(QFileInfo(extracted.file(bigEntry)).isFile());
    EXPECT_EQ(QFileInfo(extracted.file(bigEntry)).size(), 0);

    // The unpacked folder is what a project open rescans.
    ResourceManager reopened;
    reopened.loadEmbeddedResources(extracted.file("resources"));
    EXPECT_EQ(reopened.getEmbeddedResourceKeys(), (std::set<QUuid>{show, logo, big, data}));
    EXPECT_TRUE(reopened.isResourceIdentical(media.file("show.tar.gz"), show));
}

// A save must not pass for complete while media are missing from it.
TEST(ResourceManagerTest, PackingReportsResourcesThatCouldNotBeAdded)
{
    TempDir media;
    TempDir out;
    writeFile(media.file("present.png"), "present");
    writeFile(media.file("missing.png"), "soon gone");
    ResourceManager manager;
    const QUuid missing = manager.addResourceFile(media.file("missing.png"));
    const QUuid present = manager.addResourceFile(media.file("present.png"));
    manager.addReference(missing, Media, true);
    manager.addReference(present, Media, true);
    ASSERT_TRUE(QFile::remove(media.file("missing.png")));

    QFile file(out.file("project.tar.gz"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::TarGz));
    std::vector<QUuid> failed;
    const QUuid unknown = QUuid::createUuid();
    EXPECT_FALSE(manager.addResourcesToFileArchive(archive, "resources/", Media, {unknown}, {}, nullptr, &failed));
    ASSERT_TRUE(archive.close());
    file.close();
    EXPECT_EQ(failed, (std::vector<QUuid>{unknown, missing}));
    // The others are still packed.
    EXPECT_EQ(listArchive(out.file("project.tar.gz")),
              QStringList{"resources/" + present.toString(QUuid::WithBraces) + ".png"});
}

TEST(ResourceManagerTest, PackingStopsOnCancelAfterTheFirstFile)
{
    TempDir media;
    TempDir out;
    ResourceManager manager;
    std::vector<QUuid> keys;
    for (int i = 0; i < 3; ++i) {
        const QString path = media.file(QStringLiteral("clip%1.mp4").arg(i));
        writeFile(path, QByteArray("clip ") + QByteArray::number(i));
        keys.push_back(manager.addResourceFile(path));
        manager.addReference(keys.back(), Media, true);
    }

    struct Steps
    {
        std::vector<std::pair<unsigned long long, unsigned long long>> reports;
        static void onProgress(unsigned long long done, unsigned long long total, void* user)
        {
            static_cast<Steps*>(user)->reports.emplace_back(done, total);
        }
    } steps;

    QFile file(out.file("project.tar"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Write, file, FileArchive::Tar));
    {
        ProgressHandler handler(&Steps::onProgress, nullptr, &steps);
        handler.cancel();
        EXPECT_FALSE(manager.addResourcesToFileArchive(archive, "res", Media, {}, {}, &handler));
        EXPECT_EQ(handler.getStageCount(), 0u);
    }
    ASSERT_TRUE(archive.close());
    file.close();
    EXPECT_EQ(listArchive(out.file("project.tar")),
              QStringList{"res/" + keys[0].toString(QUuid::WithBraces) + ".mp4"});

    // Without a cancel request the steps count the files added.
    TempDir out2;
    QFile file2(out2.file("project.tar"));
    ASSERT_TRUE(file2.open(QIODevice::WriteOnly));
    FileArchive archive2;
    ASSERT_TRUE(archive2.open(FileArchive::Write, file2, FileArchive::Tar));
    Steps full;
    {
        ProgressHandler handler(&Steps::onProgress, nullptr, &full);
        EXPECT_TRUE(manager.addResourcesToFileArchive(archive2, "res", Media, {}, {}, &handler));
    }
    ASSERT_TRUE(archive2.close());
    ASSERT_FALSE(full.reports.empty());
    EXPECT_EQ(full.reports.back().first, full.reports.back().second);
    EXPECT_EQ(listArchive(out2.file("project.tar")).size(), 3);
}

TEST(ResourceManagerTest, ExtractingEmbeddedResources)
{
    TempDir work;
    TempDir media;
    TempDir target;
    writeFile(media.file("external.png"), "external");
    ResourceManager manager;
    const QUuid key = manager.addResourceData(work.path(), "embedded");
    const QUuid external = manager.addResourceFile(media.file("external.png"));
    const QDir dir(target.path());

    EXPECT_EQ(manager.extractEmbeddedResource(dir, key, "../Photo.tar.gz"), target.file("Photo.tar.gz"));
    EXPECT_EQ(manager.extractEmbeddedResource(dir, key, "Photo.tar.gz"), target.file("Photo(1).tar.gz"));
    EXPECT_EQ(readFile(target.file("Photo(1).tar.gz")), "embedded");
    EXPECT_FALSE(QFile::exists(QFileInfo(target.path()).dir().filePath("Photo.tar.gz")));

    const QString named = target.file(key.toString(QUuid::WithBraces));
    EXPECT_EQ(manager.extractEmbeddedResource(dir, key, QString()), named);
    EXPECT_EQ(readFile(named), "embedded");
    // An existing file of that name is taken as it is.
    QFile::remove(named);
    writeFile(named, "already there");
    EXPECT_EQ(manager.extractEmbeddedResource(dir, key, QString()), named);
    EXPECT_EQ(readFile(named), "already there");

    EXPECT_TRUE(manager.extractEmbeddedResource(dir, external, "x.png").isEmpty());
    EXPECT_TRUE(manager.extractEmbeddedResource(dir, QUuid(), "x.png").isEmpty());
    EXPECT_TRUE(manager.extractEmbeddedResource(dir, QUuid::createUuid(), "x.png").isEmpty());
}

TEST(ResourceManagerTest, RebasingMovesOnlyPathsInsideTheOldFolder)
{
    TempDir root;
    writeFile(root.file("work/a/one.png"), "one");
    writeFile(root.file("work/ab/two.png"), "two");
    ResourceManager manager;
    const QUuid one = manager.registerResource(Media, QUuid::createUuid(), root.file("work/a/one.png")).key;
    const QUuid inside = manager.addResourceData(root.file("work/a"), "inside");
    const QUuid outside = manager.addResourceData(root.file("work/ab"), "outside");

    manager.rebaseEmbeddedPaths(root.file("work/a/"), root.file("moved//a"));
    const QString insideName = inside.toString(QUuid::WithBraces);
    EXPECT_EQ(manager.getAbsoluteResourcePath(inside), root.file("moved/a/" + insideName));
    EXPECT_EQ(manager.getAbsoluteResourcePath(outside), root.file("work/ab/" + outside.toString(QUuid::WithBraces)));
    EXPECT_EQ(manager.getAbsoluteResourcePath(one), root.file("work/a/one.png"));
}

TEST(ResourceManagerTest, DebugDumpListsEveryResourceOnTheLogBus)
{
    TempDir work;
    ResourceManager manager;
    const QUuid key = manager.addResourceData(work.path(), "");
    manager.addReference(key, 0x20, true);
    manager.addReference(key, 0x1, true);

    LogCapture log;
    manager.debugDump();

    const std::vector<std::string> expected{
        "RESOURCE +++++ ResourceManager contents",
        "RESOURCE    Key: " + key.toString(QUuid::WithBraces).toStdString(),
        "           Hash: " + md5("0").toBase64().toStdString(),
        "  Absolute path: ",
        "  Relative path: " + (work.path() + "/" + key.toString(QUuid::WithBraces)).toStdString(),
        "      Type mask: 21",
    };
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.lines) {
        EXPECT_EQ(line.code, Logging::engineLogCode(LogCategory::Project, LogLevel::Debug)) << line.text;
        lines.push_back(line.text);
    }
    EXPECT_EQ(lines, expected);
}

} // namespace ResourceManagerTestFile
