/*
 * Creates, deletes, resizes, measures and shifts layouts, keeping each one in step with its space,
 * background elements, tab and usage records. A negative space id marks a layout without a space,
 * and the functions then skip the space work. Deletion goes from the outside in: the layout object
 * leaves the archive first, then the contents of its spaces, the spaces, the background elements
 * and the view state. Resizing and shifting work by exchange: the new value goes in and the former
 * one comes out in the same variable. Growing a layout builds on that exchange.
 */
#include "operations/layout_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/background_element.h"
#include "model/core/custom_properties.h"
#include "model/core/layout.h"
#include "model/core/layout_manager_state.h"
#include "model/core/project_arrays.h"
#include "model/core/project_properties.h"
#include "model/core/space.h"
#include "model/core/view_state_ids.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"
#include "operations/background_element_operations.h"
#include "operations/fixture_creation.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/project_ids.h"
#include "operations/scene_removal.h"
#include "operations/scheduling_event_operations.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/tab_bar_operations.h"
#include "pellin_core/resource_manager.h"

#include <QImage>
#include <QImageReader>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace TarnelOperations {

namespace {

// The outline starts at the origin and has the layout's size, so the space's own coordinates match
// those of the sheet.
QPolygonF layoutRectangle(const QSize& size)
{
    return QPolygonF(QRectF(0, 0, size.width(), size.height()));
}

// Unions of what the usage tracker places in each space of the set.
template <class Members>
Pellin::Bitvector membersOf(const Pellin::Bitvector& spaces, Archive::ArrayId array, Members&& members)
{
    // The result has the length of the whole array. Each space's set is brought to that length
    // before the union, so both operands are equally long.
    Pellin::Bitvector result = arrayBits(array);
    for (auto id = spaces.find_first(); id != Pellin::Bitvector::npos; id = spaces.find_next(id)) {
        Pellin::Bitvector placed = members(static_cast<std::uint32_t>(id));
        placed.resize(result.size());
        result |= placed;
    }
    return result;
}

// What the spaces hold goes before them, so nothing is left placed in a
// space that no longer exists. A scene takes what it plays (its static scene
// or timeline) with it, as deleting the scene does: nothing else plays them.
void deleteSpaceContents(const Pellin::Bitvector& spaces, ResourceManager& resources,
                         TimelineBuilder::Operations& operations)
{
    // The ids are gathered into a separate set first, so the loop does not walk usage records that
    // the removals may change.
    const Pellin::Bitvector instances =
        membersOf(spaces, 4, [](std::uint32_t space) { return UsageTracker::getSpaceFixtureBits(space); });
    for (auto id = instances.find_first(); id != Pellin::Bitvector::npos; id = instances.find_next(id))
        removeFixtureInstanceObject(static_cast<std::uint32_t>(id));
    const Pellin::Bitvector scenes = membersOf(
        spaces, ProjectArrays::Scene, [](std::uint32_t space) { return UsageTracker::getSpaceSceneBits(space); });
    deleteScenes(scenes, operations);
    const Pellin::Bitvector stations =
        membersOf(spaces, 50, [](std::uint32_t space) { return UsageTracker::getSpaceStationBits(space); });
    deleteStations(stations, resources);
    // All stations are passed, not just those placed in the deleted spaces: a touch station
    // elsewhere can have a page that names one of them.
    Pellin::Bitvector allStations = arrayBits(50);
    allStations.set();
    removeSpacesFromTouchStations(spaces, allStations);
}

} // namespace

std::uint32_t createLayout(bool video, ResourceManager& resources)
{
    auto layout = std::make_shared<Layout>();
    Archive::ObjectId layoutId = Archive::INVALID_OBJECT;
    // The layout enters the archive before it is filled, because adding it yields the id that the
    // background element copies need for their owner.
    Archive::addObject(ProjectArrays::Layout, layoutId, Archive::PointerBase(layout));
    const auto id = static_cast<std::uint32_t>(layoutId);
    const auto edited = Archive::editObject<Layout>(layoutId);
    edited->setUserNumber(UsageTracker::nextLayoutNumber());

    LayoutProperties properties;
    if (const auto project = Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId))
        properties = project->getLayoutProperties();
    // Copies belong to the new layout alone, so deleting or moving its images leaves the project's
    // default layout as it is. Without project properties, the default-constructed
    // LayoutProperties is the starting point.
    properties.backgroundElements =
        duplicateBackgroundElements(properties.backgroundElements, {ProjectArrays::Layout, id}, resources);
    if (video) {
        // Measured in pixels: a full-HD sheet with a fine grid.
        properties.size = QSize(1920, 1080);
        properties.gridSpacing = QPoint(10, 10);
        properties.gridSubdivisions = QPoint(1, 1);
    }
    // Properties are complete at this point: the video size has replaced the default one, and the
    // space below takes its outline from the same size.
    edited->setProperties(properties);
    if (!video) {
        const std::uint32_t spaceId = createSpace(QPointF(0, 0), layoutRectangle(properties.size), NoSpace);
        edited->setSpaceId(static_cast<std::int32_t>(spaceId));
        // Runs after the space id is set, so the tracker sees the finished layout. A video layout
        // is not registered here, which deleteLayout mirrors by asking whether a controller uses
        // it.
        UsageTracker::addLayout(*edited);
    }

    openTab(ViewStateIds::LayoutManager, id);
    const Archive::ObjectPtr<LayoutManagerState> state(
        Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::LayoutManager));
    // A new layout starts with a default view transform.
    if (state)
        state->setPlanTransform(id, PlanTransformData());
    return id;
}

