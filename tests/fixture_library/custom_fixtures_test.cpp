/*
 * Runs the fixture library over folders written for each test and checks both its answers in
 * memory and the files it leaves behind. Definitions are written first, `load()` reads them, a
 * request creates, imports, edits or removes a fixture, and several tests then load again to see
 * that the files alone carry the result. Every `load()` replaces the library, so pointers to its
 * entries and models end there, and a fixture is found again by its uuid. The last test uses the
 * shipped library with a temporary user folder in place of written definitions.
 */
#include "fixture_library/annotated_message_handler.h"
#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "library_folder_builder.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"
#include "support/built_path.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace CustomFixturesTestFile {

using namespace FixtureLibraryTestSupport;

// `folders` is declared before `library`, so the library is destroyed first, while its folders
// still exist.
class CustomFixturesTest : public ::testing::Test
{
protected:
    // Writes files and loads nothing, so a test can add definitions before it calls `load()`.
    // Manufacturer 5 has one model in the system folder; in the downloads folder, manufacturer 6
    // has two and manufacturer 7 has one.
    void SetUp() override
    {
        folders.writeTables();
        folders.write("system/fixtures/acme/wash.txt", definitionText("Wash One", 5, 1, 0));
        folders.write("downloads/fixtures/zeta/zed.txt", definitionText("Zed", 6, 1, 0));
        folders.write("downloads/fixtures/zeta/zed2.txt", definitionText("Zed Two", 6, 2, 0));
        folders.write("downloads/fixtures/alpha/only.txt", definitionText("Only", 7, 1, 0));
    }
    // Builds a new library over the same folders, as a restart would. A failed assertion here
    // leaves this function but not the calling test. `errors` isn't emptied, so messages from an
    // earlier use would fail the check; tests that load twice reset it first.
    void load()
    {
        library = std::make_unique<FixtureLibrary>(folders.root("system"), folders.root("user"), folders.root("downloads"));
        library->loadLibrary(&errors);
        ASSERT_TRUE(errors.getMessages().empty()) << errors.getMessages().front().first.toStdString();
    }
    // `newKey` may stay null when a test has no use for the key of the copy.
    bool createCustom(const FixtureModelKey& key, const QString& name, const QString& file, QString* error,
                      FixtureModelKey* newKey = nullptr)
    {
        return library->createCustomFixture(CustomFixtureRequest{key, name, file}, newKey, error);
    }
    // Hidden files are listed too, so that a temporary file left behind would be noticed. The
    // names come sorted, and a folder that doesn't exist gives an empty list.
    QStringList userFiles(const QString& relative) const
    {
        return QDir(folders.file(relative)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    LibraryFolders folders;
    MultipleAnnotatedMessageHandler errors;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(CustomFixturesTest, CopyOfSystemDefinitionBecomesManufacturer100)
{
    load();
    QString error;
    FixtureModelKey newKey;
    ASSERT_TRUE(createCustom(FixtureModelKey(5, 1, 0), "My Wash (Legacy)", "my_wash.txt", &error, &newKey))
        << error.toStdString();
    EXPECT_EQ(newKey.getManufacturerId(), 100u);
    EXPECT_EQ(newKey.getModeId(), 0u);
    const QString text = QString::fromUtf8(folders.read("user/Fixtures/Custom/my_wash.txt"));
    // The base's lines stay in the copy as comments. Name and manufacturer get a new line above
    // the old one, while the model and mode ids are commented out without a replacement, so the
    // file doesn't fix them.
    EXPECT_TRUE(text.startsWith("fixture = My Wash (Legacy)\n//fixture = Wash One\nmanuid = 100\n//manuid = 5\n"
                                "//modelid = 1\n//modeid = 0\n"))
        << text.toStdString();
    // The uuid has to be the last line of the file and end with a newline.
    EXPECT_TRUE(QRegularExpression("\nuuid = \\{[0-9a-f-]{36}\\}\n$").match(text).hasMatch());
    const FixtureModel* model = library->findDefinition(newKey);
    ASSERT_NE(model, nullptr);
    // The file keeps the name in full, but the bracketed ending is not part of the model's name.
    EXPECT_EQ(model->getSpec().name, QStringLiteral("My Wash"));
    EXPECT_EQ(library->getSourceLibrary(newKey), FixtureLibraryTypes::SourceUser);
    EXPECT_TRUE(library->getModel().getIndex(newKey).isValid());
    EXPECT_EQ(userFiles("user/Fixtures/Custom"), QStringList{"my_wash.txt"}); // no temporary left

    // The file reads back as the same fixture.
    const QUuid uuid = model->getSpec().uuid;
    errors = MultipleAnnotatedMessageHandler();
    load();
    EXPECT_NE(library->getFixture(uuid), nullptr);
}

TEST_F(CustomFixturesTest, SameFileNameIsCheckedOnlyInAnExistingFolder)
{
    load();
    QString error;
    ASSERT_TRUE(createCustom(FixtureModelKey(5, 1, 0), "A", "a.txt", &error)) << error.toStdString();
    // The same base with another name: the clash is in the file name alone.
    EXPECT_FALSE(createCustom(FixtureModelKey(5, 1, 0), "B", "a.txt", &error));
    EXPECT_EQ(error, QStringLiteral("The custom fixture could not be saved as a file with the same name already exists (a.txt)"));
    // The first copy must still be there; a refused request that had already written "B" would
    // show here.
    EXPECT_EQ(QString::fromUtf8(folders.read("user/Fixtures/Custom/a.txt")).section('\n', 0, 0),
              QStringLiteral("fixture = A"));
}

TEST_F(CustomFixturesTest, CopyOfCustomFixtureReplacesTheUuidWhateverTheLineEnding)
{
    for (const QByteArray& ending : {QByteArray("\n"), QByteArray("\r\n")}) {
        // The base is written again for each round with every line end changed, the uuid line's
        // included. In the second round the folder also holds lf.txt, the first round's copy,
        // which is loaded as well.
        folders.write("user/Fixtures/Custom/base.txt",
                      QByteArray(definitionText("Base", 100, 0, 0)).replace("\n", ending)
                          + "uuid = {11111111-2222-3333-4444-555555555555}" + ending);
        errors = MultipleAnnotatedMessageHandler();
        load();
        // Points into the library, so it is good until the next round's `load()`.
        const auto* base = library->getFixture(QUuid("{11111111-2222-3333-4444-555555555555}"));
        ASSERT_NE(base, nullptr);
        QString error;
        const QString file = ending.size() == 1 ? "lf.txt" : "crlf.txt";
        ASSERT_TRUE(createCustom(base->key, "Copy", file, &error)) << error.toStdString();
        const QString text = QString::fromUtf8(folders.read("user/Fixtures/Custom/" + file));
        // A uuid line turned into a comment would count too, so exactly one means that the old
        // line was replaced and not kept as `//uuid`. The carriage return before the newline must
        // not hide that line from the search.
        EXPECT_EQ(text.count("uuid", Qt::CaseInsensitive), 1) << text.toStdString();
        EXPECT_FALSE(text.contains("11111111"));
    }
}

TEST_F(CustomFixturesTest, RefusedRequestsWriteNothing)
{
    struct Case
    {
        FixtureModelKey key;
        const char* name;
        const char* file;
        const char* error;
    };
    load();
    // A copy of the loaded model under a key no file has, added with the project as its source and
    // no path. That makes a fixture the library knows but has no definition text to copy from.
    FixtureModel projectOnly = *library->findDefinition(FixtureModelKey(5, 1, 0));
    projectOnly.getSpec().key = FixtureModelKey(5, 9, 0);
    library->addDefinition(projectOnly, FixtureLibraryTypes::SourceProject, QString());
    // The first two are refused for their base, the next five for the file name and the last two
    // for the fixture name. The file names cover a step up, a bare "..", an absolute path, a
    // backslash and a line break; none of them may reach the file system.
    const Case cases[] = {
        {FixtureModelKey(5, 9, 0), "P", "p.txt",
         "It is not possible to create a custom fixture from a fixture that only exists in the project"},
        {FixtureModelKey(5, 77, 0), "Q", "q.txt", "Failed to locate original fixture personality"},
        {FixtureModelKey(5, 1, 0), "R", "../r.txt",
         "The custom fixture could not be saved as ../r.txt is not a valid file name"},
        {FixtureModelKey(5, 1, 0), "R", "..", "The custom fixture could not be saved as .. is not a valid file name"},
        {FixtureModelKey(5, 1, 0), "R", "/tmp/r.txt",
         "The custom fixture could not be saved as /tmp/r.txt is not a valid file name"},
        {FixtureModelKey(5, 1, 0), "R", "a\\b.txt",
         "The custom fixture could not be saved as a\\b.txt is not a valid file name"},
        {FixtureModelKey(5, 1, 0), "R", "a\nb.txt",
         "The custom fixture could not be saved as a\nb.txt is not a valid file name"},
        {FixtureModelKey(5, 1, 0), "Two\nLines", "t.txt",
         "The custom fixture could not be saved as its name is empty or holds control characters"},
        {FixtureModelKey(5, 1, 0), "Pier//Cove", "c.txt",
         "The custom fixture could not be saved as its name holds \"//\", which a fixture definition reads as the "
         "start of a comment"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(createCustom(c.key, c.name, c.file, &error)) << c.file;
        // The whole text is compared, as the message names the very file name that was asked for.
        EXPECT_EQ(error.toStdString(), c.error);
    }
    EXPECT_TRUE(userFiles("user/Fixtures/Custom").isEmpty());
    // The two places "../r.txt" would lead to: from user/Fixtures it is user/r.txt, and from
    // user/Fixtures/Custom it is user/Fixtures/r.txt.
    EXPECT_FALSE(QFileInfo::exists(folders.file("user/r.txt")));
    EXPECT_FALSE(QFileInfo::exists(folders.file("user/Fixtures/r.txt")));
}

TEST_F(CustomFixturesTest, AliasFileNamesAndLines)
{
    load();
    QString error;
    const AliasRequest request{FixtureModelKey(5, 1, 0), QStringLiteral("My Wash"), 250, 120, 0};
    ASSERT_TRUE(library->createAlias(request, &error)) << error.toStdString();
    // The same request again is no clash for aliases, unlike custom fixtures: the second one gets
    // a file of its own, with "(1)" added before the ending.
    ASSERT_TRUE(library->createAlias(request, &error)) << error.toStdString();
    EXPECT_EQ(userFiles("user/Aliases"), (QStringList{"my_wash(1).txt", "my_wash.txt"}));
    const QString text = QString::fromUtf8(folders.read("user/Aliases/my_wash.txt"));
    const QStringList lines = text.split('\n');
    // Five lines of text, and the empty string that `split()` gives after the last newline.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("fixture = My Wash"));
    EXPECT_EQ(lines[1], QStringLiteral("aliasid = fmk:5/1/0"));
    EXPECT_TRUE(QRegularExpression("^uuid = \\{[0-9a-f-]{36}\\}$").match(lines[2]).hasMatch());
    // The request's sizes are ten times those in the file: 250 and 120 are written as 25 and 12.
    // The model below has 250 again.
    EXPECT_EQ(lines[3], QStringLiteral("dimensions = 25x12"));
    EXPECT_EQ(lines[4], QStringLiteral("shape = square"));

    // "uuid = " is seven characters long, so the rest is the uuid with its braces.
    const QUuid uuid = QUuid::fromString(lines[2].mid(7));
    const auto* entry = library->getFixture(uuid);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->lowest().model.getSpec().elementWidth, 250);
    EXPECT_EQ(entry->key.getManufacturerId(), 100u);

    // The alias itself has manufacturer 100, so it counts as a custom fixture and can't serve as
    // the base of another one.
    EXPECT_FALSE(library->createAlias(AliasRequest{entry->key, "Again", 100, 100, 1}, &error));
    EXPECT_EQ(error, QStringLiteral("Cannot create an alias of a custom fixture."));
    // A name with path characters still becomes a file inside the folder.
    ASSERT_TRUE(library->createAlias(AliasRequest{FixtureModelKey(5, 1, 0), "../Up/Down", 100, 100, 1}, &error));
    // Slashes become underscores and letters lower case. Two spellings of the leading dots are
    // accepted, as what matters is that the file lies in this folder.
    EXPECT_TRUE(userFiles("user/Aliases").contains(".._up_down.txt") || userFiles("user/Aliases").contains("_._up_down.txt"))
        << userFiles("user/Aliases").join(',').toStdString();

    // Renamed: the file follows the name and the old one goes.
    ASSERT_TRUE(library->editAlias(AliasRequest{entry->key, "Big Wash", 500, 500, 1}));
    // The plain file goes with the rename; my_wash(1).txt belongs to the other alias of the same
    // name.
    EXPECT_FALSE(QFileInfo::exists(folders.file("user/Aliases/my_wash.txt")));
    const QString edited = QString::fromUtf8(folders.read("user/Aliases/big_wash.txt"));
    // Comparing the whole text shows that nothing of the old name or size is left: 500 is written
    // as 50, and shape 1 as circular where 0 was square.
    EXPECT_EQ(edited, "fixture = Big Wash\naliasid = fmk:5/1/0\nuuid = " + uuid.toString(QUuid::WithBraces)
                          + "\ndimensions = 50x50\nshape = circular\n");
    // Looked up by uuid once more instead of through `entry`, which was fetched before the edit.
    EXPECT_EQ(library->getFixture(uuid)->lowest().model.getSpec().name, QStringLiteral("Big Wash"));

    // Read back at the next start.
    errors = MultipleAnnotatedMessageHandler();
    load();
    const auto* loaded = library->getFixture(uuid);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->lowest().model.getSpec().name, QStringLiteral("Big Wash"));
    EXPECT_EQ(loaded->lowest().model.getSpec().elementWidth, 500);
}

TEST_F(CustomFixturesTest, EditAliasWithoutBaseKeyChangesNothing)
{
    load();
    QString error;
    ASSERT_TRUE(library->createAlias(AliasRequest{FixtureModelKey(5, 1, 0), "Mine", 100, 100, 1}, &error));
    // The third line, counted from 0, is kept as it stands so that the rewritten file still
    // belongs to the same alias.
    const QString uuidLine = QString::fromUtf8(folders.read("user/Aliases/mine.txt")).section('\n', 2, 2);
    const QUuid uuid = QUuid::fromString(uuidLine.mid(7));
    // Changed on disk while the library is loaded. The library still knows the alias, but the base
    // it was made from can no longer be read from the file.
    folders.write("user/Aliases/mine.txt", "fixture = Mine\naliasid = nonsense\n" + uuidLine.toUtf8() + "\n");
    EXPECT_FALSE(library->editAlias(AliasRequest{library->getFixture(uuid)->key, "Other", 100, 100, 1}));
    // Neither other.txt nor a temporary file may appear, and the old file must not be gone: the
    // edit has to fail before it touches the folder.
    EXPECT_EQ(userFiles("user/Aliases"), QStringList{"mine.txt"});
    EXPECT_EQ(library->getFixture(uuid)->lowest().model.getSpec().name, QStringLiteral("Mine"));
}

TEST_F(CustomFixturesTest, RemovalFromDiskAndItsRefusals)
{
    load();
    QString error;
    // A fixture of the system folder can't be removed, and its file must still be there
    // afterwards.
    EXPECT_FALSE(library->removeFixture(FixtureModelKey(5, 1, 0), &error));
    EXPECT_EQ(error, QStringLiteral("Cannot remove fixture Wash One from the installed library"));
    EXPECT_TRUE(QFileInfo::exists(folders.file("system/fixtures/acme/wash.txt")));

    ASSERT_TRUE(library->removeFixture(FixtureModelKey(7, 1, 0), &error)) << error.toStdString();
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(7, 1, 0)));
    // only.txt was the sole file in alpha, so the emptied folder goes with it. The clean-up stops
    // there and leaves the fixtures folder above it.
    EXPECT_FALSE(QFileInfo::exists(folders.file("downloads/fixtures/alpha")));
    EXPECT_TRUE(QFileInfo::exists(folders.file("downloads/fixtures")));
    // The last fixture of manufacturer 7 is gone, so its row must leave the item model as well.
    EXPECT_FALSE(library->getModel().getIndexForManuId(7).isValid());

