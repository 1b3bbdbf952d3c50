#pragma once

// The project's scenes for the browser.

#include <QAbstractListModel>

class VeskoAppEngine;

class SceneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SceneModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SceneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    VeskoAppEngine& m_engine;
};
