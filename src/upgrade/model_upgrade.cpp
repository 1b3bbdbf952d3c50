/*
 * Brings the playback groups, fixture models, model groups and scene DALI values of older projects
 * into their present form, directly in the project database. Each public function limits its work
 * by the archive version, so a project newer than its limit passes through unchanged. The
 * functions mostly hand results on through the database: shared models must be built before their
 * records are corrected, named, surveyed or grouped. Only the survey's result is passed in memory,
 * to the function that makes the model groups. Objects that cannot be found are skipped, in most
 * cases with a log line, and the conversion goes on.
 */
#include "upgrade/model_upgrade.h"

#include "model/core/project_arrays.h"
#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/group.h"
#include "model/core/io_m_manager_state.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fixture_model_spec.h"
#include "model/programming/function.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>

#include <memory>
#include <utility>

namespace LegacyUpgrade {

namespace {

constexpr int PlaybackGroupCount = 8;
// The conversions find these objects by their fixed ids, not by name, so the values must stay as
// the older projects stored them.
constexpr Archive::ObjectId RetiredGroupFour = 4;
constexpr Archive::ObjectId IoModuleManagerStateId = 10;
constexpr Archive::ObjectId AllGroupsId = 0;
constexpr Archive::ObjectId AllFixturesGroupId = 1;
constexpr Archive::ObjectId RetiredGroupThree = 3;

// The colour functions of early beta models and the model flag that tells
// which mixing a model used.
constexpr std::uint32_t FirstBetaColourFunction = 23;
// The last id is included: the search for colour parameters runs over 23, 24, 25 and 26.
constexpr std::uint32_t LastBetaColourFunction = 26;
constexpr std::uint16_t BetaHsbFlag = 0x0002;
constexpr std::int32_t ColourFunctionKind = Function::KindA;

// The generic DALI models whose channels are numbered one per slot.
constexpr std::uint32_t GenericManufacturer = 0;
// These two ids count only together with manufacturer 0; the same model id under another
// manufacturer gets the ordinary numbering.
constexpr std::uint32_t FirstMultiChannelDaliModel = 164;
constexpr std::uint32_t SecondMultiChannelDaliModel = 169;
constexpr std::uint32_t IntensityFunction = 0;

// Brings one DALI model element into the slot-numbered form; true when it
// changed anything.
bool numberDaliElement(FixtureModelElement& element, bool consecutive)
{
    // The old DALI element record kept one flag byte whose bit 5 said the
    // element is driven over DALI, not DMX. The current element has no such
    // byte: what that bit asked for is what the footprint-rules flag does now
    // (no DMX values rendered, no channel count to match). Reading it as the
    // warm/cool-mixing bit that shares the value 0x20 would tell every plain
    // DALI dimmer it mixes two whites, and a model whose slots are cut to one
    // channel below would no longer validate.
    const FixtureModelElement before = element;
    // Added to the flags already there, so the element's other bits survive.
    element.flags |= FixtureModelElement::NoFootprintRules;
    for (PatchPointData& slot : element.patchPoints)
        slot.channelCount = 1;
    // With parameters for functions 0, 5 and 8, where 5 is virtual, consecutive numbering gives 0
    // the offset 0 and 8 the offset 1. Without it both get 0. Virtual parameters keep their offset
    // and use up no number.
    std::uint16_t offset = 0;
    for (auto& [function, parameter] : element.parameters) {
        if (parameter.isVirtual)
            continue;
        parameter.patchOffset = offset;
        if (consecutive)
            ++offset;
    }
    // Comparing with the copy taken at the start makes a second run report no change, which lets
    // the caller leave an already converted model alone.
    return !(element == before);
}

// Whether a model's element is one whose hue-table colours must follow its
// intensity: its first parameter is the intensity and the element dims.
bool followsIntensity(const FixtureModelElement& element)
{
    // The emptiness test must come first, as begin() of an empty container may not be
    // dereferenced. Parameters are held in function order, so intensity, being function 0, can
    // only be the first one.
    return !element.parameters.empty() && element.parameters.begin()->first == IntensityFunction
        && element.isDimmable();
}

void removeIfPresent(Archive::ArrayId arrayId, Archive::ObjectId objectId, Archive::DatabaseId databaseId)
{
    // An object that is already gone is no error, so callers need not know whether the project
    // ever had it.
    const Archive::PointerBase object = Archive::getFromContext(arrayId, objectId, databaseId);
    if (object.holdsObject())
        Archive::removeObject(arrayId, object, databaseId);
}

// A model made from a fixture's stored definition, its element records and
// its own patch entries and patch group names.
std::shared_ptr<FixtureModel> modelFromDefinition(Archive::ObjectId fixtureId, const Fixture& fixture,
                                                  const FixtureModelSpec& definition, const LegacyStreamedData& legacy,
                                                  QStringList& repairs, const ManufacturerNames& names)
{
    // Elements are added in the order of the fixture's element ids, so position n in the model
    // belongs to the fixture's nth element. buildFixtureModels relies on this match when it
    // numbers both sides.
    auto model = std::make_shared<FixtureModel>();
    model->getSpec() = definition;
    if (names)
        model->setExtraText(names(static_cast<std::uint16_t>(definition.key.getManufacturerId())));
    const auto& storedElements = legacy.getFixtureModelElements();
    for (const std::uint32_t elementId : fixture.getElementIds()) {
        const auto stored = storedElements.find(static_cast<Archive::ObjectId>(elementId));
        if (stored != storedElements.end() && stored->second) {
            model->addElement(*stored->second);
            continue;
        }
        // A default element fills the gap instead of being left out. If the second of three were
        // skipped, the third would move to position 1 and be paired with the wrong fixture
        // element.
        repairs.append(QStringLiteral("Fixture %1: element %2 had no stored definition; it takes the defaults.")
                           .arg(fixtureId)
                           .arg(elementId));
        model->addElement(FixtureModelElement());
    }
    model->setPatchMapEntries(fixture.getPatchMap());
    // Patch group names were stored per fixture, so they are looked up by fixture id; a fixture
    // without an entry leaves the model's names untouched.
    const auto texts = legacy.getFixtureStringMaps().find(fixtureId);
    if (texts != legacy.getFixtureStringMaps().end()) {
        for (const auto& [patchPoint, name] : texts->second)
            model->setPatchGroupName(patchPoint, name);
    }
    return model;
}

} // namespace

void addPlaybackGroups(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastWithoutPlaybackGroupsVersion)
        return;
    // The name follows from the number: 64 + 1 is the character code of A and 64 + 8 that of H.
    // Each group is added with an invalid id, which leaves the choice of a free id to the archive.
    for (int n = 1; n <= PlaybackGroupCount; ++n) {
        auto group = std::make_shared<PlaybackGroup>();
        group->setUserNumber(static_cast<std::uint32_t>(n));
        group->setUserName(QString(QChar(64 + n)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(PlaybackGroup::_getArrayId(), id, Archive::PointerBase(std::move(group)), databaseId);
    }
    // This limit and the next lie below the one tested at the top, so the early return cannot cut
    // them off.
    if (version <= LastWithGroupFourVersion)
        removeIfPresent(Group::_getArrayId(), RetiredGroupFour, databaseId);
    if (version <= LastWithIoModuleManagerStateVersion) {
        const Archive::PointerBase state =
            Archive::getFromContext(ProjectArrays::UserInterfaceState, IoModuleManagerStateId, databaseId);
        // The typed pointer is empty when id 10 holds another kind of state, and that object then
        // stays.
        if (Archive::ConstObjectPtr<IoMManagerState>(state))
            Archive::removeObject(ProjectArrays::UserInterfaceState, state, databaseId);
    }
}

void buildFixtureModels(ArchiveVersion version, Archive::DatabaseId databaseId, const LegacyStreamedData& legacy,
                        QStringList& repairs, const ManufacturerNames& names)
{
    if (version > LastInlineFixtureModelVersion)
        return;
    // Maps a definition's key word to the model made for it. Ten fixtures with the same key lead
    // to one model, built from the first of them; the definitions of the other nine are used for
    // their key alone.
    std::map<std::uint32_t, Archive::ObjectId> modelOfKey;
    for (const auto& [fixtureId, definition] : legacy.getFixtureSpecs()) {
        // Opened for editing because the fixture receives its model id below.
        const auto fixture = Archive::editObject<Fixture>(fixtureId, databaseId);
        if (!fixture || !definition) {
            qCWarning(upgradeLog) << "stored definition of fixture" << fixtureId << "skipped: no such fixture";
            continue;
        }
        const std::uint32_t key = definition->key.getWord();
        auto known = modelOfKey.find(key);
        if (known == modelOfKey.end()) {
            auto model = modelFromDefinition(fixtureId, *fixture, *definition, legacy, repairs, names);
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(std::move(model)),
                               databaseId);
            // addObject has filled in modelId by now, so the entry must be made after the call and
            // not before.
            known = modelOfKey.emplace(key, modelId).first;
        }
        fixture->setModelId(known->second);

        const auto model = Archive::editObject<FixtureModel>(known->second, databaseId);
        const auto& elementIds = fixture->getElementIds();
        for (std::size_t n = 0; n < elementIds.size(); ++n) {
            // The element keeps its fixture id and only its position is set. A missing element is
            // logged and still uses up its position, so those after it keep their numbers.
            if (const auto element = Archive::editObject<FixtureElement>(elementIds[n], databaseId))
                element->setFixture(element->getFixtureId(), static_cast<std::uint16_t>(n));
            else
                qCWarning(upgradeLog) << "element" << elementIds[n] << "of fixture" << fixtureId << "is missing";
            // The model comes from the first fixture with the key, and a later one may have more
            // elements. If the model has two and this fixture three, the third position has no
            // model element to number.
            if (model && n < model->getElements().size())
                model->getElements()[n].elementIndex = static_cast<std::uint16_t>(n);
        }
    }
}

void fixupFixtureModelRecords(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastUnnumberedDaliModelVersion)
        return;
    for (auto it = Archive::ObjectIterator<FixtureModel>::beginEdit(databaseId); it.next();) {
        // Work on a copy and store it only when it differs, so models that need
        // nothing stay out of the transaction. Both conversions only set values
        // a second run sets again to the same.
        FixtureModel model = *it.get();
        // Collects the outcome of both conversions, so a model that needs both is stored once.
        bool changed = false;
        // Without hue tables no parameter could qualify, so such models skip the element loop.
        if (version <= LastUnfollowedHueTableVersion && !model.getHueTables().empty()) {
            for (FixtureModelElement& element : model.getElements()) {
                if (!followsIntensity(element))
                    continue;
                for (auto& [function, parameter] : element.parameters) {
                    // Parameters that already follow the intensity do not count as a change;
                    // otherwise a converted model would be stored again on every run.
                    if (model.hasHueTable(function) && !parameter.followsVirtualIntensity) {
                        parameter.followsVirtualIntensity = true;
                        changed = true;
                    }
                }
            }
        }
        if (model.getSpec().modelClass == FixtureModelSpec::ClassDali) {
            const FixtureModelKey& key = model.getSpec().key;
            const bool consecutive = key.getManufacturerId() == GenericManufacturer
                && (key.getModelId() == FirstMultiChannelDaliModel || key.getModelId() == SecondMultiChannelDaliModel);
            // The call stands before the || on purpose. With the operands swapped, the first
            // changed element would stop the remaining ones from being converted.
            for (FixtureModelElement& element : model.getElements())
                changed = numberDaliElement(element, consecutive) || changed;
        }
        if (changed) {
            const auto stored = it.current();
            *stored = std::move(model);
            stored->forgetPatchMap();
        }
    }
}

