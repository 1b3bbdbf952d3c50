#pragma once

// "Patch a fixture": done once the patch holds at least one entry.

#include "appengine/guidance/suggestion.h"

class PatchCache;

class PatchFixtureSuggestion : public Suggestion
{
    Q_OBJECT

public:
    // productName: the program's name, which the description speaks of.
    PatchFixtureSuggestion(PatchCache& patchCache, QString productName);
    ~PatchFixtureSuggestion() override;

    static const QUuid& id();

    const QUuid& uuid() const override { return id(); }
    QString title() const override;
    QString description() const override;
    bool isComplete() const override { return m_patched; }
    QUuid walkthroughId() const override;

private:
    void onPatchChanged();

    PatchCache& m_patchCache;
    QString m_productName;
    bool m_patched = false;
};
