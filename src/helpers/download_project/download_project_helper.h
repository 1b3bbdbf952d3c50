#pragma once

// Downloads the project a controller runs: the controllers found on the
// network are listed and the one chosen gives its project. Download is
// offered only while a controller is chosen.

#include <QDialog>

class QItemSelectionModel;
class QListView;
class QPushButton;
class QAbstractItemModel;

class DownloadProjectHelper : public QDialog
{
    Q_OBJECT

public:
    explicit DownloadProjectHelper(QAbstractItemModel& controllers, QWidget* parent = nullptr);
    ~DownloadProjectHelper() override;

    QPushButton* downloadButton() const { return m_download; }

private:
    QListView* m_controllers = nullptr;
    QPushButton* m_download = nullptr;
};
