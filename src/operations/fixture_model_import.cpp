/*
 * Brings a library fixture model into the project along with the functions its parameters refer
 * to. A lookup goes through findFixtureModel, which gathers the missing functions of several
 * models in one mask, or through prepareFixtureModel, which checks the capacity and tells the
 * user; both prefer a model the project already has. addFixtureModel then takes a library
 * definition, has its functions mapped, rewrites a copy to project function ids and stores that
 * copy. The usage tracker's function map links the steps: missingFunctions subtracts it,
 * addModelFunctions extends it and remapFunctions reads it.
 */
#include "operations/fixture_model_import.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_library.h"
#include "media/tarnel_project_resource_manager.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "operations/capacity_guard.h"
#include "operations/fixture_model_removal.h"
#include "operations/operation_messages.h"
#include "operations/project_ids.h"

#include <QCoreApplication>

#include <bit>
#include <memory>

namespace TarnelOperations {

namespace {

// The message kind of the functions' capacity texts.
constexpr std::uint32_t FunctionMessageKind = 8;
constexpr std::size_t FreshMaskBits = 64;

// The model file of a user's own model travels with the project.
QString travellingModelFile(const FixtureLibrary& library, const FixtureModelKey& key)
{
    const FixtureLibrary::Entry* entry = library.getFixture(key);
    // Without a user definition the result is empty, and addFixtureModel then attaches no file.
    if (!entry || !entry->definitions.count(FixtureLibraryTypes::SourceUser))
        return QString();
    // The first definition in the container's order whose source lies in the range, both ends
    // included, and that has a path wins.
    for (const auto& [source, definition] : entry->definitions) {
        if (source >= FixtureLibraryTypes::SourceTemplates && source <= FixtureLibraryTypes::SourceSystem &&
            !definition.path.isEmpty())
            return definition.path;
    }
    return QString();
}

} // namespace

bool checkFunctionCapacity(OperationMessages& messages, std::uint64_t count)
{
    const std::uint64_t free = UsageTracker::getFreeFunctionCount();
    // An exact fit passes: 5 free ids are enough for a count of 5.
    if (free >= count)
        return true;
    showCapacityMessage(messages, FunctionMessageKind, free, count);
    return false;
}

void setFunctionBit(Pellin::Bitvector& mask, std::uint32_t index)
{
    // Index 63 fits a 64-bit mask; index 64 grows it to bit_ceil(65) = 128 bits, so a run of
    // rising indices resizes rarely.
    if (index >= mask.size())
        mask.resize(std::bit_ceil(static_cast<std::size_t>(index) + 1));
    mask.set(index);
}

Pellin::Bitvector usedFunctions(const FixtureModel& definition)
{
    Pellin::Bitvector mask(FreshMaskBits);
    for (const FixtureModelElement& element : definition.getElements()) {
        for (const auto& parameter : element.parameters)
            setFunctionBit(mask, parameter.first);
    }
    return mask;
}

Pellin::Bitvector missingFunctions(const FixtureModel& definition)
{
    Pellin::Bitvector mask = usedFunctions(definition);
    for (const auto& mapped : UsageTracker::getLibraryFunctionMap()) {
        // The map covers functions of other models too, so its indices can lie past the end of
        // this model's mask; those have no bit to clear.
        if (mapped.first < mask.size())
            mask.reset(mapped.first);
    }
    return mask;
}

const FixtureModel* findFixtureModel(const FixtureLibrary& library, const FixtureModelKey& key,
                                     Pellin::Bitvector& neededFunctions)
{
    const std::uint32_t modelId = UsageTracker::getFixtureModelId(key.getWord());
    // 0xFFFFFFFF from the tracker means the project has no model of this key. When it has one,
    // neededFunctions stays untouched.
    if (modelId != 0xFFFFFFFFu) {
        const Archive::ConstObjectPtr<FixtureModel> model(
            Archive::getFromContext(ProjectArrays::FixtureModel, modelId));
        return model.get();
    }
    const FixtureModel* definition = library.findDefinition(key);
    if (!definition)
        return nullptr;
    Pellin::Bitvector missing = missingFunctions(*definition);
    // Both masks are brought to the larger size before they are merged, so a 64-bit and a 128-bit
    // mask both become 128 bits and keep the bits they had.
    const std::size_t size = std::max(missing.size(), neededFunctions.size());
    missing.resize(size);
    neededFunctions.resize(size);
    neededFunctions |= missing;
    return definition;
}

const FixtureModel* prepareFixtureModel(const FixtureLibrary& library, OperationMessages& messages,
                                        const FixtureModelKey& key, const QString& windowTitle, std::int32_t& modelId)
{
    const std::uint32_t projectId = UsageTracker::getFixtureModelId(key.getWord());
    // The tracker's "not found" value 0xFFFFFFFF turns into -1 here, which tells the caller that
    // the returned definition still has to be added.
    modelId = static_cast<std::int32_t>(projectId);
    if (projectId != 0xFFFFFFFFu) {
        const Archive::ConstObjectPtr<FixtureModel> model(
            Archive::getFromContext(ProjectArrays::FixtureModel, projectId));
        return model.get();
    }
    const FixtureModel* definition = library.findDefinition(key);
    if (!definition) {
        messages.show({windowTitle,
                       QCoreApplication::translate("TarnelOperations",
                                                   "Unable to locate the fixture personality in the library."),
                       QCoreApplication::translate("TarnelOperations", "Manufacturer: %1\nModel %2")
                           .arg(key.getManufacturerId())
                           .arg(key.getModelId()),
                       OperationMessages::Icon::None});
        return nullptr;
    }
    // This is an upper bound on the ids needed, since addModelFunctions takes none for a function
    // whose name the project already has: with 5 missing and 2 matched by name, 3 ids are taken,
    // yet 5 must be free.
    const std::uint64_t missing = missingFunctions(*definition).count();
    const std::uint64_t free = UsageTracker::getFreeFunctionCount();
    if (free < missing) {
        showCapacityMessage(messages, FunctionMessageKind, free, missing);
        return nullptr;
    }
    return definition;
}

bool addModelFunctions(const FixtureLibrary& library, const FixtureModel& definition)
{
    const auto& functions = library.getFunctions();
    // The bit walk has no early exit, so after a failure this flag turns the remaining callbacks
    // into no-ops. Functions mapped before the failure stay mapped.
    bool complete = true;
    forEachBit(missingFunctions(definition), [&](std::uint32_t index) {
        if (!complete)
            return;
        // An index the library's table lacks has no name to match or create.
        if (index >= functions.size()) {
            complete = false;
            return;
        }
        const auto& info = functions[index];
        std::uint32_t functionId = 0xFFFFFFFFu;
        auto existing = Archive::ObjectIterator<Function>::begin(0, true);
        while (existing.next()) {
            // Names are the link between the two numberings; the first project function with the
            // same name is reused, whatever its kind.
            if (existing->getName() == info.name) {
                functionId = static_cast<std::uint32_t>(existing.getObjectId());
                break;
            }
        }
        if (functionId == 0xFFFFFFFFu) {
            functionId = UsageTracker::takeFreeFunctionId();
            if (functionId == 0xFFFFFFFFu) {
                complete = false;
                return;
            }
            Archive::ObjectId id = functionId;
            Archive::addObject(ProjectArrays::Function, id,
                               Archive::PointerBase(std::make_shared<Function>(info.name, info.kind)));
        }
        // Reused and new functions alike enter the map, so missingFunctions no longer reports this
        // index and a later model shares the same project function.
        UsageTracker::mapLibraryFunction(index, functionId);
    });
    return complete;
}

std::uint32_t addFixtureModel(const FixtureLibrary& library, const FixtureModel& definition, std::uint32_t inPlaceOf)
{
    // Remapping changes the model in place, so it works on a copy and the library's definition
    // keeps its library indices.
    auto model = std::make_shared<FixtureModel>(definition);
    addModelFunctions(library, definition);
    // Has to follow addModelFunctions, which puts the newly needed indices into the map read here.
    model->remapFunctions(UsageTracker::getLibraryFunctionMap());
    const QString file = travellingModelFile(library, definition.getSpec().key);
    if (!file.isEmpty()) {
        if (TarnelProjectResourceManager* manager = TarnelProjectResourceManager::ensure()) {
            const QUuid key = manager->resources().addResourceFile(file);
            if (!key.isNull()) {
                // This reference is the counterpart of the one dropped when the model is removed
                // or released. The key is stored on the model because removal finds the file
                // through it; a model without a key takes no part in the counting.
                manager->resources().addReference(key, FixtureModelResourceType, true);
                model->setDefinitionResourceKey(key);
                model->setDefinitionFile(file);
            }
        }
    }
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    if (inPlaceOf != 0xFFFFFFFFu) {
        id = inPlaceOf;
        // The replacement is made against the sequence number of the committed object. The former
        // model must already have left the usage records through releaseFixtureModel, because the
        // new one is entered below under the same id.
        const Archive::PointerBase committed = Archive::get(ProjectArrays::FixtureModel, id);
        Archive::replaceObject(ProjectArrays::FixtureModel, id, committed.getSequenceNumber(),
                               Archive::PointerBase(model));
    } else {
        Archive::addObject(ProjectArrays::FixtureModel, id, Archive::PointerBase(model));
    }
    // Comes after the remapping, so the tracker is handed a model that carries project function
    // ids.
    UsageTracker::addFixtureModel(*model);
    return static_cast<std::uint32_t>(id);
}

} // namespace TarnelOperations
