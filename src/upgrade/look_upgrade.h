#pragma once

// Conversion of the fixture-element keys a look carries: in older projects a
// fixture-element key was made without the fixture's element byte.

#include "archive/object_base.h"

class Look;

namespace LegacyUpgrade {

// Copies `source` into `scratch` with every fixture-element key (kind 7) in
// the row sets of its timeline fragments rebuilt from the fixture as this
// transaction sees it: (7, fixture id, its element byte, 255 when the fixture
// is gone). Other keys are copied unchanged; keys that become equal merge.
// True when the source held at least one fixture-element key: only then does
// the caller store `scratch` in place of the look.
bool fixupLookKeys(Archive::DatabaseId databaseId, const Look& source, Look& scratch);

} // namespace LegacyUpgrade
