#pragma once

// The project's interaction bindings with their descriptive texts and errors.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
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

    // Follow the open project's edits.
    void onInteractionBindingArrayChanged(const Archive::ArrayChangeSignal& signal);
    void refreshTexts();

private:
    const FlavourDefinition& m_flavour;
};

} // namespace VeskoItemModels
