/*
 * Fills a new project's database in one pass: palette, property values, fixture models, the first
 * space with its layout and scene, the cloud site, the controller with its universes, direct
 * addresses and tag sets. New objects go in through add(), and the id it returns is what other
 * objects store to refer to them, so a referenced object usually comes first. A Creation carries
 * function ids and counters from one fixture model to the next. Singletons are edited where they
 * exist and skipped otherwise, except the palette, which is created when missing.
 */
#include "appengine/app/vesko_project_initialiser.h"

#include "appengine/cloud/project_cloud_connection.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "cloud/cloud_connection.h"
#include "fixture_library/fixture_library.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/colour_data_state.h"
#include "model/core/direct_connect_addresses.h"
#include "model/core/gui_feature_ids.h"
#include "model/core/gui_features.h"
#include "model/core/layout.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_arrays.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/core/tag_set_builder.h"
#include "model/interfaces/dali_interface.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_sampler.h"
#include "model/programming/function.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "operations/fixture_model_import.h"
#include "pellin_core/id_set.h"

#include <QColor>

#include <map>

namespace {

// The palette and view-state singletons of array 35.
constexpr Archive::ObjectId ColourDataStateId = 0;
// createTagSets marks new tag sets visible in this object; when the database has none, the sets
// are still made and only that step is skipped.
constexpr Archive::ObjectId ScheduleViewStateId = 12;
// A manufacturer whose models never come into a project this way.
constexpr std::uint32_t ExcludedManufacturer = 800;
// The first controller's model type.
constexpr std::uint8_t FirstControllerModel = 7;

// What the steps of one creation hand on to each other.
struct Creation
{
    // functionOfLibraryIndex maps a library function index to the project's function id and grows
    // across all the models, so a function that two models share is resolved once.
    // nextCustomNumber numbers custom models from 0.
    Archive::DatabaseId db;
    const FixtureLibrary& library;
    std::uint32_t nextFunctionId = VeskoNewProject::FirstLibraryFunctionId;
    std::map<std::uint32_t, std::uint32_t> functionOfLibraryIndex;
    std::uint32_t nextCustomNumber = 0;
};

// INVALID_OBJECT as id leaves the choice to the archive; a real id asks for that place, as the
// palette, the sampler and the library functions need. Callers must use the returned id to refer
// to the object.
Archive::ObjectId add(Archive::ArrayId array, std::shared_ptr<Archive::ObjectBase> object, Archive::DatabaseId db,
                      Archive::ObjectId id = Archive::INVALID_OBJECT)
{
    Archive::addObject(array, id, Archive::PointerBase(std::move(object)), db);
    return id;
}

void setPalette(Archive::DatabaseId db)
{
    std::vector<std::uint32_t> colours;
    // Twelve fully saturated hues, 30 degrees apart, then white: i = 0 is red, i = 4 green and i =
    // 8 blue, 13 colours in all.
    for (int i = 0; i < 12; ++i)
        colours.push_back(QColor::fromHsvF(float(i) / 12.0f, 1.0f, 1.0f, 1.0f).rgba());
    colours.push_back(0xFFFFFFFFu);
    const Archive::ObjectPtr<ColourDataState> state(
        Archive::getMod(ProjectArrays::UserInterfaceState, ColourDataStateId, db));
    // The palette object may be absent; a new one is given its colours first and then added under
    // the fixed id that the lookup above uses.
    if (!state) {
        auto created = std::make_shared<ColourDataState>();
        created->setStoredColours(std::move(colours));
        add(ProjectArrays::UserInterfaceState, created, db, ColourDataStateId);
        return;
    }
    state->setStoredColours(std::move(colours));
}

// Turns a library function index into a project function id: from the earlier answers, else by
// name among the project's functions, else by adding a new function. An index out of range gives
// INVALID_OBJECT and is not remembered.
std::uint32_t projectFunctionFor(Creation& creation, std::uint32_t index)
{
    if (const auto known = creation.functionOfLibraryIndex.find(index); known != creation.functionOfLibraryIndex.end())
        return known->second;
    const auto& functions = creation.library.getFunctions();
    // An index beyond the library's table has nothing to copy or match.
    if (index >= functions.size())
        return Archive::INVALID_OBJECT;
    const auto& info = functions[index];
    // A function already in the project is reused when its name is equal; the kind is not
    // compared.
    auto existing = Archive::ObjectIterator<Function>::begin(creation.db, true);
    while (existing.next()) {
        if (existing->getName() == info.name)
            return creation.functionOfLibraryIndex[index] = existing.getObjectId();
    }
    // New ids count up from FirstLibraryFunctionId: of two unmatched functions the first gets 32
    // and the second 33. A matched function uses up no number.
    const Archive::ObjectId id =
        add(Function::_getArrayId(), std::make_shared<Function>(info.name, info.kind), creation.db, creation.nextFunctionId);
    ++creation.nextFunctionId;
    return creation.functionOfLibraryIndex[index] = id;
}

// Copies a library model into the project and rewrites its function references from library
// indexes to project ids. A key the library does not know is skipped without a report.
void addFixtureModel(Creation& creation, const FixtureModelKey& key)
{
    const FixtureModel* definition = creation.library.findDefinition(key);
    if (!definition || key.getManufacturerId() == ExcludedManufacturer)
        return;
    // The functions the model uses need project ids before remapFunctions runs. The ids are picked
    // up from functionOfLibraryIndex below, so the return value is not needed here.
    const Pellin::Bitvector used = TarnelOperations::usedFunctions(*definition);
    for (std::size_t index = used.find_first(); index != Pellin::Bitvector::npos; index = used.find_next(index))
        projectFunctionFor(creation, std::uint32_t(index));
    auto model = std::make_shared<FixtureModel>(*definition);
    // Custom models whose key is not a mode key are renumbered 0, 1, 2 in the order they are
    // added, whatever number the library gave them; other keys stay as they are.
    if (key.getManufacturerId() == FixtureModelKey::CustomManufacturerId && !key.isModeKey())
        model->getSpec().key = FixtureModelKey(FixtureModelKey::CustomManufacturerId, creation.nextCustomNumber++, 0);
    std::map<std::uint32_t, std::uint32_t> map;
    // The map also holds the functions of models added earlier; an index beyond the library's
    // table was never entered, so it has no mapping.
    for (const auto& [index, id] : creation.functionOfLibraryIndex) {
        if (id != Archive::INVALID_OBJECT)
            map.emplace(index, id);
    }
    model->remapFunctions(map);
    add(FixtureModel::_getArrayId(), model, creation.db);
}

// The project's own copy of each picture, under the key its element came with
// (elements showing one file share it), as a picture added to an open project
// is copied: the plan draws it from the working folder and the save packs it.
void importBackgroundFiles(Archive::DatabaseId db, const std::vector<BackgroundElement>& elements,
                           const QString& workingFolder)
{
    // Without a working folder there is nowhere to copy to; the elements stay in the database and
    // only their files are left out.
    if (elements.empty() || workingFolder.isEmpty())
        return;
    TarnelProjectResourceManager* resources = TarnelProjectResourceManager::ensure(db);
    if (!resources)
        return;
    for (const BackgroundElement& element : elements)
        resources->importStartingFile(TarnelProjectResourceManager::BackgroundBit, element.image, element.fileName,
                                      workingFolder);
}

void createFirstSpace(Archive::DatabaseId db, const VeskoProjectInitialiser& initialiser, const QString& workingFolder,
                      std::int32_t fadeTime)
{
    const QSize size = initialiser.layoutProperties.size;
    auto space = std::make_shared<Space>();
    space->setUserNumber(1);
    space->setUserName(initialiser.spaceName);
    // The outline covers the layout's whole rectangle: a size of 800 by 600 gives (0,0), (800,0),
    // (800,600), (0,600).
    space->setOutline({QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width(), size.height()),
                       QPointF(0, size.height())});
    // The sampler shares its id with the pixel matrix made for it.
    const Archive::ObjectId matrixId = add(PixelMatrix::_getArrayId(), std::make_shared<PixelMatrix>(), db);
    add(FixtureSampler::_getArrayId(), std::make_shared<FixtureSampler>(), db, matrixId);
    space->setFixtureSampler(matrixId);
    const Archive::ObjectId spaceId = add(Space::_getArrayId(), space, db);

