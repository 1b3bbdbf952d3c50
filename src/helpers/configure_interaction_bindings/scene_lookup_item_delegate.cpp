/*
 * Words the clear action for a scene mapping, with the product name filled in when asked.
 */
#include "helpers/configure_interaction_bindings/scene_lookup_item_delegate.h"

#include "appengine/services/application_identity.h"

QString SceneLookupItemDelegate::clearActionDescription() const
{
    return tr("Remove %1 scene assignment from mapping").arg(VeskoIdentity::productName);
}
