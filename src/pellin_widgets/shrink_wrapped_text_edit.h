#pragma once

// A text edit whose height follows its text between a minimum and a maximum
// number of lines, so that a form grows with a description instead of
// offering a fixed box with a scroll bar. Without a minimum the content is at
// least 50 pixels high; past the maximum the text scrolls.

#include <QSize>
#include <QTextEdit>

class ShrinkWrappedTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit ShrinkWrappedTextEdit(QWidget* parent = nullptr);

    int minimumLines() const { return m_minimumLines; }
    void setMinimumLines(int lines);
    int maximumLines() const { return m_maximumLines; } // 0: no maximum
    void setMaximumLines(int lines);

    QSize sizeHint() const override { return m_cachedSizeHint; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void updateSizeHint();

    int m_minimumLines = 0;
    int m_maximumLines = 0;
    QSize m_cachedSizeHint{-1, -1};
};
