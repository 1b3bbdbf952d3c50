#pragma once

// A swatch's colours as a row of colour buttons; reports the colour of the
// button clicked. Follows the swatch through a guarded pointer.

#include "model/core/rgb_data.h"
#include "pellin_widgets/colour/colour_button.h"
#include "pellin_widgets/colour/widget_array.h"

#include <QHBoxLayout>
#include <QPointer>

class ColourSwatch;

class ColourSwatchWidget : public WidgetArray<ColourButton, QHBoxLayout>
{
    Q_OBJECT

public:
    explicit ColourSwatchWidget(QWidget* parent = nullptr);

    ColourSwatch* swatch() const { return m_swatch; }
    void setSwatch(ColourSwatch* swatch);

signals:
    void colourSelected(RGBData colour);

private slots:
    void onSwatchChanged();
    void onColourSelected();

private:
    QPointer<ColourSwatch> m_swatch;
};
