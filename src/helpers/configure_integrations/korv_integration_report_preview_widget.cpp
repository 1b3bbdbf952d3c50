/*
 * Parses the report at the current path and shows the outcome as rows under one summary item. A
 * new path, reload() and both watcher slots end in parseCurrent(), which runs the parser, stores
 * the validity and then fills the list. The list and m_parser are kept in step: clearErrors()
 * empties both, and it has to run before each parse because showErrors() only appends rows.
 */
#include "helpers/configure_integrations/korv_integration_report_preview_widget.h"

#include "style/icons.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

// createList() has to come first: updateIcon() and clearErrors() use m_summary and m_list, which
// it creates.
KorvIntegrationReportPreviewWidget::KorvIntegrationReportPreviewWidget(QWidget* parent)
    : TranslatableWidget<FilePreviewWidget, Ui::NoForm>(parent), m_watcher(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("korvIntegrationReportPreview"));
    createList();
    updateIcon();
    clearErrors();
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &KorvIntegrationReportPreviewWidget::onFileChanged);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &KorvIntegrationReportPreviewWidget::onDirectoryChanged);
}

KorvIntegrationReportPreviewWidget::~KorvIntegrationReportPreviewWidget() = default;

void KorvIntegrationReportPreviewWidget::createList()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("reportErrors"));
    m_list->setFrameStyle(QFrame::NoFrame);
    m_list->setHeaderHidden(true);
    m_list->setColumnCount(1);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    // This item stays for the widget's whole life; only its children are replaced.
    m_summary = new QTreeWidgetItem(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

void KorvIntegrationReportPreviewWidget::setFilePath(const QString& path)
{
    if (path == m_path)
        return;
    // Watches of the old path go before the new one is stored, or edits to the old file would
    // still trigger a reload. Qt warns about an empty list, hence the check.
    if (const QStringList watched = m_watcher->files() + m_watcher->directories(); !watched.isEmpty())
        m_watcher->removePaths(watched);
    m_path = path;
    clearErrors();
    if (m_path.isEmpty())
        return;
    parseCurrent();
    watch();
}

void KorvIntegrationReportPreviewWidget::watch()
{
    // The folder too: an editor that deletes and writes the file anew drops
    // the file's own watch, and the folder tells when the file is back.
    const QFileInfo info(m_path);
    // For /data/report.json this is /data. A path whose file does not exist yet gets only the
    // folder's watch, and onDirectoryChanged() picks the file up once it appears.
    const QString folder = info.absolutePath();
    if (QFileInfo(folder).isDir() && !m_watcher->directories().contains(folder))
        m_watcher->addPath(folder);
    if (info.isFile() && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
}

void KorvIntegrationReportPreviewWidget::onFileChanged()
{
    // A file replaced by a rename loses its watch: watch the new one.
    watch();
    reload();
}

void KorvIntegrationReportPreviewWidget::onDirectoryChanged()
{
    // Only a file whose watch was lost and that is back needs reading;
    // other changes in the folder are not ours.
    if (m_path.isEmpty() || m_watcher->files().contains(m_path) || !QFileInfo(m_path).isFile())
        return;
    watch();
    reload();
}

void KorvIntegrationReportPreviewWidget::reload()
{
    clearErrors();
    if (!m_path.isEmpty())
        parseCurrent();
}

void KorvIntegrationReportPreviewWidget::parseCurrent()
{
    // validityChanged() may be emitted here, before the rows exist: a directly connected slot sees
    // the parser's new result but a list that is still hidden.
    setValid(m_parser.parse(m_path));
    showErrors();
}

void KorvIntegrationReportPreviewWidget::clear()
{
    // An empty path leaves the validity as it was, so it is reset separately.
    setFilePath(QString());
    setValid(false);
}

void KorvIntegrationReportPreviewWidget::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    emit validityChanged();
}

void KorvIntegrationReportPreviewWidget::clearErrors()
{
    m_list->hide();
    // takeChildren() hands the rows over to the caller, so they must be deleted here.
    qDeleteAll(m_summary->takeChildren());
    m_parser.clear();
}

void KorvIntegrationReportPreviewWidget::showErrors()
{
    const std::vector<ReportParser::Error>& errors = m_parser.errors();
    // Without errors the list stays hidden, as clearErrors() left it.
    if (errors.empty())
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(qsizetype(errors.size()) + 1);
    for (const ReportParser::Error& error : errors) {
        QString text = error.message;
        // A row or column of -1 means no position. The message "Bad value" with row 12 and column
        // 3 becomes "Bad value row: 12 col: 3".
        if (error.row != -1)
            text += QLatin1Char(' ') + tr("row") + QLatin1String(": ") + QString::number(error.row);
        if (error.column != -1)
            text += QLatin1Char(' ') + tr("col") + QLatin1String(": ") + QString::number(error.column);
        rows.append(new QTreeWidgetItem(QStringList{text}));
    }
    // Errors beyond the listed ones are counted, not shown one by one.
    const std::size_t unlisted = m_parser.errorCount() - errors.size();
    // With 250 errors of which 100 are listed, the extra row tells of 150. The subtraction is
    // unsigned, so errorCount() must not be below the listed number.
    if (unlisted > 0)
        rows.append(new QTreeWidgetItem(QStringList{tr("%n more error(s) not listed", nullptr, int(unlisted))}));
    m_summary->addChildren(rows);
    updateSummary();
    m_list->show();
}

void KorvIntegrationReportPreviewWidget::updateSummary()
{
    // tr() takes its count as an int, so a larger number is capped instead of wrapping to a
    // negative one.
    const int count = int(std::min<std::size_t>(m_parser.errorCount(), std::size_t(INT_MAX)));
    m_summary->setText(0, tr("Encountered %n error(s) when parsing the report", nullptr, count));
}

void KorvIntegrationReportPreviewWidget::retranslate()
{
    updateSummary();
}

void KorvIntegrationReportPreviewWidget::updateIcon()
{
    m_summary->setIcon(0, Icons::loadIcon(QStringLiteral("show_error")));
}
