#include "helpers/configure_tags/tag_set_number_component.h"

#include "archive/typed_access.h"
#include "commands/set_tag_set_user_number_command.h"
#include "model/core/tag_set.h"

void TagSetNumberComponent::commit()
{
    const unsigned number = value().toUInt();
    const auto tagSet = Archive::findObject<TagSet>(objectId);
    if (!tagSet || tagSet->getUserNumber() == number || !commandServices)
        return;
    push(std::make_unique<SetTagSetUserNumberCommand>(std::uint32_t(objectId), number, *commandServices));
}
