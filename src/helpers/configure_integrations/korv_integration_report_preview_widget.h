#pragma once

// The preview under the path field of the integration report page: it
// parses the chosen report, lists every parse error (with its record and
// column) under one summary row, and says whether the file is a valid
// report. The file is watched, so that an edit on disk, also an editor's
// atomic replace, is parsed again at once.

#include "partner_integration/report_parser.h"
#include "pellin_widgets/input/file_preview_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <QString>

class QFileSystemWatcher;
class QTreeWidget;
class QTreeWidgetItem;

class KorvIntegrationReportPreviewWidget : public TranslatableWidget<FilePreviewWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit KorvIntegrationReportPreviewWidget(QWidget* parent = nullptr);
    ~KorvIntegrationReportPreviewWidget() override;

    // Parses a new path and watches it; the same path again does nothing,
    // an empty one empties the list and keeps the validity.
    void setFilePath(const QString& path) override;
    void retranslate() override;

    QString filePath() const { return m_path; }
    bool isValid() const { return m_valid; }
    const ReportParser& parser() const { return m_parser; }
    QTreeWidget* list() const { return m_list; }
    QTreeWidgetItem* summary() const { return m_summary; }

    // Parses the current path again.
    void reload();
    // No path and not valid.
    void clear();
    void setValid(bool valid);
    void updateIcon();

signals:
    void validityChanged();

private:
    void createList();
    void clearErrors();
    void parseCurrent();
    void showErrors();
    void updateSummary();
    void watch();
    void onFileChanged();
    void onDirectoryChanged();

    QString m_path;
    QTreeWidget* m_list = nullptr;
    QTreeWidgetItem* m_summary = nullptr;
    bool m_valid = false;
    ReportParser m_parser;
    QFileSystemWatcher* m_watcher = nullptr;
};
