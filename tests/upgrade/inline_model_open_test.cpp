// Fixtures of a version-61 file, which stored their model definition and
// element records inline, read by the real open path and given shared models.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"
#include "upgrade/model_upgrade.h"

#include "archive/typed_access.h"
#include "model/fixture_model_bytes.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"

namespace InlineModelOpenTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;
using TestBytes::Bytes;

// One number serves as the version of both members and as the argument that shapes the inline
// records, and the upgrade hook must be handed the same one.
constexpr quint16 Version = 61;

// A version-61 fixture: number and name, the inline definition (manufacturer
// 3, model 9, mode 2), its element ids, the visible ones, the numbered texts,
// an empty patch map, maximum intensity and the swap flag.
QByteArray storedFixture(std::uint16_t number, std::uint32_t elementId, const std::map<std::uint32_t, QString>& texts)
{
    Bytes b;
    b.u16(number).str(QStringLiteral("Wash %1").arg(number));
    // Model and mode share one number: the mode in the low six bits, the model above them. So (9
    // << 6) | 2 is 576 + 2 = 578, and the first test reads model 9 back from it.
    b.tag(121).raw(TestBytes::specBytes(Version, 3, (9 << 6) | 2));
    // The same id goes into both lists, so the fixture's single element is also its visible one.
    b.tag(6).u32(1).u32(elementId);
    b.tag(6).u32(1).u32(elementId);
    // The count must equal the pairs that follow it. An empty map writes 0 and no pair, which is
    // what the second fixture does.
    b.tag(8).u32(static_cast<std::uint32_t>(texts.size()));
    for (const auto& [key, text] : texts)
        b.u32(key).str(text);
    b.tag(6).u32(0);
    b.u32(255).u8(0);
    return b.data;
}

// A version-61 fixture element: its fixture and the inline element record,
// then the empty patch set of versions up to 361.
QByteArray storedElement(std::uint32_t fixtureId)
{
    Bytes b;
    b.u32(fixtureId);
    TestBytes::elementBytes(b, Version, TestBytes::parameterBytes(0, 0, false, 0, 255, Version), 1, 0);
    b.tag(9).u32(0);
    return b.data;
}

class InlineModels : public OldProjectFile
{
protected:
    // The two members must agree: fixture object 0 lists element 0, whose record names fixture 0,
    // and the same holds for 1. The fixture numbers are 1 and 2, one above the object ids. Just
    // the first fixture carries a text, so "Lamp" in the shared model tells which fixture the
    // model was made from.
    void makeFile()
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/fixture.tarn"), Version,
                        {{0, {Fixture::_getClassTag(), storedFixture(1, 0, {{2, QStringLiteral("Lamp")}})}},
                         {1, {Fixture::_getClassTag(), storedFixture(2, 1, {})}}});
            writeMember(folder + QStringLiteral("/fixture_element.tarn"), Version,
                        {{0, {FixtureElement::_getClassTag(), storedElement(0)}},
                         {1, {FixtureElement::_getClassTag(), storedElement(1)}}});
        });
    }
};

// The conversion runs in the upgrade hook, inside openProject, so every lookup after the open sees
// converted objects. The fixtures differ in name, element id and texts but store the same
// manufacturer, model and mode, and that is enough for them to share a model.
TEST_F(InlineModels, TwoFixturesWithOneStoredKeyShareOneModel)
{
    makeFile();
    QStringList repairs;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        // These are EXPECT checks because the lambda returns an int: a failing ASSERT does a bare
        // return, which would not compile here.
        EXPECT_EQ(stored, Version);
        // The loaders set the inline records aside for the conversion.
        EXPECT_EQ(project.legacyData()->getFixtureSpecs().size(), 2u);
        EXPECT_EQ(project.legacyData()->getFixtureModelElements().size(), 2u);
        // The callback turns a manufacturer number into a name. For the stored 3 it gives "Maker
        // 3", which is later found as the model's extra text.
        buildFixtureModels(stored, project.getDatabaseId(), *project.legacyData(), repairs,
                           [](std::uint16_t id) { return QStringLiteral("Maker %1").arg(id); });
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    const auto db = opened.getDatabaseId();

    // The id of the new model is collected from the database instead of being assumed. A model per
    // fixture would leave two entries here.
    std::vector<Archive::ObjectId> models;
    for (auto it = Archive::ObjectIterator<FixtureModel>::begin(db); it.next();)
        models.push_back(it.getObjectId());
    ASSERT_EQ(models.size(), 1u);
    const auto first = Archive::findObject<Fixture>(0, db);
    const auto second = Archive::findObject<Fixture>(1, db);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getModelId(), models[0]);
    EXPECT_EQ(second->getModelId(), models[0]);

    const auto model = Archive::findObject<FixtureModel>(models[0], db);
    EXPECT_EQ(model->getSpec().key.getManufacturerId(), 3u);
    EXPECT_EQ(model->getSpec().key.getModelId(), 9u);
    EXPECT_EQ(model->getSpec().name, QStringLiteral("Old"));
    EXPECT_EQ(model->getExtraText(), QStringLiteral("Maker 3"));
    // Made from the first fixture met: its element record and its texts.
    ASSERT_EQ(model->getElements().size(), 1u);
    EXPECT_EQ(model->getElements()[0].name, QStringLiteral("E"));
    EXPECT_EQ(model->getElements()[0].elementIndex, 0);
    EXPECT_TRUE(model->getElements()[0].parameters.count(0));
    EXPECT_EQ(model->getPatchGroupName(2), QStringLiteral("Lamp"));
    // Each fixture's element is the model's first.
    EXPECT_EQ(Archive::findObject<FixtureElement>(0, db)->getElementIndex(), 0);
    // The index counts within the model, not across the file: element object 1 is still at index 0
    // of the model it shares.
    EXPECT_EQ(Archive::findObject<FixtureElement>(1, db)->getElementIndex(), 0);
    EXPECT_EQ(Archive::findObject<FixtureElement>(1, db)->getFixtureId(), 1u);
    // The hook fills this list by reference during the open. A non-empty list fails the test and
    // prints its lines.
    EXPECT_TRUE(repairs.isEmpty()) << repairs.join('\n').toStdString();
}

// Here the model conversion is one step among the others of upgradeProject, so the test shows that
// the steps around it leave its result intact.
TEST_F(InlineModels, TheWholePassConvertsTheFile)
{
    makeFile();
    QStringList repairs;
    std::vector<int> steps;
    ProjectOpenHooks hooks;
    hooks.upgrade = [&](TarnelEditorProject& project, quint16 stored) {
        upgradeProject(
            stored, project.getDatabaseId(), *project.legacyData(), project.folderPath(), NoModels(), loggedMessages(),
            repairs, [&](int step) { steps.push_back(step); },
            [](std::uint16_t id) { return QStringLiteral("Maker %1").arg(id); });
        return 0;
    };
    TestProject opened;
    QString error;
    ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
    // Step 42 closes the pass, so finding it last shows that no earlier step ended the run.
    EXPECT_EQ(steps.back(), 42);
    const auto db = opened.getDatabaseId();
    const auto first = Archive::findObject<Fixture>(0, db);
    const auto second = Archive::findObject<Fixture>(1, db);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getModelId(), second->getModelId());
    // The model is reached through the fixture's own link, which also proves that the link points
    // at an existing object.
    const auto model = Archive::findObject<FixtureModel>(first->getModelId(), db);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->getExtraText(), QStringLiteral("Maker 3"));
    EXPECT_TRUE(repairs.isEmpty()) << repairs.join('\n').toStdString();
}

} // namespace InlineModelOpenTestFile
