#pragma once

// The suggestions of the landing page (next steps for a new project), with
// their done and ignored flags taken from the project's onboarding state.

#include <QAbstractListModel>

class VeskoAppEngine;

class SuggestionLibrary : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SuggestionLibrary(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~SuggestionLibrary() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Icons and colours follow the theme in use.
    void updateIcons();

    // Follow the open project's edits.
    void onOnboardingStateChanged();

private:
    VeskoAppEngine& m_engine;
};
