#pragma once

// Rows of the schedule helper's lists as cards: a title role and, when set,
// a second line from a description role; a disabled row is drawn disabled.

#include "style/abstract_vesko_item_delegate.h"

class PlainCardDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    // A description role of -1: one line only.
    explicit PlainCardDelegate(int titleRole = Qt::DisplayRole, int descriptionRole = -1, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    int m_descriptionRole;
};
