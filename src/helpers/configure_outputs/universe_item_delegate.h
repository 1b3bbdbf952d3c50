#pragma once

// A universe of the output lists as a two-line card: its number (an Art-Net
// universe by Net, Sub-Net, Universe and port address) and how many DMX
// channels are patched to it.

#include "style/abstract_vesko_item_delegate.h"

#include <QString>

#include <cstdint>

class UniverseItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit UniverseItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;

    static QString titleOf(const QModelIndex& index);
    static QString artNetTitle(std::uint32_t portAddress);
    static QString subtitleOf(int patchedChannels);
};
