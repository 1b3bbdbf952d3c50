#pragma once

// A line edit for a file or folder path with a browse button inside its right
// end. The user types a path or picks one in a file dialog; every change of
// the path is reported, and the widget tells whether the path names what its
// mode asks for. Checking never creates or changes anything on disk.

#include "pellin_widgets/input/proxy_widget.h"
#include "pellin_widgets/translatable_widget.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

class DialogService;
class QAction;

class FilePathWidget : public TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Mode : int { ExistingFile = 0, ExistingFolder = 1, AnyFile = 2 };

    // The file dialog is asked through dialogs, which must outlive the widget.
    explicit FilePathWidget(DialogService& dialogs, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(FilePathWidget)

    QLineEdit* lineEdit() const { return widget(); }
    QAction* browseAction() const { return m_browseAction; }

    QString filePath() const;
    // A new path is shown selected and focused and reported once.
    void setFilePath(const QString& filePath);

    int mode() const { return m_mode; }
    // A change reports the unchanged path, so that listeners check it again.
    void setMode(int mode);

    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList& filters) { m_nameFilters = filters; }
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // Where the dialog opens while the field is empty or holds a relative path.
    QString defaultPath() const { return m_defaultPath; }
    void setDefaultPath(const QString& path) { m_defaultPath = path; }

    // The path names what the mode asks for: an existing, readable file or
    // folder, or (AnyFile) any non-empty text.
    bool isValid() const;

    void retranslate() override;

public slots:
    // Opens the file dialog; a cancelled dialog changes nothing.
    void browse();

signals:
    void filePathChanged(const QString& filePath);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updatePlaceholder();

    DialogService& m_dialogs;
    QAction* m_browseAction;
    int m_mode = ExistingFile;
    QStringList m_nameFilters;
    QString m_caption;
    QString m_defaultPath;
};
