#pragma once

// The active tag of every tag set a touch panel shows, each a remote value
// (the panel's choice shows at once, the controller's report takes over when
// the hold-off ends). Local changes go to the controller as tag activations;
// the controller's tagActivated reports come back in.

#include "touch/remote_value.h"
#include "touch/touch_ids.h"

#include <QMetaObject>
#include <QObject>

#include <map>
#include <memory>
#include <vector>

namespace Touch {

class AbstractCommsInterface;
class ParentTagSetLookup;

class ActiveTagLookup : public QObject
{
    Q_OBJECT

public:
    ActiveTagLookup(std::shared_ptr<const ParentTagSetLookup> parentTagSets, QObject* parent = nullptr);
    ~ActiveTagLookup() override;

    void setCommsInterface(std::shared_ptr<AbstractCommsInterface> comms);
    // Ignores none and a tag set already known.
    void addTagSet(TagSetId tagSetId);
    // The user's choice; true when the shown tag changed.
    bool setActiveTag(TagId tagId);
    // None when the tag set is unknown.
    TagId activeTag(TagSetId tagSetId) const;
    bool hasTagSet(TagSetId tagSetId) const { return m_activeTags.count(tagSetId) != 0; }
    // Repeats the tag set's change notification (sending a local choice again).
    void announce(TagSetId tagSetId);
    // Forgets every report, in ascending tag-set order.
    void resetRemote();
    void clear();

    // The tag set's remote value; null when unknown.
    const RemoteValue<TagId>* remoteValue(TagSetId tagSetId) const;

signals:
    void activeTagForTagSetChanged(Touch::TagId activeTag, Touch::TagSetId tagSetId);
    void deactivatingTagForTagSet(Touch::TagId deactivatingTag, Touch::TagSetId tagSetId);
    void cleared();

private:
    void tagReported(TagId tagId);
    void valueChangedFor(TagSetId tagSetId);

    std::shared_ptr<AbstractCommsInterface> m_comms;
    std::vector<QMetaObject::Connection> m_commsConnections;
    std::shared_ptr<const ParentTagSetLookup> m_parentTagSets;
    std::map<TagSetId, std::unique_ptr<RemoteValue<TagId>>> m_activeTags;
};

} // namespace Touch
