// The models behind the canvas helper's picture pages, on their own: the
// picture property model over real PNG files (path, size, scale line and
// lengths, crop clamping, the reset action, loading and building elements,
// refusing scales that are no positive number), and the background element
// model's actions and edit over an in-memory list.

#include "model/core/background_element.h"
#include "models/arrange_background_element_scene.h"
#include "models/background_element_model.h"
#include "pellin_widgets/image_layer.h"
#include "pellin_widgets/layer_compositor.h"
#include "pellin_widgets/plan/plan_transform_controller.h"
#include "plan/background_element_clip_item.h"
#include "plan/background_element_scale_item.h"
#include "plan/edit_background_element_scene.h"
#include "pellin_widgets/plan/plan_view.h"
#include "pellin_core/length_strategy.h"
#include "property_models/background_element_property_model.h"
#include "property_models/canvas_property_model.h"
#include "support/temp_dir.h"

#include <QAction>
#include <QImage>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace BackgroundElementModelsTestFile {

// The picture model is built on a canvas model and takes the length unit from it, so the tests
// need a concrete canvas. This one supplies only the two overrides: a new default length strategy
// on each call, and a fit that does nothing. Units set through setValue() therefore come from the
// base class alone.
class HelperCanvas : public CanvasPropertyModel
{
public:
    std::shared_ptr<Pellin::LengthStrategy> lengthStrategy() override
    {
        return std::make_shared<Pellin::DefaultLengthStrategy>();
    }
    void fitToBackground() override {}
};

// The ids a model announced, in order.
struct Announced
{
    // Recording begins at construction, so whatever was set before is not in ids. The lambda holds
    // this, which means an Announced has to stay where it was built, and the model must announce
    // nothing more once it is gone.
    explicit Announced(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged,
                         [this](unsigned id, const QVariant&) { ids.push_back(id); });
    }
    std::vector<unsigned> ids;
};

using Model = BackgroundElementPropertyModel;

// Members are built in the order declared and destroyed in reverse. The canvas has to stay above
// the model, which is constructed from it, and the folder outlives both, so the picture files
// exist for as long as the model may read them.
class PictureProperties : public ::testing::Test
{
protected:
    // The file name comes from the size alone: picture(30, 40) writes 30x40.png. Two calls with
    // the same size give the same path and write the file again, so a test that needs a different
    // picture has to ask for a different size. A failed save is reported, but the path is still
    // returned.
    QString picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before it is saved.
        image.fill(Qt::darkGreen);
        const QString path = folder.path() + QStringLiteral("/%1x%2.png").arg(width).arg(height);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    TestSupport::TempDir folder;
    HelperCanvas canvas;
    Model model{canvas};
};

TEST_F(PictureProperties, APathIsReadForItsSizeAndTheSamePathAgainChangesNothing)
{
    const QString path = picture(30, 40);
    // The unit is set before the path because the starting real length is chosen when a picture is
    // read: 1 with meters here, 10 without a unit further down.
    canvas.setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::Meters));
    EXPECT_TRUE(model.setValue(Model::ImagePath, path));
    EXPECT_EQ(model.value(Model::ImageSize).toSize(), QSize(30, 40));
    EXPECT_EQ(model.value(Model::ClipRect).toRect(), QRect(0, 0, 30, 40));
    EXPECT_EQ(model.value(Model::RealLength).toDouble(), 1.0);
    EXPECT_FALSE(model.action(Model::ResetAction)->isEnabled());
    Announced announced(model);
    // Setting an equal value returns false and announces nothing, so a view that writes back what
    // it just read cannot start a loop of changes.
    EXPECT_FALSE(model.setValue(Model::ImagePath, path));
    EXPECT_TRUE(announced.ids.empty());

    // Without a unit a picture starts at 10 units per pixel.
    canvas.setValue(CanvasPropertyModel::Units, QVariant::fromValue(Pellin::LengthUnit::None));
    // The size differs from the first picture on purpose. The same path would be refused as no
    // change, and the starting length would not be chosen again for the new unit.
    EXPECT_TRUE(model.setValue(Model::ImagePath, picture(5, 5)));
    EXPECT_EQ(model.value(Model::RealLength).toDouble(), 10.0);
    EXPECT_EQ(model.value(Model::PixelLength).toDouble(), 1.0);
}

