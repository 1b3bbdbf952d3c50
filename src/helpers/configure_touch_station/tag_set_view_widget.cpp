/*
 * Puts a caption over a list of checkable cards. The constructor sets no text, so the caption
 * stays empty until retranslate runs.
 */
#include "helpers/configure_touch_station/tag_set_view_widget.h"

#include "helpers/configure_touch_station/tag_set_item_delegate.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

TagSetViewWidget::TagSetViewWidget(QAbstractItemModel& tagSets, QWidget* parent)
    : TranslatableWidget(parent)
    , m_label(new QLabel(this))
    , m_list(new QListView(this))
{
    m_list->setObjectName(QStringLiteral("tagSetList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setModel(&tagSets);
    // The view does not own its delegate; the parent deletes it with the list.
    auto* delegate = new TagSetItemDelegate(m_list);
    // The model passed in has to deliver the tag-set id under this role, or the bands are missing.
    delegate->tagSetIdRole = Qt::UserRole;
    m_list->setItemDelegate(delegate);
    setFocusProxy(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_list, 1);
}

TagSetViewWidget::~TagSetViewWidget() = default;

void TagSetViewWidget::retranslate()
{
    m_label->setText(tr("Select which tag sets are visible"));
}
