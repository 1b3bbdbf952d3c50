#include "helpers/configure_tags/tag_number_component.h"

#include "archive/typed_access.h"
#include "commands/set_tag_user_number_command.h"
#include "model/core/tag.h"

void TagNumberComponent::commit()
{
    const unsigned number = value().toUInt();
    const auto tag = Archive::findObject<Tag>(objectId);
    if (!tag || tag->getUserNumber() == number || !commandServices)
        return;
    push(std::make_unique<SetTagUserNumberCommand>(std::uint32_t(objectId), number, *commandServices));
}