void refreshManufacturerNames(ArchiveVersion version, Archive::DatabaseId databaseId, const ManufacturerNames& names)
{
    if (version > LastUnnamedManufacturerVersion)
        return;
    // Tested once before the loop, because calling an empty function object would throw at the
    // first model.
    if (!names) {
        qCInfo(upgradeLog) << "manufacturer names of fixture models left as they are: no fixture library";
        return;
    }
    for (auto it = Archive::ObjectIterator<FixtureModel>::beginEdit(databaseId); it.next();) {
        const QString name = names(static_cast<std::uint16_t>(it->getSpec().key.getManufacturerId()));
        // Models are read through the iterator and opened for editing only when the name differs,
        // which keeps models with the right name out of the transaction.
        if (it->getExtraText() != name)
            it.current()->setExtraText(name);
    }
}

ElementFixtures surveyElementFixtures(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    ElementFixtures result;
    // Sized before the version test, so even a newer project returns a set covering the fixture
    // array, with no bit set.
    result.fixtures.resize(Archive::getArrayCapacity(Fixture::_getArrayId(), databaseId));
    if (version > LastElementFixtureSurveyVersion)
        return result;
    for (auto it = Archive::ObjectIterator<Fixture>::begin(databaseId, true); it.next();) {
        const std::uint8_t elementByte = it->getDaliColourKind();
        if (elementByte == Fixture::NotDali)
            continue;
        const Archive::ObjectId id = it.getObjectId();
        if (id < result.fixtures.size())
            result.fixtures.set(id);
        // The keys serve only the model groups, which are made up to the same version. For later
        // projects the map stays empty while the fixture set is still filled.
        if (version <= LastWithoutModelGroupsVersion) {
            FixOrGroupKey key = FixOrGroupKey::makeElementByIndex(static_cast<std::uint16_t>(id), elementByte);
            // A multimap, because two fixtures may share a user number and both must be kept. The
            // keys of a model come out in ascending user number.
            result.keysByModel[it->getModelId()].emplace(it->getUserNumber(), key);
        }
    }
    return result;
}

