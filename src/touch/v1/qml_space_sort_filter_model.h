#pragma once

// The spaces a theme lists under a parent space: the parent itself if asked,
// its descendants (or only its children), and spaces without touch pages
// only as the theme's mode allows. Sorted by sort number; equal numbers
// keep the space model's order. Works only over the theme's space model.

#include "touch/v1/qml_object_filter_model.h"

#include <QList>

#include <functional>
#include <optional>
#include <unordered_set>

namespace Touch::V1 {

class QmlSpace;
class QmlSpaceObjectModel;

class QmlSpaceSortFilterModel : public QmlObjectFilterModel
{
    Q_OBJECT
    Q_PROPERTY(uint parentSpaceId READ parentSpaceId WRITE setParentSpaceId)
    Q_PROPERTY(bool includeParent READ includeParent WRITE setIncludeParent)
    Q_PROPERTY(bool includeAllDescendants READ includeAllDescendants WRITE setIncludeAllDescendants)
    Q_PROPERTY(TemplatelessPageFilter templatelessPageFilterMode READ templatelessPageFilterMode WRITE
                   setTemplatelessPageFilterMode)
    Q_PROPERTY(QList<int> spaceIdsWithGroupTemplatePage READ spaceIdsWithGroupTemplatePage WRITE
                   setSpaceIdsWithGroupTemplatePage)

public:
    enum TemplatelessPageFilter {
        HideTemplatelessSpaces = 0,
        ShowTemplatelessSpaces = 1,
        // Only those with a templated descendant or a space's group page.
        ShowTemplatelessParentsOfChildrenWithTemplatePage = 2,
    };
    Q_ENUM(TemplatelessPageFilter)

    explicit QmlSpaceSortFilterModel(QObject* parent = nullptr);

    uint parentSpaceId() const { return m_parentSpaceId; }
    void setParentSpaceId(uint id);
    bool includeParent() const { return m_includeParent; }
    void setIncludeParent(bool include);
    bool includeAllDescendants() const { return m_includeAllDescendants; }
    void setIncludeAllDescendants(bool include);
    TemplatelessPageFilter templatelessPageFilterMode() const { return m_templatelessMode; }
    void setTemplatelessPageFilterMode(TemplatelessPageFilter mode);
    const QList<int>& spaceIdsWithGroupTemplatePage() const { return m_spaceIdsWithGroupTemplatePage; }
    void setSpaceIdsWithGroupTemplatePage(const QList<int>& ids);

signals:
    // Around a new filtering after a setting changed: the rows removed and
    // inserted between the two are one change to lists built over this one.
    void refilterStarted();
    void refilterFinished();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void refilter();
    const QmlSpaceObjectModel* spaces() const;
    // Depth first over child spaces in list order; a child without an
    // object is skipped with its subtree, and a space is never visited
    // twice (a damaged tree with a loop ends).
    bool anyDescendant(const QmlSpaceObjectModel& spaces, const QmlSpace& root,
                       const std::function<bool(const QmlSpace&)>& match) const;
    // The ids anyDescendant visits below the parent space, for one pass of
    // the filter over every row (one walk, not one per row).
    std::unordered_set<uint> descendantsOfParent() const;

    uint m_parentSpaceId = 0xFFFFFFFFu;
    bool m_includeParent = false;
    bool m_includeAllDescendants = true;
    TemplatelessPageFilter m_templatelessMode = ShowTemplatelessSpaces;
    QList<int> m_spaceIdsWithGroupTemplatePage;
    // Only while refilter() filters every row: the source cannot change then.
    std::optional<std::unordered_set<uint>> m_descendants;
};

} // namespace Touch::V1