    EXPECT_FALSE(library->removeFixture(FixtureModelKey(7, 1, 0), &error)); // gone: no entry, no message
}

TEST_F(CustomFixturesTest, RemovingAManufacturerTakesEveryRemovableFixture)
{
    // Gives manufacturer 6 a third fixture, in the system folder, where removal is refused. It has
    // to be written before `load()` to be known.
    folders.write("system/fixtures/zeta/zed3.txt", definitionText("Zed Three", 6, 3, 0));
    load();
    QString error;
    // With no model and no mode the key stands for the whole manufacturer. False means that
    // something was left, not that nothing was done: models 1 and 2 are gone and model 3 stays.
    EXPECT_FALSE(library->removeFixtures(FixtureModelKey(6, FixtureModelKey::NoModel, FixtureModelKey::NoMode), &error));
    EXPECT_EQ(error, QStringLiteral("It was not possible to remove all fixtures belonging to Zeta"));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(6, 1, 0)));
    EXPECT_FALSE(library->hasFixtureModel(FixtureModelKey(6, 2, 0)));
    EXPECT_TRUE(library->hasFixtureModel(FixtureModelKey(6, 3, 0)));
    EXPECT_FALSE(QFileInfo::exists(folders.file("downloads/fixtures/zeta")));
}

TEST_F(CustomFixturesTest, ReloadReadsTheChangedFile)
{
    load();
    folders.write("downloads/fixtures/zeta/zed.txt", definitionText("Zed Renamed", 6, 1, 0));
    EXPECT_TRUE(library->reloadDefinition(FixtureModelKey(6, 1, 0)));
    // Looked up again after the reload, not through a pointer kept from before it.
    EXPECT_EQ(library->findDefinition(FixtureModelKey(6, 1, 0))->getSpec().name, QStringLiteral("Zed Renamed"));
    // A file that now holds another fixture is refused.
    folders.write("downloads/fixtures/zeta/zed.txt", definitionText("Elsewhere", 6, 9, 0));
    // The file now says 6/9/0 where the reload asks for 6/1/0. Taking it would put another fixture
    // under the old key, so the definition read before stays in force.
    EXPECT_FALSE(library->reloadDefinition(FixtureModelKey(6, 1, 0)));
    EXPECT_EQ(library->findDefinition(FixtureModelKey(6, 1, 0))->getSpec().name, QStringLiteral("Zed Renamed"));
    // An unchanged system fixture can be reloaded as well; a key the library doesn't know gives
    // false.
    EXPECT_TRUE(library->reloadDefinition(FixtureModelKey(5, 1, 0)));
    EXPECT_FALSE(library->reloadDefinition(FixtureModelKey(5, 50, 0)));
}