TEST_F(PictureProperties, AnEmptyOrUnreadablePathHasNoSizeAndNothingToCommit)
{
    for (const QString& path : {QString(), folder.path() + QStringLiteral("/missing.png")}) {
        // Each pass starts from a readable picture, so the path that follows has a size, a crop
        // and a buildable element to take away. Without this step the empty path would be set on a
        // model that had none to begin with.
        model.setValue(Model::ImagePath, picture(8, 8));
        model.setValue(Model::ImagePath, path);
        // This is the value of a default QSize, which Qt counts as invalid. The crop's width and
        // height use the same -1, which keeps "no picture" apart from an empty crop, whose width
        // is 0.
        EXPECT_EQ(model.value(Model::ImageSize).toSize(), QSize(-1, -1));
        EXPECT_EQ(model.value(Model::ClipWidth).toInt(), -1);
        EXPECT_EQ(model.value(Model::ClipHeight).toInt(), -1);
        EXPECT_FALSE(model.action(Model::ResetAction)->isEnabled());
        EXPECT_FALSE(model.toElement().has_value());
    }
}

TEST_F(PictureProperties, ALineSetsThePixelLengthAndATypedLengthRemovesIt)
{
    model.setValue(Model::ImagePath, picture(200, 100));
    Announced announced(model);
    model.setValue(Model::ScaleLine, QLineF(0, 0, 30, 40));
    // The comparison covers the order as well as the ids: one line set must announce exactly these
    // four values in this sequence. A repeated or additional announcement fails it too.
    EXPECT_EQ(announced.ids, (std::vector<unsigned>{3, 4, 2, 5}));
    // The line runs 30 across and 40 down, so its length is the square root of 900 + 1600, which
    // is 50 pixels.
    EXPECT_DOUBLE_EQ(model.value(Model::PixelLength).toDouble(), 50.0);
    // A line end dragged onto the other: no length, so no scale.
    model.setValue(Model::ScaleLineEnd, QPointF(0, 0));
    EXPECT_EQ(model.value(Model::PixelLength).toDouble(), 0.0);
    EXPECT_FALSE(model.scale().has_value());
    EXPECT_FALSE(model.toElement().has_value());
    // The line and the typed number are two sources for one length. Typing 25 makes the old line
    // wrong, so the model goes back to the null line instead of keeping one that disagrees.
    model.setValue(Model::PixelLength, 25.0);
    EXPECT_EQ(model.value(Model::ScaleLine).toLineF(), QLineF());
    model.setValue(Model::RealLength, 100.0);
    // The scale is an optional, and reading an empty one is undefined, so the test stops here if
    // it is missing. With both lengths set it is real over pixels: 100 / 25 = 4.
    ASSERT_TRUE(model.scale().has_value());
    EXPECT_DOUBLE_EQ(*model.scale(), 4.0);
}

// The scale is the real length divided by the pixel length, and both the inputs and the quotient
// have to be usable. In the last case each length is positive and finite, but 1e300 / 1e-320 is
// far beyond the largest double and becomes infinite. An infinite pixel length is the opposite
// case: 5 / inf gives 0.
TEST_F(PictureProperties, ScalesThatAreNoPositiveNumberAreNeverBuilt)
{
    model.setValue(Model::ImagePath, picture(10, 10));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double pixels;
        double real;
    } cases[] = {{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {nan, 5}, {5, nan}, {inf, 5}, {5, inf}, {1e-320, 1e300}};
    for (const auto& entry : cases) {
        model.setValue(Model::PixelLength, entry.pixels);
        model.setValue(Model::RealLength, entry.real);
        EXPECT_FALSE(model.toElement().has_value()) << entry.pixels << " " << entry.real;
    }
    // A refused pair leaves nothing behind: as soon as both lengths are usable the element builds
    // again, here with 5 / 2 = 2.5.
    model.setValue(Model::PixelLength, 2.0);
    model.setValue(Model::RealLength, 5.0);
    ASSERT_TRUE(model.toElement().has_value());
    EXPECT_DOUBLE_EQ(model.toElement()->scale, 2.5);
}

