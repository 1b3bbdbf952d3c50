#pragma once

// The tag sets a theme offers: those a control panel may change and the
// station does not leave out, in the tag-set model's order.

#include "touch/v1/qml_object_filter_model.h"

namespace Touch::V1 {

class QmlTagSetFilterModel : public QmlObjectFilterModel
{
    Q_OBJECT

public:
    explicit QmlTagSetFilterModel(QObject* parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};

} // namespace Touch::V1
