#pragma once

// The content of the plan's filter pop-over: the kinds of items the plan can
// show (fixtures, devices, scenes, spaces, background), one row each with a
// check mark; clicking a row shows or hides that kind. The list is exactly as
// tall as its rows. A change is stored in the open project, so it is undone
// with the project's other edits; without a project the rows are disabled.
// A theme change draws the check marks anew without rebuilding the list.

#include <QWidget>

#include <cstdint>

class CheckedItemDelegate;
class PlanItemVisibilityMaskModel;
class PlanItemVisibilityMasks;
class ShrinkWrappedListView;

class PlanFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlanFilterWidget(const PlanItemVisibilityMasks& masks, QWidget* parent = nullptr);
    ~PlanFilterWidget() override;

    // The row of an object array's kind; -1 for an array that is no kind of plan item.
    static int rowOf(std::uint32_t arrayId);
    // The rows show the plan's current masks.
    void refresh();

    ShrinkWrappedListView* list() const { return m_list; }
    PlanItemVisibilityMaskModel* model() const { return m_model; }
    CheckedItemDelegate* delegate() const { return m_delegate; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PlanItemVisibilityMaskModel* m_model = nullptr;
    ShrinkWrappedListView* m_list = nullptr;
    CheckedItemDelegate* m_delegate = nullptr;
};
