#pragma once

// Background elements: the images and shapes drawn behind a layout. An image
// element names a project resource file; every path here (create, duplicate,
// delete, restore, swap) keeps that file's reference count in step. All run
// inside the caller's edit transaction.

#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

class BackgroundElement;
class ResourceManager;

namespace TarnelOperations {

// The resource type bit of background images.
inline constexpr std::uint32_t BackgroundImageResourceType = 2;

// Who owns a background element in the usage tracker: (array, object).
struct BackgroundOwner
{
    std::uint32_t kind = 0;
    std::uint32_t id = 0;
};

// A deleted element with the owner the usage tracker had for it, so that
// restoring gives the owner back too.
struct RemovedBackgroundElement
{
    Archive::PointerBase element;
    BackgroundOwner owner;
    bool hadOwner = false;
};

// The owners that keep a list of elements, in drawing order (the last on
// top): a layout (array 23) and the project-wide list (array 0, object 0).
bool isListOwner(BackgroundOwner owner);
// The owner's committed list; empty for an owner without one.
std::vector<std::uint32_t> ownerElements(BackgroundOwner owner);
// The owner's list opened for editing; null for an owner without one.
std::vector<std::uint32_t>* editOwnerElements(BackgroundOwner owner);

// A default element under a fresh id; its id.
std::uint32_t createBackgroundElement();
// Copies with fresh ids, in input order; absent ids are skipped.
std::vector<std::uint32_t> duplicateBackgroundElements(const std::vector<std::uint32_t>& elements,
                                                       BackgroundOwner owner, ResourceManager& resources);
std::vector<RemovedBackgroundElement> deleteBackgroundElements(const std::vector<std::uint32_t>& elements,
                                                               ResourceManager& resources);
void restoreBackgroundElements(const std::vector<RemovedBackgroundElement>& removed, ResourceManager& resources);
// Gives the element the image (an empty name: none) and hands back the former
// key and name; a second call undoes the first. A file without a key that
// cannot be read makes no resource: false, and nothing changes.
bool swapBackgroundImage(BackgroundElement& element, QUuid& image,
                         QString& fileName, ResourceManager& resources);

} // namespace TarnelOperations
