/*
 * Gives the abstract FixtureContainer an out-of-line destructor, which anchors its vtable here.
 */
#include "touch/fixture_container.h"

namespace Touch {

FixtureContainer::~FixtureContainer() = default;

} // namespace Touch