void addBetaColourFunctions(ArchiveVersion version, Archive::DatabaseId databaseId,
                            TarnelOperations::OperationMessages& messages)
{
    if (version > LastBetaColourModelVersion)
        return;
    // Both can become true in one project, as the mixing is decided for each element; both sets of
    // functions are then added.
    bool hueSaturationBrightness = false;
    bool warmCoolWhite = false;
    // The search starts from the fixtures, so a model no fixture uses causes neither a message nor
    // new functions.
    for (auto it = Archive::ObjectIterator<Fixture>::begin(databaseId, true); it.next();) {
        const auto model = Archive::findCommittedObject<FixtureModel>(it->getModelId(), databaseId);
        if (!model)
            continue;
        for (const FixtureModelElement& element : model->getElements()) {
            bool colour = false;
            for (std::uint32_t function = FirstBetaColourFunction; function <= LastBetaColourFunction; ++function)
                colour = colour || element.parameters.count(function) != 0;
            if (!colour)
                continue;
            // The flag is consulted only for elements with at least one colour parameter; on its
            // own it says nothing about colour here.
            if (element.flags & BetaHsbFlag)
                hueSaturationBrightness = true;
            else
                warmCoolWhite = true;
        }
    }
    // Projects without such elements leave here, before the user is shown anything.
    if (!hueSaturationBrightness && !warmCoolWhite)
        return;

    // The conversion's log keeps the finding; whoever the caller passes tells
    // the user (a conversion run by a tool passes the log bus).
    qCWarning(upgradeLog) << "the project holds colour-mixing fixture types of beta versions";
    messages.show(
        {QCoreApplication::translate("QObject", "Unsupported fixture types"),
         QCoreApplication::translate("QObject", "This project contains fixture types that have changed during "
                                                "beta testing and may now not work correctly.\nPlease contact "
                                                "support if you need to continue using this project."),
         QString(), TarnelOperations::OperationMessages::Icon::Critical});

    // The id is given by the caller and not chosen by the archive, since model parameters refer to
    // functions by id. A function already stored under the id is kept, whatever its name.
    auto addFunction = [&](Archive::ObjectId id, const char* name) {
        if (Archive::getFromContext(Function::_getArrayId(), id, databaseId).holdsObject())
            return;
        auto function = std::make_shared<Function>(QString::fromLatin1(name), ColourFunctionKind);
        Archive::addObject(Function::_getArrayId(), id, Archive::PointerBase(std::move(function)), databaseId);
    };
    if (hueSaturationBrightness) {
        addFunction(25, "Hue");
        addFunction(26, "Saturation");
        addFunction(27, "Brightness");
    }
    if (warmCoolWhite) {
        addFunction(23, "Warm White");
        addFunction(24, "Cool White");
    }
}

