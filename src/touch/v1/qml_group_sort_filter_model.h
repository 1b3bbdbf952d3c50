#pragma once

// The groups of one space, by user number, for a theme's group list: only
// groups with a touch page template unless templateless pages are shown.
// Works only over the theme's group model.

#include "touch/v1/qml_object_filter_model.h"

namespace Touch::V1 {

class QmlGroup;

class QmlGroupSortFilterModel : public QmlObjectFilterModel
{
    Q_OBJECT
    Q_PROPERTY(uint parentSpaceId READ parentSpaceId WRITE setParentSpaceId)
    Q_PROPERTY(bool templatelessPagesVisible READ templatelessPagesVisible WRITE setTemplatelessPagesVisible)

public:
    explicit QmlGroupSortFilterModel(QObject* parent = nullptr);
    // Over the source from the start, for one space.
    QmlGroupSortFilterModel(QAbstractItemModel* source, uint parentSpaceId, QObject* parent = nullptr);

    uint parentSpaceId() const { return m_parentSpaceId; }
    void setParentSpaceId(uint id);
    bool templatelessPagesVisible() const { return m_templatelessPagesVisible; }
    void setTemplatelessPagesVisible(bool visible);

    // Whether a filter with these settings lists the group.
    static bool accepts(const QmlGroup& group, uint parentSpaceId, bool templatelessPagesVisible);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    uint m_parentSpaceId = 0xFFFFFFFFu;
    bool m_templatelessPagesVisible = false;
};

} // namespace Touch::V1
