#pragma once

// A push button showing a colour as a filled rectangle (over a checkerboard
// when semi-transparent; nothing when a component is unset) that reports the
// colour when clicked. A reader hears it named by the colour in words
// (ColourWords), its components as the description (the tool tip).

#include "model/core/rgb_data.h"
#include "pellin_widgets/translatable_widget.h"

#include <QPushButton>

class ColourButton : public TranslatableWidget<QPushButton, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColourButton)

public:
    explicit ColourButton(QWidget* parent = nullptr);

    const RGBData& colour() const { return m_colour; }
    int margin() const { return m_margin; }
    void setMargin(int margin);
    void retranslate() override;

public slots:
    void setColour(const RGBData& colour);

signals:
    void clicked(RGBData colour);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    RGBData m_colour{0, 0, 0, 255, 128, RGBData::MaskAll};
    int m_margin = 4;
    QString m_namedAs; // the name this gave, replaced as the colour changes
};