void addModelGroups(ArchiveVersion version, Archive::DatabaseId databaseId, const ElementFixtures& elements)
{
    // The two limits overlap: a version 30 project loses the entry in group 0 and then group 3
    // itself, while a version 200 project runs only the second part.
    if (version <= LastGroupThreeInGroupZeroVersion) {
        if (const auto all = Archive::editObject<Group>(AllGroupsId, databaseId))
            all->removeKey(FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(RetiredGroupThree)));
    }
    if (version > LastWithoutModelGroupsVersion)
        return;
    removeIfPresent(Group::_getArrayId(), RetiredGroupThree, databaseId);
    // With no element fixtures there is nothing to list, so a project lacking group 1 gets no
    // warning about it.
    if (elements.keysByModel.empty())
        return;
    // Required before any group is made, because every new group has to be listed in it.
    const auto allFixtures = Archive::editObject<Group>(AllFixturesGroupId, databaseId);
    if (!allFixtures) {
        qCWarning(upgradeLog) << "no model groups: the project has no group" << AllFixturesGroupId;
        return;
    }
    for (const auto& [modelId, keys] : elements.keysByModel) {
        const auto model = Archive::findCommittedObject<FixtureModel>(modelId, databaseId);
        if (!model) {
            qCWarning(upgradeLog) << "no model group for the missing fixture model" << modelId;
            continue;
        }
        auto group = std::make_shared<Group>();
        // The group is tied to the model's key and not to its object id.
        group->setDefaultGroup(model->getSpec().key);
        group->setUserName(QCoreApplication::translate("QObject", "All %1").arg(model->getSpec().displayName()));
        for (const auto& [userNumber, key] : keys)
            group->insertKey(key);
        Archive::ObjectId groupId = Archive::INVALID_OBJECT;
        Archive::addObject(Group::_getArrayId(), groupId, Archive::PointerBase(std::move(group)), databaseId);
        // The group's id is known only after it was added, so listing it in group 1 comes last.
        allFixtures->insertKey(FixOrGroupKey::makeGroup(static_cast<std::uint16_t>(groupId)));
    }
}

