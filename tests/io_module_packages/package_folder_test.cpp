#include "io_modules/packages/iom_package_folder.h"
#include "json_test_support.h"
#include "package_writer.h"
#include "support/temp_dir.h"

#include <QDirIterator>

#include <gtest/gtest.h>

using IoMTest::PackageWriter;

namespace PackageFolderTestFile {

class IoMPackageFolderTest : public ::testing::Test
{
protected:
    QString root() const { return dir.file(QStringLiteral("pkg")); }

    QStringList allErrors(const IoMPackageFolder& folder) const
    {
        return folder.getFileErrors() + folder.getPackageErrors() + folder.getConfigurationErrors();
    }

    std::string dump(const IoMPackageFolder& folder) const { return allErrors(folder).join('\n').toStdString(); }

    // The valid plain package, written and loaded.
    IoMPackageFolder loadValid()
    {
        package.writeValid(false);
        IoMPackageFolder folder(root());
        folder.load();
        EXPECT_TRUE(folder.isValid()) << dump(folder);
        return folder;
    }

    // Every file below the folder, relative, sorted.
    static QStringList files(const QString& folder)
    {
        QStringList names;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(folder).relativeFilePath(it.next()));
        names.sort();
        return names;
    }

    TestSupport::TempDir dir;
    PackageWriter package{dir.file(QStringLiteral("pkg"))};
};

TEST_F(IoMPackageFolderTest, APlainPackageLoadsIntoAModule)
{
    const IoMPackageFolder folder = loadValid();
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(folder.getModule().getObjectId(), Archive::ObjectId(-1));
    EXPECT_EQ(folder.getModule().getSourcePath(), root() + QStringLiteral("/package.json"));
    EXPECT_EQ(folder.getModule().getPackage().name, QStringLiteral("Weather"));
    EXPECT_EQ(folder.getModule().getConfiguration().shortName, QStringLiteral("W"));
    EXPECT_EQ(folder.getPackageFileName(), QStringLiteral("package.json"));
    EXPECT_EQ(folder.getConfigurationFile(), QStringLiteral("config.json"));
    EXPECT_EQ(folder.getInstanceMainScript(), QStringLiteral("main.lua"));
    EXPECT_EQ(folder.getModuleMainScript(), QStringLiteral("module.lua"));
    EXPECT_EQ(folder.getReadme(), QStringLiteral("readme.md"));
    EXPECT_EQ(folder.getSources(), (std::set<QString>{QStringLiteral("helpers.lua"), QStringLiteral("libs/util.lua")}));
    EXPECT_EQ(folder.getIcons(), (std::set<QString>{QStringLiteral("icon.png"), QStringLiteral("img/motion.png")}));
    EXPECT_EQ(folder.scramblingState(), IoMScrambling::None);
}

TEST_F(IoMPackageFolderTest, AScrambledPackageLoadsAndStoresItsScrambledNames)
{
    package.writeValid(true);
    IoMPackageFolder folder(root());
    folder.load();
    ASSERT_TRUE(folder.isValid()) << dump(folder);
    EXPECT_EQ(folder.getPackageFileName(), QStringLiteral("package.json.dat"));
    EXPECT_EQ(folder.getConfigurationFile(), QStringLiteral("config.json.dat"));
    EXPECT_EQ(folder.getInstanceMainScript(), QStringLiteral("main.lua.dat"));
    EXPECT_EQ(folder.scramblingState(), IoMScrambling::Full);
    // The module's path always names the plain manifest.
    EXPECT_EQ(folder.getModule().getSourcePath(), root() + QStringLiteral("/package.json"));

    PackageWriter partial(dir.file(QStringLiteral("partial")));
    partial.writeValid(false);
    partial.write(QStringLiteral("main.lua"), "return 1", true);
    QFile::remove(partial.path(QStringLiteral("main.lua")));
    IoMPackageFolder mixed(dir.file(QStringLiteral("partial")));
    mixed.load();
    ASSERT_TRUE(mixed.isValid()) << dump(mixed);
    EXPECT_EQ(mixed.scramblingState(), IoMScrambling::Partial);
}

TEST_F(IoMPackageFolderTest, ThePlainManifestWinsOverTheScrambledOne)
{
    package.writeValid(false);
    package.write(QStringLiteral("package.json"), "{ not json at all", true);
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_TRUE(folder.isValid()) << dump(folder);
    EXPECT_EQ(folder.getPackageFileName(), QStringLiteral("package.json"));
}

