#pragma once

// A helper step that asks for a file or folder: a header above a path field
// with a browse button, complete while the path names what the mode asks
// for. An extra widget below the field (a preview of the chosen file) is
// told every new path through its path setter.

#include "helpers/helper_page.h"

#include <QPointer>

class DialogService;
class FilePathWidget;
class FilePreviewWidget;
class QVBoxLayout;
class VeskoHeaderLabel;

class HelperFileBrowserPage : public HelperPage
{
    Q_OBJECT

public:
    // The file dialog is asked through dialogs, which outlive the page.
    HelperFileBrowserPage(DialogService& dialogs, HelperWidget& helper);

    bool isComplete() const override;

    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setDialogTitle(const QString& title);
    void setPath(const QString& path);
    QString path() const;
    void setDefaultPath(const QString& path);
    // 0 an existing file, 1 an existing folder, 2 a file to save.
    void setMode(int mode);
    void setNameFilters(const QStringList& filters);
    // The widget's slot "setPath(QString)" hears every path. Null removes
    // the current one; the same one again changes nothing.
    void setExtraWidget(QWidget* widget);
    // A preview of the chosen file below the field, told every path.
    void setPreviewWidget(FilePreviewWidget* preview);

    FilePathWidget* pathWidget() const { return m_path; }
    QWidget* extraWidget() const { return m_extra.data(); }

private:
    VeskoHeaderLabel* m_header;
    FilePathWidget* m_path;
    QPointer<QWidget> m_extra;
    QMetaObject::Connection m_extraConnection;
    QVBoxLayout* m_layout;
};
