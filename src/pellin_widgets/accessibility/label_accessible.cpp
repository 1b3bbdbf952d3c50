/*
 * Answers for a QLabel: the role follows from what the label holds, and the name is worked out
 * from its text. Role, state, text and relations check isValid() first, because label() has
 * nothing to give once the widget is gone. What is not settled here falls through to the base
 * classes, and interface_cast() leads callers to the image methods.
 */
#include "pellin_widgets/accessibility/label_accessible.h"

#include "pellin_widgets/accessibility/menu_accessible.h"

#include <QLabel>
#include <QTextDocument>

LabelAccessible::LabelAccessible(QLabel* label)
    : ScreenPlacedWidgetAccessible(label, QAccessible::StaticText)
{
}

QLabel* LabelAccessible::label() const
{
    // The constructor takes only a QLabel, so this cast needs no test.
    return static_cast<QLabel*>(widget());
}

QAccessible::Role LabelAccessible::role() const
{
    if (!isValid())
        return QAccessible::NoRole;
    // A pixmap or picture decides first, then a movie; a label with neither keeps the StaticText
    // given to the constructor.
    if (!label()->pixmap().isNull() || !label()->picture().isNull())
        return QAccessible::Graphic;
    if (label()->movie())
        return QAccessible::Animation;
    return QAccessibleWidget::role();
}

QAccessible::State LabelAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.readOnly = true;
    return state;
}

QString LabelAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    QString heard;
    if (kind == QAccessible::Name) {
        // A name set on the widget wins over its text and is taken as written, "&" included.
        heard = widget()->accessibleName();
        if (heard.isEmpty()) {
            heard = label()->text();
            const Qt::TextFormat format = label()->textFormat();
            if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(heard))) {
                QTextDocument document;
                document.setHtml(heard);
                heard = document.toPlainText();
            }
            // Only a label bound to a field marks a letter with "&".
            if (label()->buddy())
                heard = MenuAccessible::spokenText(heard);
        }
    }
    // Kinds other than Name arrive here empty, as does a label without words, and get the base's
    // answer.
    return heard.isEmpty() ? QAccessibleWidget::text(kind) : heard;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelAccessible::relations(QAccessible::Relation match) const
{
    if (!isValid())
        return {};
    auto found = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled)
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(label()->buddy()))
            found.append({field, QAccessible::Labelled});
    return found;
}

void* LabelAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    // The cast gives the address of the image base inside this object, which differs from that of
    // the first base.
    if (type == QAccessible::ImageInterface)
        return static_cast<QAccessibleImageInterface*>(this);
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

QString LabelAccessible::imageDescription() const
{
    return widget()->toolTip();
}

QSize LabelAccessible::imageSize() const
{
    return label()->pixmap().size();
}

QPoint LabelAccessible::imagePosition() const
{
    if (label()->pixmap().isNull())
        return {};
    return onScreen(QRect(label()->mapToGlobal(label()->pos()), QSize(1, 1))).topLeft();
}
