#pragma once

// The universe lists of the patch view and the device pages: universes
// grouped by owner (role 267 of the universe proxy), then by output type,
// then by their primary sort key; optionally only one output type. The
// source is a VeskoUniverseProxyModel or a proxy above one.

#include <QSortFilterProxyModel>

#include <cstdint>

class VeskoUniverseSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit VeskoUniverseSortFilterModel(QObject* parent = nullptr);

    // 0 keeps every universe; another value only universes of that output type.
    void setOutputTypeFilter(std::uint16_t type);
    std::uint16_t outputTypeFilter() const { return m_filter; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    std::uint16_t m_filter = 0;
};
