/*
 * Imports fixture models from a library in a temporary folder into a project and checks which
 * functions are created, mapped or reused. A model refers to functions by library index; on import
 * each index is matched by name to a project function, which is created if missing, and the
 * model's references are rewritten to the project's ids. findFixtureModel and prepareFixtureModel
 * supply the definition, and addFixtureModel stores it. The last test follows the use count of a
 * user model's definition file through removal and restore.
 */
#include "operations/fixture_creation.h"
#include "operations/fixture_model_import.h"
#include "operations/fixture_model_removal.h"
#include "operations_project.h"

#include "fixture_library/fixture_library.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace FixtureModelImportTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class FixtureModelImport : public ProjectTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the tests below edit a project and the library is built
        // on top of that.
        ProjectTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        library = std::make_unique<FixtureLibrary>(folder.filePath("system"), folder.filePath("user"),
                                                   folder.filePath("downloads"));
        // Index 0 names a function every project has, index 1 one it lacks.
        QByteArray table("Intensity = i\nGlimmer = b\nSparkle = b\n");
        // QBuffer works on the byte array it is pointed at without copying it, so the table has to
        // stay alive until the functions are loaded.
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library->loadFunctions(&buffer);
    }

    static FixtureModel definition(const FixtureModelKey& key, std::initializer_list<std::uint32_t> functions)
    {
        FixtureModel model;
        model.getSpec().key = key;
        model.getSpec().name = QStringLiteral("Beam");
        FixtureModelElement element;
        // The bare subscript in the loop body inserts a default parameter under the function's
        // index. The tests need only the key, as it is what usedFunctions and the translation look
        // at.
        for (const std::uint32_t function : functions)
            element.parameters[function];
        model.addElement(element);
        return model;
    }

    // Walks all functions of the project. The project already has some at the start, so the tests
    // compare this count before and after instead of expecting a fixed number.
    static std::size_t functionCount()
    {
        std::size_t count = 0;
        auto it = Archive::ObjectIterator<Function>::begin();
        while (it.next())
            ++count;
        return count;
    }

    // Declared before the library, so it is destroyed after it, and the directories outlive the
    // object that was given their paths.
    QTemporaryDir folder;
    std::unique_ptr<FixtureLibrary> library;
};

TEST_F(FixtureModelImport, FunctionMasksGrowToThePowerOfTwoAboveTheIndex)
{
    struct Case
    {
        std::uint32_t index;
        std::size_t bits;
    };
    // The mask must be longer than the highest index. Index 63 still fits in 64 bits, 64 needs at
    // least 65 and so gets 128, and 256 needs 257 and gets 512.
    for (const Case& test : {Case{0, 64}, Case{63, 64}, Case{64, 128}, Case{200, 256}, Case{256, 512}}) {
        const Pellin::Bitvector mask = usedFunctions(definition(FixtureModelKey(1, 1, 1), {test.index}));
        EXPECT_EQ(mask.size(), test.bits) << test.index;
        EXPECT_TRUE(mask.test(test.index));
    }
}

TEST_F(FixtureModelImport, FunctionsThatExistByNameAreMappedAndNoneCreated)
{
    const FixtureModel beam = definition(FixtureModelKey(5, 6, 0), {0});
    library->addDefinition(beam, FixtureLibraryTypes::SourceSystem, QString());
    const std::size_t before = functionCount();
    const std::uint32_t freeBefore = UsageTracker::getFreeFunctionCount();
    std::uint32_t modelId = 0;
    edit([&] {
        EXPECT_TRUE(addModelFunctions(*library, beam));
        modelId = addFixtureModel(*library, beam);
    });
    EXPECT_EQ(functionCount(), before);
    EXPECT_EQ(UsageTracker::getFreeFunctionCount(), freeBefore);
    // Library index 0 is "Intensity", which the project has as function 0. The import therefore
    // only records the mapping, and neither the number of functions nor the free count moves.
    EXPECT_EQ(UsageTracker::getLibraryFunctionMap().at(0), 0u);
    EXPECT_EQ(UsageTracker::getFixtureModelId(FixtureModelKey(5, 6, 0).getWord()), modelId);
    ASSERT_TRUE(committed<FixtureModel>(modelId));
}

