#pragma once

// Nine quick selections of the fixtures or fixture elements the live editor
// changes while a static or dynamic scene is open: none, all, odd or even
// effect order, a random half, those with only intensity, with colour
// temperature or with colour, and the inverse of the current selection.
// Each replaces the application's selection with a set computed from the
// scene editor's fixtures and elements of the scene's space (its scope) at
// the moment the action fires.

#include "pellin_core/id_set.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QAction;
class SceneEditorScope;
class VeskoSelectionManager;

class EditableFixtureSelector : public QObject
{
    Q_OBJECT

public:
    // The capability bits of a fixture element.
    enum Capability : int { Intensity = 1, ColourTemperature = 2, Colour = 4 };
    // 32 random bits a draw (the 32-bit Mersenne Twister, seeded once from
    // the system's random device, unless a test gives its own).
    using RandomSource = std::function<std::uint32_t()>;

    EditableFixtureSelector(VeskoSelectionManager& selection, const SceneEditorScope& scenes);
    ~EditableFixtureSelector() override;

    void retranslate();
    void setRandomSource(RandomSource source) { m_random = std::move(source); }

    // The capability bits of a fixture element, 0 when it cannot be read.
    static int elementCapabilities(std::uint32_t elementId);
    // The elements left after dropping floor(n / 2) of the n given, each
    // such subset equally likely; fewer than two elements are kept as given.
    static Pellin::Bitvector sampleHalf(const Pellin::Bitvector& elements, const RandomSource& random);

    QAction* selectNoneAction = nullptr;
    QAction* selectAllAction = nullptr;
    QAction* selectOddAction = nullptr;
    QAction* selectEvenAction = nullptr;
    QAction* selectRandomAction = nullptr;
    QAction* selectIntensityAction = nullptr;
    QAction* selectCctAction = nullptr;
    QAction* selectColourAction = nullptr;
    QAction* invertSelectionAction = nullptr;

private:
    void selectNone();
    void selectAll();
    void selectByOrder(bool odd);
    void selectRandom();
    void selectByCapabilities(int capabilities);
    void invertSelection();
    void selectElements(const Pellin::Bitvector& elements);

    VeskoSelectionManager& m_selection;
    const SceneEditorScope& m_scenes;
    RandomSource m_random;
};
