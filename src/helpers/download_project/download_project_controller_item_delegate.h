#pragma once

// The card of one controller on the download-project list: its name, and
// below it what stands in the way or the project it runs.

#include "style/abstract_vesko_item_delegate.h"

class DownloadProjectControllerItemDelegate : public AbstractVeskoItemDelegate
{
    Q_OBJECT

public:
    explicit DownloadProjectControllerItemDelegate(QObject* parent = nullptr);

    void decorateCard(CardStyle& card, const QModelIndex& index) const override;
    static QString description(const QModelIndex& index);
};
