#pragma once

// A fixture library tree with a check box on every fixture type a selection
// can hold (a model with a mode, or a custom type): the check mark shows and
// sets whether the fixture-type selection holds the type. A type the project
// uses shows its check mark but cannot be unchecked. Manufacturer rows and
// models without a mode have no check box.

#include "models/global_fixture_model_key.h"

#include <QIdentityProxyModel>

#include <optional>

class FixtureModelHelperModel;

class CheckableFixtureModelProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit CheckableFixtureModelProxyModel(FixtureModelHelperModel& selection, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The type a row stands for; none for manufacturers and models without a mode.
    static std::optional<GlobalFixtureModelKey> keyForIndex(const QModelIndex& index);

private:
    void onSelectionReset();

    FixtureModelHelperModel& m_selection;
};
