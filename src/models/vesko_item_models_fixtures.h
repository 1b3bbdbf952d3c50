#pragma once

// The project's fixtures, one row each, for the browser.

#include <QAbstractListModel>

class VeskoAppEngine;

namespace VeskoItemModels {

class Fixtures : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Fixtures(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Fixtures() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
