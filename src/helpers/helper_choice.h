#pragma once

// One offered choice: a card of a menu page or a button of a helper's
// message overlay. As a button the kind gives its role: Accept, Reject and
// Destructive their own, every other kind the Yes role.

#include <QDialogButtonBox>
#include <QString>
#include <QVariant>

namespace HelperChoiceKind {
constexpr int Normal = 0;
// The card shows a navigation arrow at its right edge.
constexpr int Navigation = 1;
constexpr int Accept = 2;
constexpr int Reject = 3;
constexpr int Destructive = 4;
} // namespace HelperChoiceKind

struct HelperChoice
{
    QString text;
    // Second line of a card; message buttons do not show it.
    QString description;
    int kind = HelperChoiceKind::Normal;
    QVariant value;

    QDialogButtonBox::ButtonRole buttonRole() const
    {
        switch (kind) {
        case HelperChoiceKind::Accept:
            return QDialogButtonBox::AcceptRole;
        case HelperChoiceKind::Reject:
            return QDialogButtonBox::RejectRole;
        case HelperChoiceKind::Destructive:
            return QDialogButtonBox::DestructiveRole;
        default:
            return QDialogButtonBox::YesRole;
        }
    }
};
