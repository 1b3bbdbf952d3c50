#pragma once

// The editor of one controller input: its kind (analog, digital or contact
// closure) and its low and high thresholds, 0.0 to 24.0 V in steps of
// 0.1 V. A contact closure has no thresholds, so they are hidden for it and
// come back with their former values when the kind changes back. Low never
// exceeds high: raising low drags high up, lowering high drags low down.
// Values travel in tenths of a volt, as the controller stores them.

#include "pellin_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>

class GpioProperties;
class QComboBox;
class QDoubleSpinBox;
class QLabel;

class ConfigureGpioInputWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfigureGpioInputWidget)

public:
    enum Kind : int {
        Analog = 0,
        Digital = 1,
        ContactClosure = 2,
    };

    // The properties name the input; they outlive the widget.
    ConfigureGpioInputWidget(unsigned index, const GpioProperties& gpio, QWidget* parent = nullptr);

    void retranslate() override;

    // A kind the box does not offer shows as analog.
    void setKind(int kind);
    int kind() const;
    // Tenths of a volt; beyond 24.0 V shows as 24.0 V.
    void setLow(int tenths);
    void setHigh(int tenths);
    int low() const;
    int high() const;

    QLabel* titleLabel() const { return m_title; }
    QComboBox* kindBox() const { return m_kind; }
    QLabel* lowLabel() const { return m_lowLabel; }
    QDoubleSpinBox* lowBox() const { return m_low; }
    QLabel* highLabel() const { return m_highLabel; }
    QDoubleSpinBox* highBox() const { return m_high; }

signals:
    void valuesChanged();

private:
    QDoubleSpinBox* makeVoltageBox(const QString& name);
    void updateThresholdVisibility();
    void onLowChanged(double value);
    void onHighChanged(double value);

    const GpioProperties& m_gpio;
    const unsigned m_index;
    QLabel* m_title = nullptr;
    QComboBox* m_kind = nullptr;
    QLabel* m_lowLabel = nullptr;
    QDoubleSpinBox* m_low = nullptr;
    QLabel* m_highLabel = nullptr;
    QDoubleSpinBox* m_high = nullptr;
};