TEST_F(CustomFixturesTest, HueConversionTurnsColourMixingIntoHueTables)
{
    folders.write("system/fixtures/acme/cmy.txt", definitionText("Mixer", 5, 4, 0, "led", cmyParameters()));
    load();
    // A copy to work on, since `findDefinition()` gives a const model. The flag and tables set
    // below reach the library when the copy is added back.
    FixtureModel mixer = *library->findDefinition(FixtureModelKey(5, 4, 0));
    mixer.getElements().front().flags |= FixtureModelElement::HueTableElement;
    // One table for each white value. Entry i is (i + white) % 256, so the three differ in every
    // row: row 0 is 200, 100, 50 and row 1 is 201, 101, 51.
    for (std::uint8_t white : {200, 100, 50}) {
        HueTable table;
        table.whiteValue = white;
        for (std::size_t i = 0; i < table.table.size(); ++i)
            table.table[i] = static_cast<std::uint8_t>((i + white) % 256);
        mixer.addHueTable(table);
    }
    // Added under the key it came with, together with the path of its file.
    library->addDefinition(mixer, FixtureLibraryTypes::SourceSystem, folders.file("system/fixtures/acme/cmy.txt"));

    QString error;
    // Mode id 64 is asked for, while the file defines mode 0; the text written for it is the
    // converted form.
    ASSERT_TRUE(createCustom(FixtureModelKey(5, 4, 64), "Hued", "hued.txt", &error)) << error.toStdString();
    const QString text = QString::fromUtf8(folders.read("user/Fixtures/Custom/hued.txt"));
    EXPECT_TRUE(text.contains("parameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\n"));
    // The colour-mixing parameters are gone altogether. Had they been turned into comments, as a
    // plain copy does with replaced lines, the word would still be found.
    EXPECT_FALSE(text.contains("Cyan"));
    EXPECT_FALSE(text.contains("ltp8bit"));
    EXPECT_TRUE(text.contains("hueparams = Red, Green, Blue\n\nhuewhite = 200, 100, 50\n\nhuetable = 200,100,50\\\n"
                              "201,101,51\\\n"))
        << text.left(600).toStdString();
    // Each row but the last ends with a backslash that continues the line, so 2047 of them make
    // 2048 rows.
    EXPECT_EQ(text.count("\\\n"), 2047);
    // The last row has i = 2047: 2247, 2147 and 2097 modulo 256 give 199, 99 and 49. No backslash
    // follows it, and after an empty line comes the uuid.
    EXPECT_TRUE(text.contains(QStringLiteral("\n%1,%2,%3\n\nuuid = {").arg((2047 + 200) % 256).arg((2047 + 100) % 256)
                                  .arg((2047 + 50) % 256)));
}

