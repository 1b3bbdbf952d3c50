#pragma once

// The name of a tag ("Set tag name").

#include "helpers/configure_tags/name_component.h"

class TagNameComponent : public NameComponent
{
    Q_OBJECT

protected:
    void commit() override;
};
