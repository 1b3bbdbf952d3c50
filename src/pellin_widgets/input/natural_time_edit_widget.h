#pragma once

// The line edit in which durations (fade times, delays, offsets) are typed and
// shown. It holds a value in milliseconds, takes any form the natural time
// grammar reads, reports each change while the user types and rewrites the
// text in canonical form when editing ends; digits alone from 100 on are
// hours, minutes and seconds, and the field says how it read them as they are
// typed. The program's own changes (setTime, clear) never emit timeChanged.

#include "pellin_widgets/input/natural_time_validator.h"

#include <QLineEdit>

class NaturalTimeEditWidget : public QLineEdit
{
    Q_OBJECT

public:
    explicit NaturalTimeEditWidget(QWidget* parent = nullptr);
    NaturalTimeEditWidget(millisecs time, int decimals, QWidget* parent = nullptr);

    // NaturalTimeValidator::NoTime while the field is empty.
    millisecs time() const { return m_time; }
    bool isEditing() const { return m_editing; }

    // 1, 2 or 3 fraction digits; any other count shows none.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    // Leading zero fields dropped (1:30.00 rather than 00:01:30.00).
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }
    // 24, 25 or 30 shows and reads frames after the point; 0 hundredths.
    void setFrameRate(int frameRate);
    int frameRate() const { return m_frameRate; }

    NaturalTimeValidator* naturalTimeValidator() const { return m_validator; }

    QSize sizeHint() const override;

public slots:
    // Changes the value; the text follows unless the user is typing.
    void setTime(millisecs newTime);
    // Empties the field: no value.
    void clear();
    // Does nothing: the text is only ever the value's canonical text or what
    // the user typed.
    void setText(const QString& text);

signals:
    void timeChanged(millisecs time);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The time is written and read in the digits and decimal sign of the
    // field's locale.
    void changeEvent(QEvent* event) override;

private:
    // The reasons of refused characters, worded as the locale writes numbers.
    void followLocale();
    void refreshText();
    void onTextEdited();
    // Says how a number typed as digits alone was read.
    void showReading();
    void onEditingFinished();

    millisecs m_time = 0;
    millisecs m_reportedTime = 0;
    int m_decimals = 2;
    bool m_compact = true;
    NaturalTimeValidator* m_validator = nullptr;
    bool m_editing = false;
    bool m_selectAllOnRelease = false;
    int m_frameRate = 0;
};
