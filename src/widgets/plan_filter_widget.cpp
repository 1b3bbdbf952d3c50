/*
 * Puts a frameless list of the visibility mask model's rows in the widget and keeps it in step
 * with the masks and the theme. The model supplies the rows, the delegate draws them with its
 * icons, and refresh() passes on to the model, also whenever the widget is shown.
 */
#include "widgets/plan_filter_widget.h"

#include "model/core/plan_item_visibility_masks.h"
#include "models/plan_item_visibility_mask_model.h"
#include "pellin_widgets/shrink_wrapped_list_view.h"
#include "style/checked_item_delegate.h"

#include <QEvent>
#include <QVBoxLayout>

PlanFilterWidget::PlanFilterWidget(const PlanItemVisibilityMasks& masks, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("planFilter"));
    m_model = new PlanItemVisibilityMaskModel(masks, this);
    m_list = new ShrinkWrappedListView(this);
    m_list->setObjectName(QStringLiteral("planFilterList"));
    m_list->setShrinkWrapDirections(ShrinkWrappedListView::WrapHeight);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height comes from the wrapped rows, so the scroll bar is off and the fixed vertical
    // policy keeps the layout from stretching the list.
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_delegate = new CheckedItemDelegate(m_list);
    m_delegate->cardTemplate.layout = CardStyle::Medium;
    m_list->setItemDelegate(m_delegate);
    m_list->setModel(m_model);
    m_delegate->reloadIcons();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_list);
}

PlanFilterWidget::~PlanFilterWidget() = default;

int PlanFilterWidget::rowOf(std::uint32_t arrayId)
{
    // The row is the position in Kinds, so reordering that array moves the rows this returns.
    for (std::size_t row = 0; row < PlanItemVisibilityMasks::Kinds.size(); ++row)
        if (PlanItemVisibilityMasks::Kinds[row] == arrayId)
            return int(row);
    return -1;
}

void PlanFilterWidget::refresh()
{
    m_model->refresh();
}

bool PlanFilterWidget::event(QEvent* event)
{
    // Returning true ends the event here, so QWidget's own handling of a style change does not
    // run. The icons are reloaded first, so that the repaint draws the new ones.
    if (event->type() == QEvent::StyleChange) {
        m_delegate->reloadIcons();
        m_list->viewport()->update();
        return true;
    }
    return QWidget::event(event);
}

void PlanFilterWidget::showEvent(QShowEvent* event)
{
    refresh();
    QWidget::showEvent(event);
}
