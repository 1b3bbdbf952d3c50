#pragma once

// The universe list of the output configuration: universes of one output
// type (0 keeps none, 0xFFFF every one), sorted by the sort role: the
// device sort element (role 265), the primary sort key (role 258), or the
// names in natural order. Art-Net and sACN rows are editable: their number
// is typed on the output list's card, whose delegate turns it into a command
// (this model's setData takes nothing).

#include "pellin_widgets/models/archive_object_sort_filter_model.h"

#include <cstdint>

class UniverseFilterModel : public ArchiveObjectSortFilterModel
{
    Q_OBJECT

public:
    static constexpr std::uint16_t AllTypes = 0xFFFF;

    explicit UniverseFilterModel(QObject* parent = nullptr);

    void setOutputTypeFilter(std::uint16_t type);
    std::uint16_t outputTypeFilter() const { return m_filter; }

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    std::uint16_t m_filter = 0;
};