// ---- a definition file the user has, made a custom fixture ----

QByteArray cellsText(int cells)
{
    // The element has one 8-bit parameter and is repeated `cells` times, so the number of cells is
    // also the number of channels: 600 cells need 600 channels.
    return "fixture = Cells\nmanuid = 6\nmodelid = 40\nmodeid = 0\nclass = led\npatchgroup = fixture\n"
           "element = Cell\nparameter = Intensity\ntype = htp8bit\nrange = 0, 255, %\nelementcount = "
           + QByteArray::number(cells) + "\n";
}

TEST_F(CustomFixturesTest, ADefinitionFileBecomesACustomFixtureKeptInTheUserFolder)
{
    load();
    // Lies outside the three folders the library reads, so the fixture can come in through the
    // import alone.
    folders.write("elsewhere/site_wash.txt", definitionText("Site Wash", 6, 30, 0, "led", cmyParameters()));
    QString error;
    FixtureModelKey newKey;
    // The key in the request is empty, because the base is the file and not a fixture in the
    // library.
    ASSERT_TRUE(library->importCustomFixture(folders.file("elsewhere/site_wash.txt"),
                                             CustomFixtureRequest{{}, "Lobby Wash", "lobby_wash.txt"}, &newKey, &error))
        << error.toStdString();
    EXPECT_EQ(newKey.getManufacturerId(), 100u);
    const FixtureModel* model = library->findDefinition(newKey);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Lobby Wash"));
    EXPECT_EQ(model->getChannelCount(model->getPatchMap().front().first, true), 4u);
    EXPECT_EQ(library->getSourceLibrary(newKey), FixtureLibraryTypes::SourceUser);
    EXPECT_TRUE(library->getModel().getIndex(newKey).isValid());
    // The user's file is left as it was; the library's copy is its own.
    EXPECT_TRUE(folders.read("elsewhere/site_wash.txt").startsWith("fixture = Site Wash\nmanuid = 6\n"));
    EXPECT_EQ(userFiles("user/Fixtures/Custom"), QStringList{"lobby_wash.txt"});

    // Read again at the next start, under the same identity.
    const QUuid uuid = model->getSpec().uuid;
    // The lookup after the restart would prove nothing if there were no uuid to look for.
    ASSERT_FALSE(uuid.isNull());
    errors = MultipleAnnotatedMessageHandler();
    load();
    ASSERT_NE(library->getFixture(uuid), nullptr);
    EXPECT_EQ(library->getFixtureModel(uuid)->getSpec().name, QStringLiteral("Lobby Wash"));
}