TEST_F(PictureProperties, TheCropIsClampedToThePicture)
{
    model.setValue(Model::ImagePath, picture(20, 10));
    // The corners are given the wrong way round, as when a crop is dragged up and to the left: the
    // width comes out as 5 - 15 + 1 = -9. The expected value is taken from Qt's normalized(), so
    // the test does not depend on how that function counts the corner pixels.
    const QRect backwards(QPoint(15, 8), QPoint(5, 2));
    model.setValue(Model::ClipRect, backwards);
    EXPECT_EQ(model.value(Model::ClipRect).toRect(), backwards.normalized());
    EXPECT_GT(model.value(Model::ClipWidth).toInt(), 0);
    EXPECT_TRUE(model.action(Model::ResetAction)->isEnabled());
    // A rectangle wholly outside the 20 x 10 picture has nothing in common with it and leaves an
    // empty crop of width 0. Only the single-edge values below are held to at least one pixel.
    model.setValue(Model::ClipRect, QRect(100, 100, 5, 5));
    EXPECT_EQ(model.value(Model::ClipWidth).toInt(), 0);
    model.action(Model::ResetAction)->trigger();
    EXPECT_EQ(model.value(Model::ClipRect).toRect(), QRect(0, 0, 20, 10));
    EXPECT_FALSE(model.action(Model::ResetAction)->isEnabled());
    // After the reset the crop reaches from 0 to 20. Moving the left edge keeps the right one in
    // place, so a left edge of 19 leaves 20 - 19 = 1 pixel.
    model.setValue(Model::ClipLeft, 19);
    EXPECT_EQ(model.value(Model::ClipWidth).toInt(), 1);
    model.setValue(Model::ClipLeft, 0);
    // A typed width of 0 is raised to 1, and the height of 500 below is cut to the picture's 10.
    // Typed sizes are corrected into range, not refused.
    model.setValue(Model::ClipWidth, 0);
    EXPECT_EQ(model.value(Model::ClipWidth).toInt(), 1);
    model.setValue(Model::ClipHeight, 500);
    EXPECT_EQ(model.value(Model::ClipHeight).toInt(), 10);
}

TEST_F(PictureProperties, AnElementLoadsAndBuildsAgainWithItsScale)
{
    BackgroundElement element;
    element.fileName = picture(40, 30);
    element.scale = 2.5;
    element.position = QPointF(100, 200);
    element.clip = QRectF(0.5, 0.5, 10, 10);
    model.loadElement(element, element.fileName);
    // The model splits a stored scale into two lengths to show. 2.5 becomes 3 units over 1.2
    // pixels, and 3 / 1.2 gives 2.5 again, so a picture that is loaded and committed unchanged
    // keeps its scale.
    EXPECT_EQ(model.value(Model::RealLength).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(model.value(Model::PixelLength).toDouble(), 1.2);
    // The stored crop lies on half pixels. Its left edge of 0.5 rounds to 1 and its right edge of
    // 10.5 to 11, so it moves by half a pixel and stays 10 wide.
    EXPECT_EQ(model.value(Model::ClipRect).toRect(), QRect(1, 1, 10, 10));
    const auto built = model.toElement();
    ASSERT_TRUE(built.has_value());
    EXPECT_DOUBLE_EQ(built->scale, 2.5);
    EXPECT_EQ(built->position, QPointF(100, 200));
    // The element was loaded without an image key, so the one built from it has none either. The
    // position, which the property model does not show here, is carried through from the loaded
    // element.
    EXPECT_TRUE(built->image.isNull());

    // A stored scale that is no usable number shows as 1:1, not NaN.
    for (double broken : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        element.scale = broken;
        model.loadElement(element, element.fileName);
        EXPECT_EQ(model.value(Model::RealLength).toDouble(), 1.0);
        EXPECT_EQ(model.value(Model::PixelLength).toDouble(), 1.0);
    }
}

TEST_F(PictureProperties, ALoadedPictureShowsItsFileNameAndIsReadFromTheCopyGiven)
{
    const QString copy = picture(40, 30);
    // The name stored and the name shown; with only the key known, the copy's name.
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("/home/ana/Pictures/floor.png"), QStringLiteral("floor.png")},
        {QString(), QStringLiteral("40x30.png")},
    };
    for (const auto& [stored, shown] : rows) {
        SCOPED_TRACE(stored.toStdString());
        BackgroundElement element;
        // The key marks a picture that is already stored. The file name is then only a label, and
        // the pixels are read from the copy passed to loadElement(); the path in the first row is
        // never opened.
        element.image = QUuid::createUuid();
        element.fileName = stored;
        element.scale = 2;
        element.clip = QRectF(0, 0, 40, 30);
        model.loadElement(element, copy);
        EXPECT_EQ(model.value(Model::ImagePath).toString(), shown);
        EXPECT_EQ(model.value(Model::ImageSize).toSize(), QSize(40, 30));
        EXPECT_EQ(model.imageFile(), copy);
        const auto kept = model.toElement();
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->image, element.image);
        // What is shown must not leak into what is stored. The first row keeps its full path
        // although only floor.png is shown, and the second keeps its empty name although 40x30.png
        // is shown.
        EXPECT_EQ(kept->fileName, element.fileName);
        EXPECT_DOUBLE_EQ(kept->scale, 2.0);

        // Another file chosen replaces the picture: imported on commit.
        const QString other = picture(10, 20);
        EXPECT_TRUE(model.setValue(Model::ImagePath, other));
        EXPECT_FALSE(model.keepsLoadedImage());
        EXPECT_EQ(model.imageFile(), other);
        const auto replaced = model.toElement();
        ASSERT_TRUE(replaced.has_value());
        // The null key and the full path of the chosen file go together: the old key must not
        // survive, or the element would still point at the picture it replaced.
        EXPECT_TRUE(replaced->image.isNull());
        EXPECT_EQ(replaced->fileName, other);
    }

    // A project without a readable copy has nothing to commit until a file is chosen.
    BackgroundElement element;
    element.image = QUuid::createUuid();
    element.fileName = QStringLiteral("/home/ana/Pictures/floor.png");
    // With a key and a name but no file to read, the name can still be shown. The size stays
    // invalid, though, and without a size no element is built.
    model.loadElement(element, QString());
    EXPECT_EQ(model.value(Model::ImagePath).toString(), QStringLiteral("floor.png"));
    EXPECT_FALSE(model.value(Model::ImageSize).toSize().isValid());
    EXPECT_FALSE(model.toElement().has_value());
}

