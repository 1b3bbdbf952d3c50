#pragma once

// The intensity card of the static-scene row: a vertical intensity slider,
// a column of five grey preset tiles (full, three quarters, half, a quarter,
// off) and a spin box, showing the selection's common intensity and sending
// every change to the ICMY editor. "Clear" releases intensity, colour and
// colour temperature. Beside the typed number the card says its range and
// the level in percent (255 is full: a DALI ballast's 100 %), since the
// number alone reads as a percentage that stops at 255. Those words take the
// width of the widest they can be, so the card keeps its size (and the cards
// beside it their places) while the level changes under the pointer. The
// level is typed as either: "204", or "80 %" (in the locale's digits, with
// its percent sign or "%"), which is 80 % of 255.

#include "widgets/scene/editor_card_widget.h"

#include <QPointer>

#include <vector>

class ColourSlider;
class ColourSwatchButton;
class IcmyEditor;
class QLabel;
class QSpinBox;

class IntensityEditorCardWidget : public EditorCardWidget
{
public:
    // The editor is not owned and outlives the card.
    explicit IntensityEditorCardWidget(IcmyEditor* editor, QWidget* parent = nullptr);
    ~IntensityEditorCardWidget() override;

    void clear() override;
    void retranslate() override;

    QSpinBox* spinBox() const { return m_spinBox; }
    // "of 255 · 50 %" beside the spin box; "0 to 255" without a value.
    QLabel* rangeLabel() const { return m_range; }
    // The level as a whole percentage of full (255), rounded.
    static int percentOf(int level);
    ColourSlider* slider() const { return m_slider; }
    // Top to bottom.
    const std::vector<ColourSwatchButton*>& tiles() const { return m_tiles; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeTiles();
    void refresh();
    void onSpinBoxValue(int value);
    void onSliderLevel(float level);
    void updateRange();
    void fitRangeWidth();
    void followLocale();
    QString rangeText(int percent) const;

    QPointer<IcmyEditor> m_editor;
    QSpinBox* m_spinBox;
    QLabel* m_range;
    ColourSlider* m_slider;
    std::vector<ColourSwatchButton*> m_tiles;
};
