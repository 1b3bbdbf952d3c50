#pragma once

// The colours the plan and lists use for kinds of items, following the theme.

#include <QAbstractListModel>

class VeskoItemColourModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit VeskoItemColourModel(QObject* parent = nullptr);
    ~VeskoItemColourModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Icons and colours follow the theme in use.
    void updateIcons();
};