// The list kept in memory, as a helper without a project would.
class ListedBackgrounds : public BackgroundElementModel
{
public:
    using BackgroundElementModel::BackgroundElementModel;
    // An element's index and its id are the same number in this list: new ids count up from 0 and
    // nothing removes one. element() relies on this when it compares an id with the size of the
    // list.
    int elementCount() const override { return int(ids.size()); }
    std::uint32_t elementIdAt(int index) const override { return ids.at(std::size_t(index)); }
    // Every id shares the one stored element; only the position differs, taken from the top left
    // of its rectangle in rects. The result points at placed, which the next call overwrites, so a
    // caller must not hold two of these pointers and expect two elements. An id past the end of
    // the list gives null.
    const BackgroundElement* element(std::uint32_t id) const override
    {
        if (id >= ids.size())
            return nullptr;
        // Copying stored first also clears the position left by the previous call. Otherwise an id
        // without a rectangle would be given the place of whichever element was asked for before
        // it.
        placed = stored;
        if (const auto found = rects.find(id); found != rects.end())
            placed.position = found->second.topLeft();
        return &placed;
    }
    bool createElement(const BackgroundElement& element) override
    {
        stored = element;
        // The size is read before the push, so the first element gets id 0 and the second id 1.
        ids.push_back(std::uint32_t(ids.size()));
        // The actions depend on how many elements there are, so they are brought up to date after
        // each addition.
        updateActions();
        return true;
    }
    bool deleteElements(const Pellin::Bitvector&) override { return false; }
    bool replaceElement(std::uint32_t, const BackgroundElement&) override { return true; }
    void clearElements() override {}
    // A move is written down and not carried out: rects stays as it was. The drag tests use this
    // to count the changes committed, and to see the layers return to their old places afterwards.
    void moveElements(const Pellin::Bitvector& ids, const QPointF& offset) override { moves.emplace_back(ids, offset); }
    bool raiseElements(const Pellin::Bitvector&) override { return false; }
    bool lowerElements(const Pellin::Bitvector&) override { return false; }
    bool bringElementsToTop(const Pellin::Bitvector&) override { return false; }
    bool sendElementsToBottom(const Pellin::Bitvector&) override { return false; }
    std::vector<std::uint32_t> ids;
    BackgroundElement stored;
    // Mutable because element() is const but has to fill in the object it returns a pointer to.
    mutable BackgroundElement placed;
    // Where each picture lies (no image files: the layers are only rectangles).
    std::map<std::uint32_t, QRectF> rects;
    std::vector<std::pair<Pellin::Bitvector, QPointF>> moves;

protected:
    // Called for a layer with the id it stands for. An id without an entry in rects leaves the
    // layer as it is.
    void updateLayer(ImageLayer& layer, std::uint32_t id) override
    {
        if (const auto found = rects.find(id); found != rects.end())
            layer.setRect(found->second);
    }
    QString imageFile(const BackgroundElement& element) const override { return element.fileName; }
};

