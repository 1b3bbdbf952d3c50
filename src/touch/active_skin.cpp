/*
 * Picks the skin from the assignment and the tags' current states, and signals only when the
 * result differs from the skin already worn. A new assignment, a reset and a tag change in a
 * watched tag set all lead through the same choice.
 */
#include "touch/active_skin.h"

#include "pellin_core/diagnostics.h"
#include "touch/active_tag_lookup.h"
#include "touch/tag_object_model.h"

namespace Touch {

ActiveSkin::ActiveSkin(std::shared_ptr<const TagObjectModel> tagModel, const ActiveTagLookup& activeTags,
                       QObject* parent)
    : QObject(parent)
    , m_tagModel(tagModel)
{
    PELLIN_ASSERT(tagModel);
    connect(&activeTags, &ActiveTagLookup::activeTagForTagSetChanged, this, [this](TagId, TagSetId tagSetId) {
        if (m_watchedTagSets.count(tagSetId) != 0)
            chooseSkin();
    });
}

ActiveSkin::~ActiveSkin() = default;

void ActiveSkin::setSkinAssignment(SkinId defaultSkin, const std::map<TagId, SkinId>& taggedSkins)
{
    m_defaultSkin = defaultSkin;
    m_taggedSkins = taggedSkins;
    for (const auto& [tagId, skin] : m_taggedSkins)
        m_watchedTagSets.insert(m_tagModel->getParentTagSetId(tagId));
    chooseSkin();
}

void ActiveSkin::reset()
{
    m_taggedSkins.clear();
    m_defaultSkin = NoSkin;
    m_watchedTagSets.clear();
    chooseSkin();
}

void ActiveSkin::setActiveSkin(SkinId skin)
{
    // Choices are repeated often with the same result; without this check each would signal a
    // change.
    if (skin == m_activeSkin)
        return;
    m_activeSkin = skin;
    emit activeSkinChanged(skin);
}

void ActiveSkin::chooseSkin()
{
    SkinId chosen = m_defaultSkin;
    // The map runs in ascending tag id, so with tags 3 and 8 both active the skin of tag 3 wins.
    for (const auto& [tagId, skin] : m_taggedSkins) {
        if (m_tagModel->isTagActive(tagId)) {
            chosen = skin;
            break;
        }
    }
    setActiveSkin(chosen);
}

} // namespace Touch