void deleteLayout(std::uint32_t layoutId, ResourceManager& resources, TimelineBuilder::Operations& operations,
                  CustomProperties* properties)
{
    // This pointer keeps the layout object alive after its removal from the archive; its space id
    // and element list are still read further down. An unknown id ends the function before
    // anything has changed.
    const Archive::PointerBase kept =
        Archive::getFromContext(ProjectArrays::Layout, static_cast<Archive::ObjectId>(layoutId));
    const Archive::ConstObjectPtr<Layout> layout(kept);
    if (!layout)
        return;
    Archive::removeObject(ProjectArrays::Layout, kept);
    if (!UsageTracker::isLayoutUsedByController(layoutId))
        UsageTracker::removeLayout(*layout);
    if (layout->getSpaceId() >= 0) {
        // Descendants are included, so nested spaces go too. The set is computed once, before any
        // space is deleted, and serves both calls below.
        const Pellin::Bitvector spaces = UsageTracker::getSubSpaces(
            static_cast<std::uint32_t>(layout->getSpaceId()), UsageTracker::SubSpaceMode::Descendants, true);
        deleteSpaceContents(spaces, resources, operations);
        deleteSpaces(spaces, operations);
    }
    // A reference into the removed layout, valid because the pointers above still hold the object.
    // The elements are deleted first, then their owner records.
    const std::vector<std::uint32_t>& elements = layout->getProperties().backgroundElements;
    deleteBackgroundElements(elements, resources);
    for (const std::uint32_t element : elements)
        UsageTracker::removeBackgroundElementOwner(element);

    std::int32_t index = -1;
    closeTab(ViewStateIds::LayoutManager, layoutId, index);
    const Archive::ConstObjectPtr<LayoutManagerState> state(
        Archive::getFromContext(ViewStateIds::ArrayId, ViewStateIds::LayoutManager));
    // Reads the state first and takes it for editing only if there is a transform to remove, so an
    // unaffected state stays out of the transaction.
    if (state && state->getPlanTransform(layoutId)) {
        Archive::ObjectPtr<LayoutManagerState>(Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::LayoutManager))
            ->removePlanTransform(layoutId);
    }
    if (properties)
        properties->takeObjectProperties(ProjectArrays::Layout, static_cast<Archive::ObjectId>(layoutId));
}

// A second call with the same variable restores the first size. An unknown layout leaves size
// unchanged.
void swapLayoutSize(std::uint32_t layoutId, QSize& size)
{
    const auto layout = Archive::editObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    if (!layout)
        return;
    std::swap(layout->getProperties().size, size);
    if (layout->getSpaceId() < 0)
        return;
    // The outline is built from the size just stored, so it follows the layout in both directions
    // of the exchange.
    if (const auto space = Archive::editObject<Space>(layout->getSpaceId()))
        setSpaceOutline(*space, layoutRectangle(layout->getProperties().size));
}

// An unknown layout gives an empty QSize and false. A layout that is already large enough in both
// directions is not opened for editing.
std::pair<QSize, bool> growLayoutToFit(std::uint32_t layoutId, const QSize& required)
{
    const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    if (!layout)
        return {QSize(), false};
    const QSize current = layout->getProperties().size;
    if (current.width() >= required.width() && current.height() >= required.height())
        return {current, false};
    // Each direction grows on its own: 1000 x 800 with 1500 x 600 required becomes 1500 x 800.
    // After the swap, size holds the former 1000 x 800, which is what the caller gets back.
    QSize size(std::min(std::max(current.width(), required.width()), MaxLayoutExtent),
               std::min(std::max(current.height(), required.height()), MaxLayoutExtent));
    swapLayoutSize(layoutId, size);
    return {size, true};
}

