/*
 * Shows the model's document in a text view and ties the stream to the page: activation starts it,
 * leaving stops it. Changes of the model's state or text lead to refresh(), which works out title
 * and visibility anew from the model and the waiting flag. The model owns the document, so
 * detachDocument() must run while the model still exists.
 */
#include "helpers/controller_log_viewer/controller_log_viewer_page.h"

#include "helpers/controller_log_viewer/controller_log_viewer_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/vesko_title_label.h"

#include <QPlainTextEdit>
#include <QSizePolicy>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

ControllerLogViewerPage::ControllerLogViewerPage(HelperWidget& helper, ControllerLogViewerHelperModel& model)
    : HelperPage(helper), m_model(model), m_title(new VeskoTitleLabel(this)), m_toolBar(new QToolBar(this)),
      m_view(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("controllerLogViewerPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0, Qt::AlignTop);
    auto* spacer = new QWidget(m_toolBar);
    // The expanding spacer pushes the clear action to the far end of the tool bar.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(m_model.clearAction());
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(m_toolBar);
    m_view->setObjectName(QStringLiteral("controllerLogView"));
    m_view->setReadOnly(true);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setDocument(m_model.document());
    QPalette palette = m_view->palette();
    // Set for each colour group, or the view would turn opaque when its window loses focus or it
    // is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    m_view->setPalette(palette);
    layout->addWidget(m_view, 1);
    connect(&m_model, &ControllerLogViewerHelperModel::stateChanged, this, &ControllerLogViewerPage::refresh);
    connect(m_model.document(), &QTextDocument::contentsChanged, this, &ControllerLogViewerPage::refresh);
    refresh();
}

QString ControllerLogViewerPage::titleText() const
{
    const QString name = m_model.watcher().displayName();
    // Waiting goes before the model's state, which is Stopped by then and would give the plain
    // title.
    if (m_waiting)
        return tr("The connection to %1 was lost. Waiting for it to come back; the lines shown are kept.").arg(name);
    // An empty log followed for the first time reads as receiving until the model's 1000 ms timer
    // sets Shown, then as empty.
    if (m_model.state() == ControllerLogViewerHelperModel::Receiving)
        return tr("Receiving log from %1...").arg(name);
    return m_model.isEmpty() ? tr("%1's log is empty").arg(name) : tr("%1's log").arg(name);
}

void ControllerLogViewerPage::detachDocument()
{
    // The signals are cut before the document is let go, so that nothing sent during teardown
    // reaches refresh(), which reads the model.
    disconnect(m_model.document(), nullptr, this, nullptr);
    disconnect(&m_model, nullptr, this, nullptr);
    m_view->setDocument(nullptr);
}

void ControllerLogViewerPage::refresh()
{
    const bool shown = !m_model.isEmpty();
    m_toolBar->setVisible(shown);
    m_view->setVisible(shown);
    m_title->setText(titleText());
}

void ControllerLogViewerPage::setWaiting(bool waiting)
{
    m_waiting = waiting;
    refresh();
}

void ControllerLogViewerPage::retranslate()
{
    setFinishButtonText(tr("Close"));
    refresh();
}

void ControllerLogViewerPage::onActivated()
{
    // A wait left from an earlier visit is dropped; followController() sets it again if the
    // connection is still missing.
    m_waiting = false;
    refresh();
    m_model.start(true);
}

bool ControllerLogViewerPage::canLeave(HelperLeaveReason)
{
    // Never refuses, whatever the reason. Stopping also renders the messages still queued, so they
    // are there on return.
    m_model.start(false);
    return true;
}
