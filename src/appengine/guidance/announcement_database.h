#pragma once

// The announcements shown on the landing page and in the inbox (release notes,
// new features, notices from the release feed), newest first.

#include <QAbstractListModel>


class AnnouncementDatabase : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit AnnouncementDatabase(QObject* parent = nullptr);
    ~AnnouncementDatabase() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

private:
};
