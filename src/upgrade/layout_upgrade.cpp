/*
 * Converts early device and geometry data in separate, version-gated steps. Power supplies receive
 * user numbers and the model data of a retired type table. Layouts either become spaces with
 * scaled coordinates or, in a later version range, have unreferenced pixel matrices cleared away.
 * The set of layouts shown by video controllers is computed first and handed to the layout step,
 * which leaves those layouts unscaled. Two further steps give spaces a scene and close their
 * outlines.
 */
#include "upgrade/layout_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/free_user_numbers.h"
#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/pixel_matrix.h"
#include "model/core/space.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "operations/space_operations.h"

#include <QPolygonF>
#include <QRectF>

#include <array>
#include <memory>
#include <vector>

namespace LegacyUpgrade {

namespace {

// A retired power-supply type: model name, outputs, protocol, chromatic.
struct OldPowerSupplyType
{
    const char* modelName;
    std::uint32_t outputs;
    std::uint8_t protocol;
    bool chromatic;
};

// The position in this table is the type number kept from old projects, so rows must not be
// reordered or removed. Type 9, for example, is the row with 16 outputs, protocol 2 and chromatic
// output.
constexpr std::array<OldPowerSupplyType, 20> OldPowerSupplyTypes{{
    {"pds150e", 1, 1, false},
    {"pds500e", 1, 1, false},
    {"pds6024vethernet", 1, 1, false},
    {"pds6024vdmx/ethernet", 1, 2, false},
    {"pds60ca12vdmxethernet", 2, 2, true},
    {"pds60ca75vethernet", 2, 2, true},
    {"pds60ca75vdmx/ethernet", 2, 2, true},
    {"pds70mr24vethernet", 1, 1, false},
    {"spds60ca24vdmxethernet", 2, 2, true},
    {"spds480ca75v", 16, 2, true},
    {"spds480ca12v", 8, 2, true},
    {"spds480ca24v", 8, 2, true},
    {"dataenablerethernet", 1, 1, false},
    {"icoloraccentdataenablereo", 1, 2, false},
    {"pds60ca24vethernet", 2, 2, true},
    {"dataenablerpro", 1, 2, false},
    {"colorblazetrx", 1, 2, false},
    {"multiprotocolconverter", 1, 2, false},
    {"vayatubecontroller", 2, 2, true},
    {"intellipowerinterface", 1, 2, true},
}};

constexpr std::uint32_t PowerSupplyNumberPoolSize = 100000;
constexpr Archive::ObjectId PixelMatrixGroupId = 2;
constexpr std::uint32_t NoSampler = 0xFFFFFFFFu;
constexpr int LayoutScale = 10;

void convertLayouts(Archive::DatabaseId databaseId, const Pellin::Bitvector& controllerLayouts)
{
    for (auto it = Archive::ObjectIterator<Layout>::beginEdit(databaseId); it.next();) {
        const Archive::ObjectId layoutId = it.getObjectId();
        // The size is checked before the bit, because the set covers only ids within the layout
        // array's capacity.
        if (layoutId < controllerLayouts.size() && controllerLayouts.test(layoutId))
            continue;
        // The new space must take the layout's id. This test comes before any change, so a skipped
        // layout keeps its old coordinates as well.
        if (Archive::getFromContext(Space::_getArrayId(), layoutId, databaseId).holdsObject()) {
            qCWarning(upgradeLog) << "layout" << layoutId << "skipped: a space already has its id";
            continue;
        }
        const auto layout = it.current();
        // A reference into the layout: the scaled size written here is what the outline below is
        // built from, so scaling has to come first. A 320 by 200 layout with a grid of 5 becomes
        // 3200 by 2000 with a grid of 50.
        LayoutProperties& properties = layout->getProperties();
        properties.size = properties.size * LayoutScale;
        properties.gridSpacing = properties.gridSpacing * LayoutScale;

        auto space = std::make_shared<Space>();
        space->setUserNumber(layout->getUserNumber());
        // A QPolygonF built from a rectangle ends on its starting corner, so this outline is
        // already closed.
        TarnelOperations::setSpaceOutline(*space, QPolygonF(QRectF(QPointF(0, 0), QSizeF(properties.size))));
        space->setFixtureSampler(NoSampler);
        Archive::ObjectId spaceId = layoutId;
        Archive::addObject(Space::_getArrayId(), spaceId, Archive::PointerBase(std::move(space)), databaseId);
        layout->setSpaceId(static_cast<std::int32_t>(spaceId));
    }
}

void removeLoosePixelMatrices(Archive::DatabaseId databaseId)
{
    const std::size_t capacity = Archive::getArrayCapacity(PixelMatrix::_getArrayId(), databaseId);
    // If the group does not exist, no bit is set and every pixel matrix counts as loose.
    Pellin::Bitvector inGroup(capacity);
    if (const auto group = Archive::findCommittedObject<Group>(PixelMatrixGroupId, databaseId)) {
        for (const FixOrGroupKey& key : group->getMembers()) {
            if (key.getKind() == FixOrGroupKey::PixelMatrix && key.getObjectId() < capacity)
                inGroup.set(key.getObjectId());
        }
    }
    // Collected first, so that nothing is removed from the array while it is being iterated.
    std::vector<Archive::PointerBase> loose;
    for (auto it = Archive::ObjectIterator<PixelMatrix>::begin(databaseId, true); it.next();) {
        const Archive::ObjectId id = it.getObjectId();
        if (id >= capacity || !inGroup.test(id))
            loose.push_back(it.get());
    }
    for (const Archive::PointerBase& matrix : loose) {
        // The id is read before the matrix is removed because the sampler is stored under the same
        // number.
        const Archive::ObjectId id = matrix.object()->getObjectId();
        Archive::removeObject(PixelMatrix::_getArrayId(), matrix, databaseId);
        const Archive::PointerBase sampler = Archive::getFromContext(FixtureSampler::_getArrayId(), id, databaseId);
        if (sampler.holdsObject())
            Archive::removeObject(FixtureSampler::_getArrayId(), sampler, databaseId);
    }
    for (auto it = Archive::ObjectIterator<Space>::beginEdit(databaseId); it.next();) {
        const std::uint32_t sampler = it->getFixtureSampler();
        // A space's sampler id is looked up among the pixel matrices, which works because matrix
        // and sampler share an id. This has to follow the removals above.
        if (sampler == NoSampler || Archive::findCommittedObject<PixelMatrix>(sampler, databaseId))
            continue;
        it.current()->setFixtureSampler(NoSampler);
    }
}

} // namespace

QString normalisedPowerSupplyName(const QString& name)
{
    QString result;
    // Lowering the case first lets capital letters pass the a-z test: "AB-12 c/D" becomes
    // "ab12cd". Letters outside ASCII are dropped.
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            result.append(c);
    }
    return result;
}

