#pragma once

// Keeps the spaces that lie within one chosen space (itself included),
// ordered by the space tree and then by number: the touch-station
// configuration's space choice. Nothing passes until a space is chosen.

#include <QSortFilterProxyModel>

#include <cstdint>

class SpaceChildSortModel;

class ChildSpaceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ChildSpaceFilterModel(QAbstractItemModel* source, QObject* parent = nullptr);
    ~ChildSpaceFilterModel() override;

    void setParentSpace(std::int32_t spaceId);
    std::int32_t parentSpace() const { return m_parentSpace; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::int32_t m_parentSpace = -1;
    SpaceChildSortModel* m_sorted;
};
