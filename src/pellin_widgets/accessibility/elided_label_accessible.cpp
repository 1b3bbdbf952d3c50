#include "pellin_widgets/accessibility/elided_label_accessible.h"

#include "pellin_widgets/elided_label.h"

ElidedLabelAccessible::ElidedLabelAccessible(ElidedLabel* label)
    : ScreenPlacedWidgetAccessible(label, QAccessible::StaticText)
{
}

QAccessibleInterface* ElidedLabelAccessible::create(const QString&, QObject* object)
{
    auto* label = qobject_cast<ElidedLabel*>(object);
    return label ? new ElidedLabelAccessible(label) : nullptr;
}

ElidedLabel* ElidedLabelAccessible::label() const
{
    return static_cast<ElidedLabel*>(widget());
}

QAccessible::Role ElidedLabelAccessible::role() const
{
    if (!isValid())
        return QAccessible::NoRole;
    return label()->announces() ? QAccessible::StatusBar : QAccessible::StaticText;
}

QString ElidedLabelAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    // What the program named it itself comes first.
    const QString own = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && own.isEmpty())
        return label()->text();
    // The tool tip of an elided label repeats the whole text: the name has it.
    if (kind == QAccessible::Description && own == label()->text())
        return {};
    return own;
}
