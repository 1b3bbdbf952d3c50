#pragma once

// The kinds of items the plan can show, one checkable row each in the order
// Fixtures, Devices, Scenes, Spaces, Background: checked while the plan shows
// that kind. Checking or unchecking a row stores the kind's visibility in the
// open project (an edit of the project's plan-item mask, not an undoable
// step). A row is available only while the open project holds that mask and
// the kind has something to show: a space besides the project's own, more
// scenes than spaces, one object of the other kinds; in an open project an
// unavailable row is disabled and unchecked. While a canvas mode forces a kind to show, its row
// is checked and disabled.

#include <QAbstractListModel>

#include <cstdint>

class PlanItemVisibilityMasks;

class PlanItemVisibilityMaskModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit PlanItemVisibilityMaskModel(const PlanItemVisibilityMasks& masks, QObject* parent = nullptr);
    ~PlanItemVisibilityMaskModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The object array of a row's items; 0 for no row.
    static std::uint32_t arrayOfRow(int row);
    // Every row again (after the plan's masks or the project changed).
    void refresh();

    // The open project holds the mask and the row's kind has something to show.
    static bool isRowAvailable(int row);

private:
    static bool projectHoldsMasks();

    const PlanItemVisibilityMasks& m_masks;
};
