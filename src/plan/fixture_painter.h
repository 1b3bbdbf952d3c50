#pragma once

// The plan mode that places fixtures: its placement policy and the texts of
// its panel.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class FixtureInstance;
class FixtureModel;

class FixturePainter : public QObject
{
    Q_OBJECT

public:
    explicit FixturePainter(QObject* parent = nullptr);
    ~FixturePainter() override;

    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);
    void onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes);
    void onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes);

signals:
    void policyChanged();

private:
};
