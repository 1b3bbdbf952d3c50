#pragma once

// Placing new fixtures of a model chosen in the fixture library, by clicks
// (click mode) or by a drop (drag mode). Over an instance of a fixture
// placed once with another model it changes that fixture's type; over an
// instance of a fixture placed several times it gives that instance a new
// fixture of the model.

#include "plan/fixture_painter_policy.h"

class FromLibraryFixturePainterPolicy : public FixturePainterPolicy
{
public:
    enum DropKind : int { None = 0, Create = 1, ChangeType = 2, Replace = 3 };

    FromLibraryFixturePainterPolicy(const FixturePainterServices* services, PlanCanvas* plan, VeskoStateText* texts,
                                    const FixtureModelKey& key, bool dragMode);

    void updateDropKind() override;
    int dropAction() const override { return m_dropKind != None ? 1 : 0; }
    void commit(const QPointF& planPoint) override;
    void finish() override;
    const FixtureModelKey* fixtureModelKey() const override { return &m_key; }
    bool canPatchTo(std::uint16_t universeKind) const override { return canPatchModel(m_key, universeKind); }
    void createPreviewItems() override;
    void activate() override;
    void retranslate() override;
    QPointF mapToPlan(const QPointF& planPoint, Qt::KeyboardModifiers modifiers) override;
    bool acceptsInstance(int) const override { return true; }
    bool endsOnModelChanges(const Archive::ArrayChange<FixtureModel>& changes) const override;
    void visibilityChanged(bool visible) override;

    int dropKind() const { return m_dropKind; }
    bool isDragMode() const { return m_dragMode; }

private:
    // After a change over the fixture: its hover, the drop kind and the tips.
    void saidDone(int fixture);

    FixtureModelKey m_key;
    bool m_dragMode;
    int m_dropKind = None;
    // What the last Return or click over a fixture did, said in the tips
    // until the cursor leaves that fixture.
    QString m_done;
};
