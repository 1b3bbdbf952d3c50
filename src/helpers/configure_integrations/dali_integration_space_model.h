#pragma once

// The choices of a DALI group's intensity master: the project's spaces, then
// "Ignore" (value 4294967295, no space). Role 257 gives a row's space id.

#include "models/append_proxy_model.h"

#include <QCoreApplication>

class DaliIntegrationSpaceModel : public AppendProxyModel<unsigned int>
{
    Q_DECLARE_TR_FUNCTIONS(DaliIntegrationSpaceModel)

public:
    static constexpr int IdRole = 257;
    static constexpr unsigned int NoSpace = 0xFFFFFFFFu;

    explicit DaliIntegrationSpaceModel(QAbstractItemModel* spaces, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
