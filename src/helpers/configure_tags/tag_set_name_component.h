#pragma once

// The name of a tag set ("Set tags name").

#include "helpers/configure_tags/name_component.h"

class TagSetNameComponent : public NameComponent
{
    Q_OBJECT

protected:
    void commit() override;
};