TEST_F(PictureProperties, TheElementActionsFollowTheListAndTheSelection)
{
    ListedBackgrounds backgrounds(model);
    // A base constructor cannot reach overrides such as elementCount(), so the actions are updated
    // once the whole object exists.
    backgrounds.updateActions();
    EXPECT_FALSE(backgrounds.editBackgroundAction()->isVisible());
    EXPECT_FALSE(backgrounds.clearBackgroundAction()->isVisible());
    int started = 0;
    QObject::connect(&backgrounds, &BackgroundElementModel::editStarted, [&started] { ++started; });

    // Add, with an unreadable scale first: refused and left open.
    backgrounds.addImageAction()->trigger();
    EXPECT_EQ(started, 1);
    backgrounds.addImageAction()->trigger(); // already open
    EXPECT_EQ(started, 1);
    model.setValue(Model::ImagePath, picture(10, 10));
    model.setValue(Model::PixelLength, 0.0);
    // A pixel length of 0 gives no scale, so no element can be built. The commit returns false and
    // the edit stays open, which lets the user correct the number and commit again.
    EXPECT_FALSE(backgrounds.commitEdit());
    EXPECT_TRUE(backgrounds.isEditing());
    model.setValue(Model::PixelLength, 1.0);
    EXPECT_TRUE(backgrounds.commitEdit());
    EXPECT_FALSE(backgrounds.isEditing());
    EXPECT_TRUE(model.value(Model::ImagePath).toString().isEmpty());
    // A second element, copied from the first, gives the ids 0 and 1 that the selection cases
    // need.
    backgrounds.createElement(backgrounds.stored);
    EXPECT_TRUE(backgrounds.editBackgroundAction()->isVisible());

    const struct
    {
        // Replace, raise and lower work on a single picture and need exactly one selected. Delete
        // and the moves to the top or bottom work on a whole selection and need at least one.
        std::vector<std::uint32_t> selected;
        bool one;
        bool any;
    } cases[] = {{{}, false, false}, {{0}, true, true}, {{0, 1}, false, true}};
    for (const auto& entry : cases) {
        // No element has the id -1, so this only empties the selection before the ids of the case
        // are added one at a time.
        backgrounds.select(-1, BackgroundElementModel::ClearFirst);
        for (std::uint32_t id : entry.selected)
            backgrounds.select(id, BackgroundElementModel::Select);
        for (QAction* action : {backgrounds.replaceImageAction(), backgrounds.raiseImageAction(),
                                backgrounds.lowerImageAction()})
            EXPECT_EQ(action->isEnabled(), entry.one) << entry.selected.size();
        for (QAction* action : {backgrounds.deleteImageAction(), backgrounds.bringToTopAction(),
                                backgrounds.sendToBottomAction()})
            EXPECT_EQ(action->isEnabled(), entry.any) << entry.selected.size();
    }
    // "Edit" with two selected opens nothing.
    backgrounds.beginEditSelected();
    EXPECT_EQ(started, 1);
}

