#pragma once

// The compact check-mark cards of the fixture-type trees and lists.

#include "style/checked_item_delegate.h"

class CheckableFixtureModelItemDelegate : public CheckedItemDelegate
{
    Q_OBJECT

public:
    explicit CheckableFixtureModelItemDelegate(QObject* parent = nullptr);
};
