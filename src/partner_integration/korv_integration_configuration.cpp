/*
 * Turns a flat list of imported objects into index entries and answers lookups on them. An import
 * first gets one node per object, keyed by reference, then links the nodes into a tree and walks
 * it from a null-reference root, so objects with no route to that root get no entry. Stations and
 * button groups shape paths and links but are not entered themselves. Lookups use the container's
 * reference order or its path order, whichever suits the question.
 */
#include "partner_integration/korv_integration_configuration.h"

#include <QLatin1String>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace KorvIntegration {

namespace {

// One object of an import while it is linked; the root has none.
struct ObjectNode
{
    const Korv::Object* object = nullptr;
    std::vector<ObjectNode*> children;
};

// The collection and reference of the object above one of this kind.
struct ParentLink
{
    int collection = 0;
    QString reference;
};

// A button's parent is sought in collection 4 and a button group's in collection 3, so a button
// reaches its device through a group. A link equal to the null reference lands on the root.
std::optional<ParentLink> parentLinkOf(const Korv::Object& object)
{
    switch (object.kind()) {
    case Korv::ObjectType::Area: return ParentLink{1, static_cast<const Korv::Area&>(object).parentAreaReference};
    case Korv::ObjectType::Zone: return ParentLink{1, static_cast<const Korv::Zone&>(object).areaReference};
    case Korv::ObjectType::ControlStation:
        return ParentLink{1, static_cast<const Korv::ControlStation&>(object).areaReference};
    case Korv::ObjectType::Button: return ParentLink{4, static_cast<const Korv::Button&>(object).parentReference};
    case Korv::ObjectType::ButtonGroup:
        return ParentLink{3, static_cast<const Korv::ButtonGroup&>(object).parentReference};
    case Korv::ObjectType::AreaScene:
        return ParentLink{1, static_cast<const Korv::AreaScene&>(object).parentAreaReference};
    // Devices hang only under the stations that name them.
    case Korv::ObjectType::Device: break;
    }
    return std::nullopt;
}

// The display name of a kind that gets an entry; none for the others.
std::optional<QString> entryName(const Korv::Object& object)
{
    switch (object.kind()) {
    case Korv::ObjectType::Area: return static_cast<const Korv::Area&>(object).name;
    case Korv::ObjectType::Zone: return static_cast<const Korv::Zone&>(object).name;
    case Korv::ObjectType::Device: return static_cast<const Korv::Device&>(object).name;
    case Korv::ObjectType::Button: return static_cast<const Korv::Button&>(object).name;
    case Korv::ObjectType::AreaScene: return static_cast<const Korv::AreaScene&>(object).name;
    case Korv::ObjectType::ControlStation:
    case Korv::ObjectType::ButtonGroup: break;
    }
    return std::nullopt;
}

// A device's name joins the station's (the last name above it).
HPath childPath(const HPath& parent, const Korv::Object& object, const QString& name)
{
    HPath path = parent;
    if (object.kind() != Korv::ObjectType::Device)
        path.names.push_back(name);
    else if (path.names.empty())
        path.names.push_back(QLatin1String(" - ") + name);
    else
        path.names.back() += QLatin1String(" - ") + name;
    return path;
}

using NodeMap = std::map<HRef, ObjectNode>;

// The root goes in first under the null reference, so no object can take its place. Of several
// objects with one reference, the first is kept.
NodeMap makeNodes(const Korv::ObjectPtrVec& objects)
{
    NodeMap nodes;
    nodes.emplace(HRef{}, ObjectNode{});
    for (const Korv::ObjectPtr& object : objects) {
        if (object)
            nodes.emplace(hrefOf(*object), ObjectNode{object.get(), {}});
    }
    return nodes;
}

// Nodes are visited in reference text order, which also orders the children: id "10" comes before
// "2". The stored pointers rely on the map keeping its elements in place. Areas that name each
// other as parents form a ring the root never reaches, so the walk cannot loop on them.
void linkNodes(NodeMap& nodes)
{
    for (auto& [href, node] : nodes) {
        if (!node.object)
            continue;
        if (node.object->kind() == Korv::ObjectType::ControlStation) {
            for (const auto& [number, device] : static_cast<const Korv::ControlStation*>(node.object)->devices) {
                const auto found = nodes.find(makeHRef(3, device));
                if (found != nodes.end())
                    node.children.push_back(&found->second);
            }
        }
        const std::optional<ParentLink> link = parentLinkOf(*node.object);
        if (!link)
            continue;
        const auto parent = nodes.find(makeHRef(link->collection, link->reference));
        if (parent != nodes.end())
            parent->second.children.push_back(&node);
    }
}

} // namespace

Configuration::Configuration(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        insert(entry);
}

Configuration::Configuration(const Korv::ObjectPtrVec& objects)
{
    addKorvObjects(objects);
}

bool Configuration::insert(const Entry& entry)
{
    return m_entries.insert(entry).second;
}

