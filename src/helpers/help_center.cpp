/*
 * Turns names inside one help folder into local-file addresses and opens the home page, through
 * the dialog opener if one is set. The folder is settled at construction, and isAvailable() rests
 * on it alone, so the action's state is set once there. A flag held for the length of showHelp()
 * keeps a second request from opening the help again.
 */
#include "helpers/help_center.h"

#include "project_file/resource_locations.h"
#include "style/action_text.h"
#include "style/desktop_opener.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QWidget>

namespace {

// Clears the open flag however the dialog ends, also by an exception.
class OpenGuard
{
public:
    explicit OpenGuard(bool& open) : m_open(open) { m_open = true; }
    ~OpenGuard() { m_open = false; }
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;

private:
    bool& m_open;
};

} // namespace

HelpCenter::HelpCenter(const QString& helpFolder, QObject* parent) : QObject(parent)
{
    if (!helpFolder.isEmpty() && QFileInfo(helpFolder).isDir())
        m_folder = QFileInfo(helpFolder).absoluteFilePath();
    m_action = new QAction(this);
    m_action->setObjectName(QStringLiteral("helpCenterAction"));
    m_action->setShortcut(QKeySequence::HelpContents);
    m_action->setShortcutContext(Qt::ApplicationShortcut);
    m_action->setEnabled(isAvailable());
    m_action->setVisible(isAvailable());
    connect(m_action, &QAction::triggered, this, &HelpCenter::showHelp);
    retranslate();
}

HelpCenter::~HelpCenter() = default;

QString HelpCenter::installedHelpFolder()
{
    return bundleResourcePath(QStringLiteral("help"));
}

QUrl HelpCenter::helpFileUrl(const QString& name) const
{
    if (!isAvailable() || name.isEmpty() || QDir::isAbsolutePath(name))
        return {};
    // The path is cleaned before the prefix test: with /x/help as the folder, "../a.htm" becomes
    // /x/a.htm and is refused. The added slash keeps a sibling such as /x/help2 from passing.
    const QString path = QDir::cleanPath(QDir(m_folder).filePath(name));
    if (!path.startsWith(m_folder + QLatin1Char('/')))
        return {};
    return QUrl::fromLocalFile(path);
}

QUrl HelpCenter::homePageUrl() const
{
    return helpFileUrl(QStringLiteral("Default.htm"));
}

void HelpCenter::showHelp()
{
    if (m_open || !isAvailable())
        return;
    const OpenGuard guard(m_open);
    // The pointer turns null if the widget is destroyed while the help is open, so focus returns
    // only to a living widget.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    if (m_opener)
        m_opener(QUrl());
    else
        DesktopOpener::open(homePageUrl());
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void HelpCenter::retranslate()
{
    setActionText(m_action, tr("Help Center"), QString());
}