// The result stays a null rectangle when no image can be read. Elements that are missing, have no
// file path or fail to decode are passed over one by one, so a bad image does not spoil the rest.
QRectF layoutBackgroundBounds(std::uint32_t layoutId, const ResourceManager& resources)
{
    QRectF bounds;
    const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    if (!layout)
        return bounds;
    const bool video = UsageTracker::isLayoutUsedByController(layoutId);
    for (const std::uint32_t elementId : layout->getProperties().backgroundElements) {
        const auto element = Archive::findCommittedObject<BackgroundElement>(static_cast<Archive::ObjectId>(elementId));
        if (!element)
            continue;
        const QString path = resources.getPath(element->image);
        if (path.isEmpty())
            continue;
        // Only the shown part of the image is decoded.
        const QRectF& clip = element->clip;
        // The corner is rounded to whole pixels, and half of the shift this causes goes into the
        // extent. With x 10.4 and width 100.4, left is 10 and the width is 0.2 + 100.4 = 100.6,
        // rounded to 101.
        const double left = std::round(clip.x());
        const double top = std::round(clip.y());
        const double width = std::round((clip.x() - left) / 2 + clip.width());
        const double height = std::round((clip.y() - top) / 2 + clip.height());
        QImageReader reader(path);
        // Both the limit and the clip rectangle have to be set before read(). With a width or
        // height of zero or less no clip is set, and the whole image is read.
        reader.setAllocationLimit(MaxBackgroundImageMegabytes);
        if (width > 0 && height > 0)
            reader.setClipRect(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                                     static_cast<int>(height)));
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        // A video layout is measured in pixels, so the element's scale does not apply: an image
        // 800 pixels wide with scale 2.5 covers 2000 units on an ordinary layout and 800 on a
        // video one.
        const double scale = video ? 1.0 : element->scale;
        const QRectF rect(element->position, QSizeF(image.width() * scale, image.height() * scale));
        if (rect.width() != 0 || rect.height() != 0)
            bounds = bounds.united(rect);
    }
    return bounds;
}

// The offset is applied to the images directly and to the contents of the space through position
// swaps. A layout without a space is finished after its images.
void shiftLayoutContent(std::uint32_t layoutId, const QPointF& offset)
{
    const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
    if (!layout)
        return;
    for (const std::uint32_t elementId : layout->getProperties().backgroundElements) {
        if (const auto element = Archive::editObject<BackgroundElement>(static_cast<Archive::ObjectId>(elementId)))
            element->position += offset;
    }
    if (layout->getSpaceId() < 0)
        return;
    const auto space = static_cast<std::uint32_t>(layout->getSpaceId());
    // The swaps exchange each entry with the stored position, so entries
    // holding the shifted positions move the objects.
    const auto shifted = [&offset](const UsageRecords::IdBits& ids, auto positionOf) {
        // With an offset of (100, 50), an object at (20, 30) gets the entry (120, 80), and the
        // swap moves it there. An id for which positionOf returns nothing gets no entry and is not
        // moved.
        PositionMap positions;
        for (auto id = ids.find_first(); id != UsageRecords::IdBits::npos; id = ids.find_next(id)) {
            if (const std::optional<QPointF> position = positionOf(static_cast<Archive::ObjectId>(id)))
                positions[static_cast<std::uint32_t>(id)] = *position + offset;
        }
        return positions;
    };
    PositionMap instances = shifted(UsageTracker::getSpaceFixtureBits(space), [](Archive::ObjectId id) {
        const auto instance = Archive::findCommittedObject<FixtureInstance>(id);
        return instance ? std::optional<QPointF>(instance->getLocation().position) : std::nullopt;
    });
    swapFixtureInstancePositions(instances);
    PositionMap scenes = shifted(UsageTracker::getSpaceSceneBits(space), [](Archive::ObjectId id) {
        const auto scene = Archive::findCommittedObject<Scene>(id);
        // The whole condition guards the choice, so a missing scene and an Off scene both give no
        // position and stay out of the map.
        return scene && scene->getType() != Scene::Off ? std::optional<QPointF>(scene->getLocation().position)
                                                       : std::nullopt;
    });
    swapScenePositions(scenes);
    PositionMap stations = shifted(UsageTracker::getSpaceStationBits(space), [](Archive::ObjectId id) {
        const auto station = Archive::findCommittedObject<Station>(id);
        return station ? std::optional<QPointF>(station->getSpaceLocation().position) : std::nullopt;
    });
    swapStationPositions(stations);
    // Direct children only: adding the deeper spaces here would shift them twice, once by
    // themselves and once with their parent.
    PositionMap children =
        shifted(UsageTracker::getSubSpaces(space, UsageTracker::SubSpaceMode::Children), [](Archive::ObjectId id) {
            const auto child = Archive::findCommittedObject<Space>(id);
            return child ? std::optional<QPointF>(child->getLocation().position) : std::nullopt;
        });
    swapSpacePositions(children);
}

} // namespace TarnelOperations