void Configuration::addKorvObjects(const Korv::ObjectPtrVec& objects)
{
    NodeMap nodes = makeNodes(objects);
    linkNodes(nodes);

    // Depth first from the root, children in order, without recursion: a
    // deep hierarchy from outside must not exhaust the stack.
    struct Step
    {
        const ObjectNode* node;
        HRef parent;
        HPath path;
    };
    std::vector<Step> pending;
    // Pushed in reverse so that the first child is popped first. The order matters because entries
    // with equal paths stay in insertion order.
    const auto pushChildren = [&pending](const ObjectNode& node, const HRef& parent, const HPath& path) {
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
            pending.push_back(Step{*child, parent, path});
    };
    pushChildren(nodes.at(HRef{}), HRef{}, HPath{});
    while (!pending.empty()) {
        // Taken off the stack by value, since pushChildren may reallocate the vector while the
        // step is still in use.
        const Step step = std::move(pending.back());
        pending.pop_back();
        const Korv::Object& object = *step.node->object;
        if (object.kind() == Korv::ObjectType::ControlStation) {
            // A station adds a name: at 63 names it makes 64 and its devices still fit, because
            // they extend that last name. At 64 its whole branch is skipped.
            if (step.path.names.size() >= maximumPathDepth)
                continue;
            HPath path = step.path;
            path.names.push_back(static_cast<const Korv::ControlStation&>(object).name);
            pushChildren(*step.node, step.parent, path);
        } else if (object.kind() == Korv::ObjectType::ButtonGroup) {
            // The group leaves no trace: its buttons get the device's path and the device as
            // parent.
            pushChildren(*step.node, step.parent, step.path);
        } else if (const std::optional<QString> name = entryName(object)) {
            Entry entry{*Korv::hrefCollection(object.kind()), hrefOf(object), childPath(step.path, object, *name),
                        step.parent};
            // A device named by two stations is entered at the first visit only. The second insert
            // fails and its subtree is not walked again.
            if (entry.path.names.size() > maximumPathDepth || !insert(entry))
                continue;
            pushChildren(*step.node, entry.href, entry.path);
        }
    }
}

const Entry* Configuration::find(const HRef& href) const
{
    const auto& byHref = m_entries.get<ByHref>();
    const auto found = byHref.find(href);
    return found == byHref.end() ? nullptr : &*found;
}

Configuration::EntryRefs Configuration::entriesAt(const HPath& path) const
{
    EntryRefs found;
    const auto [first, last] = m_entries.get<ByPath>().equal_range(path);
    for (auto it = first; it != last; ++it)
        found.emplace_back(*it);
    return found;
}

Configuration::EntryRefs Configuration::entries() const
{
    EntryRefs all;
    all.reserve(m_entries.size());
    for (const Entry& entry : m_entries.get<ByPath>())
        all.emplace_back(entry);
    return all;
}

Configuration::EntryRefs Configuration::buttonsOfDevice(const HRef& device) const
{
    EntryRefs buttons;
    const Entry* entry = find(device);
    if (!entry || entry->collection != 3)
        return buttons;
    const std::vector<QString>& prefix = entry->path.names;
    const auto& byPath = m_entries.get<ByPath>();
    // In path order all extensions of the device's path directly follow the paths equal to it, so
    // the scan starts after those and ends at the first path without the prefix. The size test
    // keeps std::equal from reading past a shorter path.
    for (auto it = byPath.upper_bound(entry->path); it != byPath.end(); ++it) {
        const std::vector<QString>& names = it->path.names;
        if (names.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), names.begin()))
            break;
        // Two devices can share a path and then their buttons lie in the same range, so the parent
        // reference decides.
        if (names.size() == prefix.size() + 1 && it->collection == 5 && it->parent && *it->parent == device)
            buttons.emplace_back(*it);
    }
    return buttons;
}

const Entry* Configuration::deviceOfButton(const HRef& button) const
{
    const Entry* entry = find(button);
    if (!entry || entry->collection != 5 || !entry->parent)
        return nullptr;
    const Entry* device = find(*entry->parent);
    return device && device->collection == 3 ? device : nullptr;
}

Configuration::EntryRefs Configuration::missingFrom(const Configuration& other) const
{
    EntryRefs missing;
    // Only references are compared: an entry that was renamed or moved but kept its reference is
    // not missing.
    for (const Entry& entry : m_entries.get<ByHref>()) {
        if (!other.find(entry.href))
            missing.emplace_back(entry);
    }
    return missing;
}

bool Configuration::operator==(const Configuration& other) const
{
    // The sizes must match first, because std::equal reads as many elements from the other side as
    // this one has. Entries with equal paths are compared in insertion order, so that order counts
    // too.
    if (m_entries.size() != other.m_entries.size())
        return false;
    const auto& mine = m_entries.get<ByPath>();
    const auto& theirs = other.m_entries.get<ByPath>();
    return std::equal(mine.begin(), mine.end(), theirs.begin());
}

} // namespace KorvIntegration
