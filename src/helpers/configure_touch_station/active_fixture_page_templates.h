#pragma once

// The fixture page map the touch-station helper edits: for each space or
// group, the fixture page templates the stations show for it, in the order
// they were enabled, each with its options. The fixture page tree and the
// property panel read it, the panel's undo steps change it, and the page
// coordinator takes it back when the user moves on. Every change reports the
// keys whose lists changed.

// moc cannot read the C++20 library headers the model headers bring in.
#ifndef Q_MOC_RUN
#include "model/stations/page_set.h"
#endif
#include "model/stations/touch_enumerations.h"

#include <QList>
#include <QObject>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class ActiveFixturePageTemplates : public QObject
{
    Q_OBJECT

public:
    using Keys = QList<Touch::FixturePageKey>;
    using Entries = std::vector<PageTemplateEntry>;
    using OptionMap = std::map<Touch::PageTemplateType, std::uint32_t>;

    explicit ActiveFixturePageTemplates(QObject* parent = nullptr);
    ~ActiveFixturePageTemplates() override;

    // Reports every key of the new map, changed or not.
    void setPageTemplates(const PageSet::FixturePages& pages);
    const PageSet::FixturePages& allPageTemplates() const { return m_pages; }
    // Empty for a key not in the map; the key is not added.
    Entries pageTemplates(const Touch::FixturePageKey& key) const;
    std::set<Touch::PageTemplateType> activePageTemplates(const Touch::FixturePageKey& key) const;
    // Always the five fixture page templates, 0 for a type not enabled.
    OptionMap pageTemplateOptionMap(const Touch::FixturePageKey& key) const;

    // True when a list changed; signals only then.
    bool setPageTemplateActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type, bool active);
    bool setPageTemplateActive(const Keys& keys, Touch::PageTemplateType type, bool active);
    // Options of a type that is not enabled are not set; bits the template
    // does not have are ignored.
    bool setPageTemplateOptionActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type,
                                     std::uint32_t options, bool active);
    bool setPageTemplateOptionActive(const Keys& keys, Touch::PageTemplateType type, std::uint32_t options,
                                     bool active);

signals:
    void pageTemplatesChanged(const ActiveFixturePageTemplates::Keys& keys);

private:
    bool changeActive(const Touch::FixturePageKey& key, Touch::PageTemplateType type, bool active);
    bool changeOptions(const Touch::FixturePageKey& key, Touch::PageTemplateType type, std::uint32_t options,
                       bool active);

    PageSet::FixturePages m_pages;
};
