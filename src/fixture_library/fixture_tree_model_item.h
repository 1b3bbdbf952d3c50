#pragma once

// A fixture row of a fixture library tree: one fixture model (one mode) with
// what the choosers filter on, copied from its definition when filled.

#include "fixture_library/abstract_fixture_library_tree_item.h"
#include "model/core/fixture_model_key.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <cstdint>

class FixtureLibrarySource;
class FixtureModel;

class FixtureTreeModelItem : public AbstractFixtureLibraryTreeItem
{
public:
    explicit FixtureTreeModelItem(TreeModelItem* parent);

    int kind() const override { return 1; }
    Qt::ItemFlags flags() const override { return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled; }
    QVariant data(int column, int role) const override;

    void fill(const FixtureModel& definition, const FixtureLibrarySource& library);
    // Takes the copy of equal search terms another row holds, or gives its
    // own: a library has few different ones, and a search reads every row's.
    void shareSearchTerms(QSet<QString>& terms) { m_searchTerms = *terms.insert(m_searchTerms); }
    // Rows of fixtures not installed carry only these two.
    void setKeyAndClass(const FixtureModelKey& key, std::int32_t modelClass)
    {
        m_key = key;
        m_modelClass = modelClass;
    }
    std::int32_t getModelClass() const { return m_modelClass; }
    const FixtureModelKey& getKey() const { return m_key; }

private:
    FixtureModelKey m_key;
    std::int32_t m_modelClass = 0;
    QUuid m_uuid;
    std::uint32_t m_patchPointCount = 0;
    std::uint32_t m_channelCount = 0;
    bool m_simpleLed = false;
    bool m_singlePatch = false;
    bool m_legacy = false;
    int m_librarySource = 0;
    QString m_searchTerms;
};