void moveSceneDaliValuesToElements(ArchiveVersion version, Archive::DatabaseId databaseId,
                                   const LegacyStreamedData& legacy)
{
    if (version > LastFixtureDaliValuesVersion)
        return;
    for (const auto& [sceneId, values] : legacy.getStaticSceneDaliElements()) {
        const auto scene = Archive::editObject<StaticScene>(sceneId, databaseId);
        if (!scene) {
            qCWarning(upgradeLog) << "DALI values of static scene" << sceneId << "skipped: no such scene";
            continue;
        }
        // Values are gathered under element ids first, so the look receives the finished map in
        // one go.
        std::map<std::uint32_t, DaliEl> byElement;
        for (const auto& [fixtureId, value] : values) {
            const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId, databaseId);
            // Such fixtures are passed over without a log line, unlike an element fixture that has
            // no element.
            if (!fixture || fixture->getDaliColourKind() == Fixture::NotDali)
                continue;
            if (fixture->getElementIds().empty()) {
                qCWarning(upgradeLog) << "DALI value of fixture" << fixtureId << "in scene" << sceneId
                                      << "skipped: the fixture has no element";
                continue;
            }
            // For a fixture with elements 40 and 41 the value goes under 40, and 41 gets none.
            // Should two fixtures name the same first element, emplace keeps the value met first.
            byElement.emplace(fixture->getElementIds().front(), value);
        }
        // Replaces whatever the look held. A scene whose stored values all belong to skipped
        // fixtures ends with an empty map, while scenes without stored values are not touched.
        scene->getLook().daliElements = std::move(byElement);
    }
}

} // namespace LegacyUpgrade
