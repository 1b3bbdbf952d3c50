/*
 * Checks creating, duplicating, deleting and restoring background elements, fixture samplers and
 * pixel matrices, and swapping the image of an element. The deletions hand back what they removed,
 * and the matching restore uses that to bring the objects back under their old ids. Tests compare
 * the saved objects with a snapshot taken beforehand, so a delete followed by a restore must leave
 * no difference. For images, the use counts kept by the resource manager must also agree with the
 * elements that name them.
 */
#include "operations/background_element_operations.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/pixel_matrix_removal.h"
#include "resource_project.h"

#include "media/tarnel_project_resource_manager.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/core/pixel_matrix.h"
#include "model/programming/fixture_sampler.h"


namespace LayoutObjectOperationsTestFile {

using namespace OperationsTest;
using namespace TarnelOperations;

class LayoutObjects : public ResourceProjectTest
{
protected:
    // The two files differ in content, not just in name, because equal content becomes a single
    // resource. The bytes are plain text: these tests need readable files, not real pictures.
    void SetUp() override
    {
        ResourceProjectTest::SetUp();
        imageA = writeFile("a.png", "image a");
        imageB = writeFile("b.png", "image b");
    }

    // A key the manager does not know counts as 0, so a released image reads the same whether or
    // not its resource is still listed.
    static std::int32_t count(const QUuid& key)
    {
        const auto* resource = TarnelProjectResourceManager::find()->resources().getResource(key);
        return resource ? resource->useCounts[1] : 0;
    }

    // Every image count equals the number of background elements naming the image.
    static void expectCountsMatchRecount(std::initializer_list<QUuid> keys)
    {
        // The recount walks the stored elements independently of the counts, so a missed or
        // doubled increment shows up. next() comes before each access, the first one included.
        for (const QUuid& key : keys) {
            int recount = 0;
            auto elements = Archive::ObjectIterator<BackgroundElement>::begin();
            while (elements.next())
                recount += elements->image == key ? 1 : 0;
            EXPECT_EQ(count(key), recount) << key.toString().toStdString();
        }
    }

    // An element showing the file; its id.
    std::uint32_t addImageElement(const QString& path)
    {
        std::uint32_t id = 0;
        edit([&] {
            id = createBackgroundElement();
            QUuid key;
            QString name = path;
            // Key and name go in as the new image and come out as the old one. A null key with a
            // path takes the image from that file. The name is a local copy because the call
            // overwrites it; the old image of a new element is empty and is dropped here.
            swapBackgroundImage(*Archive::editObject<BackgroundElement>(id), key, name, resources());
        });
        return id;
    }

    // The set is as large as the array's current capacity, so each id must lie below that.
    static Pellin::Bitvector bits(Archive::ArrayId array, std::initializer_list<std::uint32_t> ids)
    {
        Pellin::Bitvector set(Archive::getArrayCapacity(array));
        for (const std::uint32_t id : ids)
            set.set(id);
        return set;
    }

    QString imageA;
    QString imageB;
};

TEST_F(LayoutObjects, DuplicatesComeInInputOrderAndCountTheirImages)
{
    // The first and third elements show the same file, the second a different one.
    const std::uint32_t first = addImageElement(imageA);
    const std::uint32_t second = addImageElement(imageB);
    const std::uint32_t third = addImageElement(imageA);
    const QUuid keyA = committed<BackgroundElement>(first)->image;
    const QUuid keyB = committed<BackgroundElement>(second)->image;
    // The same content is one resource.
    EXPECT_EQ(committed<BackgroundElement>(third)->image, keyA);
    EXPECT_EQ(count(keyA), 2);
    edit([&] {
        auto element = Archive::editObject<BackgroundElement>(second);
        // Scale and position are changed so that the comparison of the copies covers more than the
        // image.
        element->scale = 2.5;
        element->position = QPointF(10, 20);
    });

    std::vector<std::uint32_t> copies;
    // The input order is deliberately not the id order: copies[0] must match third and copies[2]
    // must match first. The pair {23, 4} is the owner recorded for the copies, array 23 and object
    // 4.
    edit([&] { copies = duplicateBackgroundElements({third, second, first}, {23, 4}, resources()); });
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(*committed<BackgroundElement>(copies[0]), *committed<BackgroundElement>(third));
    EXPECT_EQ(*committed<BackgroundElement>(copies[1]), *committed<BackgroundElement>(second));
    EXPECT_EQ(*committed<BackgroundElement>(copies[2]), *committed<BackgroundElement>(first));
    // The new ids rise in input order, although the ids of the sources do not.
    EXPECT_TRUE(copies[0] < copies[1] && copies[1] < copies[2]);
    // Two uses of image A plus the copies of third and first make 4; image B goes from 1 to 2.
    EXPECT_EQ(count(keyA), 4);
    EXPECT_EQ(count(keyB), 2);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(copies[1]).objectId, 4u);
    expectCountsMatchRecount({keyA, keyB});

    // Taken with the copies in place, since the restore has to return to this state and not to the
    // one before duplicating.
    const auto before = savedObjects();
    std::vector<RemovedBackgroundElement> removed;
    edit([&] { removed = deleteBackgroundElements(copies, resources()); });
    EXPECT_EQ(count(keyA), 2);
    // Deleting must also drop the owner record, or the freed id would still appear to belong to
    // object 4.
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(copies[1]).arrayId, UsageRecords::NoId);
    expectCountsMatchRecount({keyA, keyB});
    edit([&] { restoreBackgroundElements(removed, resources()); });
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    expectCountsMatchRecount({keyA, keyB});
    // The owner comes back with the element.
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(copies[1]).arrayId, 23u);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(copies[1]).objectId, 4u);
}

