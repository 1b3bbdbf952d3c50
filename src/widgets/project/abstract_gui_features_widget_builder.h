#pragma once

// Lays out a features panel as a grid: the three introduction texts, then
// category titles and feature rows (name, switch, "Active" mark) in the order
// a concrete builder adds them. The panel takes the labels and rows over
// once the grid is built.

#include "model/core/gui_features.h"

#include <QFont>

#include <cstdint>
#include <map>

class FeatureControl;
class QGridLayout;
class QLabel;
class QWidget;

class AbstractGuiFeaturesWidgetBuilder
{
public:
    struct FeatureRow
    {
        QLabel* name = nullptr;
        FeatureControl* control = nullptr;
        QLabel* active = nullptr;
    };
    static constexpr int NameColumn = 0;
    static constexpr int ControlColumn = 1;
    static constexpr int ActiveColumn = 2;
    static constexpr int ColumnCount = 3;

    // Installs the grid on the panel.
    explicit AbstractGuiFeaturesWidgetBuilder(QWidget* panel);
    virtual ~AbstractGuiFeaturesWidgetBuilder();

    // Adds the categories and features in display order.
    virtual void build() = 0;
    virtual QFont categoryFont() const = 0;

    void addDescriptionLabels();
    // A repeated id adds another title but keeps the first record.
    void addCategory(std::uint8_t category);
    // A repeated feature adds another row but keeps the first record.
    void addFeature(GuiFeature feature);
    // Stretch below the last row and in the mark column.
    void finish();

    QGridLayout* layout() const { return m_layout; }
    const std::map<std::uint8_t, QLabel*>& categories() const { return m_categories; }
    const std::map<GuiFeature, FeatureRow>& features() const { return m_features; }
    QLabel* description(int index) const { return index >= 0 && index < 3 ? m_descriptions[index] : nullptr; }

private:
    int nextRow() const;

    QWidget* m_panel;
    QGridLayout* m_layout;
    QLabel* m_descriptions[3] = {};
    std::map<std::uint8_t, QLabel*> m_categories;
    std::map<GuiFeature, FeatureRow> m_features;
};
