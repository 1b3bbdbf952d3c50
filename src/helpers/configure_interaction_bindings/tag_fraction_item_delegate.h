#pragma once

// Tag cards with the tag's level as a percentage with two decimals.

#include "helpers/configure_interaction_bindings/assigned_value_item_delegate.h"

class TagFractionItemDelegate : public AssignedValueItemDelegate
{
    Q_OBJECT

public:
    explicit TagFractionItemDelegate(QObject* parent = nullptr)
        : AssignedValueItemDelegate(parent)
    {
    }

protected:
    QString valueText(const QVariant& value) const override
    {
        return QString::number(value.toDouble() * 100.0, 'f', 2) + QStringLiteral("%");
    }
};
