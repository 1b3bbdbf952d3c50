#include "models/enabled_tag_set_filter_model.h"

EnabledTagSetFilterModel::~EnabledTagSetFilterModel() = default;
