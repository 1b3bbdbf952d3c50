#include "helpers/help_center.h"

#include "appengine/flavours/flavour_definition.h"
#include "style/desktop_opener.h"

#include <QAction>

HelpCenter::HelpCenter(const FlavourDefinition& flavour, QObject* parent)
    : QObject(parent), m_manual(flavour.onlineManual)
{
    m_action = new QAction(this);
    m_action->setEnabled(!m_manual.isEmpty() && m_manual.isValid());
    connect(m_action, &QAction::triggered, this, [this] { DesktopOpener::open(m_manual); });
    retranslate();
}

void HelpCenter::retranslate()
{
    m_action->setText(tr("Help Center"));
}
