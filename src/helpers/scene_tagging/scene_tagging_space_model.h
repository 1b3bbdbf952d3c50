#pragma once

// The spaces the scene-tagging helper narrows its scene list to, followed by
// "All" (value -1, every space), always last.

#include "models/append_proxy_model.h"

#include <QCoreApplication>

class SceneTaggingSpaceModel : public AppendProxyModel<unsigned int>
{
    Q_DECLARE_TR_FUNCTIONS(SceneTaggingSpaceModel)

public:
    static constexpr int IdRole = 257;
    static constexpr unsigned int AllSpaces = 0xFFFFFFFFu;

    explicit SceneTaggingSpaceModel(QAbstractItemModel* spaces, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
