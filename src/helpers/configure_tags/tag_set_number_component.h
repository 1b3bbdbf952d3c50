#pragma once

// The user number of a tag set, unique over the project ("Set Tag Set Number").

#include "helpers/configure_tags/number_component.h"

class TagSetNumberComponent : public NumberComponent
{
    Q_OBJECT

protected:
    void commit() override;
};
