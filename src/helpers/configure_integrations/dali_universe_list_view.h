#pragma once

// The DALI universes of the project, grouped by their owner; reports the
// universe chosen (-1 when none is).

#include "pellin_widgets/grouping_list_view.h"

#include <cstdint>

class QAbstractItemModel;
class VeskoUniverseSortFilterModel;

class DaliUniverseListView : public GroupingListView
{
    Q_OBJECT

public:
    static constexpr int UniverseIdRole = Qt::UserRole + 1;
    static constexpr int GroupRole = Qt::UserRole + 11;
    static constexpr std::uint16_t DaliKind = 512;

    // The universe proxy model outlives the view.
    explicit DaliUniverseListView(QAbstractItemModel& universes, QWidget* parent = nullptr);
    ~DaliUniverseListView() override;

signals:
    void universeChanged(std::int32_t universeId);

private:
    void onSelectionChanged();

    VeskoUniverseSortFilterModel* m_sorted = nullptr;
};
