#include "widgets/plan_filter_widget.h"

#include "archive/archive_error.h"
#include "model/core/plan_item_mask_state.h"
#include "model/core/plan_item_visibility_masks.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

PlanFilterWidget::PlanFilterWidget(const PlanItemVisibilityMasks& masks, QWidget* parent)
    : QWidget(parent), m_masks(masks)
{
    setObjectName(QStringLiteral("planFilter"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Show on the canvas")));
    const std::pair<std::uint32_t, QString> kinds[] = {
        {4, tr("Fixtures")}, {50, tr("Stations")}, {48, tr("Scenes")}, {45, tr("Spaces")}, {51, tr("Backgrounds")},
    };
    for (const auto& [arrayId, text] : kinds) {
        auto* box = new QCheckBox(text, this);
        m_boxes[arrayId] = box;
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, id = arrayId](bool shown) { toggled(id, shown); });
    }
    refresh();
}

PlanFilterWidget::~PlanFilterWidget() = default;

QCheckBox* PlanFilterWidget::boxFor(std::uint32_t arrayId) const
{
    const auto found = m_boxes.find(arrayId);
    return found == m_boxes.end() ? nullptr : found->second;
}

void PlanFilterWidget::refresh()
{
    const PlanItemVisibilityMasks& masks = m_masks;
    for (const auto& [arrayId, box] : m_boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked(masks.isShown(arrayId));
    }
}

void PlanFilterWidget::showEvent(QShowEvent* event)
{
    refresh();
    QWidget::showEvent(event);
}

void PlanFilterWidget::toggled(std::uint32_t arrayId, bool shown)
{
    // Without a project (or its state) nothing is stored: the box goes back.
    bool stored = false;
    try {
        stored = PlanItemVisibilityMasks::commitArrayVisibility(arrayId, shown);
    } catch (const Archive::archive_exception&) {
        stored = false;
    }
    if (!stored)
        refresh();
}
