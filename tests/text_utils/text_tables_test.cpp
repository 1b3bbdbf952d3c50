/*
 * Checks texts that are looked up by number, from capacity phrases and event names to folder,
 * control and upload file names. The first tests need no stored objects; some load the test
 * translation to see how counts pick a plural form or whether names are kept. The later ones use a
 * fixture that creates a project, makes its database the current one and adds objects in committed
 * edits before a text is asked for. Numbers without an entry give an empty text, except for
 * content target properties, which say "Unknown".
 */
#include "text_utils/text_tables.h"
#include "text_utils/text_utils.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/hardware.h"
#include "model/core/object_folder.h"
#include "model/interfaces/interface_button.h"
#include "model/output/controller.h"
#include "project_file/default_objects.h"
#include "project_file/project_session.h"
#include "project_file/test_project.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace TextTablesTestFile {

// The test translation (tests/text_utils/translations), installed for the
// life of one test.
class ScopedTranslator
{
public:
    ScopedTranslator()
    {
        m_loaded = m_translator.load(QStringLiteral(":/test_translations/text_utils_test_en.qm"));
        // Installed only after a successful load; loaded() lets a test stop otherwise, since the
        // texts would then stay in their source form.
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    ~ScopedTranslator() { QCoreApplication::removeTranslator(&m_translator); }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

TEST(CapacityTexts, EveryKindHasItsTwoPhrases)
{
    struct Row
    {
        std::uint32_t kind;
        // Follows "to create" in the shortage text.
        const char* phrase;
        // Follows the remaining count, or "any more" when nothing is left.
        const char* noun;
    };
    const std::vector<Row> rows = {
        {2, "the fixture(s)", "fixture(s)"},
        {3, "the fixture element(s)", "fixture element(s)"},
        {4, "the fixture instance(s)", "fixture instance(s)"},
        {6, "the scene(s)", "scene(s)"},
        {13, "the scene(s)", "scene(s)"},
        {48, "the scene(s)", "scene(s)"},
        {8, "the function(s)", "function(s)"},
        {10, "the custom preset(s)", "custom preset(s)"},
        {11, "the font(s)", "font(s)"},
        {12, "the interface(s)", "interface(s)"},
        {22, "the interface(s)", "interface(s)"},
        {14, "the timeline(s)", "timeline(s)"},
        {16, "the trigger(s)", "trigger(s)"},
        {20, "the remote devices(s)", "remote device(s)"},
        {21, "the power supplies.", "power supply(s)"},
        {23, "the layout(s)", "layout(s)"},
        {24, "the page(s)", "page(s)"},
        {26, "the control(s)", "control(s)"},
        {27, "the theme(s)", "theme(s)"},
        {28, "the folder(s)", "folder(s)"},
        {30, "the universes(s)", "universe(s)"},
        {34, "the fixture personalities.", "fixture personality(s)"},
        {36, "the composition(s)", "composition(s)"},
        {40, "the IO module(s)", "IO module(s)"},
        {41, "the instance(s)", "instance(s)"},
        {45, "the space(s)", "space(s)"},
        {46, "the tag set(s)", "tag set(s)"},
        {47, "the tag(s)", "tag(s)"},
        {57, "the eDMX pass-through bus(es)", "eDMX pass-through bus(es)"},
        {58, "the third party device(s)", "third party device(s)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_TRUE(TextUtils::hasCapacityTexts(row.kind));
        // No translator is installed by this test, so the count 5 leaves no trace: the source
        // phrase carries just "(s)".
        EXPECT_EQ(TextUtils::capacityShortageText(row.kind, 5),
                  QStringLiteral("There is insufficient capacity to create %1.").arg(row.phrase));
        EXPECT_EQ(TextUtils::capacityRemainingText(row.kind, 2),
                  QStringLiteral("You can only create 2 more %1 in this project.").arg(row.noun));
        // A count of 0 takes a sentence of its own instead of "0 more".
        EXPECT_EQ(TextUtils::capacityRemainingText(row.kind, 0),
                  QStringLiteral("You cannot create any more %1 in this project.").arg(row.noun));
    }
    // Kinds without texts: no text rather than a wrong one.
    for (const std::uint32_t kind : {0u, 1u, 5u, 37u, 59u}) {
        // 59 lies just past the highest kind in the table; 5 and 37 fall into its gaps.
        EXPECT_FALSE(TextUtils::hasCapacityTexts(kind));
        EXPECT_TRUE(TextUtils::capacityShortageText(kind, 1).isEmpty());
        EXPECT_TRUE(TextUtils::capacityRemainingText(kind, 1).isEmpty());
    }
}

TEST(CapacityTexts, CountsChooseTheTranslatorsPluralForm)
{
    ScopedTranslator translator;
    ASSERT_TRUE(translator.loaded());
    // The count reaches the translator as the plural number: 1 selects the singular, 4 the plural
    // with the number filled in.
    EXPECT_EQ(TextUtils::capacityShortageText(2, 1), "There is insufficient capacity to create the one fixture.");
    EXPECT_EQ(TextUtils::capacityShortageText(2, 4), "There is insufficient capacity to create the 4 fixtures.");
    EXPECT_EQ(TextUtils::capacityRemainingText(2, 1), "Only 1 more fixture fits in this project.");
    EXPECT_EQ(TextUtils::capacityRemainingText(2, 4), "Only 4 more fixtures fit in this project.");
    // No room: the phrase takes the count 0 (the plural form of this language).
    EXPECT_EQ(TextUtils::capacityRemainingText(2, 0), "You cannot create any more fixtures in this project.");
    // The three scene arrays share one phrase, translated alike.
    for (const std::uint32_t kind : {6u, 13u, 48u}) {
        EXPECT_EQ(TextUtils::capacityShortageText(kind, 1), "There is insufficient capacity to create the scene.");
        EXPECT_EQ(TextUtils::capacityRemainingText(kind, 4), "Only 4 more scenes fit in this project.");
    }
    EXPECT_EQ(TextUtils::capacityShortageText(12, 3), TextUtils::capacityShortageText(22, 3));
    EXPECT_EQ(TextUtils::capacityRemainingText(12, 3), TextUtils::capacityRemainingText(22, 3));
}

TEST(TextTables, ButtonEventsSignalStatesAndTargetKinds)
{
    // The index is the event number; the last entry, 5, has no name.
    const std::vector<QString> events = {"Low", "High", "Low Held", "Low Repeat", "Clicked", QString()};
    for (std::uint32_t event = 0; event < events.size(); ++event)
        EXPECT_EQ(TextUtils::buttonEventName(event), events[event]) << event;
    EXPECT_EQ(TextUtils::buttonEventName(0xFFFFFFFFu), QString());

    struct SignalRow
    {
        // 1 means found whatever the lost flag says; for 0 the flag chooses between "lost" and "no
        // signal". State 2 gives no text.
        std::uint32_t state;
        bool lost;
        bool capitalised;
        QString text;
    };
    const std::vector<SignalRow> signalRows = {
        {1, false, true, "Signal found"}, {1, true, false, "signal found"}, {0, true, true, "Signal lost"},
        {0, true, false, "signal lost"},  {0, false, true, "No signal"},    {0, false, false, "no signal"},
        {2, true, true, QString()},       {2, false, false, QString()},
    };
    for (const SignalRow& row : signalRows)
        EXPECT_EQ(TextUtils::signalStateText(row.state, row.lost, row.capitalised), row.text)
            << row.state << row.lost << row.capitalised;

    EXPECT_EQ(TextUtils::targetKindName(0, 0), "Groups");
    EXPECT_EQ(TextUtils::targetKindName(1, 0), "Pixel Matrix");
    EXPECT_EQ(TextUtils::targetKindName(2, 0), "Scene");
    EXPECT_EQ(TextUtils::targetKindName(3, 0), "DALI");
    // For kind 4 the second argument picks the hardware type, so the expected name comes from
    // Hardware rather than from a literal.
    EXPECT_EQ(TextUtils::targetKindName(4, 1), Hardware::hardwareTypeName(4, 1));
    EXPECT_EQ(TextUtils::targetKindName(4, 0), Hardware::hardwareTypeName(4, 0));
    EXPECT_EQ(TextUtils::targetKindName(5, 0), QString());
}

TEST(TextTables, ContentTargetPropertiesAreTranslatedOnce)
{
    const std::vector<std::pair<std::int32_t, QString>> rows = {{0, "None"},       {1, "Rotation"}, {2, "X Position"},
                                                                {3, "Y Position"}, {4, "Blur"},     {5, "Unknown"},
                                                                {7, "Unknown"},    {-1, "Unknown"}};
    // Asked before this test installs a translator, so the names that are kept are the source
    // words.
    const QString rotation = TextUtils::contentTargetPropertyName(1);
    for (const auto& [property, text] : rows)
        EXPECT_EQ(TextUtils::contentTargetPropertyName(property), text) << property;

    // A later change of language leaves the kept names as they were.
    ScopedTranslator translator;
    ASSERT_TRUE(translator.loaded());
    // Shows that the installed translation does have another word for this text; otherwise the
    // next comparison would prove nothing.
    ASSERT_EQ(QCoreApplication::translate("QObject", "Rotation", "Content Target Property name"), "Turning");
    EXPECT_EQ(TextUtils::contentTargetPropertyName(1), rotation);
    EXPECT_EQ(TextUtils::contentTargetPropertyName(4), "Blur");
}

class TextTablesProject : public ::testing::Test
{
protected:
    // The order matters: the database id comes from the created project, and the edit that
    // activates the usage tracker works on the current database. A failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(createProject(project, TarnelProjectInitialiser(), error)) << error.toStdString();
        Archive::setCurrentDatabase(project.getDatabaseId());
        edit([] { UsageTracker::activateProject(); });
    }

    // The work runs inside one EditContext and is committed at its end; if it throws, commit() is
    // not reached.
    static void edit(const std::function<void()>& work)
    {
        Archive::EditContext context;
        work();
        context.commit();
    }

    // With INVALID_OBJECT as the id, addObject chooses one and writes it back into the variable,
    // which is then returned. The root folders pass an id of their own.
    static std::uint32_t add(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object,
                             Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::addObject(array, id, Archive::PointerBase(std::move(object)));
        return id;
    }

    ProjectFileTest::TestProject project;
};

TEST_F(TextTablesProject, RootFoldersNeedNoLookup)
{
    std::uint32_t named = 0, unnamed = 0;
    edit([&] {
        // Objects at the root ids do not change the root names.
        for (Archive::ObjectId id = 0; id < 4; ++id) {
            // Ids that already hold a folder in the new project are left as they are.
            if (Archive::findCommittedObject<ObjectFolder>(id))
                continue;
            auto folder = std::make_shared<ObjectFolder>();
            folder->setUserName(QStringLiteral("Stored %1").arg(id));
            add(ObjectFolder::_getArrayId(), folder, id);
        }
        auto folder = std::make_shared<ObjectFolder>();
        folder->setUserName(QStringLiteral("Facade <b>clips</b>"));
        named = add(ObjectFolder::_getArrayId(), folder);
        unnamed = add(ObjectFolder::_getArrayId(), std::make_shared<ObjectFolder>());
    });
    EXPECT_EQ(TextUtils::folderName(0), "Media");
    EXPECT_EQ(TextUtils::folderName(1), "Custom Presets");
    EXPECT_EQ(TextUtils::folderName(2), "Scenes");
    EXPECT_EQ(TextUtils::folderName(3), "Recordings");
    // The name comes back as stored, markup included, so escaping is left to the caller.
    EXPECT_EQ(TextUtils::folderName(named), "Facade <b>clips</b>");
    EXPECT_EQ(TextUtils::folderName(unnamed), "Unnamed Folder");
    EXPECT_EQ(TextUtils::folderName(-1), QString());
    EXPECT_EQ(TextUtils::folderName(unnamed + 1), QString());
    // This id would become 0 if cut to 32 bits and would give "Media", so it has to be checked
    // before it is narrowed.
    EXPECT_EQ(TextUtils::folderName(0x100000000ll), QString());
}

TEST_F(TextTablesProject, ControlEvents)
{
    std::uint32_t named = 0, unnamed = 0;
    edit([&] {
        auto button = std::make_shared<InterfaceButton>();
        button->setName(QStringLiteral("Lobby"));
        named = add(InterfaceControl::_getArrayId(), button);
        unnamed = add(InterfaceControl::_getArrayId(), std::make_shared<InterfaceButton>());
    });
    EXPECT_EQ(TextUtils::controlEventText({named, 1}), "Lobby pressed");
    EXPECT_EQ(TextUtils::controlEventText({named, 2}), "Lobby increment");
    EXPECT_EQ(TextUtils::controlEventText({named, 3}), "Lobby decrement");
    // Event numbers 4 and 0 have no word and leave the bare name.
    EXPECT_EQ(TextUtils::controlEventText({named, 4}), "Lobby");
    EXPECT_EQ(TextUtils::controlEventText({named, 0}), "Lobby");
    // An unnamed control still gives the event word with its leading blank, while a missing
    // control gives nothing at all.
    EXPECT_EQ(TextUtils::controlEventText({unnamed, 1}), " pressed");
    EXPECT_EQ(TextUtils::controlEventText({unnamed + 1, 1}), QString());
    EXPECT_EQ(TextUtils::controlEventText({0xFFFFFFFFu, 1}), QString());
}

TEST_F(TextTablesProject, UploadFileNames)
{
    struct Row
    {
        QString serial;
        QString name;
        QString file;
    };
    // The first serial number is preferred, then the name, then "Controller" with the user number.
    // Colon, slash, tab and the zero character become underscores, and a dot is put in front
    // unless the text already starts with one: "..two" gets no third dot.
    const std::vector<Row> rows = {
        {"A1:B2", "Roof", ".A1_B2.upload.kivorra"},
        {"", "Roof/West", ".Roof_West.upload.kivorra"},
        {"", ".hidden", ".hidden.upload.kivorra"},
        {"", "..two", "..two.upload.kivorra"},
        {QStringLiteral("S\tN") + QChar(0) + "1", "Roof", ".S_N_1.upload.kivorra"},
        {"", "", ".Controller 4.upload.kivorra"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        std::uint32_t id = 0;
        edit([&] {
            auto controller = std::make_shared<Controller>();
            controller->setUserId(UserObjectId(4, row.name));
            controller->setSerialNumber(0, row.serial);
            // A second serial number is present for each row and must not show up, even where the
            // first is empty.
            controller->setSerialNumber(1, QStringLiteral("unit-1"));
            id = add(Controller::_getArrayId(), controller);
        });
        EXPECT_EQ(TextUtils::controllerUploadFileName(id, QStringLiteral("kivorra")), row.file);
    }
    // An id without a controller gives an empty string, not a file name made of the suffix alone.
    EXPECT_EQ(TextUtils::controllerUploadFileName(0xFFFFFFFFu, QStringLiteral("kivorra")), QString());
}

} // namespace TextTablesTestFile