// Three pictures on a 1000 x 800 canvas shown in a plan view: the second
// overlaps the first, the third stands apart.
class ArrangingPictures : public PictureProperties
{
protected:
    void SetUp() override
    {
        // The ids, rectangles and canvas size must be in place before rebuildLayers(), which makes
        // one layer for each id and has updateLayer() place it.
        backgrounds.ids = {0, 1, 2};
        backgrounds.rects = {{0, QRectF(0, 0, 400, 300)}, {1, QRectF(200, 100, 400, 300)},
                             {2, QRectF(700, 500, 200, 200)}};
        backgrounds.setCanvasSize(QSize(1000, 800));
        backgrounds.rebuildLayers();
        backgrounds.updateActions();
        zoom.setZoomRange(1, 100);
        view.setTransformController(&zoom);
        view.resize(500, 400);
        view.setPlanScene(&backgrounds.scene());
        view.show();
        view.zoomToRect(QRectF(0, 0, 1000, 800));
        // Showing, resizing and zooming leave events pending. They are handled here so that the
        // mapping between plan and viewport is settled before a test turns plan points into
        // pixels.
        QCoreApplication::processEvents();
    }
    // Mapping to the viewport rounds to whole pixels, so a plan point sent through at() and back
    // through plan() can come out slightly moved. Tests that compare distances map their pixels
    // back instead of using the plan numbers they began with.
    QPoint at(const QPointF& plan) const { return view.mapFromScene(plan); }
    QPointF plan(const QPoint& viewport) const { return view.mapToScene(viewport); }
    void click(const QPointF& p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, at(p));
    }
    // The ids come back in ascending order, whatever order the pictures were clicked in.
    std::vector<std::uint32_t> selected() const
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id : {0u, 1u, 2u})
            if (backgrounds.isSelected(id))
                ids.push_back(id);
        return ids;
    }
    QPointF layerAt(std::uint32_t id) const { return backgrounds.layerOf(id)->getPosition(); }

    // Declared before the view, so the scene and the zoom controller are still alive while the
    // view is destroyed.
    ListedBackgrounds backgrounds{model};
    PlanTransformController zoom;
    PlanView view;
};

TEST_F(ArrangingPictures, ClicksPickTheTopPictureAndEmptyCanvasClears)
{
    // One layer per picture, in list order (the first at the bottom).
    const auto& layers = backgrounds.layers().compositor()->getLayers();
    ASSERT_EQ(layers.size(), 3u);
    for (std::uint32_t id : {0u, 1u, 2u})
        EXPECT_EQ(layers[id].get(), backgrounds.layerOf(id));
    // The scene leaves two canvas sizes free on every side: it starts at -2 x 1000 and -2 x 800
    // and measures 5 x 1000 by 5 x 800.
    EXPECT_EQ(backgrounds.scene().sceneRect(), QRectF(-2000, -1600, 5000, 4000));

    click(QPointF(300, 200)); // where the first two overlap: the later one
    EXPECT_EQ(selected(), std::vector<std::uint32_t>{1});
    click(QPointF(800, 600), Qt::ControlModifier);
    EXPECT_EQ(selected(), (std::vector<std::uint32_t>{1, 2}));
    // The bounds are the union of both rectangles. They start at (200, 100) and reach the third
    // picture's far corner at (900, 700), which makes 700 x 600.
    EXPECT_EQ(backgrounds.selectionBounds(), QRectF(200, 100, 700, 600));
    // A click on one of several leaves only it selected on release.
    click(QPointF(800, 600));
    EXPECT_EQ(selected(), std::vector<std::uint32_t>{2});
    // Control-click on a selected picture deselects it.
    click(QPointF(800, 600), Qt::ControlModifier);
    EXPECT_TRUE(selected().empty());
    click(QPointF(50, 50));
    EXPECT_EQ(selected(), std::vector<std::uint32_t>{0});
    // Empty canvas clears, with Control too.
    click(QPointF(950, 50), Qt::ControlModifier);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(backgrounds.deleteImageAction()->isEnabled());
    EXPECT_TRUE(backgrounds.moves.empty());
}

TEST_F(ArrangingPictures, ADragPreviewsEverySelectedPictureAndCommitsOnce)
{
    click(QPointF(50, 50));
    click(QPointF(800, 600), Qt::ControlModifier);
    const QPoint from = at(QPointF(60, 60));
    const QPoint to = from + QPoint(60, 40);
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport, from + QPoint(30, 20));
    QTest::mouseMove(viewport, to);
    // Taken from the mapped pixels and measured from the press, not summed over the moves. Adding
    // up the two steps of 30 and 60 pixels would put the pictures 90 pixels away instead of 60.
    const QPointF offset = plan(to) - plan(from);
    // Both pictures follow while the button is held; nothing is stored yet.
    EXPECT_EQ(layerAt(0), QPointF(0, 0) + offset);
    EXPECT_EQ(layerAt(2), QPointF(700, 500) + offset);
    EXPECT_EQ(layerAt(1), QPointF(200, 100));
    EXPECT_TRUE(backgrounds.moves.empty());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);

    // The click that became a drag keeps both selected; one change for both.
    EXPECT_EQ(selected(), (std::vector<std::uint32_t>{0, 2}));
    ASSERT_EQ(backgrounds.moves.size(), 1u);
    EXPECT_EQ(backgrounds.moves[0].first, backgrounds.selection());
    EXPECT_EQ(backgrounds.moves[0].second, offset);
    // The layers stand where the (here unchanged) elements are.
    EXPECT_EQ(layerAt(0), QPointF(0, 0));
}

