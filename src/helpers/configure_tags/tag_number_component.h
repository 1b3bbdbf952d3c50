#pragma once

// The user number of a tag, unique within its tag set ("Set Tag Number").

#include "helpers/configure_tags/number_component.h"

class TagNumberComponent : public NumberComponent
{
    Q_OBJECT

protected:
    void commit() override;
};
