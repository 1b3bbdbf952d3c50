#include "helpers/configure_interaction_bindings/tag_lookup_item_delegate.h"

QString TagLookupItemDelegate::clearActionDescription() const
{
    return tr("Remove tag assignment from mapping");
}
