#pragma once

// The application's scene list with draggable rows: a drag carries the
// dragged scenes' identifiers (role 257) in the mapping tables' payload.

#include <QIdentityProxyModel>

class DragEnabledSceneModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit DragEnabledSceneModel(QObject* parent = nullptr);
    ~DragEnabledSceneModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};
