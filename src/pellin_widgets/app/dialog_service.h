#pragma once

// The one way the framework asks the user something: message boxes and the
// standard file dialogs. The default shows the real Qt dialogs; a test
// installs its own answers so that no question ever blocks in a nested event
// loop.

#include "pellin_widgets/app/standard_dialogs.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

struct RememberedLocation;
class QWidget;

class DialogService : public StandardDialogs
{
public:
    // The real Qt dialogs.
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                            QString* selectedFilter) override;
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& start, const QString& filter,
                                 QString* selectedFilter) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                            const QString& filter) override;
    // A file dialog for one path, as a path field asks for it.
    struct PathRequest
    {
        enum Kind { ExistingFile, ExistingFolder, AnyFile };
        Kind kind = ExistingFile;
        QString caption;
        QStringList nameFilters;
        // Where the dialog opens, and a file there to preselect (may be empty).
        QString folder;
        QString selectedFile;
    };
    // The first chosen path (empty when the dialog was accepted without one),
    // or nothing when cancelled.
    virtual std::optional<QString> choosePath(QWidget* parent, const PathRequest& request);
    int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                    const QString& informative, const QList<Button>& buttons) override;

    // A modal question on the active window; the button pressed, or
    // QMessageBox::Cancel when closed.
    virtual QMessageBox::StandardButton ask(const QString& title, const QString& text, const QString& informative,
                                            QMessageBox::StandardButtons buttons);
    // A modal box on the active window with only an OK button.
    virtual void inform(const QString& title, const QString& text, const QString& informative);
    // An existing file; empty when cancelled.
    virtual QString chooseFileToOpen(const QString& caption, const QString& filter, const RememberedLocation& location);
    // A path to write, ending in "." + extension; empty when cancelled or when
    // overwriting was declined. Never deletes an existing file: the caller
    // replaces it with an atomic save.
    virtual QString chooseFileToSave(const QString& caption, const QString& description, const QString& extension,
                                     const QString& proposedName, const RememberedLocation& location);
};
