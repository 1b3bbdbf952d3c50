/*
 * Decides which spaces lie under a chosen parent and orders them by sort number. A setter whose
 * value changed calls refilter, which announces the start, caches the ids below the parent if
 * descendants are wanted, invalidates the filter and announces the end. filterAcceptsRow tests
 * page templates first and kinship second, using the cache when there is one and a fresh walk
 * otherwise.
 */
#include "touch/v1/qml_space_sort_filter_model.h"

#include "touch/touch_ids.h"
#include "touch/v1/qml_space.h"
#include "touch/v1/qml_space_object_model.h"

#include <unordered_set>

namespace Touch::V1 {

namespace {

constexpr int SpaceIdRole = QmlSpaceObjectModel::SpaceIdRole;
constexpr int SortNumberRole = QmlSpaceObjectModel::SortNumberRole;

} // namespace

QmlSpaceSortFilterModel::QmlSpaceSortFilterModel(QObject* parent)
    : QmlObjectFilterModel(true, parent)
{
}

void QmlSpaceSortFilterModel::setParentSpaceId(uint id)
{
    if (id == m_parentSpaceId)
        return;
    m_parentSpaceId = id;
    refilter();
}

void QmlSpaceSortFilterModel::setIncludeParent(bool include)
{
    if (include == m_includeParent)
        return;
    m_includeParent = include;
    refilter();
}

void QmlSpaceSortFilterModel::setIncludeAllDescendants(bool include)
{
    if (include == m_includeAllDescendants)
        return;
    m_includeAllDescendants = include;
    refilter();
}

void QmlSpaceSortFilterModel::setTemplatelessPageFilterMode(TemplatelessPageFilter mode)
{
    if (mode == m_templatelessMode)
        return;
    m_templatelessMode = mode;
    refilter();
}

void QmlSpaceSortFilterModel::setSpaceIdsWithGroupTemplatePage(const QList<int>& ids)
{
    if (ids == m_spaceIdsWithGroupTemplatePage)
        return;
    m_spaceIdsWithGroupTemplatePage = ids;
    refilter();
}

void QmlSpaceSortFilterModel::refilter()
{
    // The two signals must enclose invalidateFilter, since a list built over this one holds back
    // its rebuild between them.
    emit refilterStarted();
    if (m_includeAllDescendants)
        m_descendants = descendantsOfParent();
    invalidateFilter();
    // Dropped right after the pass, so that rows filtered later, on a source change, are judged by
    // the tree as it is then.
    m_descendants.reset();
    emit refilterFinished();
}

std::unordered_set<uint> QmlSpaceSortFilterModel::descendantsOfParent() const
{
    std::unordered_set<uint> found;
    const QmlSpaceObjectModel* model = spaces();
    const QmlSpace* parent = model ? model->spaceObject(m_parentSpaceId) : nullptr;
    if (!parent)
        return found;
    // The callback returns false each time, so the walk never stops early and visits the whole
    // subtree.
    anyDescendant(*model, *parent, [&found](const QmlSpace& s) {
        found.insert(s.spaceId());
        return false;
    });
    return found;
}

const QmlSpaceObjectModel* QmlSpaceSortFilterModel::spaces() const
{
    return qobject_cast<const QmlSpaceObjectModel*>(sourceModel());
}

bool QmlSpaceSortFilterModel::anyDescendant(const QmlSpaceObjectModel& spaces, const QmlSpace& root,
                                            const std::function<bool(const QmlSpace&)>& match) const
{
    // Starting with the root as visited keeps it from counting as its own descendant when a child
    // list leads back to it.
    std::unordered_set<uint> visited{root.spaceId()};
    // Children in list order: the stack holds them reversed.
    std::vector<const QmlSpace*> stack;
    const auto pushChildren = [&](const QmlSpace& space) {
        const QList<int> children = space.childSpaces();
        // For children 4 and 9 this pushes 9, then 4, so 4 and its subtree are popped before 9.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const QmlSpace* object = spaces.spaceObject(static_cast<uint>(*child));
            // Marked when pushed, not when popped, so a space named by two parents enters the
            // stack once.
            if (object && visited.insert(object->spaceId()).second)
                stack.push_back(object);
        }
    };
    pushChildren(root);
    while (!stack.empty()) {
        const QmlSpace* space = stack.back();
        stack.pop_back();
        if (match(*space))
            return true;
        pushChildren(*space);
    }
    return false;
}

bool QmlSpaceSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_parentSpaceId == NoSpace)
        return false;
    const QmlSpaceObjectModel* model = spaces();
    if (!model)
        return false;
    const uint id = sourceRole(sourceRow, sourceParent, SpaceIdRole).toUInt();
    const QmlSpace* space = model->spaceObject(id);
    if (!space)
        return false;
    // Comes before the parent test, so the mode can hide the parent space even when includeParent
    // is set.
    if (!space->hasAnyPageTemplate()) {
        switch (m_templatelessMode) {
        case HideTemplatelessSpaces:
            return false;
        case ShowTemplatelessParentsOfChildrenWithTemplatePage:
            // The id list is looked up first and spares the walk; the walk itself ends at the
            // first descendant with a template.
            if (!m_spaceIdsWithGroupTemplatePage.contains(static_cast<int>(id))
                && !anyDescendant(*model, *space, [](const QmlSpace& s) { return s.hasAnyPageTemplate(); }))
                return false;
            break;
        case ShowTemplatelessSpaces:
            break;
        }
    }
    if (m_includeParent && id == m_parentSpaceId)
        return true;
    const QmlSpace* parent = model->spaceObject(m_parentSpaceId);
    if (!parent)
        return false;
    // An empty cache still counts as present and rejects the row; the walk below is for calls made
    // outside refilter.
    if (m_includeAllDescendants && m_descendants)
        return m_descendants->count(id) > 0;
    // Stops as soon as the id turns up, which is cheaper for a single row than collecting the
    // whole subtree.
    if (m_includeAllDescendants)
        return anyDescendant(*model, *parent, [id](const QmlSpace& s) { return s.spaceId() == id; });
    return parent->childSpaces().contains(static_cast<int>(id));
}

bool QmlSpaceSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Compared as unsigned numbers, where a value that cannot be converted counts as 0 and sorts
    // to the front.
    return left.data(SortNumberRole).toUInt() < right.data(SortNumberRole).toUInt();
}

} // namespace Touch::V1
