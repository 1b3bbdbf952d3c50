#pragma once

// The project's scenes for the browser.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Scene;
class VeskoAppEngine;

class SceneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SceneModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SceneModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onSceneArrayChanged(const Archive::ArrayChange<Scene>& changes);

private:
    VeskoAppEngine& m_engine;
};
