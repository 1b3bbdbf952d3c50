#include "helpers/missing_hardware_card_label.h"

#include "appengine/services/application_identity.h"
#include "style/icons.h"

#include <QEvent>
#include <QStyle>

MissingHardwareCardLabel::MissingHardwareCardLabel(QWidget* parent)
    : CardLabel(parent)
{
    setObjectName(QStringLiteral("missingHardwareCard"));
    card.flags |= CardStyle::HasIcon | CardStyle::HasSubtitle;
    loadIcon();
}

void MissingHardwareCardLabel::loadIcon()
{
    m_icon = Icons::loadIcon(QStringLiteral("information"));
    const int size = style()->pixelMetric(QStyle::PM_LargeIconSize);
    m_iconSize = QSize(size, size);
}

void MissingHardwareCardLabel::updateContents()
{
    QString subtitle;
    bool changed = false;
    if (controllerMissing) {
        setText(tr("No %1 Online").arg(VeskoIdentity::controllerName));
        subtitle = tr("A configured online %1 is required to connect a KORV processor").arg(VeskoIdentity::controllerName);
        changed = true;
    } else if (processorsMissing) {
        setText(tr("No KORV Processors Online"));
        changed = true;
    }
    if (changed) {
        card.subtitle = subtitle;
        if (subtitle.isEmpty())
            card.flags &= ~int(CardStyle::HasSubtitle);
        else
            card.flags |= CardStyle::HasSubtitle;
        updateGeometry();
        update();
    }
    setVisible(controllerMissing || processorsMissing);
}

bool MissingHardwareCardLabel::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    return CardLabel::event(event);
}

void MissingHardwareCardLabel::initCardStyleOption(CardStyle& style) const
{
    CardLabel::initCardStyleOption(style);
    style.icon = m_icon;
    style.iconSize = m_iconSize;
}
