#include "style/information_popup_button.h"

#include <QToolTip>

InformationPopupButton::InformationPopupButton(QWidget* parent) : ProxyWidget<QToolButton>(parent)
{
    widget()->setAutoRaise(true);
    connect(widget(), &QToolButton::clicked, this, &InformationPopupButton::showInformation);
    setEnabled(false);
}

InformationPopupButton::~InformationPopupButton() = default;

void InformationPopupButton::setInformation(const QString& text)
{
    m_information = text;
    setEnabled(!text.isEmpty());
}

void InformationPopupButton::showInformation()
{
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), m_information, this);
}