TEST_F(IoMPackageFolderTest, MissingFolderOrManifestLeavesItUnloaded)
{
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_FALSE(folder.isLoaded());
    EXPECT_EQ(folder.getFileErrors(), QStringList{QStringLiteral("No directory exists at the path ") + root()});
    QDir().mkpath(root());
    folder.load();
    EXPECT_EQ(folder.getFileErrors(),
              QStringList{QStringLiteral("package.json must be present in the root of the IO module directory")});
    EXPECT_FALSE(folder.isLoaded());
    package.writeValid(false);
    folder.load();
    EXPECT_TRUE(folder.isValid()) << dump(folder);
}

TEST_F(IoMPackageFolderTest, BadPackagesGiveTheirFileMessages)
{
    struct Case
    {
        const char* name;
        std::function<void(const PackageWriter&)> change;
        QStringList fileErrors;
    };
    const Case cases[] = {
        {"wrong configuration suffix",
         [](const PackageWriter& p) {
             p.write(QStringLiteral("package.json"), PackageWriter::manifest("settings.config.json"));
             p.write(QStringLiteral("settings.config.json"), PackageWriter::configuration());
         },
         {QStringLiteral("The configuration file settings.config.json specified in package.json is not the correct "
                         "format. The format must be json.")}},
        {"missing configuration with a wrong suffix",
         [](const PackageWriter& p) { p.write(QStringLiteral("package.json"), PackageWriter::manifest("conf.txt")); },
         {QStringLiteral("Configuration file at path conf.txt specified in package.json does not exist in the "
                         "directory"),
          QStringLiteral("The configuration file conf.txt specified in package.json is not the correct format. The "
                         "format must be json.")}},
        {"missing script with a wrong suffix",
         [](const PackageWriter& p) {
             p.write(QStringLiteral("package.json"),
                     PackageWriter::manifest("config.json", R"(, "moduleMain": "m.py")"));
         },
         {QStringLiteral("Lua script at path m.py specified in package.json does not exist in the directory"),
          QStringLiteral("Lua script at path m.py specified in package.json is not a lua file")}},
        {"script syntax error",
         [](const PackageWriter& p) { p.write(QStringLiteral("helpers.lua"), "return ("); },
         {QStringLiteral("Error parsing Lua script at path helpers.lua specified in package.json. [Failed to load "
                         "helpers.lua: [string \"helpers.lua\"]:1: unexpected symbol near <eof>]")}},
        {"icon in capitals",
         [](const PackageWriter& p) {
             p.write(QStringLiteral("config.json"), R"({"triggers": [{"name": "T", "icon": "logo.PNG"}]})");
             p.write(QStringLiteral("logo.PNG"), "png");
         },
         {QStringLiteral("For Trigger named T, icon is not in a recognised image format")}},
        {"missing icons",
         [](const PackageWriter& p) {
             p.write(QStringLiteral("config.json"),
                     R"({"icon": "none.png", "conditions": [{"name": "C", "icon": "gone.svg"}]})");
         },
         {QStringLiteral("For Condition named C, no icon exists at the path specified"),
          QStringLiteral("Module icon does not exist at the specified path")}},
        {"module icon of another format",
         [](const PackageWriter& p) { p.write(QStringLiteral("config.json"), R"({"icon": "icon.tiff"})"); },
         {QStringLiteral("Module icon is not in a recognised image format")}},
        {"repeated trigger names",
         [](const PackageWriter& p) {
             p.write(QStringLiteral("config.json"),
                     R"({"triggers": [{"name": "T"}, {"name": "T"}, {"name": "T"}], "actions": [{"name": "T"}]})");
         },
         {QStringLiteral("Trigger name T is used more than once")}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir caseDir;
        PackageWriter writer(caseDir.path());
        writer.writeValid(false);
        c.change(writer);
        IoMPackageFolder folder(caseDir.path());
        folder.load();
        EXPECT_TRUE(folder.isLoaded()) << c.name;
        EXPECT_FALSE(folder.isValid()) << c.name;
        EXPECT_EQ(folder.getFileErrors(), c.fileErrors) << c.name;
        EXPECT_EQ(folder.getModule().getPackage().name, QStringLiteral("Weather")) << c.name;
        EXPECT_TRUE(folder.getInstanceMainScript().isEmpty()) << c.name;
    }
}

TEST_F(IoMPackageFolderTest, JsonSyntaxErrorsGoToTheFilesOwnList)
{
    package.writeValid(false);
    package.write(QStringLiteral("package.json"), "");
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_EQ(
        folder.getPackageErrors(),
        QStringList{QStringLiteral("Error while parsing JSON in package.json at (line 1, col 1) [illegal value]")});

    package.write(QStringLiteral("package.json"), PackageWriter::manifest());
    package.write(QStringLiteral("config.json"), "{\n  \"shortName\": \"W\",\n  ]");
    IoMPackageFolder broken(root());
    broken.load();
    ASSERT_EQ(broken.getConfigurationErrors().size(), 1);
    EXPECT_TRUE(broken.getConfigurationErrors()[0].startsWith(
        QStringLiteral("Error while parsing JSON in config.json at (line 3, col ")))
        << dump(broken);

    package.write(QStringLiteral("config.json"), QByteArray(100, '[') + QByteArray(100, ']'));
    IoMPackageFolder deep(root());
    deep.load();
    EXPECT_EQ(deep.getConfigurationErrors(),
              QStringList{QStringLiteral("Error while parsing JSON in config.json at (line 1, col 65) [the document is "
                                         "nested more than 64 levels deep]")});

    package.write(QStringLiteral("config.json"), "[1, 2]");
    IoMPackageFolder array(root());
    array.load();
    EXPECT_EQ(array.getConfigurationErrors(), QStringList{QStringLiteral("config.json: JSON document is empty")});
}

TEST_F(IoMPackageFolderTest, LibraryScriptsComeFromTheLibraryRoot)
{
    package.writeValid(false);
    QFile::remove(package.path(QStringLiteral("libs/util.lua")));
    IoMPackageFolder without(root());
    without.load();
    EXPECT_EQ(without.getFileErrors(),
              QStringList{QStringLiteral("Lua script at path libs/util.lua specified in package.json does not exist in "
                                         "the directory")});

    const QString libraries = dir.file(QStringLiteral("libraries"));
    IoMTest::writeFile(libraries + QStringLiteral("/util/util.lua"), "return {}");
    IoMPackageFolder folder(root(), libraries);
    folder.load();
    ASSERT_TRUE(folder.isValid()) << dump(folder);
    EXPECT_EQ(folder.getSources().count(QStringLiteral("libs/util.lua")), 1u);
    EXPECT_EQ(IoM::libraryScriptPath(QStringLiteral("libs/json.lua")), QStringLiteral("json/json.lua"));
    EXPECT_EQ(IoM::libraryScriptPath(QStringLiteral("libs/noext")), QStringLiteral("noext/noext"));
    EXPECT_EQ(IoM::libraryScriptPath(QStringLiteral("Libs/a.lua")), QStringLiteral("Libs/a.lua"));
}

TEST_F(IoMPackageFolderTest, ScrambledIconsAreDescrambledInPlace)
{
    package.writeValid(false);
    QFile::remove(package.path(QStringLiteral("icon.png")));
    package.write(QStringLiteral("icon.png"), "icon bytes", true);
    // A format message does not keep an existing icon out of the set.
    package.write(QStringLiteral("config.json"),
                  R"({"icon": "icon.png", "triggers": [{"name": "T", "icon": "logo.PNG"}]})");
    package.write(QStringLiteral("logo.PNG"), "logo bytes", true);
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_EQ(folder.getFileErrors(),
              QStringList{QStringLiteral("For Trigger named T, icon is not in a recognised image format")});
    EXPECT_EQ(IoMTest::readFile(package.path(QStringLiteral("icon.png"))), QByteArray("icon bytes"));
    EXPECT_EQ(IoMTest::readFile(package.path(QStringLiteral("logo.PNG"))), QByteArray("logo bytes"));
    EXPECT_FALSE(QFile::exists(package.path(QStringLiteral("icon.png.dat"))));
    EXPECT_FALSE(QFile::exists(package.path(QStringLiteral("logo.PNG.dat"))));
}

TEST_F(IoMPackageFolderTest, AFailedIconDescrambleIsReportedAndKeepsTheScrambledFile)
{
    package.writeValid(false);
    QFile::remove(package.path(QStringLiteral("icon.png")));
    package.write(QStringLiteral("icon.png"), "icon bytes", true);
    // Where the plain icon would go there is a folder: the write must fail.
    QDir().mkpath(package.path(QStringLiteral("icon.png")));
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_EQ(folder.getFileErrors(), QStringList{QStringLiteral("Could not store the descrambled icon icon.png")});
    EXPECT_TRUE(QFile::exists(package.path(QStringLiteral("icon.png.dat"))));
    EXPECT_FALSE(folder.isValid());
}

TEST_F(IoMPackageFolderTest, PathsNeverLeaveThePackageFolder)
{
    const QString outside = dir.file(QStringLiteral("outside"));
    IoMTest::writeFile(outside + QStringLiteral("/secret.lua"), "return 'secret'");
    IoMTest::writeFile(outside + QStringLiteral("/config.json"), PackageWriter::configuration());
    IoMTest::writeFile(outside + QStringLiteral("/pic.png"), "png");

    // Replaces a file of the package with a link to one outside.
    const auto linkOut = [&](const PackageWriter& p, const QString& name, const QString& target) {
        QFile::remove(p.path(name));
        ASSERT_TRUE(QFile::link(outside + target, p.path(name)));
    };
    struct Case
    {
        const char* name;
        std::function<void(const PackageWriter&)> change;
        QStringList fileErrors;
        QStringList packageErrors;
    };
    const Case cases[] = {
        {"script linked out",
         [&](const PackageWriter& p) { linkOut(p, QStringLiteral("helpers.lua"), QStringLiteral("/secret.lua")); },
         {QStringLiteral("The path helpers.lua leads outside the IO module directory")},
         {}},
        {"library folder linked out",
         [&](const PackageWriter& p) {
             QDir(p.path(QStringLiteral("libs"))).removeRecursively();
             QFile::link(outside, p.path(QStringLiteral("libs")));
             IoMTest::writeFile(outside + QStringLiteral("/util.lua"), "return 1");
         },
         {QStringLiteral("The path libs/util.lua leads outside the IO module directory")},
         {}},
        {"configuration linked out",
         [&](const PackageWriter& p) { linkOut(p, QStringLiteral("config.json"), QStringLiteral("/config.json")); },
         {QStringLiteral("The path config.json leads outside the IO module directory")},
         {}},
        {"manifest paths with ..",
         [&](const PackageWriter& p) {
             p.write(QStringLiteral("package.json"),
                     PackageWriter::manifest("../outside/config.json", R"(, "sources": ["/etc/passwd"])"));
         },
         {QStringLiteral("Configuration file at path  specified in package.json does not exist in the directory"),
          QStringLiteral("The configuration file  specified in package.json is not the correct format. The format "
                         "must be json.")},
         {QStringLiteral("package.json: Key \"config\" must name a file inside the IO module directory"),
          QStringLiteral("package.json: Source 1: Key \"sources\" must name a file inside the IO module directory")}},
        {"icon linked out",
         [&](const PackageWriter& p) { linkOut(p, QStringLiteral("icon.png"), QStringLiteral("/pic.png")); },
         {QStringLiteral("The path icon.png leads outside the IO module directory")},
         {}},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir caseDir;
        PackageWriter writer(caseDir.path());
        writer.writeValid(false);
        c.change(writer);
        IoMPackageFolder folder(caseDir.path());
        folder.load();
        EXPECT_FALSE(folder.isValid()) << c.name;
        EXPECT_EQ(folder.getFileErrors(), c.fileErrors) << c.name;
        EXPECT_EQ(folder.getPackageErrors(), c.packageErrors) << c.name;
    }
    EXPECT_EQ(IoMTest::readFile(outside + QStringLiteral("/pic.png")), QByteArray("png"));
}

TEST_F(IoMPackageFolderTest, AnOversizedManifestIsRefusedUnread)
{
    package.writeValid(false);
    QFile file(package.path(QStringLiteral("package.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(3LL * 1024 * 1024 * 1024)); // sparse: nothing is really stored
    file.close();
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_TRUE(folder.getFileErrors().contains(
        QStringLiteral("File at %1 is larger than 4194304 bytes").arg(package.path(QStringLiteral("package.json")))))
        << dump(folder);
    EXPECT_FALSE(folder.isValid());
}

TEST_F(IoMPackageFolderTest, ExportRoundTripsScrambledAndPlain)
{
    const IoMPackageFolder folder = loadValid();
    ASSERT_TRUE(folder.isValid());

    const QString scrambledFolder = dir.file(QStringLiteral("scrambled"));
    EXPECT_TRUE(folder.exportTo(scrambledFolder, true).isEmpty());
    EXPECT_EQ(files(scrambledFolder), (QStringList{QStringLiteral("config.json.dat"), QStringLiteral("helpers.lua.dat"),
                                                   QStringLiteral("icon.png"), QStringLiteral("img/motion.png"),
                                                   QStringLiteral("libs/util.lua.dat"), QStringLiteral("main.lua.dat"),
                                                   QStringLiteral("module.lua.dat"), QStringLiteral("package.json.dat"),
                                                   QStringLiteral("readme.md")}));
    EXPECT_EQ(IoMTest::readFile(scrambledFolder + QStringLiteral("/readme.md")), QByteArray("# Weather\n"));
    EXPECT_EQ(IoMTest::readFile(scrambledFolder + QStringLiteral("/icon.png")),
              IoMTest::readFile(package.path(QStringLiteral("icon.png"))));

    IoMPackageFolder scrambled(scrambledFolder);
    scrambled.load();
    ASSERT_TRUE(scrambled.isValid()) << dump(scrambled);
    EXPECT_EQ(scrambled.scramblingState(), IoMScrambling::Full);
    EXPECT_EQ(scrambled.getModule().getPackage(), folder.getModule().getPackage());
    EXPECT_EQ(scrambled.getModule().getConfiguration(), folder.getModule().getConfiguration());

    // Already scrambled files are copied as they are.
    const QString again = dir.file(QStringLiteral("again"));
    EXPECT_TRUE(scrambled.exportTo(again, true).isEmpty());
    EXPECT_EQ(IoMTest::readFile(again + QStringLiteral("/main.lua.dat")),
              IoMTest::readFile(scrambledFolder + QStringLiteral("/main.lua.dat")));

    const QString plainFolder = dir.file(QStringLiteral("plain"));
    EXPECT_TRUE(scrambled.exportDescrambled(plainFolder).isEmpty());
    EXPECT_EQ(files(plainFolder), files(root()));
    for (const QString& name : files(root()))
        EXPECT_EQ(IoMTest::readFile(plainFolder + '/' + name), IoMTest::readFile(root() + '/' + name))
            << name.toStdString();

    const QString copyFolder = dir.file(QStringLiteral("copy"));
    EXPECT_TRUE(folder.exportTo(copyFolder, false).isEmpty());
    EXPECT_EQ(files(copyFolder), files(root()));
}

TEST_F(IoMPackageFolderTest, ExportFailuresAreReportedAndLeaveNoPartialFiles)
{
    const IoMPackageFolder folder = loadValid();
    ASSERT_TRUE(folder.isValid());

    const QString target = dir.file(QStringLiteral("target"));
    IoMTest::writeFile(target + QStringLiteral("/main.lua"), "keep me");
    IoMTest::writeFile(target + QStringLiteral("/img"), "a file where a folder is needed");
    const QStringList errors = folder.exportTo(target, false);
    EXPECT_EQ(errors.size(), 2) << errors.join('\n').toStdString();
    EXPECT_EQ(IoMTest::readFile(target + QStringLiteral("/main.lua")), QByteArray("keep me"));
    for (const QString& name : files(target))
        EXPECT_FALSE(name.contains(QStringLiteral(".tmp")) || name.contains(QStringLiteral("~"))) << name.toStdString();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/package.json")));
}

TEST_F(IoMPackageFolderTest, TruncatedOrCorruptedScrambledFilesNeverPassUnnoticed)
{
    const char* const scrambledFiles[] = {"package.json.dat", "config.json.dat", "main.lua.dat"};
    for (const char* name : scrambledFiles) {
        TestSupport::TempDir base;
        PackageWriter writer(base.path());
        writer.writeValid(true);
        const QByteArray whole = IoMTest::readFile(writer.path(QString::fromLatin1(name)));
        std::vector<QByteArray> variants;
        for (qsizetype cut = 0; cut < whole.size(); cut += std::max<qsizetype>(1, whole.size() / 23))
            variants.push_back(whole.left(cut));
        for (qsizetype at = 0; at < whole.size(); at += std::max<qsizetype>(1, whole.size() / 17)) {
            QByteArray flipped = whole;
            flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
            variants.push_back(flipped);
        }
        int rejected = 0;
        for (const QByteArray& variant : variants) {
            IoMTest::writeFile(writer.path(QString::fromLatin1(name)), variant);
            IoMPackageFolder folder(base.path());
            folder.load();
            ASSERT_TRUE(folder.isLoaded()) << name;
            EXPECT_EQ(folder.isValid(), allErrors(folder).isEmpty()) << name;
            if (!folder.isValid())
                ++rejected;
        }
        // Almost every cut and flip breaks JSON or Lua syntax; a few flips
        // inside a string or comment may not.
        EXPECT_GT(rejected, static_cast<int>(variants.size()) / 2) << name;
    }
}

TEST_F(IoMPackageFolderTest, AManifestLinkedOutOfTheFolderIsNeverRead)
{
    const QString outside = dir.file(QStringLiteral("outside/package.json"));
    IoMTest::writeFile(outside, PackageWriter::manifest());
    package.writeValid(false);
    QFile::remove(package.path(QStringLiteral("package.json")));
    ASSERT_TRUE(QFile::link(outside, package.path(QStringLiteral("package.json"))));
    IoMPackageFolder folder(root());
    folder.load();
    EXPECT_FALSE(folder.isLoaded());
    EXPECT_EQ(folder.getFileErrors(),
              QStringList{QStringLiteral("The path package.json leads outside the IO module directory")});
}

// An export that cannot write says why, in the system's words.
TEST_F(IoMPackageFolderTest, AnExportThatCannotWriteSaysWhy)
{
    const IoMPackageFolder folder = loadValid();
    ASSERT_TRUE(folder.isValid());
    const QString notAFolder = dir.file(QStringLiteral("plain"));
    IoMTest::writeFile(notAFolder, "a file");
    const QStringList errors = folder.exportTo(notAFolder, false);
    ASSERT_FALSE(errors.isEmpty());
    for (const QString& error : errors) {
        EXPECT_TRUE(error.startsWith(QStringLiteral("Could not create the folder ") + notAFolder))
            << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral(": A file or folder of that name exists already."))
                    || error.endsWith(QStringLiteral(": A part of the path is not a folder.")))
            << error.toStdString();
    }
}

TEST_F(IoMPackageFolderTest, ExportsNeverWriteThroughLinksLeavingTheTarget)
{
    const IoMPackageFolder folder = loadValid();
    ASSERT_TRUE(folder.isValid());

    const QString elsewhere = dir.file(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    const QString target = dir.file(QStringLiteral("target"));
    QDir().mkpath(target);
    ASSERT_TRUE(QFile::link(elsewhere, target + QStringLiteral("/img")));
    ASSERT_TRUE(QFile::link(elsewhere, target + QStringLiteral("/libs")));
    const QStringList errors = folder.exportDescrambled(target);
    EXPECT_EQ(errors, (QStringList{QStringLiteral("The path libs/util.lua leads outside the IO module directory"),
                                   QStringLiteral("The path img/motion.png leads outside the IO module directory")}));
    EXPECT_TRUE(files(elsewhere).isEmpty());
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/main.lua")));

    // A file of the target that is a link is not written through.
    const QString victim = elsewhere + QStringLiteral("/victim");
    IoMTest::writeFile(victim, "untouched");
    const QString scrambledTarget = dir.file(QStringLiteral("scrambled"));
    QDir().mkpath(scrambledTarget);
    ASSERT_TRUE(QFile::link(victim, scrambledTarget + QStringLiteral("/main.lua.dat")));
    EXPECT_EQ(folder.exportTo(scrambledTarget, true),
              QStringList{QStringLiteral("Could not write ") + scrambledTarget
                          + QStringLiteral("/main.lua.dat: it is a link, and links are never written through")});
    EXPECT_EQ(IoMTest::readFile(victim), QByteArray("untouched"));
}

} // namespace PackageFolderTestFile
