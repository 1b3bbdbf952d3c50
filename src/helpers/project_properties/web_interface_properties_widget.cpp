/*
 * Shows the certificate editor's two actions as card buttons under a caption with an information
 * popup. The buttons carry no logic of their own: a click triggers the editor's action, which
 * either clears the certificate or makes the helper open the file browser. The editor is also set
 * as the widget's model and must outlive it.
 */
#include "helpers/project_properties/web_interface_properties_widget.h"

#include "helpers/project_properties/web_interface_properties_editor.h"
#include "style/card_button.h"
#include "style/information_popup_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WebInterfacePropertiesWidget::WebInterfacePropertiesWidget(WebInterfacePropertiesEditor& editor, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("webInterfaceWidget"));
    m_caption = new QLabel(this);
    m_information = new InformationPopupButton(this);
    m_set = new CardButton(this);
    m_set->setObjectName(QStringLiteral("setCertificateButton"));
    m_set->setDefaultAction(editor.action(WebInterfacePropertiesEditor::SetCertificateAction));
    // Only this button leads on to another page; clearing happens in place.
    m_set->card.flags |= CardStyle::HasDisclosureArrow;
    m_clear = new CardButton(this);
    m_clear->setObjectName(QStringLiteral("clearCertificateButton"));
    m_clear->setDefaultAction(editor.action(WebInterfacePropertiesEditor::ClearCertificateAction));

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 0, 0);
    captionRow->addWidget(m_caption);
    captionRow->addWidget(m_information);
    captionRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(captionRow);
    layout->addWidget(m_set);
    layout->addWidget(m_clear);
    layout->addStretch(1);
    setTabOrder(m_set, m_clear);
    // Focus goes to the set button because its action stays visible, while the clear action is
    // hidden when there is no certificate.
    setFocusProxy(m_set);
    retranslate();
    setModel(&editor);
}

// Covers the caption and the popup only; the button texts belong to the actions, which the editor
// translates.
void WebInterfacePropertiesWidget::retranslate()
{
    m_caption->setText(tr("Set a custom certificate"));
    m_information->setInformation(
        tr("A custom SSL certificate may be installed onto the controller's web server, which may be used to "
           "eliminate the security warning presented by web browsers when accessing the controller's web pages "
           "over HTTPS."));
}
