#pragma once

// The project's interaction bindings with their descriptive texts and errors.

#include <QAbstractListModel>

class FlavourDefinition;

namespace VeskoItemModels {

class InteractionBindings : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit InteractionBindings(const FlavourDefinition& flavour, QObject* parent = nullptr);
    ~InteractionBindings() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Texts follow the language in use.
    void retranslate();

private:
    const FlavourDefinition& m_flavour;
};

} // namespace VeskoItemModels
