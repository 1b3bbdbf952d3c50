#pragma once

// A one-line editor of a latitude or a longitude. The user types decimal
// degrees ("51.5", "-0.1278") or degrees, minutes and seconds with an
// optional hemisphere letter ("0 7 39 W", "45° 30′ 12.5″"), decimals written
// with the sign of the locale the program follows (the other convention's
// sign is refused with the reason); when editing finishes the text is read
// into whole degrees, minutes and seconds (minutes and seconds limited to
// their range, never wrapped), rewritten in the one canonical form and
// reported. The stored record keeps whole seconds: a fraction typed is
// rounded to the nearest second, and the field says so (its tool tip and
// roundingNote()). Degrees beyond 90 (or
// 180) are limited to the range, or, when the editor refuses them, stay as
// typed with the reason as the field's tool tip, and nothing is reported;
// a refusing editor so refuses minutes or seconds past 59 too.
// The field's tool tip otherwise says the range and the forms it takes.

#include "pellin_core/geo_coord.h"
#include "pellin_widgets/input/proxy_widget.h"

#include <QLineEdit>
#include <QRegularExpression>

class QLocale;
class QRegularExpressionValidator;

class GeoCoordEditWidget : public ProxyWidget<QLineEdit>
{
    Q_OBJECT

public:
    explicit GeoCoordEditWidget(GeoCoord::Axis axis, QWidget* parent = nullptr);
    ~GeoCoordEditWidget() override;

    GeoCoord::Axis axis() const { return m_axis; }
    const GeoCoord& coordinate() const { return m_coordinate; }
    // Emits coordinateChanged only when any byte differs.
    void setCoordinate(const GeoCoord& coordinate);
    const QRegularExpression& pattern() const { return m_pattern; }
    void setRefusesOutOfRange(bool refuses) { m_refusesOutOfRange = refuses; }
    QLineEdit* lineEdit() const { return widget(); }
    // Whether the field shows a refused text, its coordinate unchanged.
    bool hasRefusedText() const { return m_refused; }

    // The coordinate a text accepted by the pattern stands for.
    // Decimals as the default locale writes them.
    static GeoCoord parse(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text);
    static QRegularExpression patternFor(GeoCoord::Axis axis);
    static QRegularExpression patternFor(GeoCoord::Axis axis, const QLocale& locale);
    // Whether a text names an angle within the axis' range (90 or 180).
    static bool isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text);
    static bool isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text,
                          const QLocale& locale);

    // What a text accepted by the pattern reads: the coordinate to the whole
    // second, and whether that rounded what was typed.
    struct Reading
    {
        GeoCoord coordinate;
        double typedSeconds = 0;
        bool rounded = false;
    };
    static Reading read(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text,
                        const QLocale& locale);
    // What the field says of the last coordinate taken when it rounded the
    // typed one ("51° 30′ 29,2″ N is kept as 51° 30′ 29″ N: ..."); empty
    // otherwise.
    const QString& roundingNote() const { return m_roundingNote; }

signals:
    void coordinateChanged(GeoCoord geoCoord);
    // The field began or stopped showing a refused text.
    void refusedTextChanged(bool refused);
    // The field began or stopped saying that it rounded the typed value.
    void roundingNoteChanged(const QString& note);

private:
    void onEditingFinished();
    // Whether no minutes or seconds typed are past 59.
    bool hasMinutesAndSecondsInRange(const QString& text) const;
    QString rangeText() const;
    void setRefused(bool refused);
    void setRoundingNote(const QString& note);
    // Why the typed text cannot be taken when it groups its digits with a
    // space ("1 234,5": the space is wrong, not the comma) or holds the
    // other convention's decimal sign; empty otherwise. `text` is the whole
    // text the field would hold.
    QString separatorReason(const QString& typed, const QString& text) const;

    GeoCoord::Axis m_axis;
    GeoCoord m_coordinate;
    QRegularExpression m_pattern;
    QRegularExpressionValidator* m_validator;
    bool m_refusesOutOfRange = false;
    bool m_refused = false;
    QString m_roundingNote;
};