    auto layout = std::make_shared<Layout>();
    // The properties are set before the loop, because the loop extends their backgroundElements
    // with ids known only once each element has been added.
    layout->setProperties(initialiser.layoutProperties);
    layout->setSpaceId(std::int32_t(spaceId));
    for (const BackgroundElement& element : initialiser.backgroundElements) {
        const Archive::ObjectId elementId =
            add(BackgroundElement::_getArrayId(), std::make_shared<BackgroundElement>(element), db);
        layout->getProperties().backgroundElements.push_back(elementId);
    }
    add(Layout::_getArrayId(), layout, db);
    importBackgroundFiles(db, initialiser.backgroundElements, workingFolder);

    // The look must be added before the scene, which stores the look's id as its content and names
    // the new space in its location.
    auto look = std::make_shared<StaticScene>();
    look->getLook().setFadeTime(fadeTime);
    const Archive::ObjectId lookId = add(StaticScene::_getArrayId(), look, db);
    auto scene = std::make_shared<Scene>();
    scene->setType(Scene::StaticVariant);
    SpaceLocation location;
    location.spaceId = spaceId;
    scene->setLocation(location);
    scene->setContentId(lookId);
    add(Scene::_getArrayId(), scene, db);
}

// Fills the two places that isCloudConnectionChanged later compares with a connection: the texts
// in the project properties and the held connection object.
void takeCloudSite(Archive::DatabaseId db, const CloudConnection& connection)
{
    if (auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db)) {
        properties->setCloudSite(connection.siteId());
        properties->setCloudOriginDomain(QString::fromUtf8(connection.originDomain()));
        properties->setCloudApiHost(connection.apiDomain());
        properties->setCloudText(connection.siteName());
    }
    // The project's own copy: the dialog's connection goes with the dialog.
    if (auto held = Archive::editObject<ProjectCloudConnection>(ProjectCloudConnection::SingletonId, db))
        held->setConnection(std::shared_ptr<CloudConnection>(connection.clone()));
}

