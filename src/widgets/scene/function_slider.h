#pragma once

// The narrow vertical slider of a function card whose function has one
// continuous range: one marker per distinct position among the selected
// fixtures, and a single position set from the pointer. Positions are
// fractions from 0 (bottom) to 65536 (top).

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class FunctionSlider : public QWidget
{
    Q_OBJECT

public:
    explicit FunctionSlider(QWidget* parent = nullptr);
    ~FunctionSlider() override;

    const std::vector<std::uint32_t>& values() const { return m_values; }
    void setValue(std::uint32_t value);
    // Tells the one value of a one-element list, none otherwise.
    void setValues(const std::vector<std::uint32_t>& values);
    // No signal.
    void clear();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(std::optional<std::uint32_t> value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void setFromPointer(const QMouseEvent& event);

    std::vector<std::uint32_t> m_values;
};