TEST_F(FixtureModelImport, MissingFunctionsAreCreatedMappedAndTheReferencesTranslated)
{
    const FixtureModel beam = definition(FixtureModelKey(5, 7, 0), {1, 2});
    library->addDefinition(beam, FixtureLibraryTypes::SourceSystem, QString());
    // Filled by findFixtureModel with the library indexes the model uses, here 1 and 2.
    Pellin::Bitvector needed(64);
    const FixtureModel* found = nullptr;
    edit([&] { found = findFixtureModel(*library, FixtureModelKey(5, 7, 0), needed); });
    ASSERT_TRUE(found);
    EXPECT_EQ(needed.count(), 2u);
    EXPECT_TRUE(needed.test(1) && needed.test(2));

    std::uint32_t modelId = 0;
    const std::size_t before = functionCount();
    // addModelFunctions is not called here, so addFixtureModel has to create the two missing
    // functions by itself.
    edit([&] { modelId = addFixtureModel(*library, beam); });
    EXPECT_EQ(functionCount(), before + 2);
    const auto map = UsageTracker::getLibraryFunctionMap();
    ASSERT_TRUE(map.count(1) && map.count(2));
    EXPECT_EQ(committed<Function>(map.at(1))->getName(), QStringLiteral("Glimmer"));
    EXPECT_GE(map.at(1), 32u);
    const auto model = committed<FixtureModel>(modelId);
    // The parameter keys have changed from library indexes to project ids: what was key 1 is now
    // map.at(1), which is 32 or higher.
    EXPECT_TRUE(model->getElements()[0].parameters.count(map.at(1)));
    EXPECT_TRUE(model->getElements()[0].parameters.count(map.at(2)));
    // Now the project holds the model: the library is not asked again.
    edit([&] {
        // The mask stays empty because a model found in the project already uses project functions
        // and needs none from the library.
        Pellin::Bitvector none(64);
        EXPECT_EQ(findFixtureModel(*library, FixtureModelKey(5, 7, 0), none)->getObjectId(), modelId);
        EXPECT_TRUE(none.none());
    });
}

TEST_F(FixtureModelImport, AModelTheLibraryLacksIsToldAndChangesNothing)
{
    const auto before = savedObjects();
    // Starts at 0 so that the -1 checked below is known to be set by the call.
    std::int32_t modelId = 0;
    const FixtureModel* prepared = nullptr;
    const std::vector<Message> boxes = shownBy([&] {
        edit([&] {
            prepared = prepareFixtureModel(*library, messages, FixtureModelKey(321, 654, 3), "Add Fixtures", modelId);
        });
    });
    EXPECT_FALSE(prepared);
    EXPECT_EQ(modelId, -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unable to locate the fixture personality in the library."));
    EXPECT_EQ(boxes[0].detail, QStringLiteral("Manufacturer: 321\nModel 654"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Add Fixtures"));
    EXPECT_EQ(boxes[0].icon, OperationMessages::Icon::None);
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(FixtureModelImport, AUsersOwnModelBringsItsFileAndTheReferenceFollowsRemovalAndUndo)
{
    const QString path = folder.filePath("mine.def");
    {
        // The block ends the life of the QFile, which flushes and closes it before the path goes
        // to the library.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("my own model");
    }
    const FixtureModel mine = definition(FixtureModelKey(9, 9, 0), {0});
    library->addDefinition(mine, FixtureLibraryTypes::SourceUser, path);
    std::int32_t prepared = 0;
    std::uint32_t modelId = 0;
    edit([&] {
        const FixtureModel* model =
            prepareFixtureModel(*library, messages, FixtureModelKey(9, 9, 0), "Add Fixtures", prepared);
        // A failed assertion leaves the lambda at this point, before the null pointer would be
        // dereferenced in the next statement.
        ASSERT_TRUE(model);
        modelId = addFixtureModel(*library, *model);
    });
    // A model was returned together with -1: the definition came from the library, and the project
    // did not hold it yet.
    EXPECT_EQ(prepared, -1);
    const QUuid key = committed<FixtureModel>(modelId)->getDefinitionResourceKey();
    ASSERT_FALSE(key.isNull());
    // Looks the resource up again on each call, so the same lambda gives the current count after
    // the import, the removal and the restore.
    auto count = [&] { return TarnelProjectResourceManager::find()->resources().getResource(key)->useCounts[7]; };
    EXPECT_EQ(count(), 1);

    const auto before = savedObjects();
    FixtureModelUndo undo;
    // No fixture was ever made from this model, so it counts as an orphan and is removed. That
    // drops the reference to its file, and the restore takes it again.
    edit([&] { removeFixtureModelIfOrphan(modelId, undo); });
    EXPECT_EQ(count(), 0);
    edit([&] { restoreFixtureModels(undo); });
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(UsageTracker::getFixtureModelId(FixtureModelKey(9, 9, 0).getWord()), modelId);
}

} // namespace FixtureModelImportTestFile
