#pragma once

// One line of text shortened with an ellipsis to the width the label is given;
// the full text appears as a tool tip only when it had to be shortened. With
// Qt::ElideNone the label asks for the full text's width. A label that elides
// at words ends with the last whole sentence, else the last whole word, that
// fits before the ellipsis, so that no word is cut.

#include <QFrame>
#include <QString>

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
    bool elidesAtWords() const { return m_atWords; }
    void setElidesAtWords(bool atWords);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    // The text as painted, and whether it differs from the full text.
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
    QString elidedAtWords(double width) const;
    void refreshAll();

    QString m_text;
    QString m_elidedText;
    Qt::TextElideMode m_elideMode = Qt::ElideMiddle;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_elided = false;
    bool m_atWords = false;
    mutable QSize m_cachedSizeHint{-1, -1};
};
