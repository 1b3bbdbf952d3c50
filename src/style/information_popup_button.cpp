#include "style/information_popup_button.h"

#include <QToolTip>

InformationPopupButton::InformationPopupButton(QWidget* parent) : ProxyWidget<QToolButton>(parent)
{
    widget()->setAutoRaise(true);
    connect(widget(), &QToolButton::clicked, this, &InformationPopupButton::showInformation);
    setEnabled(false);
    // The "i" alone says nothing to a reader: it hears what the button
    // opens and, as its description, the text it shows.
    widget()->setAccessibleName(tr("More information"));
}

InformationPopupButton::~InformationPopupButton() = default;

void InformationPopupButton::setInformation(const QString& text)
{
    m_information = text;
    widget()->setAccessibleDescription(text);
    setEnabled(!text.isEmpty());
}

void InformationPopupButton::showInformation()
{
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), m_information, this);
}
