#include "appengine/guidance/suggestion_library.h"

SuggestionLibrary::SuggestionLibrary(VeskoAppEngine& engine, QObject* parent)
    : QAbstractListModel(parent), m_engine(engine)
{
}

SuggestionLibrary::~SuggestionLibrary() = default;

int SuggestionLibrary::rowCount(const QModelIndex& parent) const
{
    // Rows come with the open project; none without one.
    return 0;
}

QVariant SuggestionLibrary::data(const QModelIndex&, int) const
{
    return {};
}

void SuggestionLibrary::updateIcons()
{
}

void SuggestionLibrary::onOnboardingStateChanged()
{
}
