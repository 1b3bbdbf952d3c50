#include "helpers/download_project/download_project_helper.h"

#include "models/discovered_devices_model.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

DownloadProjectHelper::DownloadProjectHelper(QAbstractItemModel& controllers, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("downloadProjectHelper"));
    setWindowTitle(tr("Download Project"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Choose the controller whose project you want to download.")));
    m_controllers = new QListView;
    m_controllers->setModel(&controllers);
    m_controllers->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_controllers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    m_download = buttons->addButton(tr("Download"), QDialogButtonBox::AcceptRole);
    m_download->setEnabled(false);
    connect(m_controllers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_download->setEnabled(m_controllers->selectionModel()->hasSelection()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DownloadProjectHelper::~DownloadProjectHelper() = default;