TEST_F(CustomFixturesTest, AnotherComputersCustomFixtureTakesANewIdentity)
{
    load();
    // A file that is a custom fixture already: manufacturer 100 and a uuid of its own. Keeping
    // that uuid would give two fixtures one identity.
    folders.write("elsewhere/theirs.txt",
                  definitionText("Theirs", 100, 0, 0) + "uuid = {11111111-2222-3333-4444-555555555555}\n");
    QString error;
    FixtureModelKey newKey;
    ASSERT_TRUE(library->importCustomFixture(folders.file("elsewhere/theirs.txt"),
                                             CustomFixtureRequest{{}, "Ours", "ours.txt"}, &newKey, &error))
        << error.toStdString();
    const QString text = QString::fromUtf8(folders.read("user/Fixtures/Custom/ours.txt"));
    // As with a copy inside the library, the old uuid may not remain, not even in a comment.
    EXPECT_EQ(text.count("uuid", Qt::CaseInsensitive), 1) << text.toStdString();
    EXPECT_FALSE(text.contains("11111111"));
    EXPECT_EQ(library->findDefinition(newKey)->getSpec().name, QStringLiteral("Ours"));
}

TEST_F(CustomFixturesTest, AFileThatCannotBeAFixtureIsRefusedInWordsAndNothingIsKept)
{
    struct Case
    {
        const char* file;
        QByteArray content;
        const char* error;
    };
    // Each case gives the file, its content and how the message starts. In big.txt the note is ten
    // bytes long and repeated a tenth of the limit, which falls at most nine bytes short of it;
    // the definition in front carries the file over. cellsText(600) is over the 512 channels of a
    // universe, and none.txt has an element but no parameter.
    const Case cases[] = {
        {"damaged.txt",
         "fixture = Half\nmanuid = 6\nmodelid = 41\nmodeid = 0\nparameter = Intensity\ntype = sideways\n",
         "damaged.txt is damaged and cannot be read as a fixture definition: "},
        {"notes.txt", "These are my notes about the lobby.\n",
         "notes.txt is damaged and cannot be read as a fixture definition: "},
        {"empty.txt", "", "empty.txt is damaged and cannot be read as a fixture definition: No fixture keyword found"},
        {"none.txt",
         "fixture = None\nmanuid = 6\nmodelid = 42\nmodeid = 0\nclass = led\npatchgroup = fixture\nelement = Cell\n"
         "elementcount = 1\n",
         "none.txt defines a fixture of no channels: a fixture needs at least one channel to be patched."},
        {"bare.txt", "fixture = Bare\nmanuid = 6\nmodelid = 44\nmodeid = 0\nclass = led\n",
         "bare.txt defines a fixture of no channels: a fixture needs at least one channel to be patched."},
        {"wide.txt", cellsText(600),
         "wide.txt defines a fixture of 600 channels: a fixture can have at most 512 channels, those of one universe."},
        {"wash.dat", definitionText("Dat", 6, 43, 0),
         "wash.dat is not a fixture definition file: those are text files ending in .txt."},
        {"missing.txt", {}, "missing.txt could not be opened for reading."},
        {"big.txt",
         definitionText("Big", 6, 45, 0)
             + QByteArray("// a note\n").repeated(int(FixtureLibrary::MaxDefinitionFileBytes) / 10),
         "big.txt holds more than 1 MB, the most a fixture definition may hold: nothing was copied."},
    };
    load();
    const std::size_t before = library->getEntryCount();
    for (const Case& c : cases) {
        const QString path = folders.file(QStringLiteral("elsewhere/") + c.file);
        // The missing file is left unwritten, so its path leads nowhere.
        if (QByteArray(c.file) != "missing.txt")
            ASSERT_TRUE(folders.write(QStringLiteral("elsewhere/") + c.file, c.content));
        // New for each case, so a message or key from the one before can't make this one pass.
        QString error;
        FixtureModelKey newKey;
        EXPECT_FALSE(library->importCustomFixture(path, CustomFixtureRequest{{}, "Mine", "mine.txt"}, &newKey, &error))
            << c.file;
        // Only the beginning is compared, since the message for a damaged file goes on with what
        // the reader found.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_FALSE(newKey.isValid()) << c.file;
    }
    // Together with the empty folder this shows that a refused file is neither added to the
    // library nor copied.
    EXPECT_EQ(library->getEntryCount(), before);
    EXPECT_TRUE(userFiles("user/Fixtures/Custom").isEmpty());

    // The widest a universe takes is accepted.
    ASSERT_TRUE(folders.write("elsewhere/full.txt", cellsText(512)));
    QString error;
    EXPECT_TRUE(library->importCustomFixture(folders.file("elsewhere/full.txt"),
                                             CustomFixtureRequest{{}, "Full", "full.txt"}, nullptr, &error))
        << error.toStdString();
}

