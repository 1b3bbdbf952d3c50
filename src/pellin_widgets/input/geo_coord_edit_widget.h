#pragma once

// A one-line editor of a latitude or a longitude. The user types decimal
// degrees ("51.5", "-0.1278") or degrees, minutes and seconds with an
// optional hemisphere letter ("0 7 39 W", "45° 30′"); when editing finishes
// the text is read into whole degrees, minutes and seconds (minutes and
// seconds limited to their range, never wrapped; fractions truncated),
// rewritten in the one canonical form and reported. Degrees beyond 90 (or
// 180) are limited to the range, or, when the editor refuses them, stay as
// typed with the reason as the field's tool tip, and nothing is reported;
// a refusing editor so refuses minutes or seconds past 59 too.
// The field's tool tip otherwise says the range and the forms it takes.

#include "pellin_core/geo_coord.h"
#include "pellin_widgets/input/proxy_widget.h"

#include <QLineEdit>
#include <QRegularExpression>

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
    static GeoCoord parse(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text);
    static QRegularExpression patternFor(GeoCoord::Axis axis);
    // Whether a text names degrees within the axis' range (90 or 180).
    static bool isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text);

signals:
    void coordinateChanged(GeoCoord geoCoord);
    // The field began or stopped showing a refused text.
    void refusedTextChanged(bool refused);

private:
    void onEditingFinished();
    // Whether no minutes or seconds typed are past 59.
    bool hasMinutesAndSecondsInRange(const QString& text) const;
    QString rangeText() const;
    void setRefused(bool refused);

    GeoCoord::Axis m_axis;
    GeoCoord m_coordinate;
    QRegularExpression m_pattern;
    QRegularExpressionValidator* m_validator;
    bool m_refusesOutOfRange = false;
    bool m_refused = false;
};
