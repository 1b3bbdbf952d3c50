#pragma once

// The skin a touch panel wears: the skin of the first active tagged tag (in
// ascending tag id), else the station's default skin (NoSkin when none).
// Re-chosen when the active tag of a tag set holding a tagged tag changes.

#include "touch/touch_ids.h"

#include <QObject>

#include <map>
#include <memory>
#include <set>

namespace Touch {

class ActiveTagLookup;
class TagObjectModel;

class ActiveSkin : public QObject
{
    Q_OBJECT

public:
    // The tag model must be connected to the lookup before this object, so
    // its tags' states are current when a change reaches it.
    ActiveSkin(std::shared_ptr<const TagObjectModel> tagModel, const ActiveTagLookup& activeTags,
               QObject* parent = nullptr);
    ~ActiveSkin() override;

    void setSkinAssignment(SkinId defaultSkin, const std::map<TagId, SkinId>& taggedSkins);
    void reset();
    void setActiveSkin(SkinId skin);
    SkinId activeSkin() const { return m_activeSkin; }

signals:
    void activeSkinChanged(Touch::SkinId newActiveSkin);

private:
    void chooseSkin();

    std::shared_ptr<const TagObjectModel> m_tagModel;
    std::map<TagId, SkinId> m_taggedSkins;
    SkinId m_defaultSkin = NoSkin;
    std::set<TagSetId> m_watchedTagSets;
    SkinId m_activeSkin = NoSkin;
};

} // namespace Touch
