#include "helpers/configure_tags/tag_set_name_component.h"

#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/tag_set.h"

void TagSetNameComponent::commit()
{
    const QString text = value().toString();
    const auto tagSet = Archive::findObject<TagSet>(objectId);
    if (!tagSet || tagSet->getUserName() == text)
        return;
    push(std::make_unique<SetPropertyCommand<TagSet, QString, const QString&>>(
        std::uint32_t(objectId), text, &TagSet::getUserName, tr("Set tags name"), &TagSet::setUserName,
        &getArrayIdForType<TagSet>, false, -1));
}
