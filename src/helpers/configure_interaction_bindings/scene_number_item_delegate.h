/*
 * Shows an assigned scene number as plain decimal text on its card, so the value 12 reads "12".
 */
#pragma once

// Scene cards with the scene's number.

#include "helpers/configure_interaction_bindings/assigned_value_item_delegate.h"

class SceneNumberItemDelegate : public AssignedValueItemDelegate
{
    Q_OBJECT

public:
    explicit SceneNumberItemDelegate(QObject* parent = nullptr)
        : AssignedValueItemDelegate(parent)
    {
    }

protected:
    // A value that does not convert to an unsigned number reads as 0 and is shown as such.
    QString valueText(const QVariant& value) const override { return QString::number(value.toUInt()); }
};