// The DALI interface is made before the controller, which stores its id; the universes follow,
// since they are built with the controller's id. The result is DMX universes 0 and 1, plus one
// DALI universe when that feature is on.
void createDefaultController(Archive::DatabaseId db, const VeskoProjectInitialiser& initialiser)
{
    auto controller = std::make_shared<Controller>();
    controller->setModelType(FirstControllerModel);
    controller->setUserNumber(1);
    controller->setPatchCapacity(initialiser.controllerValue);
    controller->setSerialNumber(0, initialiser.controllerText);
    const Archive::ConstObjectPtr<GuiFeatures> features(Archive::getFromContext(GuiFeatures::_getArrayId(), 2, db));
    // A missing features object counts as DALI off; any state other than Disabled counts as on.
    const bool dali = features && features->getState(GuiFeatureIds::Dali) != GuiFeatures::Disabled;
    Archive::ObjectId daliId = Archive::INVALID_OBJECT;
    if (dali) {
        daliId = add(DaliInterface::_getArrayId(), std::make_shared<DaliInterface>(), db);
        controller->setDaliInterfaceId(daliId);
    }
    const Archive::ObjectId controllerId = add(Controller::_getArrayId(), controller, db);
    if (dali) {
        add(Universe::_getArrayId(),
            std::make_shared<Universe>(controllerId, Universe::Address(OutputProtocol::Dali, daliId)), db);
    }
    for (std::uint32_t number : {0u, 1u})
        add(Universe::_getArrayId(), std::make_shared<Universe>(controllerId, Universe::Address(OutputProtocol::Dmx, number)), db);
}

