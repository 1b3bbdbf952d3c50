#pragma once

// The plan's filter: one check box per kind of plan item (fixtures,
// stations, scenes, spaces, backgrounds). A change is stored in the open
// project, so it is undone with the project's other edits; without a project
// the boxes cannot change.

#include <QWidget>

#include <cstdint>
#include <map>

class QCheckBox;
class PlanItemVisibilityMasks;

class PlanFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlanFilterWidget(const PlanItemVisibilityMasks& masks, QWidget* parent = nullptr);
    ~PlanFilterWidget() override;

    // Null for an array that is no kind of plan item.
    QCheckBox* boxFor(std::uint32_t arrayId) const;
    // The boxes show the plan's current masks.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toggled(std::uint32_t arrayId, bool shown);

    const PlanItemVisibilityMasks& m_masks;
    std::map<std::uint32_t, QCheckBox*> m_boxes;
};
