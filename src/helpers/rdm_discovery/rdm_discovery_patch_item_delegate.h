#pragma once

// The card of a fixture the discovery patches: a new fixture of its type or
// the fixture that carries the device, at its new start address (1-based).

#include "style/abstract_vesko_item_delegate.h"

class FixtureLibrary;

class RdmDiscoveryPatchItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit RdmDiscoveryPatchItemDelegate(const FixtureLibrary& library, QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

private:
    const FixtureLibrary& m_library;
};
