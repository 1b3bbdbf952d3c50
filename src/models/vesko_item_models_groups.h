#pragma once

// The project's groups for the browser.

#include <QAbstractListModel>

class VeskoAppEngine;

namespace VeskoItemModels {

class Groups : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Groups(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Groups() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
