#pragma once

// The numbered table of a mapping transform as a list: row n is slot n, the
// object for the input number n, and -1 marks an empty slot. Scenes or tags
// dropped onto a row fill the slots from there; a user edit (a drop or a
// cleared slot) reports the whole table through objectIdsChanged, loading it
// does not. Only identifiers the subclass knows as objects of the sink are
// taken from a drop, and the table never grows.

#include <QAbstractListModel>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class TransformLookupModel : public QAbstractListModel
{
    Q_OBJECT

public:
    TransformLookupModel(QString mimeType, QObject* parent = nullptr);
    ~TransformLookupModel() override;

    const std::vector<std::uint32_t>& objectIds() const { return m_ids; }
    // A model reset; emits nothing else.
    void setObjectIds(const std::vector<std::uint32_t>& ids);
    // Which objects a drop may place besides their existing: those of the
    // sink. None set: any existing object.
    void setObjectFilter(std::function<bool(std::uint32_t)> filter) { m_filter = std::move(filter); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The display role of a filled slot: the object's name.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    void objectIdsChanged(const std::vector<std::uint32_t>& ids);

protected:
    // The object's display name; empty when the id names no such object.
    virtual QString objectName(std::uint32_t id) const = 0;

private:
    std::uint32_t idAt(const QModelIndex& index) const;
    bool acceptsObject(std::uint32_t id) const;

    const QString m_mimeType;
    std::vector<std::uint32_t> m_ids;
    std::function<bool(std::uint32_t)> m_filter;
};
