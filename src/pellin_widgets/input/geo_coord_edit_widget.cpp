#include "pellin_widgets/input/geo_coord_edit_widget.h"

#include "pellin_widgets/input/refusal_tip.h"
#include "pellin_widgets/input/validator_typing_filter.h"

#include <QRegularExpressionValidator>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

int maximumDegrees(GeoCoord::Axis axis)
{
    return axis == GeoCoord::Latitude ? 90 : 180;
}

// A captured number limited to 0..maximum; empty or unreadable counts 0.
std::uint8_t limited(const QString& text, int maximum)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return 0;
    return std::uint8_t(std::clamp<qlonglong>(value < 0 ? -value : value, 0, maximum));
}

} // namespace

QRegularExpression GeoCoordEditWidget::patternFor(GeoCoord::Axis axis)
{
    const QString hemispheres = axis == GeoCoord::Latitude ? QStringLiteral("NS") : QStringLiteral("EW");
    return QRegularExpression(
        QStringLiteral("^(?<di>[+-]?\\d+)?[\\s\\x{00b0}]\\s*(?<m>\\d+)?[\\s'\\x{2032}]\\s*(?<s>\\d+)?[\"\\x{2033}]?\\s*"
                       "(?<h>[%1])?|(?<df>[+-]?\\d+(?:\\.\\d+)?)$")
            .arg(hemispheres));
}

GeoCoord GeoCoordEditWidget::parse(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text)
{
    const int max = maximumDegrees(axis);
    const QRegularExpressionMatch match = pattern.match(text);
    GeoCoord result;
    const QString decimal = match.captured(QStringLiteral("df"));
    if (!decimal.isEmpty()) {
        const double v = std::clamp(decimal.toDouble(), double(-max), double(max));
        result.negative = v < 0 ? 1 : 0;
        const double a = std::fabs(v);
        result.degrees = std::uint8_t(a);
        const double r = (a - result.degrees) * 60;
        result.minutes = std::uint8_t(r);
        result.seconds = std::uint8_t((r - result.minutes) * 60);
        return result;
    }
    bool ok = false;
    const QString degreesText = match.captured(QStringLiteral("di"));
    qlonglong d = degreesText.toLongLong(&ok);
    if (!ok)
        d = 0;
    result.degrees = std::uint8_t(std::clamp<qlonglong>(d < 0 ? -d : d, 0, max));
    if (result.degrees != max) {
        result.minutes = limited(match.captured(QStringLiteral("m")), 59);
        result.seconds = limited(match.captured(QStringLiteral("s")), 59);
    }
    const QString hemisphere = match.captured(QStringLiteral("h"));
    result.negative = (d < 0 || hemisphere == QLatin1String("S") || hemisphere == QLatin1String("W")) ? 1 : 0;
    return result;
}

GeoCoordEditWidget::GeoCoordEditWidget(GeoCoord::Axis axis, QWidget* parent)
    : ProxyWidget<QLineEdit>(parent)
    , m_axis(axis)
    , m_pattern(patternFor(axis))
    , m_validator(new QRegularExpressionValidator(m_pattern, this))
{
    // Nothing set yet (the default coordinate is unset): shown as 0 degrees
    // north or east, and the first setCoordinate always counts as a change.
    widget()->setValidator(m_validator);
    widget()->setText(m_coordinate.toString(m_axis));
    widget()->setToolTip(rangeText());
    ValidatorTypingFilter::setReason(*widget(),
                                     tr("\u201c%1\u201d cannot be part of a coordinate here. ") + rangeText());
    connect(widget(), &QLineEdit::editingFinished, this, &GeoCoordEditWidget::onEditingFinished);
    setFocusProxy(widget());
}

GeoCoordEditWidget::~GeoCoordEditWidget() = default;

void GeoCoordEditWidget::setRefused(bool refused)
{
    if (!refused)
        widget()->setToolTip(rangeText());
    if (refused == m_refused)
        return;
    m_refused = refused;
    emit refusedTextChanged(refused);
}

QString GeoCoordEditWidget::rangeText() const
{
    return m_axis == GeoCoord::Latitude
               ? tr("From 90° S to 90° N, as decimal degrees (51.5, -33.87) or degrees, minutes and seconds (51 30 26 "
                    "N)")
               : tr("From 180° W to 180° E, as decimal degrees (-0.1278, 151.2) or degrees, minutes and seconds "
                    "(0 7 39 W)");
}

void GeoCoordEditWidget::setCoordinate(const GeoCoord& coordinate)
{
    if (coordinate == m_coordinate)
        return;
    m_coordinate = coordinate;
    setRefused(false);
    widget()->setText(m_coordinate.toString(m_axis));
    emit coordinateChanged(m_coordinate);
}

bool GeoCoordEditWidget::isInRange(const QRegularExpression& pattern, GeoCoord::Axis axis, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int max = maximumDegrees(axis);
    const QString decimal = match.captured(QStringLiteral("df"));
    bool ok = true;
    const double degrees = decimal.isEmpty() ? match.captured(QStringLiteral("di")).toDouble(&ok) : decimal.toDouble(&ok);
    if (decimal.isEmpty() && match.captured(QStringLiteral("di")).isEmpty())
        return true;
    return ok && std::fabs(degrees) <= max;
}

bool GeoCoordEditWidget::hasMinutesAndSecondsInRange(const QString& text) const
{
    // Read alone they would be limited to 59: 45 75 0 would become 45° 59′.
    const QRegularExpressionMatch match = m_pattern.match(text);
    for (const QString& group : {QStringLiteral("m"), QStringLiteral("s")}) {
        const QString captured = match.captured(group);
        bool ok = false;
        if (!captured.isEmpty() && (captured.toLongLong(&ok) > 59 || !ok))
            return false;
    }
    return true;
}

void GeoCoordEditWidget::onEditingFinished()
{
    if (!m_pattern.isValid())
        return;
    // An untouched field shows a coordinate that is not set as 0 degrees:
    // leaving it sets nothing.
    if (m_coordinate.negative == GeoCoord::UnsetHemisphere && !widget()->isModified())
        return;
    // A place beyond the poles or the date line is a typing error: the typed
    // text stays for correction, the reason is shown at the field, and
    // nothing is reported.
    QString reason;
    if (m_refusesOutOfRange && !isInRange(m_pattern, m_axis, widget()->text()))
        reason = m_axis == GeoCoord::Latitude ? tr("%1 is beyond a pole: a latitude is from 90° S to 90° N.")
                                              : tr("%1 is beyond the date line: a longitude is from 180° W to 180° E.");
    else if (m_refusesOutOfRange && !hasMinutesAndSecondsInRange(widget()->text()))
        reason = tr("%1 has more than 59 minutes or seconds: a degree has 60 minutes, a minute 60 seconds.");
    if (!reason.isEmpty()) {
        widget()->setToolTip(reason.arg(widget()->text()));
        showRefusalTip(*widget(), widget()->toolTip());
        setRefused(true);
        return;
    }
    if (m_refused)
        QToolTip::hideText();
    setRefused(false);
    m_coordinate = parse(m_pattern, m_axis, widget()->text());
    widget()->setText(m_coordinate.toString(m_axis));
    emit coordinateChanged(m_coordinate);
}
