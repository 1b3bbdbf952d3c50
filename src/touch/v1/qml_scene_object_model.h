#pragma once

// The scene model as a theme lists it ("sceneModel"): every row and role of
// the runtime's scene model passed through, named for the theme, with one
// "Scene" object per row under the "scene" role. Any change of the rows
// reaches views as one model reset, and the objects are made anew before it
// ends; they belong to this model, never to QML. The source is fixed at
// construction.

#include "touch/scene_object_model.h"

#include <QIdentityProxyModel>

#include <memory>
#include <vector>

namespace Touch::V1 {

class QmlScene;

class QmlSceneObjectModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // The runtime model's roles, which this model names for themes.
#ifndef Q_MOC_RUN
    using enum SceneObjectModel::Role;
#endif

    explicit QmlSceneObjectModel(Touch::SceneObjectModel* source, QObject* parent = nullptr);
    ~QmlSceneObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    // The object of a row; null outside the rows.
    QmlScene* sceneObject(int row) const;

private:
    void rebuild();
    void changed();

    Touch::SceneObjectModel* m_source;
    std::vector<std::unique_ptr<QmlScene>> m_scenes;
};

} // namespace Touch::V1
