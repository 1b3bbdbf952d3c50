#pragma once

// The time offsets a project can use, read from "timeoffsets.txt" of a
// resource folder when first needed; a file that cannot be read leaves the
// model empty.

#include <QAbstractListModel>
#include <QString>

class TimeZoneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TimeZoneModel(const QString& folder, QObject* parent = nullptr);
    ~TimeZoneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QString m_folder;
};
