#pragma once

// The opening times of the project's open/closed tag set, as the week's
// periods.

#include <QAbstractListModel>

class OpeningTimesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit OpeningTimesModel(QObject* parent = nullptr);
    ~OpeningTimesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;


signals:
    void itemsChanged();
};
