#pragma once

// The fixture library's cards: compact, never a focus frame, the card of the
// type the fixture painter places drawn selected (the list itself selects
// nothing), and long type names elided in the middle so that maker and mode
// both stay readable.

#include "style/abstract_vesko_item_delegate.h"

class FixturePainter;

class FixtureLibraryDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit FixtureLibraryDelegate(const FixturePainter& painter, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const FixturePainter& m_painter;
};
