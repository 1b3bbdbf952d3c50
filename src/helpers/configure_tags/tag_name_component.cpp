#include "helpers/configure_tags/tag_name_component.h"

#include "archive/typed_access.h"
#include "commands/set_property_command.h"
#include "model/core/tag.h"

void TagNameComponent::commit()
{
    const QString text = value().toString();
    const auto tag = Archive::findObject<Tag>(objectId);
    if (!tag || tag->getUserName() == text)
        return;
    push(std::make_unique<SetPropertyCommand<Tag, QString, const QString&>>(
        std::uint32_t(objectId), text, &Tag::getUserName, tr("Set tag name"), &Tag::setUserName,
        &getArrayIdForType<Tag>, false, -1));
}