TEST_F(LayoutObjects, SwappingInNoImageReleasesItAndSwappingBackRestoresIt)
{
    const std::uint32_t id = addImageElement(imageA);
    const QUuid keyA = committed<BackgroundElement>(id)->image;
    const auto before = savedObjects();
    // Both empty means swapping in no image. The same two variables then receive the old image, so
    // passing them again unchanged performs the reverse swap.
    QUuid key;
    QString name;
    edit([&] { swapBackgroundImage(*Archive::editObject<BackgroundElement>(id), key, name, resources()); });
    EXPECT_EQ(key, keyA);
    EXPECT_EQ(name, imageA);
    EXPECT_TRUE(committed<BackgroundElement>(id)->image.isNull());
    EXPECT_TRUE(committed<BackgroundElement>(id)->fileName.isEmpty());
    EXPECT_EQ(count(keyA), 0);
    edit([&] { swapBackgroundImage(*Archive::editObject<BackgroundElement>(id), key, name, resources()); });
    // The count follows both swaps: 1, then 0, then 1 again.
    EXPECT_EQ(count(keyA), 1);
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    expectCountsMatchRecount({keyA});
}

// A file that cannot be read is no image: the swap reports it and the
// element, its counts and the resources stay as they were.
TEST_F(LayoutObjects, AnUnreadableImageIsRefusedAndChangesNothing)
{
    const std::uint32_t shown = addImageElement(imageA);
    std::uint32_t empty = 0;
    // The refusal is tried on an element that has an image and on one that has none, as only the
    // first has a use that could be released by mistake.
    edit([&] { empty = createBackgroundElement(); });
    const QUuid keyA = committed<BackgroundElement>(shown)->image;
    const auto before = savedObjects();
    const QString missing = folder.filePath(QStringLiteral("missing.png"));
    for (const std::uint32_t id : {shown, empty}) {
        QUuid key;
        QString name = missing;
        edit([&] {
            EXPECT_FALSE(swapBackgroundImage(*Archive::editObject<BackgroundElement>(id), key, name, resources()));
        });
        // On refusal the arguments keep their values. A key filled in here would tell the caller
        // that an old image had been swapped out.
        EXPECT_TRUE(key.isNull());
        EXPECT_EQ(name, missing);
    }
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
    EXPECT_EQ(count(keyA), 1);
    // The resource index is itself a project object: read inside a transaction.
    edit([&] { EXPECT_TRUE(resources().findResourceKey(missing).isNull()); });
    // A readable one still swaps in.
    QUuid key;
    QString name = imageB;
    edit([&] {
        EXPECT_TRUE(swapBackgroundImage(*Archive::editObject<BackgroundElement>(empty), key, name, resources()));
    });
    EXPECT_FALSE(committed<BackgroundElement>(empty)->image.isNull());
}

TEST_F(LayoutObjects, SamplersTakeTheirSpacesIdAndComeBackUnderIt)
{
    edit([] {
        // The caller chooses the id, here the space's own. Creating them as 7, 2, 9 shows that ids
        // do not follow the order of creation.
        createFixtureSampler(7);
        createFixtureSampler(2);
        createFixtureSampler(9);
    });
    ASSERT_TRUE(committed<FixtureSampler>(7));
    const auto before = savedObjects();
    std::vector<std::uint32_t> dropped;
    std::vector<Archive::PointerBase> removed;
    edit([&] {
        // The callback receives the id of every sampler removed. The ids go in as 9, 2 but are
        // reported as 2, 9, because a bit set keeps no insertion order.
        removed = deleteFixtureSamplers(bits(49, {9, 2}), [&](std::uint32_t id) { dropped.push_back(id); });
    });
    EXPECT_EQ(dropped, (std::vector<std::uint32_t>{2, 9}));
    EXPECT_FALSE(committed<FixtureSampler>(2));
    EXPECT_TRUE(committed<FixtureSampler>(7));
    edit([&] { restoreFixtureSamplers(removed); });
    // Restoring empties the list, so the same samplers cannot be put back from it twice.
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

TEST_F(LayoutObjects, MatricesComeBackWithTheirIdsAndContents)
{
    edit([] {
        for (std::uint32_t id : {3u, 4u, 5u}) {
            auto matrix = std::make_shared<PixelMatrix>();
            // Fixture id and position depend on the matrix id (43 at x 3 for matrix 3), so
            // contents restored under the wrong id would show as a change.
            matrix->addFixture(PixmatFixtureInfo({40 + id, 0xFFFFFFFFu}, QPoint(int(id), 1)),
                               DatabasePixelMatrixContext());
            ProjectTest::add(matrix, id);
        }
    });
    const auto before = savedObjects();
    std::vector<Archive::PointerBase> removed;
    // An empty set is a valid request that removes nothing and leaves the project as it was.
    edit([&] { removed = deletePixelMatrices(bits(8, {})); });
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());

    // Matrix 4 lies between the two removed ones and must stay, so the ids are not treated as a
    // range.
    edit([&] { removed = deletePixelMatrices(bits(8, {3, 5})); });
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_FALSE(committed<PixelMatrix>(3));
    EXPECT_TRUE(committed<PixelMatrix>(4));
    EXPECT_FALSE(committed<PixelMatrix>(5));
    edit([&] { restorePixelMatrices(removed); });
    EXPECT_TRUE(removed.empty());
    EXPECT_EQ(changesSince(before), std::vector<std::string>());
}

} // namespace LayoutObjectOperationsTestFile
