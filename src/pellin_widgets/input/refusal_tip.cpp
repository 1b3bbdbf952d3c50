#include "pellin_widgets/input/refusal_tip.h"

#include <QString>
#include <QToolTip>
#include <QWidget>

void showRefusalTip(QWidget& field, const QString& reason)
{
    QToolTip::showText(field.mapToGlobal(field.rect().bottomLeft()), reason, &field);
}
