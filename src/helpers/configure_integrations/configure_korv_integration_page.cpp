/*
 * Builds two cards and forwards their clicks as importRequested and connectRequested, so nothing
 * here touches the project itself. The constructor hands the base class an undo manager wrapped
 * around the given undo framework, creates the widgets and lays them out. It leaves their wording
 * to retranslate, which can run again later without rebuilding anything.
 */
#include "helpers/configure_integrations/configure_korv_integration_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/helper_undo_manager.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"

#include <QVBoxLayout>

#include <memory>

namespace {

CardButton* cardButton(const QString& name, QWidget* parent)
{
    auto* button = new CardButton(parent);
    button->setObjectName(name);
    // Added with |= so that flags the button already carries stay set.
    button->card.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    return button;
}

// The subtitle is a plain field of the card, so assigning it tells Qt nothing: updateGeometry has
// the layout ask for the size again, and update schedules the repaint.
void setCardTexts(CardButton& button, const QString& text, const QString& description)
{
    button.setText(text);
    button.card.subtitle = description;
    button.updateGeometry();
    button.update();
}

} // namespace

ConfigureKorvIntegrationPage::ConfigureKorvIntegrationPage(UndoFramework& undo, HelperWidget& helper)
    : HelperPage(std::make_unique<HelperUndoManager>(undo), helper)
{
    setObjectName(QStringLiteral("korvIntegrationPage"));
    m_title = new VeskoTitleLabel(this);
    m_importButton = cardButton(QStringLiteral("refreshKorvConfiguration"), this);
    m_connectButton = cardButton(QStringLiteral("connectProcessor"), this);
    connect(m_importButton, &CardButton::clicked, this, &ConfigureKorvIntegrationPage::importRequested);
    connect(m_connectButton, &CardButton::clicked, this, &ConfigureKorvIntegrationPage::connectRequested);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_importButton);
    layout->addWidget(m_connectButton);
    layout->addStretch(1);
    // Comes last because it dereferences the title and both cards.
    retranslate();
}

void ConfigureKorvIntegrationPage::retranslate()
{
    m_title->setText(tr("Configure the KORV integration"));
    setCardTexts(*m_importButton, tr("Refresh KORV configuration"),
                 tr("Import a Brisad KORV integration report from a file"));
    setCardTexts(*m_connectButton, tr("Connect Processor"),
                 tr("Connect a Brisad KORV processor to %1").arg(VeskoIdentity::controllerName));
    setFinishButtonText(tr("Commit"));
}
