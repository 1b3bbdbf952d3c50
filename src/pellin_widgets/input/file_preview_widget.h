#pragma once

// The base of a preview that a file page shows under its path field: the
// page hands it every path chosen or typed through setFilePath (reached
// through the setPath slot the page calls).

#include <QString>
#include <QWidget>

class FilePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void setFilePath(const QString& path) = 0;

public slots:
    void setPath(const QString& path) { setFilePath(path); }
};
