/*
 * Builds the two-column layout that mapping editors share, with the subclass supplying the
 * numbered list. The member pointers are null until setUp() has run, and setListsEnabled() uses
 * them unchecked, so setUp() has to come first.
 */
#include "helpers/configure_interaction_bindings/lookup_transform_widget.h"

#include "helpers/configure_interaction_bindings/draggable_card_list_view.h"
#include "helpers/configure_interaction_bindings/transform_lookup_list_view.h"
#include "style/vesko_subtitle_label.h"

#include <QGridLayout>

LookupTransformWidget::LookupTransformWidget(QWidget* parent)
    : InteractionTransformPropertiesWidget(parent)
{
}

LookupTransformWidget::~LookupTransformWidget() = default;

void LookupTransformWidget::setUp(TransformLookupListView* lookupList)
{
    m_promptLabel = new VeskoSubtitleLabel(this);
    m_cardList = new DraggableCardListView(this);
    m_cardList->setObjectName(QStringLiteral("dragCards"));
    m_lookupList = lookupList;
    m_lookupList->setObjectName(QStringLiteral("lookupList"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_promptLabel, 0, 0, 1, 2);
    grid->addWidget(m_cardList, 1, 0);
    // Adding the list to the layout makes it a child of this widget, whatever parent it came with.
    grid->addWidget(m_lookupList, 1, 1);
    // Spare height goes to the lists, not to the prompt.
    grid->setRowStretch(1, 1);
}

void LookupTransformWidget::setListsEnabled(bool enabled)
{
    m_cardList->setEnabled(enabled);
    m_lookupList->setEnabled(enabled);
}
