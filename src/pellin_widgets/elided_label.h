#pragma once

// One line of text shortened with an ellipsis to the width the label is given;
// the full text appears as a tool tip only when it had to be shortened. With
// Qt::ElideNone the label asks for the full text's width. A label that elides
// at words ends with the last whole sentence, else the last whole word, that
// fits before the ellipsis, so that no word is cut. A label of several lines
// breaks the text at spaces onto as many lines as it has, asks for that
// height whatever the text, and elides the last line only; at words, a last
// line cut inside a sentence gives way to the last sentence an earlier line
// ends. A reader of the
// screen hears the whole text (ElidedLabelAccessible); a label set to
// announce (a mode's tip) is a status whose every change is told.

#include <QFrame>
#include <QString>
#include <QStringList>

class ElidedLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void clear();

    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode);
    int maximumLines() const { return m_maximumLines; }
    void setMaximumLines(int lines);
    bool elidesAtWords() const { return m_atWords; }
    void setElidesAtWords(bool atWords);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool announces() const { return m_announces; }
    void setAnnounces(bool announces) { m_announces = announces; }

    // The text as painted (its lines joined by line feeds), and whether
    // anything of the full text is left out.
    const QString& elidedText() const { return m_elidedText; }
    bool isElided() const { return m_elided; }

    void refresh();
    void updateSizePolicy();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void computeElidedText();
    QString elidedLine(const QString& text, double width) const;
    QString elidedAtWords(const QString& text, double width) const;
    // Ends lines cut inside a sentence at the last sentence they finish.
    void endAtSentence(QStringList& lines, double width) const;
    // The height of all the label's lines.
    int linesHeight() const;
    void refreshAll();
    // Tells the readers of the screen that the text changed.
    void tellReaders();

    QString m_text;
    QString m_elidedText;
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_elided = false;
    bool m_atWords = false;
    bool m_announces = false;
    int m_maximumLines = 1;
    mutable QSize m_cachedSizeHint{-1, -1};
};
