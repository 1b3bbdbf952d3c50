/*
 * Creates three actions as children of this object, so they are deleted with it, and gives them
 * fixed object names; their visible texts come from retranslate(), which can run again for another
 * language.
 */
#include "helpers/help_center/help_center_actions.h"

#include <QAction>

HelpCenterActions::HelpCenterActions(QObject* parent)
    : QObject(parent), m_documentation(new QAction(this)), m_walkthroughs(new QAction(this)), m_shortcuts(new QAction(this))
{
    m_documentation->setObjectName(QStringLiteral("browseDocumentationAction"));
    m_walkthroughs->setObjectName(QStringLiteral("showWalkthroughsAction"));
    m_shortcuts->setObjectName(QStringLiteral("showKeyboardShortcutsAction"));
    retranslate();
}

HelpCenterActions::~HelpCenterActions() = default;

void HelpCenterActions::retranslate()
{
    m_documentation->setText(tr("Browse the documentation"));
    m_walkthroughs->setText(tr("Walkthroughs"));
    m_shortcuts->setText(tr("Keyboard shortcuts"));
}
