#pragma once

// Hides the default tag of the tag sets that do not list it (emergency and
// rotary-dial sets); every tag set and every other tag stays.

#include "models/tag_proxy_model.h"

class HiddenDefaultTagFilterModel : public TagProxyModel
{
    Q_OBJECT

public:
    explicit HiddenDefaultTagFilterModel(QObject* parent = nullptr);
    ~HiddenDefaultTagFilterModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
