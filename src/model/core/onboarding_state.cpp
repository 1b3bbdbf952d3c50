#include "model/core/onboarding_state.h"

#include "archive/stream.h"

#include <algorithm>

namespace {

constexpr quint64 StoredUuidSize = 16;

void setListed(std::vector<QUuid>& list, const QUuid& suggestion, bool listed)
{
    const auto found = std::find(list.begin(), list.end(), suggestion);
    if (listed && found == list.end())
        list.push_back(suggestion);
    else if (!listed && found != list.end())
        list.erase(found);
}

void readList(Archive::InStream& in, std::vector<QUuid>& list)
{
    list.clear();
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(StoredUuidSize);
    list.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QUuid id;
        in >> id;
        list.push_back(id);
    }
    in.endTag(Archive::TagVector);
}

void writeList(Archive::OutStream& out, const std::vector<QUuid>& list)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(list.size());
    for (const QUuid& id : list)
        out << id;
    out.endTag(Archive::TagVector);
}

} // namespace

void OnboardingState::load(Archive::InStream& in)
{
    readList(in, m_ignored);
    readList(in, m_done);
}

void OnboardingState::save(Archive::OutStream& out) const
{
    writeList(out, m_ignored);
    writeList(out, m_done);
}

std::unique_ptr<Archive::ObjectBase> OnboardingState::clone() const
{
    return std::make_unique<OnboardingState>(*this);
}

bool OnboardingState::isSuggestionIgnored(const QUuid& suggestion) const
{
    return std::find(m_ignored.begin(), m_ignored.end(), suggestion) != m_ignored.end();
}

bool OnboardingState::isSuggestionMarkedAsDone(const QUuid& suggestion) const
{
    return std::find(m_done.begin(), m_done.end(), suggestion) != m_done.end();
}

void OnboardingState::setSuggestionIgnored(const QUuid& suggestion, bool ignored)
{
    setListed(m_ignored, suggestion, ignored);
}

void OnboardingState::setSuggestionMarkedAsDone(const QUuid& suggestion, bool done)
{
    setListed(m_done, suggestion, done);
}
