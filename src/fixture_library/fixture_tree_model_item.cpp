/*
 * Copies from a fixture definition what a tree row shows and is filtered by, and answers role
 * queries from these copies. The definition is not kept, so a later change to it reaches the row
 * when fill runs again. Roles not held here, the display name among them, are left to the base
 * class.
 */
#include "fixture_library/fixture_tree_model_item.h"

#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/fixture_library_source.h"
#include "fixture_library/fixture_search_terms.h"
#include "model/programming/fixture_model.h"

FixtureTreeModelItem::FixtureTreeModelItem(TreeModelItem* parent)
    : AbstractFixtureLibraryTreeItem(parent)
{
}

void FixtureTreeModelItem::fill(const FixtureModel& definition, const FixtureLibrarySource& library)
{
    const FixtureModelSpec& spec = definition.getSpec();
    setData(0, spec.name, Qt::DisplayRole);
    m_key = spec.key;
    m_modelClass = spec.modelClass;
    m_uuid = spec.uuid;
    const FixtureModel::PatchMap& patchMap = definition.getPatchMap();
    m_patchPointCount = static_cast<std::uint32_t>(patchMap.size());
    // Set back to 0 so that filling the same row a second time does not add to the old sum.
    m_channelCount = 0;
    for (const auto& [patchPoint, channels] : patchMap)
        m_channelCount += definition.getChannelCount(patchPoint, true);
    m_simpleLed = definition.isSimpleLedModel();
    m_singlePatch = definition.hasSinglePatchPoint();
    m_legacy = spec.legacy;
    m_librarySource = library.getSourceLibraryExceptProject(spec.key);
    m_searchTerms = FixtureSearchTerms::of(definition);
}

QVariant FixtureTreeModelItem::data(int column, int role) const
{
    namespace R = FixtureLibraryRoles;
    // These roles give the same answer for each column.
    switch (role) {
    case R::Key: return QVariant::fromValue(m_key);
    case R::ModelId: return m_key.getModelId();
    case R::ModeId: return m_key.getModeId();
    case R::Uuid: return m_uuid;
    case R::ModelClass: return QVariant::fromValue(static_cast<FixtureModelSpec::ModelClass>(m_modelClass));
    case R::SimpleLed: return m_simpleLed;
    case R::SinglePatch: return m_singlePatch;
    // A count of 0, as on a row that was not filled, is answered with an invalid QVariant, so it
    // reads as no value; the channel count below is handed out even when it is 0.
    case R::PatchPointCount: return m_patchPointCount ? QVariant(m_patchPointCount) : QVariant();
    case R::ChannelCount: return m_channelCount;
    case R::Legacy: return m_legacy;
    case R::LibrarySource: return static_cast<unsigned>(m_librarySource);
    case R::SearchTerms:
        return m_searchTerms;
    default: return AbstractFixtureLibraryTreeItem::data(column, role);
    }
}
