// The canvas of a project not created yet, in memory: background images
// added from real PNG files of known sizes share a resource UUID per file,
// are ordered by gathering the selected ones, are bounded and fitted from
// the files' header sizes, and the canvas announces the lengths a new unit
// changes. Files that are missing or no image add nothing to the bounds.

#include "model/core/background_element.h"
#include "pellin_core/length_strategy.h"
#include "models/new_project_background_element_model.h"
#include "property_models/background_element_property_model.h"
#include "property_models/new_project_canvas_property_model.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace NewProjectCanvasTestFile {

// GoogleTest builds a fresh fixture for each test, so every test starts with an empty list and its
// own temporary directory. The three models form a chain: the property model is built on the
// canvas, and the background model on the property model.
class NewProjectCanvas : public ::testing::Test
{
protected:
    // Writes a real PNG of exactly the given size, since the bounds come from the file. The image
    // is filled because a new QImage has uninitialised pixels. The check is an EXPECT because
    // ASSERT macros can't be used in a function that returns a value.
    QString picture(const QString& name, QSize size)
    {
        const QString path = files.file(name);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Leaves the image UUID unset; the model assigns it when the element is created.
    static BackgroundElement placed(const QString& path, QPointF position, double scale = 1.0)
    {
        BackgroundElement element;
        element.fileName = path;
        element.position = position;
        element.scale = scale;
        return element;
    }
    // The elements by their x position, in list order.
    std::vector<int> order() const
    {
        // The cast to int loses nothing as long as tests that use this place elements at whole x
        // values.
        std::vector<int> xs;
        for (const BackgroundElement& element : backgrounds.elements())
            xs.push_back(int(element.position.x()));
        return xs;
    }
    // Probes the first eight positions only, so a test with more elements would need a higher
    // bound. The ids are list positions, not lasting identities: an element that moves is reported
    // under its new position.
    std::vector<std::size_t> selected() const
    {
        std::vector<std::size_t> ids;
        for (std::size_t id = 0; id < 8; ++id)
            if (backgrounds.isSelected(std::uint32_t(id)))
                ids.push_back(id);
        return ids;
    }
    static Pellin::Bitvector ids(std::initializer_list<std::size_t> list)
    {
        // The set is sized to the model's capacity rather than to the current number of elements.
        Pellin::Bitvector set(BackgroundElementModel::capacity);
        for (std::size_t id : list)
            set.set(id);
        return set;
    }

    TestSupport::TempDir files;
    // Members are initialised in declaration order, and each of the next two takes the one before
    // it, so this order must stay.
    NewProjectCanvasPropertyModel canvas;
    BackgroundElementPropertyModel properties{canvas};
    NewProjectBackgroundElementModel backgrounds{properties};
};

TEST_F(NewProjectCanvas, ANewModelIsEmptyAndOffersNoBackgroundActions)
{
    EXPECT_EQ(backgrounds.elementCount(), 0);
    EXPECT_FALSE(backgrounds.editBackgroundAction()->isVisible());
    EXPECT_FALSE(backgrounds.clearBackgroundAction()->isVisible());
    EXPECT_FALSE(canvas.action(CanvasPropertyModel::FitToBackgroundAction)->isVisible());
    // Asking for a position past the end gives a null pointer.
    EXPECT_EQ(backgrounds.element(0), nullptr);
    EXPECT_TRUE(backgrounds.boundingRect().isEmpty());
}

TEST_F(NewProjectCanvas, OneFileSharesOneUuidAndAnotherFileGetsItsOwn)
{
    const QString plan = picture(QStringLiteral("plan.png"), QSize(40, 20));
    const QString other = picture(QStringLiteral("other.png"), QSize(10, 10));
    int changes = 0;
    // Connected before the first add, so the counter shows exactly one signal for each created
    // element.
    QObject::connect(&backgrounds, &BackgroundElementModel::elementsChanged, [&changes] { ++changes; });
    ASSERT_TRUE(backgrounds.createElement(placed(plan, {0, 0})));
    ASSERT_TRUE(backgrounds.createElement(placed(plan, {50, 0})));
    ASSERT_TRUE(backgrounds.createElement(placed(other, {90, 0})));
    EXPECT_EQ(changes, 3);
    // A copy, so these entries stay readable after the list is cleared below.
    const std::vector<BackgroundElement> all = backgrounds.elements();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_FALSE(all[0].image.isNull());
    EXPECT_EQ(all[0].image, all[1].image);
    EXPECT_NE(all[2].image, all[0].image);
    EXPECT_EQ(all[0].getObjectId(), Archive::INVALID_OBJECT);
    // The last one added is the selection; the list actions are offered.
    EXPECT_EQ(selected(), std::vector<std::size_t>{2});
    EXPECT_TRUE(backgrounds.editBackgroundAction()->isVisible());
    EXPECT_TRUE(backgrounds.clearBackgroundAction()->isVisible());
    // Removed and added again, a file keeps its UUID.
    const QUuid first = all[0].image;
    // Clearing empties the list but must not forget which UUID belongs to which file, or the last
    // check would fail.
    backgrounds.clearElements();
    EXPECT_EQ(backgrounds.elementCount(), 0);
    EXPECT_FALSE(backgrounds.editBackgroundAction()->isVisible());
    backgrounds.createElement(placed(plan, {0, 0}));
    EXPECT_EQ(backgrounds.elements()[0].image, first);
}

struct OrderCase
{
    const char* name;
    // The list doesn't own its values. They live as long as the case array it was initialised in,
    // so the loop reads the cases by reference.
    std::initializer_list<std::size_t> moved;
    int operation; // 0 raise, 1 lower, 2 to the top, 3 to the bottom
    // Original x values from bottom to top; the selection below holds positions after the move.
    std::vector<int> order;
    std::vector<std::size_t> selection;
};

// Selected elements end up adjacent and keep their relative order. Raising 0 and 2 in 0, 1, 2, 3
// gives 1, 0, 2, 3: the two close up over element 1 but don't pass 3. They then sit at positions 1
// and 2, which is the expected selection. At either end of the list, a single element stays where
// it is.
TEST_F(NewProjectCanvas, OrderingGathersTheSelectedElementsAndSelectsExactlyThem)
{
    const QString plan = picture(QStringLiteral("plan.png"), QSize(8, 8));
    const OrderCase cases[] = {
        {"raise the top", {3}, 0, {0, 1, 2, 3}, {3}},
        {"lower the bottom", {0}, 1, {0, 1, 2, 3}, {0}},
        {"lower the third", {2}, 1, {0, 2, 1, 3}, {1}},
        {"raise the first and third", {0, 2}, 0, {1, 0, 2, 3}, {1, 2}},
        {"raise the second and fourth", {1, 3}, 0, {0, 2, 1, 3}, {2, 3}},
        {"first and third to the top", {0, 2}, 2, {1, 3, 0, 2}, {2, 3}},
        {"second and fourth to the bottom", {1, 3}, 3, {1, 3, 0, 2}, {0, 1}},
    };
    for (const OrderCase& c : cases) {
        backgrounds.clearElements();
        // Each x equals the starting position, so the order read back shows directly where each
        // element went.
        for (int x : {0, 1, 2, 3})
            backgrounds.createElement(placed(plan, {double(x), 0}));
        const Pellin::Bitvector moved = ids(c.moved);
        switch (c.operation) {
        case 0: backgrounds.raiseElements(moved); break;
        case 1: backgrounds.lowerElements(moved); break;
        case 2: backgrounds.bringElementsToTop(moved); break;
        default: backgrounds.sendElementsToBottom(moved); break;
        }
        EXPECT_EQ(order(), c.order) << c.name;
        EXPECT_EQ(selected(), c.selection) << c.name;
    }
}

TEST_F(NewProjectCanvas, FitToBackgroundMovesTheImagesToTheOriginAndSizesTheCanvas)
{
    // The canvas fits to the model set here, so this must come before the fit.
    canvas.setBackgroundModel(&backgrounds);
    const QString plan = picture(QStringLiteral("plan.png"), QSize(1000, 500));
    backgrounds.createElement(placed(plan, {300, 400}, 2.0));
    // Position is kept and size is scaled: 1000 x 500 at scale 2 covers 2000 x 1000.
    EXPECT_EQ(backgrounds.boundingRect(), QRectF(300, 400, 2000, 1000));
    canvas.action(CanvasPropertyModel::FitToBackgroundAction)->trigger();
    EXPECT_EQ(backgrounds.elements()[0].position, QPointF(0, 0));
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Size).toSize(), QSize(2000, 1000));
    EXPECT_EQ(backgrounds.boundingRect(), QRectF(0, 0, 2000, 1000));
    // A clip shows part of the image.
    BackgroundElement clipped = placed(plan, {0, 0});
    // Only the clip's size counts towards the bounds; its offset of 100, 100 doesn't shift the
    // element from its position.
    clipped.clip = QRectF(100, 100, 200, 50);
    backgrounds.replaceElement(0, clipped);
    EXPECT_EQ(backgrounds.boundingRect(), QRectF(0, 0, 200, 50));
}

