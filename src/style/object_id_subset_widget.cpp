#include "style/object_id_subset_widget.h"

#include "io/ordered_subset_of_object_ids.h"
#include "pellin_widgets/layout/drag_box_layout.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/object_card.h"

#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Takes every item out of the layout; the widgets go at the next turn of the
// event loop (one of them may be running the handler that got us here).
void emptyLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

std::vector<ObjectCard*> cardsOf(QLayout* layout)
{
    std::vector<ObjectCard*> cards;
    for (int i = 0; i < layout->count(); ++i)
        if (auto* card = qobject_cast<ObjectCard*>(layout->itemAt(i)->widget()))
            cards.push_back(card);
    return cards;
}

} // namespace

ObjectIdSubsetWidget::ObjectIdSubsetWidget(OrderedSubsetOfObjectIds* subset, NameLookup* nameLookup, QWidget* parent)
    : QWidget(parent), m_subset(subset), m_nameLookup(nameLookup)
{
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    m_includedTitle = new QLabel(column);
    m_includedContainer = new QWidget(column);
    m_includedLayout = new DragBoxLayout(QBoxLayout::TopToBottom, m_includedContainer);
    m_includedLayout->setContentsMargins(0, 0, 0, 0);
    m_includedLayout->setSpacing(0);
    m_excludedTitle = new QLabel(column);
    m_excludedContainer = new QWidget(column);
    m_excludedLayout = new QVBoxLayout(m_excludedContainer);
    m_excludedLayout->setContentsMargins(0, 0, 0, 0);
    m_excludedLayout->setSpacing(0);
    columnLayout->addWidget(m_includedTitle);
    columnLayout->addWidget(m_includedContainer);
    columnLayout->addWidget(m_excludedTitle);
    columnLayout->addWidget(m_excludedContainer);
    columnLayout->addStretch(1);

    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setAutoScrollEnabled(true);
    m_scrollArea->setWidget(column);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    if (m_subset) {
        connect(m_subset, &OrderedSubsetOfObjectIds::reset, this, &ObjectIdSubsetWidget::scheduleRebuild);
        connect(m_subset, &OrderedSubsetOfObjectIds::subsetChanged, this, &ObjectIdSubsetWidget::scheduleRebuild);
    }
    connect(m_includedLayout, &DragBoxLayout::itemDropped, this, &ObjectIdSubsetWidget::onItemDropped);
}

ObjectIdSubsetWidget::~ObjectIdSubsetWidget() = default;

void ObjectIdSubsetWidget::setIncludedTitle(const QString& text)
{
    m_includedTitle->setText(text);
}

void ObjectIdSubsetWidget::setExcludedTitle(const QString& text)
{
    m_excludedTitle->setText(text);
}

void ObjectIdSubsetWidget::scrollToTop()
{
    m_scrollArea->ensureVisible(0, -1);
}

std::vector<ObjectCard*> ObjectIdSubsetWidget::includedCards() const
{
    return cardsOf(m_includedLayout);
}

std::vector<ObjectCard*> ObjectIdSubsetWidget::excludedCards() const
{
    return cardsOf(m_excludedLayout);
}

void ObjectIdSubsetWidget::scheduleRebuild()
{
    if (std::exchange(m_rebuildPending, true))
        return;
    QMetaObject::invokeMethod(this, &ObjectIdSubsetWidget::rebuild, Qt::QueuedConnection);
}

void ObjectIdSubsetWidget::rebuild()
{
    m_rebuildPending = false;
    // Each card shown in a shown column lays the whole column out again, a
    // cost that grows with the square of the cards: the column is hidden
    // while they are made and laid out once when it shows again.
    QWidget* column = m_scrollArea->widget();
    const bool shown = column->isVisibleTo(this);
    column->hide();
    const auto showAgain = qScopeGuard([column, shown] { column->setVisible(shown); });
    emptyLayout(m_includedLayout);
    emptyLayout(m_excludedLayout);
    if (!m_subset)
        return;
    const std::vector<std::uint32_t>& chosen = m_subset->subset();
    for (const std::uint32_t id : chosen) {
        auto* card = new ObjectCard(m_subset, m_nameLookup, m_includedContainer);
        card->setObjectId(std::int32_t(id));
        m_includedLayout->addDraggableWidget(card);
    }
    for (const std::uint32_t id : m_subset->candidates()) {
        if (std::find(chosen.begin(), chosen.end(), id) != chosen.end())
            continue;
        auto* card = new ObjectCard(m_subset, m_nameLookup, m_excludedContainer);
        card->setObjectId(std::int32_t(id));
        m_excludedLayout->addWidget(card);
    }
    m_includedTitle->setVisible(!chosen.empty());
    m_excludedTitle->setVisible(chosen.size() != m_subset->candidates().size());
}

void ObjectIdSubsetWidget::onItemDropped(QWidget* widget)
{
    auto* card = qobject_cast<ObjectCard*>(widget);
    if (!card || !m_subset || card->objectId() < 0)
        return;
    const int old = m_subset->indexOf(std::uint32_t(card->objectId()));
    if (old == -1)
        return;
    const int pos = m_includedLayout->indexOf(card);
    m_subset->move(std::uint32_t(card->objectId()), old < pos ? pos + 1 : pos);
}
