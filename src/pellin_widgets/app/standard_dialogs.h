#pragma once

// The standard file dialogs and the message box, as the file dialog functions
// ask for them. DialogService implements it; the functions see only this
// face, so the service can offer them as its own remembered-location dialogs
// without the two depending on each other.

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class StandardDialogs
{
public:
    struct Button
    {
        // Empty with the reject role: the standard Cancel button.
        QString text;
        QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    };

    virtual ~StandardDialogs() = default;

    // The standard dialogs; empty when cancelled. The save dialog never asks
    // about overwriting itself: its callers do.
    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter, QString* selectedFilter) = 0;
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& start,
                                         const QString& filter, QString* selectedFilter) = 0;
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& start) = 0;
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& start,
                                    const QString& filter) = 0;
    // A modal box; the index of the button clicked, -1 when closed otherwise.
    // No buttons: one OK button.
    virtual int showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                            const QString& informative, const QList<Button>& buttons) = 0;
};