TEST_F(NewProjectCanvas, FilesThatAreNoImageAddNothingAndAloneFitNothing)
{
    canvas.setBackgroundModel(&backgrounds);
    const QString text = files.file(QStringLiteral("notes.png"));
    {
        // The inner scope closes the file, so its text is on disk before the model looks at it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture here");
    }
    backgrounds.createElement(placed(files.file(QStringLiteral("missing.png")), {10, 10}));
    backgrounds.createElement(placed(text, {20, 20}));
    EXPECT_TRUE(backgrounds.boundingRect().isEmpty());
    const QSize before = canvas.value(CanvasPropertyModel::Size).toSize();
    // With empty bounds the fit changes neither the canvas size nor the positions. Both elements
    // still stay in the list.
    canvas.fitToBackground();
    EXPECT_EQ(canvas.value(CanvasPropertyModel::Size).toSize(), before);
    EXPECT_EQ(backgrounds.elements()[0].position, QPointF(10, 10));
    // A readable image beside them counts alone.
    backgrounds.createElement(placed(picture(QStringLiteral("plan.png"), QSize(30, 40)), {5, 6}));
    EXPECT_EQ(backgrounds.boundingRect(), QRectF(5, 6, 30, 40));
}

TEST_F(NewProjectCanvas, FittingReadsOnlyTheSizesSoAPlanBeyondTheAllocationLimitFits)
{
    canvas.setBackgroundModel(&backgrounds);
    // Decoded, the picture would need some 8 MB; the reader may allocate 1 MB.
    const QString plan = picture(QStringLiteral("large.png"), QSize(2000, 1000));
    const int limit = QImageReader::allocationLimit();
    // The limit is in megabytes and applies to the whole process, so the old value is kept for
    // restoring. Decoded, 2000 x 1000 pixels at 4 bytes each take 8,000,000 bytes.
    QImageReader::setAllocationLimit(1);
    // Proves that the limit bites; without this, a fit that decoded the whole picture could pass
    // too.
    ASSERT_TRUE(QImageReader(plan).read().isNull()) << "the limit would stop a decode";
    backgrounds.createElement(placed(plan, {300, 400}, 2.0));
    canvas.fitToBackground();
    const QSize fitted = canvas.value(CanvasPropertyModel::Size).toSize();
    // Both results are taken while the limit is in force and compared after it is restored.
    const QPointF moved = backgrounds.elements()[0].position;
    QImageReader::setAllocationLimit(limit);
    EXPECT_EQ(fitted, QSize(4000, 2000));
    EXPECT_EQ(moved, QPointF(0, 0));
}

TEST_F(NewProjectCanvas, SettingTheUnitAnnouncesTheLengthsAndTheStrategyFollows)
{
    std::vector<unsigned> announced;
    QObject::connect(&canvas, &AbstractPropertyModel::valueChanged,
                     [&announced](unsigned id, const QVariant&) { announced.push_back(id); });
    ASSERT_TRUE(canvas.setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::Meters)));
    // The whole sequence is compared, so a missing, repeated or reordered announcement fails.
    EXPECT_EQ(announced, (std::vector<unsigned>{0, 1, 2, 7}));
    EXPECT_EQ(canvas.lengthStrategy()->getUnit(), Pellin::LengthUnit::Meters);
    // Two calls in a row must return the same strategy, not a new one each time.
    EXPECT_EQ(canvas.lengthStrategy(), canvas.lengthStrategy());
}

} // namespace NewProjectCanvasTestFile
