#pragma once

// The project pages a touch station can show, one checkable row each:
// Welcome, Spaces, Tags and Schedule (Groups has no row). A row shows its
// custom name when it has one, else the page's translated name; UserRole + 1
// is the page type, UserRole + 2 the page's description. Custom names are
// kept for all five project page types.

#include "model/stations/touch_enumerations.h"

#include <QStandardItemModel>
#include <QString>

#include <map>
#include <set>

class ProjectPageTemplatesModel : public QStandardItemModel
{
    Q_OBJECT

public:
    enum Role { TypeRole = Qt::UserRole + 1, DescriptionRole = Qt::UserRole + 2 };
    using Names = std::map<Touch::PageTemplateType, QString>;

    explicit ProjectPageTemplatesModel(QObject* parent = nullptr);
    ~ProjectPageTemplatesModel() override;

    // Check marks from the checked types; names of project page types only.
    void load(const std::set<Touch::PageTemplateType>& checked, const Names& names);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The display role sets the custom name; an empty or invalid value drops it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QModelIndex indexOfType(Touch::PageTemplateType type) const;
    bool isChecked(Touch::PageTemplateType type) const;
    QString customName(Touch::PageTemplateType type) const;
    // Always the five project page types, empty names included.
    Names customNames() const { return m_names; }
    static bool isProjectPageType(Touch::PageTemplateType type);

signals:
    void customNameChanged(Touch::PageTemplateType type, const QString& name);

private:
    static Touch::PageTemplateType typeOf(const QModelIndex& index);

    Names m_names;
};
