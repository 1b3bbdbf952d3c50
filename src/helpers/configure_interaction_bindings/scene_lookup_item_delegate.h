#pragma once

// The slots of a scene mapping as cards.

#include "helpers/configure_interaction_bindings/transform_lookup_item_delegate.h"

class SceneLookupItemDelegate : public TransformLookupItemDelegate
{
    Q_OBJECT

public:
    using TransformLookupItemDelegate::TransformLookupItemDelegate;

protected:
    QString clearActionDescription() const override;
};
