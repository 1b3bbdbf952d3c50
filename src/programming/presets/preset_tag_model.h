#pragma once

// The category tags of the preset library as checkable rows: the checked
// tags filter the library's list.

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace PresetTemplates {

class TagModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit TagModel(QObject* parent = nullptr);

    // Replaces the tags, all unchecked; says checkedTagsChanged when a tag had been checked.
    void setTags(const QStringList& tags);
    void clearChecks();
    bool anyChecked() const;
    // Whether every checked tag is in the list (case-sensitive).
    bool acceptsCategories(const QStringList& categories) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The check state only; the state a tag already has returns false and says nothing.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void checkedTagsChanged();

private:
    struct Tag
    {
        QString text;
        int state = Qt::Unchecked;
    };
    std::vector<Tag> m_tags;
};

} // namespace PresetTemplates
