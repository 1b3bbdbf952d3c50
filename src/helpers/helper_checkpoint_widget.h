#pragma once

// Draws a helper's checkpoints as a vertical list: a marker per step, lines
// between them that fill in as the user advances, each step's title and
// description. Clicking a row asks the helper to go to that step.

#include "helpers/helper_checkpoints.h"
#include "pellin_widgets/translatable_widget.h"

#include <QFont>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <vector>

class HelperCheckpointWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelperCheckpointWidget)

public:
    explicit HelperCheckpointWidget(HelperCheckpoints* model, QWidget* parent = nullptr);

    void retranslate() override;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override { return minimumSizeHint(); }
    // Rows are this high; row i starts at i times it.
    int rowHeight() const;

signals:
    void checkpointClicked(HelperPageHandle page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Entry
    {
        QString title;
        QStaticText description;
    };

    void reset();
    int markerOffset() const;
    void paintRow(QPainter& painter, int row, HelperPageHandle lastReached) const;

    HelperCheckpoints* m_model;
    std::vector<Entry> m_entries;
    HelperPageHandle m_hovered = nullptr;
    QFont m_titleFont;
    QFont m_descriptionFont;
    int m_textWidth = 100;
    int m_innerMargin;
    int m_outerMargin;
    int m_markerMargin;
    int m_lineWidth;
    double m_markerRadius;
};