Pellin::Bitvector controllerLayouts(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    Pellin::Bitvector layouts(Archive::getArrayCapacity(Layout::_getArrayId(), databaseId));
    // Later versions get a set of full size with no bit set, so callers can test it in the same
    // way.
    if (version > LastLayoutWithoutSpaceVersion)
        return layouts;
    for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId, true); it.next();) {
        if (it->getModelType() != Controller::ModelHmz && it->getModelType() != Controller::ModelHmzPlus)
            continue;
        const std::uint32_t layoutId = it->getPictureContainerId();
        // A controller may hold an id outside the layout array; it is ignored.
        if (layoutId < layouts.size())
            layouts.set(layoutId);
    }
    return layouts;
}

void fixupPowerSupplies(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                        const PowerSupplyModels& models)
{
    FreeUserNumbers pool(PowerSupplyNumberPoolSize);
    if (version <= LastUnnumberedPowerSupplyVersion) {
        // All numbers in use are claimed before any is handed out. With supplies numbered 3, 0 and
        // 7, both 3 and 7 are taken before the unnumbered one draws from the pool.
        for (auto it = Archive::ObjectIterator<KinetPowerSupply>::begin(databaseId); it.next();) {
            if (it->getUserNumber() != 0)
                pool.claim(it->getUserNumber(), true);
        }
    }
    const auto& types = legacy.getKinetPowerSupplyTypes();
    for (auto it = Archive::ObjectIterator<KinetPowerSupply>::beginEdit(databaseId); it.next();) {
        if (version <= LastUnnumberedPowerSupplyVersion && it->getUserNumber() == 0)
            it.current()->setUserNumber(pool.allocate());
        if (version > LastPowerSupplyTypeIndexVersion)
            continue;
        // A supply for which the loader kept no type stays as it is.
        const auto type = types.find(it.getObjectId());
        if (type == types.end())
            continue;
        const auto supply = it.current();
        // The table has 20 rows, so type 19 is the last known one and 20 takes this fallback.
        if (type->second >= OldPowerSupplyTypes.size()) {
            qCWarning(upgradeLog) << "power supply" << it.getObjectId() << "has the unknown type" << type->second;
            supply->setPortCount(0);
            supply->setProtocolVersion(2);
            supply->setChromasic(false);
            continue;
        }
        const OldPowerSupplyType& row = OldPowerSupplyTypes[type->second];
        // When the library does not know the model, the type name is left alone, but outputs,
        // protocol and chromatic flag still come from the table.
        if (const auto identifier = models.modelIdentifier(QString::fromLatin1(row.modelName)))
            supply->setTypeName(*identifier);
        supply->setPortCount(row.outputs);
        supply->setProtocolVersion(row.protocol);
        supply->setChromasic(row.chromatic);
    }
}

