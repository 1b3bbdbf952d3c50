#include "interactions/mqtt_topic_root.h"

#include "archive/access.h"
#include "archive/database_files.h"
#include "archive/project_database.h"
#include "archive/typed_access.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_properties.h"
#include "model/register_project_model_types.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace MqttTopicRootTestFile {

TEST(MqttTopicRoot, CleaningRemovesSeparatorsWildcardsControlAndLatin1Characters)
{
    struct Case
    {
        QString in;
        QString out;
    };
    const QChar lone[] = {QChar(0xD800), QChar(u'a'), QChar(0xDC00)};
    const std::vector<Case> cases = {
        {"Main Hall/Level 2", "Main_HallLevel_2"},
        {"#/+", ""},
        {QString::fromUtf16(u"Caf\u00e9 \u0142\u00ff\u0100"), QString::fromUtf16(u"Caf_\u0142\u0100")},
        {QString("a") + QChar(0) + "b" + QChar(0x1F) + "c" + QChar(0x7F) + QChar(0x80) + "d\t",
         QString("abc") + QChar(0x7F) + "d"},
        {QString::fromUtf16(u"\U0001F600 x"), QString::fromUtf16(u"\U0001F600_x")},
        // Unpaired surrogates are neither dropped nor a reason to fail.
        {QString(lone, 3) + "/ b", QString(lone, 3) + "_b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString text = c.in;
        QString& result = sanitiseMqttTopicRoot(text);
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(text, c.out) << c.in.toStdString();
    }
}

class MqttProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tarnel::registerProjectModelTypes();
        db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever),
            Tarnel::projectArrayDefinitions());
        Archive::setCurrentDatabase(db);
        Archive::OpenInitialiser open;
        open.path = folder.file("project");
        open.version = Tarnel::archiveVersion;
        open.openExisting = 0;
        Archive::openDatabase(open, db);
    }
    void TearDown() override { Archive::cleanupDatabase(db); }

    static void setProject(const QString& userName, const QString& fileName)
    {
        Archive::EditContext edit;
        if (!Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId)) {
            Archive::ObjectId id = ProjectProperties::SingletonId;
            Archive::addObject(0, id, Archive::PointerBase(std::make_shared<ProjectProperties>()));
        }
        const auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        properties->setUserName(userName);
        properties->setFileName(fileName);
        edit.commit();
    }
    static void setStoredRoot(const QString& root)
    {
        Archive::EditContext edit;
        auto settings = std::make_shared<MqttIntegrationSettings>();
        settings->setTopicRoot(root);
        Archive::ObjectId id = 24;
        Archive::addObject(0, id, Archive::PointerBase(std::move(settings)));
        edit.commit();
    }

    TestSupport::TempDir folder;
    Archive::DatabaseId db = Archive::NO_ID;
};

TEST_F(MqttProject, TheDefaultFallsBackFromTheUserNameToTheFileNameToRoot)
{
    // No project properties at all.
    EXPECT_EQ(defaultMqttTopicRoot(), "root");
    EXPECT_EQ(mqttTopicRoot(), "root");

    setProject("Main Hall/Level 2", "hall.kivorra");
    EXPECT_EQ(defaultMqttTopicRoot(), "Main_HallLevel_2");
    setProject("#/+", "North wing.kivorra");
    EXPECT_EQ(defaultMqttTopicRoot(), "North_wing.kivorra");
    setProject("#/+", QString::fromUtf16(u"\u00e9/#"));
    EXPECT_EQ(defaultMqttTopicRoot(), "root");
    EXPECT_EQ(mqttTopicRoot(), "root");
}

TEST_F(MqttProject, ATypedRootIsReturnedUnchanged)
{
    setProject("Main Hall", "hall.kivorra");
    setStoredRoot(QString::fromUtf16(u"site/\u00e9 one#"));
    EXPECT_EQ(mqttTopicRoot(), QString::fromUtf16(u"site/\u00e9 one#"));
    EXPECT_EQ(defaultMqttTopicRoot(), "Main_Hall");
}

TEST_F(MqttProject, AnEmptyStoredRootMeansTheDefault)
{
    setProject("Main Hall", "hall.kivorra");
    setStoredRoot(QString());
    EXPECT_EQ(mqttTopicRoot(), "Main_Hall");
}

} // namespace MqttTopicRootTestFile