// Every type the program ships, made a custom fixture: the file written is
// read by the library at the next start without a word of complaint, under
// the name given, with the base's channels and RDM identities, and every line
// of the base is still there (as it was, or turned into a comment).
TEST(CustomFixturesOfTheShippedLibrary, EveryShippedTypeMadeACustomFixtureReadsBackAsTheSameTypeUnderItsName)
{
    const QString system = TestSupport::builtPath(KIVORRA_SOURCE_DIR "/resources/system_library");
    // Declared before both libraries, so the folder outlives them. Custom fixtures go here and the
    // shipped library is merely read.
    TestSupport::TempDir home;
    FixtureLibrary library(system, home.file("user"), home.file("downloads"));
    MultipleAnnotatedMessageHandler loadErrors;
    library.loadLibrary(&loadErrors);
    ASSERT_TRUE(loadErrors.getMessages().empty());

    struct Made
    {
        QString base;
        QString path;
        QUuid uuid;
        // Points into `library`, not into the copy, so that library has to live until the last
        // comparison.
        const FixtureModel* baseModel;
    };
    std::vector<Made> made;
    // The entries are gathered before anything is created. Each custom fixture is added to the
    // same library, so a loop over `getEntries()` itself would be changing what it walks through.
    std::vector<const FixtureLibrary::Entry*> shipped;
    for (const FixtureLibrary::Entry& entry : library.getEntries())
        shipped.push_back(&entry);
    // Keeps the test from passing on an empty or half-built library, where the loops would have
    // little or nothing to check.
    ASSERT_GE(shipped.size(), 9u);
    int n = 0;
    for (const FixtureLibrary::Entry* entry : shipped) {
        const FixtureModel& base = entry->lowest().model;
        // The number, counted from 1, gives each fixture a name and a file of its own, so no
        // request fails for a file that exists.
        const QString name = QStringLiteral("Pier Cove Strip %1").arg(++n);
        const QString file = QStringLiteral("pier_cove_%1.txt").arg(n);
        QString error;
        FixtureModelKey key;
        ASSERT_TRUE(library.createCustomFixture(CustomFixtureRequest{entry->key, name, file}, &key, &error))
            << base.getSpec().name.toStdString() << ": " << error.toStdString();
        const FixtureModel* custom = library.findDefinition(key);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->getSpec().name, name);
        // The path and the uuid are noted now; the uuid is how the second library is asked for the
        // same fixture.
        made.push_back({base.getSpec().name, library.getFixtureFilePath(key), custom->getSpec().uuid, &base});
    }

    // The next start reads the user's folder with the library's own reader.
    FixtureLibrary again(system, home.file("user"), home.file("downloads"));
    MultipleAnnotatedMessageHandler errors;
    again.loadLibrary(&errors);
    QStringList complaints;
    // Gathers the messages with their locations, so that a failure lists every file at fault at
    // once instead of stopping at the first.
    for (const auto& [text, where] : errors.getMessages())
        complaints << where.value<FixtureLibrary::LoadErrorLocation>().location + QStringLiteral(": ") + text;
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();

    // Counting starts again at 1. `made` is in the order of creation, so each name built here is
    // the one given above.
    n = 0;
    for (const Made& m : made) {
        SCOPED_TRACE(m.base.toStdString());
        const QString name = QStringLiteral("Pier Cove Strip %1").arg(++n);
        const FixtureModel* read = again.getFixtureModel(m.uuid);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getSpec().name, name);
        EXPECT_EQ(read->getSpec().key.getManufacturerId(), FixtureModelKey::CustomManufacturerId);
        EXPECT_EQ(read->getSpec().modelClass, m.baseModel->getSpec().modelClass);
        EXPECT_EQ(read->getSpec().rdmKeys, m.baseModel->getSpec().rdmKeys);
        EXPECT_EQ(read->getElements().size(), m.baseModel->getElements().size());
        // Counted over all patch points, and the patch map is compared as well, so channels that
        // moved without changing the total are noticed too.
        EXPECT_EQ(read->getChannelCount(AllPatchPoints, true), m.baseModel->getChannelCount(AllPatchPoints, true));
        EXPECT_EQ(read->getPatchMap(), m.baseModel->getPatchMap());

        QFile written(m.path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << m.path.toStdString();
        const QStringList lines = QString::fromUtf8(written.readAll()).split('\n');
        // Whole lines are compared, so the base's own name, kept behind `//`, doesn't count: there
        // must be exactly one active line with the new name.
        EXPECT_EQ(lines.count(QStringLiteral("fixture = ") + name), 1);
        // The hue-table form the library makes of a colour-mixing type is
        // written converted; it is compared by its model only.
        if ((m.baseModel->getSpec().key.getModeId() & FixtureModelKey::HueConversionModeFlag) != 0)
            continue;
        // The path comes from the base's key, so the copy is held against the very file it was
        // made from.
        QFile baseFile(library.getFixtureFilePath(m.baseModel->getSpec().key));
        ASSERT_TRUE(baseFile.open(QIODevice::ReadOnly));
        for (const QString& line : QString::fromUtf8(baseFile.readAll()).split('\n')) {
            if (line.trimmed().isEmpty())
                continue;
            // The line has to be there in full, plain or behind `//`. Its position isn't checked,
            // nor is whether a line that occurs twice in the base does so in the copy.
            EXPECT_TRUE(lines.contains(line) || lines.contains(QStringLiteral("//") + line)) << line.toStdString();
        }
    }
}

} // namespace CustomFixturesTestFile
