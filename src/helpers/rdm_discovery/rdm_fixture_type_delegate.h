#pragma once

// The card of one RDM device type on the fixture-types page: the matched
// library type (checked) or "Unknown", and the type's RDM numbers.

#include "style/abstract_vesko_item_delegate.h"

#include <QIcon>

class FixtureLibrary;

class RdmFixtureTypeDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RdmFixtureTypeDelegate(const FixtureLibrary& library, QObject* parent = nullptr);

    void reloadIcons();
    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    const FixtureLibrary& m_library;
    QIcon m_checked;
    QIcon m_unchecked;
};