TEST_F(ArrangingPictures, EscapeEndsADragWithoutAChangeAndDragsStopAtTheSceneEdge)
{
    click(QPointF(800, 600));
    const QPoint from = at(QPointF(800, 600));
    QWidget* viewport = view.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport, from + QPoint(30, 0));
    QTest::mouseMove(viewport, from + QPoint(60, 0));
    EXPECT_NE(layerAt(2), QPointF(700, 500));
    QTest::keyClick(viewport, Qt::Key_Escape);
    EXPECT_EQ(layerAt(2), QPointF(700, 500));
    // Escape has already ended the drag, so the release that follows must not commit the distance
    // covered before it.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(60, 0));
    EXPECT_TRUE(backgrounds.moves.empty());

    // Far past the right edge: the picture stops at the scene rectangle.
    view.zoomToRect(QRectF(-2000, -1600, 5000, 4000));
    QCoreApplication::processEvents();
    // The zoom has changed, so the points are mapped anew; pixels worked out earlier would land
    // elsewhere in the plan.
    const QPoint start = at(QPointF(800, 600));
    const QPoint farRight = at(QPointF(2990, 600));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(viewport, start + QPoint(30, 0));
    QTest::mouseMove(viewport, farRight);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, farRight);
    ASSERT_EQ(backgrounds.moves.size(), 1u);
    // The third picture's right edge is at 900 and the scene's at -2000 + 5000 = 3000, which
    // leaves 2100. The pointer asked for about 2990 - 800 = 2190.
    EXPECT_DOUBLE_EQ(backgrounds.moves[0].second.x(), 2100.0); // its right edge on the scene's
}

// The edit scene over a 200 x 100 picture, driven by scene mouse events at
// exact picture coordinates (one scene unit a pixel, no view: 3 units of
// hover tolerance).
class EditingAPicture : public PictureProperties
{
protected:
    // The scene is a member and exists before SetUp() runs, so it is built on a model without a
    // picture and has to pick up the path set here.
    void SetUp() override { model.setValue(Model::ImagePath, picture(200, 100)); }
    void send(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        // A move has no button that caused it, only buttons held down. The two are set separately,
        // so a move without any held button works as a hover.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
        event.setButtons(buttons);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButtonDownScreenPos(Qt::LeftButton, at.toPoint());
        // Qt events begin accepted; clearing the mark leaves it to a handler to set it.
        event.setAccepted(false);
        QCoreApplication::sendEvent(&scene, &event);
    }
    void press(const QPointF& at) { send(QEvent::GraphicsSceneMousePress, at, Qt::LeftButton); }
    void move(const QPointF& at, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        send(QEvent::GraphicsSceneMouseMove, at, buttons);
    }
    void release(const QPointF& at) { send(QEvent::GraphicsSceneMouseRelease, at, Qt::NoButton); }
    bool escape()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene, &key);
        // A key event starts out accepted, so false means that the scene explicitly let the key
        // pass.
        return key.isAccepted();
    }
    QLineF line() const { return model.value(Model::ScaleLine).toLineF(); }
    QRect clip() const { return model.value(Model::ClipRect).toRect(); }

    EditBackgroundElementScene scene{model};
};