void createTagSets(Archive::DatabaseId db, const std::set<std::uint8_t>& kinds)
{
    // The std::set yields kinds in ascending order without duplicates, so numbers and colours do
    // not depend on the order of choosing.
    std::uint32_t position = 0;
    for (const std::uint8_t kind : kinds) {
        std::unique_ptr<TagSet> made = TagSetBuilder::makeTagSet(kind);
        // A kind that makes no set takes no position: if the second of three kinds makes none, the
        // others get user numbers 1 and 2 and the first two colours. An eleventh set takes the
        // first colour again.
        if (!made)
            continue;
        std::shared_ptr<TagSet> set(std::move(made));
        set->setUserNumber(position + 1);
        set->setColour(VeskoNewProject::TagSetColours[position % 10]);
        const Archive::ObjectId setId = add(TagSet::_getArrayId(), set, db);
        // A tag has an id only once it is added, so the set, already in the database, is opened
        // for editing again for each tag.
        for (std::unique_ptr<Tag>& tag : TagSetBuilder::makeTags(kind)) {
            const Archive::ObjectId tagId = add(Tag::_getArrayId(), std::shared_ptr<Tag>(std::move(tag)), db);
            Archive::editObject<TagSet>(setId, db)->insertTag(tagId);
        }
        if (const Archive::ObjectPtr<ScheduleViewState> view{
                Archive::getMod(ProjectArrays::UserInterfaceState, ScheduleViewStateId, db)})
            view->setTagSetVisible(setId, true);
        ++position;
    }
}

} // namespace

VeskoProjectInitialiser::VeskoProjectInitialiser()
{
    // planUnits is inherited, so it can only be assigned in the body, not in a member initialiser
    // list.
    planUnits = 0;
    layoutProperties.backgroundColour = 0;
    layoutProperties.gridColour = 0;
    layoutProperties.gridSpacing = QPoint(250, 250);
}

VeskoProjectInitialiser::~VeskoProjectInitialiser() = default;

namespace VeskoNewProject {

const std::uint32_t TagSetColours[10] = {0xFFEE1C25, 0xFFF58225, 0xFFFEF102, 0xFF70BE44, 0xFF03A45E,
                                         0xFF00ACAC, 0xFF0465B2, 0xFF21409A, 0xFF592F93, 0xFFA3218E};

void initialiseNewProject(Archive::DatabaseId db, const VeskoProjectInitialiser& initialiser,
                          const QString& workingFolder, const FixtureLibrary& library, std::int32_t defaultFadeTime)
{
    setPalette(db);
    if (auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId, db)) {
        properties->setProjectFlags(38);
        // The first controller is the network's primary.
        properties->setNetworkPrimaryController(0);
    }
    // The editor layer's functions must already be in the database: projectFunctionFor matches
    // against them by name and would otherwise add its own from id 32 up.
    Creation creation{db, library};
    for (const FixtureModelKey& key : initialiser.fixtureModelKeys)
        addFixtureModel(creation, key);
    createFirstSpace(db, initialiser, workingFolder, defaultFadeTime);
    // Without a connection the cloud properties keep the values they had before this call.
    if (initialiser.cloudConnection)
        takeCloudSite(db, *initialiser.cloudConnection);
    createDefaultController(db, initialiser);
    if (auto addresses = Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::SingletonId, db))
        for (const QString& address : initialiser.directConnectAddresses)
            addresses->addAddress(address);
    createTagSets(db, initialiser.tagSetKinds);
}

} // namespace VeskoNewProject
