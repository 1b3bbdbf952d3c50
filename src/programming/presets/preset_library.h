#pragma once

// The registry of preset templates: an ordered list of entries, each with
// the template's factory, QUuid, icon (drawn once, when the entry is added,
// unless it brings one: the catalogue's are drawn when first shown)
// and the 16-bit id under which the open project's timeline elements refer
// to it (0xffff: none). The application derives its library from it, adds
// the catalogue, one entry per media clip and per scene, and sets the ids
// from the project's preset template state.

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/preset_template_factory.h"

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace PresetTemplates {

class Library : public QObject
{
    Q_OBJECT

public:
    using index_t = int;
    static constexpr std::uint16_t NoId = 0xffff;

    struct Entry
    {
        std::uint16_t id = NoId;
        QIcon icon;
        QUuid uuid;
        std::unique_ptr<FactoryInterface> factory;
    };
    using Entries = std::vector<Entry>;

    explicit Library(QObject* parent = nullptr);
    ~Library() override;

    // The template a newly painted element starts with.
    virtual QUuid defaultTemplateUuid() const = 0;

    // Appends the entry and draws its icon (unless it brings one drawn
    // before), unless an entry with its QUuid exists: then the entry is
    // dropped and nothing is emitted.
    void addTemplate(Entry entry);
    void removeTemplate(const QUuid& uuid);
    // Entries whose QUuid the map holds take its id; the others keep theirs.
    void setIds(const std::map<QUuid, std::uint16_t>& ids);
    // Every id becomes 0xffff, silently: the project is closing.
    void clearIds();

    // -1 when no entry has the id.
    int indexOfType(std::uint16_t id) const;
    // 0xffff when no entry has the QUuid.
    std::uint16_t findTypeByUuid(const QUuid& uuid) const;
    // A template of the first entry with the id; null when none has it.
    std::unique_ptr<AbstractPresetTemplate> createTemplate(std::uint16_t id) const;
    Entries::const_iterator findEntry(const QUuid& uuid) const;
    // Every entry's tags, once each, sorted case-sensitively.
    QStringList allCategories() const;

    const Entries& entries() const { return m_entries; }
    QSize iconSize() const { return m_iconSize; }
    // The icon of the factory's template with its defaults, at that size.
    QIcon drawIcon(const FactoryInterface& factory, QSize size) const;

signals:
    void presetDataChanged();
    void idsChanged();
    void aboutToAddPresetTemplate(index_t index);
    void addedPresetTemplate(index_t index);
    void aboutToRemovePresetTemplate(index_t index);
    void removedPresetTemplate(index_t index);

private:
    Entries m_entries;
    QSize m_iconSize{64, 64};
};

// An entry of a catalogue class: its QUuid, no id, a factory named by the
// class's getName.
template <class T>
Library::Entry catalogueEntry()
{
    Library::Entry entry;
    entry.uuid = T::staticUuid();
    entry.factory = std::make_unique<ConcreteFactory<T>>(&T::getName);
    return entry;
}

} // namespace PresetTemplates
