#pragma once

// The common part of the mapping transform editors: a prompt above the
// sink's scenes or tags as draggable cards and, beside them, the numbered
// table the cards are dropped onto. Both lists are usable only when the
// sink is of the kind the mapping sets; the table is shown either way.

#include "helpers/configure_interaction_bindings/interaction_transform_properties_widget.h"

class DraggableCardListView;
class TransformLookupListView;
class VeskoSubtitleLabel;

class LookupTransformWidget : public InteractionTransformPropertiesWidget
{
    Q_OBJECT

public:
    ~LookupTransformWidget() override;

    VeskoSubtitleLabel* promptLabel() const { return m_promptLabel; }
    DraggableCardListView* cardList() const { return m_cardList; }
    TransformLookupListView* lookupList() const { return m_lookupList; }

protected:
    LookupTransformWidget(QWidget* parent);
    // Once, from the subclass's constructor, with its numbered list.
    void setUp(TransformLookupListView* lookupList);
    void setListsEnabled(bool enabled);

private:
    VeskoSubtitleLabel* m_promptLabel = nullptr;
    DraggableCardListView* m_cardList = nullptr;
    TransformLookupListView* m_lookupList = nullptr;
};
