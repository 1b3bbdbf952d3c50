#pragma once

// The application's tag tree, sorted as every tag list, with draggable rows:
// a drag carries the dragged tags' identifiers (role 256) in the mapping
// tables' payload.

#include "models/tag_sort_filter_model.h"

class DragEnabledTagModel : public TagSortFilterModel
{
    Q_OBJECT

public:
    explicit DragEnabledTagModel(QObject* parent = nullptr);
    ~DragEnabledTagModel() override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
};
