/*
 * Wraps a path field as a helper step: the setters pass straight through to the field or the
 * header, and the field alone holds the path and decides whether the step is complete. Its change
 * signal is passed on as validityChanged and also feeds the extra widget.
 */
#include "helpers/helper_file_browser_page.h"

#include "helpers/helper_widget.h"
#include "pellin_widgets/input/file_path_widget.h"
#include "pellin_widgets/input/file_preview_widget.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

HelperFileBrowserPage::HelperFileBrowserPage(DialogService& dialogs, HelperWidget& helper)
    : HelperPage(helper),
      m_header(new VeskoHeaderLabel(this)),
      m_path(new FilePathWidget(dialogs, this)),
      m_layout(new QVBoxLayout(this))
{
    m_header->setHideWhenEmpty(3, true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_path);
    m_layout->addStretch(0);
    setFocusProxy(m_path);
    connect(m_path, &FilePathWidget::filePathChanged, this, &HelperPage::validityChanged);
}

bool HelperFileBrowserPage::isComplete() const
{
    return m_path->isValid();
}

void HelperFileBrowserPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperFileBrowserPage::setDescription(const QString& description)
{
    m_header->setSubtitle(description);
}

void HelperFileBrowserPage::setDialogTitle(const QString& title)
{
    m_path->setCaption(title);
}

void HelperFileBrowserPage::setPath(const QString& path)
{
    m_path->setFilePath(path);
}

QString HelperFileBrowserPage::path() const
{
    return m_path->filePath();
}

void HelperFileBrowserPage::setDefaultPath(const QString& path)
{
    m_path->setDefaultPath(path);
}

void HelperFileBrowserPage::setMode(int mode)
{
    m_path->setMode(mode);
}

void HelperFileBrowserPage::setNameFilters(const QStringList& filters)
{
    m_path->setNameFilters(filters);
}

void HelperFileBrowserPage::setExtraWidget(QWidget* widget)
{
    // Going on with the same widget would delete the one just being set.
    if (widget == m_extra)
        return;
    if (m_extra) {
        m_layout->removeWidget(m_extra);
        // deleteLater leaves the old widget alive for a while, and it should hear no more paths.
        disconnect(m_extraConnection);
        m_extra->deleteLater();
    }
    m_extra = widget;
    if (!widget)
        return;
    // A preview without a path setter is shown as it is.
    if (widget->metaObject()->indexOfMethod("setPath(QString)") >= 0) {
        // The signal reports only later changes, so the present path is handed over once here.
        QMetaObject::invokeMethod(widget, "setPath", Q_ARG(QString, path()));
        m_extraConnection = connect(m_path, &FilePathWidget::filePathChanged, widget, [widget](const QString& path) {
            QMetaObject::invokeMethod(widget, "setPath", Q_ARG(QString, path));
        });
    }
    // Index 2 lies after the header and the field and before the stretch, whose factor of 0 leaves
    // the spare height to this widget.
    m_layout->insertWidget(2, widget, 1);
}

void HelperFileBrowserPage::setPreviewWidget(FilePreviewWidget* preview)
{
    // There is one place for both, so a preview replaces an extra widget and the other way round.
    setExtraWidget(preview);
}
