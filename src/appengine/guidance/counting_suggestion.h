#pragma once

// A suggestion that is done once a count over the open project's data (the
// objects of one array, the scenes of a known type, the scenes linked to
// tags) reaches its goal. The count is taken when the suggestion is made
// and kept up after every commit that changes the watched array.

#include "appengine/guidance/suggestion.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ArrayTransponder;
} // namespace Archive

class CountingSuggestion : public Suggestion
{
    Q_OBJECT

public:
    struct Definition
    {
        QUuid uuid;
        // The translation context (the suggestion's class) and the texts.
        const char* context = "";
        const char* title = "";
        std::function<QString()> description;
        QUuid walkthrough;
        unsigned arrayId = 0;
        // The first count, and the next one from a commit and the last one.
        std::function<std::int64_t()> count;
        std::function<std::int64_t(const Archive::ArrayChangeSignal&, std::int64_t)> recount;
        std::function<bool(std::int64_t)> complete;
    };

    explicit CountingSuggestion(Definition definition);
    ~CountingSuggestion() override;

    const QUuid& uuid() const override { return m_definition.uuid; }
    QString title() const override;
    QString description() const override;
    bool isComplete() const override;
    QUuid walkthroughId() const override { return m_definition.walkthrough; }
    std::int64_t count() const { return m_count; }

private:
    void onArrayChanged(const Archive::ArrayChangeSignal& signal);

    Definition m_definition;
    std::unique_ptr<Archive::ArrayTransponder> m_watcher;
    std::int64_t m_count = 0;
};