TEST_F(EditingAPicture, ALineIsDrawnOnThePictureAndItsEndsArePinnedToIt)
{
    EXPECT_EQ(scene.sceneRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(scene.imageLayer()->getImageSize(), QSize(200, 100));
    // Outside the picture nothing starts.
    press(QPointF(-10, 50));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    release(QPointF(-10, 50));

    press(QPointF(10, 50));
    EXPECT_EQ(scene.getInteractionState(), EditBackgroundElementScene::DrawScaleLine);
    EXPECT_TRUE(scene.scaleItem()->isVisible()); // zero length, shown while drawn
    EXPECT_EQ(model.value(Model::PixelLength).toDouble(), 0.0);
    move(QPointF(110, 50));
    release(QPointF(110, 50));
    EXPECT_EQ(line(), QLineF(10, 50, 110, 50));
    EXPECT_DOUBLE_EQ(model.value(Model::PixelLength).toDouble(), 100.0);
    EXPECT_EQ(scene.scaleItem()->endHandle()->pos(), QPointF(110, 50));

    // The end handle dragged far out stops at the border.
    press(QPointF(111, 51));
    EXPECT_EQ(scene.getInteractionState(), EditBackgroundElementScene::DragScaleLineEnd);
    move(QPointF(500, 80));
    // Each coordinate is limited on its own: 500 is cut to the picture's width of 200, while 80 is
    // inside the height and stays.
    EXPECT_EQ(line().p2(), QPointF(200, 80));
    // Escape puts the end back where the drag began and takes the key.
    EXPECT_TRUE(escape());
    EXPECT_EQ(line(), QLineF(10, 50, 110, 50));
    EXPECT_EQ(scene.getInteractionState(), PlanScene::Idle);
    release(QPointF(500, 80));
    EXPECT_FALSE(escape()); // idle: the key is the plan's

    // A click without a drag leaves a zero-length line, hidden, and no length.
    press(QPointF(150, 20));
    release(QPointF(150, 20));
    EXPECT_FALSE(scene.scaleItem()->isVisible());
    EXPECT_EQ(model.value(Model::PixelLength).toDouble(), 0.0);
}

TEST_F(EditingAPicture, ACropIsDrawnAndItsEdgesDraggedInClipMode)
{
    scene.setMode(EditBackgroundElementScene::ClipMode);
    EXPECT_TRUE(scene.clipItem()->isVisible());
    EXPECT_FALSE(scene.scaleItem()->isVisible());
    EXPECT_TRUE(scene.clipItem()->shape().isEmpty());

    // Drawn from one point to another, snapped outward to whole pixels.
    move(QPointF(100, 50), Qt::NoButton);
    // With the full picture as crop, its middle is far from every edge. The test stops if an edge
    // is reported, because the press below would then drag that edge instead of drawing a new
    // crop.
    ASSERT_EQ(scene.hoverEdges(), 0);
    press(QPointF(20.5, 20.5));
    EXPECT_EQ(clip(), QRect(20, 20, 1, 1));
    move(QPointF(60.5, 40.2));
    release(QPointF(60.5, 40.2));
    // The left and top round down and the right and bottom round up: 20.5 to 60.5 covers 20 to 61,
    // which is 41 wide, and 20.5 to 40.2 covers 20 to 41, which is 21 high.
    EXPECT_EQ(clip(), QRect(20, 20, 41, 21));

    // The right edge (at 61) under the pointer, then dragged past the image.
    move(QPointF(62, 30), Qt::NoButton);
    // The pointer is 1 away from the right edge but 10 or more from the top and bottom, so only
    // one edge is reported.
    EXPECT_EQ(scene.hoverEdges(), EditBackgroundElementScene::Right);
    press(QPointF(62, 30));
    move(QPointF(400, 30));
    release(QPointF(400, 30));
    // The edge stops at the picture's width: 200 - 20 = 180. The height is untouched because only
    // the right edge was held.
    EXPECT_EQ(clip(), QRect(20, 20, 180, 21));
    // The bottom-left corner; the left edge dragged past the right keeps one pixel.
    move(QPointF(20, 41), Qt::NoButton);
    EXPECT_EQ(scene.hoverEdges(), EditBackgroundElementScene::Left | EditBackgroundElementScene::Bottom);
    press(QPointF(20, 41));
    move(QPointF(300, 41));
    EXPECT_EQ(clip().width(), 1);
    EXPECT_TRUE(escape());
    // Escape returns the whole crop to what it was at the press, not just the edge that moved
    // last.
    EXPECT_EQ(clip(), QRect(20, 20, 180, 21));
    release(QPointF(300, 41));
}

} // namespace BackgroundElementModelsTestFile
