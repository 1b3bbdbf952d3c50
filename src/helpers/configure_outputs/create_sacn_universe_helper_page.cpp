/*
 * Lays out the widgets made by the base page and passes each user edit of the range text straight
 * to setPending(), which drops repeats, checks for existing universes and refreshes the message.
 */
#include "helpers/configure_outputs/create_sacn_universe_helper_page.h"

#include "style/universe_range_edit.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QVBoxLayout>

CreateSacnUniverseHelperPage::CreateSacnUniverseHelperPage(HelperWidget& helper, QAbstractItemModel& universes)
    : CreateUniverseHelperPage(helper, universes, OutputProtocol::Sacn)
{
    setObjectName(QStringLiteral("createSacnUniversePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_universesLabel);
    layout->addWidget(m_rangeEdit);
    layout->addStretch(1);
    layout->addWidget(m_messageLabel);
    connect(m_rangeEdit, &QLineEdit::textEdited, this, [this] { setPending(m_rangeEdit->universes()); });
    retranslate();
}

void CreateSacnUniverseHelperPage::retranslate()
{
    m_title->setText(tr("Add sACN Outputs"));
    m_universesLabel->setText(tr("Universes"));
    m_rangeEdit->setPlaceholderText(tr("e.g. 1-4, 8, 10"));
    updateMessage();
}

void CreateSacnUniverseHelperPage::onActivated()
{
    // Nothing needs parsing again here: canLeave() in the base empties the text and the pending
    // list together.
    m_rangeEdit->selectAll();
}
