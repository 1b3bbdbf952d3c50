/*
 * Joins a line edit, a browse action inside it and a check of the path against a mode. Typing,
 * setFilePath and a path picked in the dialog all end in filePathChanged, and the dialog's result
 * goes through setFilePath. The mode steers the placeholder, the kind of dialog and what isValid
 * accepts. Validity is not stored: each call looks at the text, and for existing files and folders
 * at the disk.
 */
#include "pellin_widgets/input/file_path_widget.h"

#include "pellin_widgets/app/dialog_service.h"

#include <QAction>
#include <QFileInfo>
#include <QStyle>

FilePathWidget::FilePathWidget(DialogService& dialogs, QWidget* parent)
    : TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>(parent)
    , m_dialogs(dialogs)
    , m_browseAction(new QAction(this))
{
    QLineEdit* edit = lineEdit();
    edit->setClearButtonEnabled(true);
    m_browseAction->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    edit->addAction(m_browseAction, QLineEdit::TrailingPosition);
    connect(m_browseAction, &QAction::triggered, this, &FilePathWidget::browse);
    connect(edit, &QLineEdit::textChanged, this, &FilePathWidget::filePathChanged);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    retranslate();
}

QString FilePathWidget::filePath() const
{
    return lineEdit()->text();
}

void FilePathWidget::setFilePath(const QString& filePath)
{
    QLineEdit* edit = lineEdit();
    // An unchanged path neither moves the focus nor emits anything, even when it was just picked
    // in the dialog.
    if (filePath == edit->text())
        return;
    {
        // The forwarded textChanged stays quiet: one report below.
        const QSignalBlocker blocker(this);
        // Only this widget is blocked, not the edit, so others connected to the edit itself still
        // hear textChanged.
        edit->setText(filePath);
    }
    edit->setFocus(Qt::OtherFocusReason);
    // Needed besides the event filter: an edit that already has the focus gets no FocusIn.
    edit->selectAll();
    emit filePathChanged(filePath);
}

void FilePathWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updatePlaceholder();
    // The path is the same, but isValid may now answer differently, so listeners are told to look
    // again.
    emit filePathChanged(filePath());
}

bool FilePathWidget::isValid() const
{
    const QString path = filePath();
    if (path.isEmpty())
        return false;
    // Any text but an empty one passes here, whether or not such a file exists.
    if (m_mode == AnyFile)
        return true;
    const QFileInfo info(path);
    switch (m_mode) {
    case ExistingFolder:
        return info.isDir() && info.isReadable();
    case ExistingFile:
        return info.isFile() && info.isReadable();
    // The mode is a plain int, so other values can arrive; they make no path valid, while browse
    // treats them like ExistingFile.
    default:
        return false;
    }
}

void FilePathWidget::retranslate()
{
    m_browseAction->setToolTip(tr("Browse..."));
    updatePlaceholder();
}

void FilePathWidget::updatePlaceholder()
{
    switch (m_mode) {
    case ExistingFile:
    case AnyFile:
        lineEdit()->setPlaceholderText(tr("Select a file..."));
        break;
    case ExistingFolder:
        lineEdit()->setPlaceholderText(tr("Select a folder..."));
        break;
    default:
        lineEdit()->setPlaceholderText(QString());
        break;
    }
}

void FilePathWidget::browse()
{
    DialogService::PathRequest request;
    switch (m_mode) {
    case ExistingFolder:
        request.kind = DialogService::PathRequest::ExistingFolder;
        break;
    case AnyFile:
        request.kind = DialogService::PathRequest::AnyFile;
        break;
    default:
        request.kind = DialogService::PathRequest::ExistingFile;
        break;
    }
    request.caption = m_caption;
    request.nameFilters = m_nameFilters;
    // A relative text (a bare file name, say) names no place on this computer:
    // the dialog opens where it opens for an empty field.
    const QString start = QFileInfo(filePath()).isAbsolute() ? filePath() : m_defaultPath;
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        // An existing file is split so that the dialog can open in its folder with it selected:
        // "/data/a.txt" gives "/data" and "a.txt".
        if (info.isFile()) {
            request.folder = info.absolutePath();
            request.selectedFile = info.fileName();
        } else {
            request.folder = info.absoluteFilePath();
        }
    }
    const std::optional<QString> chosen = m_dialogs.choosePath(this, request);
    // Without a choice the field stays as it was and nothing is emitted.
    if (chosen)
        setFilePath(*chosen);
}

bool FilePathWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        m_browseAction->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
        return true;
    }
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::event(event);
}

bool FilePathWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Selects the whole path on entering the field, so that typing replaces it. The event is not
    // consumed here; the base class decides whether it goes on to the edit.
    if (watched == lineEdit() && event->type() == QEvent::FocusIn)
        lineEdit()->selectAll();
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::eventFilter(watched, event);
}
