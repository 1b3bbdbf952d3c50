#include "operations/background_element_operations.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/background_element.h"
#include "model/core/layout.h"
#include "model/core/project_arrays.h"
#include "model/core/project_properties.h"
#include "pellin_core/resource_manager.h"

#include <memory>

namespace TarnelOperations {

namespace {

void countImage(ResourceManager& resources, const QUuid& image, bool add)
{
    if (!image.isNull())
        resources.addReference(image, BackgroundImageResourceType, add);
}

constexpr std::uint32_t ProjectOwner = 0;
constexpr std::uint32_t LayoutOwner = 23;

} // namespace

bool isListOwner(BackgroundOwner owner)
{
    return (owner.kind == ProjectOwner && owner.id == ProjectProperties::SingletonId) || owner.kind == LayoutOwner;
}

std::vector<std::uint32_t> ownerElements(BackgroundOwner owner)
{
    if (owner.kind == ProjectOwner && owner.id == ProjectProperties::SingletonId) {
        const auto project = Archive::findCommittedObject<ProjectProperties>(ProjectProperties::SingletonId);
        return project ? project->getLayoutProperties().backgroundElements : std::vector<std::uint32_t>();
    }
    if (owner.kind == LayoutOwner) {
        const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(owner.id));
        return layout ? layout->getProperties().backgroundElements : std::vector<std::uint32_t>();
    }
    return {};
}

std::vector<std::uint32_t>* editOwnerElements(BackgroundOwner owner)
{
    if (owner.kind == ProjectOwner && owner.id == ProjectProperties::SingletonId) {
        const auto project = Archive::editObject<ProjectProperties>(ProjectProperties::SingletonId);
        return project ? &project->getLayoutProperties().backgroundElements : nullptr;
    }
    if (owner.kind == LayoutOwner) {
        const auto layout = Archive::editObject<Layout>(static_cast<Archive::ObjectId>(owner.id));
        return layout ? &layout->getProperties().backgroundElements : nullptr;
    }
    return nullptr;
}

std::uint32_t createBackgroundElement()
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(ProjectArrays::BackgroundElement, id,
                       Archive::PointerBase(std::make_shared<BackgroundElement>()));
    return static_cast<std::uint32_t>(id);
}

std::vector<std::uint32_t> duplicateBackgroundElements(const std::vector<std::uint32_t>& elements,
                                                       BackgroundOwner owner, ResourceManager& resources)
{
    std::vector<std::uint32_t> copies;
    copies.reserve(elements.size());
    for (const std::uint32_t elementId : elements) {
        const auto source = Archive::findCommittedObject<BackgroundElement>(elementId);
        if (!source)
            continue;
        auto copy = std::make_shared<BackgroundElement>(*source);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(ProjectArrays::BackgroundElement, id, Archive::PointerBase(copy));
        copies.push_back(static_cast<std::uint32_t>(id));
        countImage(resources, copy->image, true);
        UsageTracker::addBackgroundElementOwner(static_cast<std::uint32_t>(id), owner.kind, owner.id);
    }
    return copies;
}

std::vector<RemovedBackgroundElement> deleteBackgroundElements(const std::vector<std::uint32_t>& elements,
                                                               ResourceManager& resources)
{
    std::vector<RemovedBackgroundElement> removed;
    for (const std::uint32_t elementId : elements) {
        Archive::PointerBase kept = Archive::getFromContext(ProjectArrays::BackgroundElement, elementId);
        const Archive::ConstObjectPtr<BackgroundElement> element(kept);
        if (!element)
            continue;
        RemovedBackgroundElement record;
        const UsageTracker::ObjectRef owner = UsageTracker::getBackgroundElementOwner(elementId);
        record.hadOwner = owner.arrayId != UsageRecords::NoId;
        record.owner = {owner.arrayId, owner.objectId};
        countImage(resources, element->image, false);
        UsageTracker::removeBackgroundElementOwner(elementId);
        Archive::removeObject(ProjectArrays::BackgroundElement, kept);
        record.element = std::move(kept);
        removed.push_back(std::move(record));
    }
    return removed;
}

void restoreBackgroundElements(const std::vector<RemovedBackgroundElement>& removed, ResourceManager& resources)
{
    for (const RemovedBackgroundElement& record : removed) {
        const Archive::ConstObjectPtr<BackgroundElement> element(record.element);
        if (!element)
            continue;
        Archive::restoreObject(ProjectArrays::BackgroundElement, record.element, Archive::NO_ID);
        countImage(resources, element->image, true);
        // The deletion dropped the owner entry; without it the layout would
        // no longer know the element it draws.
        if (record.hadOwner)
            UsageTracker::addBackgroundElementOwner(static_cast<std::uint32_t>(element->getObjectId()),
                                                    record.owner.kind, record.owner.id);
    }
}

bool swapBackgroundImage(BackgroundElement& element, QUuid& image, QString& fileName, ResourceManager& resources)
{
    const QUuid formerImage = element.image;
    const QString formerName = element.fileName;
    const QUuid newImage = fileName.isEmpty() || !image.isNull() ? image : resources.addResourceFile(fileName);
    if (!fileName.isEmpty() && newImage.isNull())
        return false;
    countImage(resources, formerImage, false);
    if (!fileName.isEmpty()) {
        element.image = newImage;
        countImage(resources, element.image, true);
        element.fileName = fileName;
    } else {
        element.image = QUuid();
        element.fileName.clear();
    }
    image = formerImage;
    fileName = formerName;
    return true;
}

} // namespace TarnelOperations