void fixupLayouts(ArchiveVersion version, Archive::DatabaseId databaseId, const Pellin::Bitvector& controllerLayouts)
{
    // The two conversions exclude each other: version 299 scales its layouts, 305 loses loose
    // pixel matrices and 309 needs neither.
    if (version <= LastLayoutWithoutSpaceVersion)
        convertLayouts(databaseId, controllerLayouts);
    else if (version >= FirstLoosePixelMatrixVersion && version <= LastLoosePixelMatrixVersion)
        removeLoosePixelMatrices(databaseId);
}

void addSpaceScenes(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastSpaceWithoutSceneVersion)
        return;
    for (auto it = Archive::ObjectIterator<Space>::begin(databaseId, true); it.next();) {
        // The static scene is added first because the scene stores the id that the archive assigns
        // to it. Existing scenes are not looked at, so only the version check keeps a space from
        // getting another one.
        Archive::ObjectId staticSceneId = Archive::INVALID_OBJECT;
        Archive::addObject(StaticScene::_getArrayId(), staticSceneId,
                           Archive::PointerBase(std::make_shared<StaticScene>()), databaseId);
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::StaticVariant);
        // The scene is placed at the origin of its space.
        scene->setLocation(SpaceLocation{static_cast<std::uint32_t>(it.getObjectId()), QPointF(0, 0)});
        scene->setContentId(static_cast<std::uint32_t>(staticSceneId));
        Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
        Archive::addObject(Scene::_getArrayId(), sceneId, Archive::PointerBase(std::move(scene)), databaseId);
    }
}

void closeSpaceOutlines(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastOpenOutlineVersion)
        return;
    for (auto it = Archive::ObjectIterator<Space>::beginEdit(databaseId); it.next();) {
        const std::vector<QPointF>& outline = it->getOutline();
        // The empty test guards `back` and `front`, which need at least one point. An outline of a
        // single point counts as closed.
        if (outline.empty() || outline.back() == outline.front())
            continue;
        // Works on a copy, since the outline is only readable here: points A, B, C become A, B, C,
        // A.
        std::vector<QPointF> closed = outline;
        closed.push_back(closed.front());
        it.current()->setOutline(std::move(closed));
    }
}

} // namespace LegacyUpgrade
