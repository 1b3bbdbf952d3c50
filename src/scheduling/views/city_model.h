#pragma once

// The cities a project can be located in, read from "citylist.txt" and
// "dstrules.txt" of a resource folder when the location page first asks; a
// file that cannot be read contributes no rows.

#include <QAbstractListModel>
#include <QString>

class CityModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CityModel(const QString& folder, QObject* parent = nullptr);
    ~CityModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QString m_folder;
};
