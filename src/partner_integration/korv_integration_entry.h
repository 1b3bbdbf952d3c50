#pragma once

// One entry of the partner processor's configuration index (an area, zone,
// device, button or area scene): its kind, its reference, the display names
// leading to it from the top, and the reference of the entry above it.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace KorvIntegration {

// A reference: a slash, the collection name, a slash, the lower-case id.
struct HRef
{
    QString text;

    bool isNull() const { return text.isNull(); }
    bool operator==(const HRef&) const = default;
    // Case-sensitive text order.
    bool operator<(const HRef& other) const { return text < other.text; }
};

// Display names, top first.
struct HPath
{
    std::vector<QString> names;

    bool operator==(const HPath&) const = default;
    // Element by element; a proper prefix before its extensions.
    bool operator<(const HPath& other) const { return names < other.names; }
};

struct Entry
{
    // 1 area, 3 device, 5 button, 6 area scene, 7 zone.
    std::int32_t collection = 0;
    HRef href;
    HPath path;
    // May be present and null for a top-level entry.
    std::optional<HRef> parent;

    bool operator==(const Entry&) const = default;
};

} // namespace KorvIntegration
