/*
 * Loads named colours and gobo pictures from the library folders into maps, draws the built-in
 * pictures in code, and serves both by name. Colours keep the first definition of a name while
 * gobos keep the last, so the folder order decides which root wins. A rotating gobo is composed
 * from a loaded picture and a drawn arrow at its first request, then stays in the same map as the
 * loaded ones. The export collects the names a project uses and writes the pictures that map holds
 * for them. Because pixmaps are made during construction, a QGuiApplication must exist first.
 */
#include "fixture_library/slot_manager.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "os/file_system.h"
#include "pellin_core/io/file_archive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegularExpression>

#include <set>

namespace {

constexpr qint64 MaxColourListBytes = 4 * 1024 * 1024;
constexpr qint64 MaxGoboFileBytes = 16 * 1024 * 1024;
// A gobo is drawn at GoboSize: a picture whose header states more pixels a
// side than this is not worth decoding, and its stated size could ask Qt for
// hundreds of megabytes before a single pixel is read.
constexpr int MaxGoboSide = 4096;
// Qt's decoder refuses to allocate beyond this (megabytes), whatever the header says.
constexpr int GoboAllocationLimitMb = 64;
// Function numbers of "Gobo" and "Gobo 2" in the built-in function table.
constexpr std::uint32_t GoboFunctions[] = {15, 19};

Q_LOGGING_CATEGORY(goboLog, "kivorra.fixture_library.gobos")

QString tr(const char* text)
{
    return QCoreApplication::translate("SlotManager", text);
}

// The picture of a gobo file, or why it cannot be used: the size its header
// states is checked before anything is decoded.
QImage readGoboPicture(const QString& path, QString& problem)
{
    QImageReader reader(path);
    // The format is taken from the file's content, so the .png ending that loadGobos filters by
    // does not decide how it is decoded.
    reader.setDecideFormatFromContent(true);
    // A picture of 4096 × 4096 pixels at four bytes each needs exactly 64 MB, so the largest
    // permitted size still fits; deeper pixels at that size do not. The limit is a static setting
    // of QImageReader and holds for other readers in the process too.
    reader.setAllocationLimit(GoboAllocationLimitMb);
    if (!reader.canRead()) {
        // The problem texts here start in lower case and have no full stop, because loadGobos puts
        // them at the end of its own sentence.
        problem = tr("it is no picture Kivorra can read");
        return {};
    }
    const QSize stated = reader.size();
    if (!stated.isValid() || stated.isEmpty()) {
        problem = tr("its header is damaged or states no size");
        return {};
    }
    if (stated.width() > MaxGoboSide || stated.height() > MaxGoboSide) {
        problem = tr("it states %1 × %2 pixels, more than the %3 × %3 a gobo picture may have")
                      .arg(stated.width())
                      .arg(stated.height())
                      .arg(MaxGoboSide);
        return {};
    }
    QImage image = reader.read();
    // Comparing with the stated size also turns away a picture that decodes to other dimensions
    // than those checked above.
    if (image.isNull() || image.size() != stated) {
        problem = tr("the picture is damaged (%1)").arg(reader.errorString());
        return {};
    }
    return image;
}

// Builds the key both for storing a colour's name and for looking it up again. Temperature and
// mask are the same in each key, so only the colour and alpha tell two keys apart. The casts keep
// the low eight bits, so callers must pass 0 to 255.
RGBData colourKey(int red, int green, int blue, int alpha)
{
    RGBData key;
    key.red = static_cast<std::uint8_t>(red);
    key.green = static_cast<std::uint8_t>(green);
    key.blue = static_cast<std::uint8_t>(blue);
    key.alpha = static_cast<std::uint8_t>(alpha);
    key.temperature = 128;
    key.mask = RGBData::MaskAll;
    return key;
}

// Gives getGobo something to return by reference when a name is unknown. The pixmap is made at the
// first call rather than at program start, when no QGuiApplication exists yet.
const QPixmap& nullPixmap()
{
    static const QPixmap none;
    return none;
}

// The built-in pictures are drawn here rather than shipped: a soft white disc
// for the open beam, and circular arrows for the rotation marks, each at the
// gobo size so that they overlay the gobos pixel for pixel.
QImage drawOpenBeam()
{
    QImage image(SlotManager::GoboSize, SlotManager::GoboSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centre 64 and radius 62 leave a two-pixel margin in the 128-pixel picture. The disc is
    // opaque up to 0.8 × 62, about 50 pixels from the centre, and fades to transparent at the rim.
    QRadialGradient gradient(QPointF(64, 64), 62);
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(0.8, Qt::white);
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(64, 64), 62, 62);
    return image;
}

void drawArrowHead(QPainter& painter, QPointF tip, double angleDegrees)
{
    // The head is drawn with its tip at the origin, pointing right, so that moving the origin to
    // the tip and then rotating turns it about that tip.
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-12, -7);
    head.lineTo(-12, 7);
    head.closeSubpath();
    painter.save();
    painter.translate(tip);
    painter.rotate(angleDegrees);
    painter.fillPath(head, painter.pen().color());
    painter.restore();
}

QImage drawRotateMark(bool forward, bool reverse)
{
    QImage image(SlotManager::GoboSize, SlotManager::GoboSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 200, 0), 5, Qt::SolidLine, Qt::RoundCap));
    const QRectF arc(14, 14, 100, 100);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: this arc
    // runs from 30° over the top to 150°, on a circle of radius 50 around (64, 64).
    painter.drawArc(arc, 30 * 16, 120 * 16);
    // The heads sit on the arc's ends, since 0.866 and 0.5 are the cosine and sine of 30°: about
    // (21, 39) on the left for forward and (107, 39) on the right for reverse. The angles 120 and
    // 60 follow the circle's direction there, so a change to the arc needs a change to both.
    if (forward)
        drawArrowHead(painter, QPointF(64 - 50 * 0.866, 64 - 50 * 0.5), 120);
    if (reverse)
        drawArrowHead(painter, QPointF(64 + 50 * 0.866, 64 - 50 * 0.5), 60);
    return image;
}

} // namespace

SlotManager::SlotManager() { loadBuiltInPictures(); }

SlotManager::SlotManager(const QString& first, const QString& second, const QString& third)
    : m_first(first)
    , m_second(second)
    , m_third(third)
{
    // The order matters in opposite ways: for a name found in all three folders, the first
    // folder's colour is kept, but the second folder's gobo, loaded last, replaces the others. The
    // built-in pictures come afterwards, so the drawn "open" replaces one loaded from a file.
    for (const QString& folder : {first, third, second}) {
        loadColours(folder);
        loadGobos(folder);
    }
    loadBuiltInPictures();
}

void SlotManager::loadBuiltInPictures()
{
    const QImage open = drawOpenBeam();
    m_gobos[QStringLiteral("open")] = QPixmap::fromImage(open);
    // The disc is reduced to 30 pixels once here, so that each tinting works on the small picture.
    m_open = open.scaled(BeamSize, BeamSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .convertToFormat(QImage::Format_ARGB32);
    m_rotateBoth = drawRotateMark(true, true);
    m_rotateForward = drawRotateMark(true, false);
    m_rotateReverse = drawRotateMark(false, true);
}

bool SlotManager::loadColours(const QString& root)
{
    QFile file(root + QStringLiteral("/fixtures/colours.txt"));
    // An empty root is refused before the file is opened; otherwise the path would start at the
    // root of the file system.
    if (root.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The name is matched greedily and may hold commas itself, because the last three fields must
    // be numbers: "Deep, Blue, 0, 0, 255" gives the name "Deep, Blue" and the colour 0, 0, 255.
    // Lines of another form are skipped.
    static const QRegularExpression line(
        QStringLiteral("^(.+)\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})$"));
    qint64 read = 0;
    // The total is tested before each read, so it can pass the bound by at most one piece. A line
    // longer than the 64 KB limit arrives in several pieces, each matched as a line of its own.
    while (!file.atEnd() && read < MaxColourListBytes) {
        const QByteArray raw = file.readLine(64 * 1024);
        if (raw.isEmpty())
            break;
        read += raw.size();
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(raw).trimmed());
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1);
        // A repeated name is dropped before either map is touched, so a later folder cannot change
        // a colour already loaded.
        if (m_colours.count(name))
            continue;
        const int red = match.captured(2).toInt();
        const int green = match.captured(3).toInt();
        const int blue = match.captured(4).toInt();
        // The pattern lets through three digits, up to 999, and colourKey would cut such a number
        // down to eight bits.
        if (red > 255 || green > 255 || blue > 255)
            continue;
        m_colours.emplace(name, QColor(red, green, blue));
        // Here the last entry wins: when two names share one colour, both can be looked up, but
        // the colour is described by the name read later.
        m_colourNames[colourKey(red, green, blue, 255)] = name;
    }
    return true;
}

bool SlotManager::loadGobos(const QString& root)
{
    const QDir folder(root + QStringLiteral("/gobos"));
    if (root.isEmpty() || !folder.exists())
        return false;
    const QFileInfoList files
        = folder.entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& file : files) {
        // The name ends at the first dot, so "Star.png" and "Star.v2.png" both give "Star" and the
        // one later in name order stays. A file such as ".star.png" gives an empty name and is
        // skipped without a problem being told.
        const QString name = file.fileName().section(QLatin1Char('.'), 0, 0);
        if (name.isEmpty() || name.startsWith(QLatin1Char('_')) || name == QLatin1String("closed"))
            continue;
        // A picture too large for a gobo is not decoded at all.
        QString problem;
        QImage image;
        if (file.size() > MaxGoboFileBytes)
            problem = tr("the file holds more than %1 MB").arg(MaxGoboFileBytes / (1024 * 1024));
        else
            image = readGoboPicture(file.absoluteFilePath(), problem);
        if (image.isNull()) {
            tellGoboProblem(tr("The gobo picture \"%1\" cannot be used: %2.").arg(file.absoluteFilePath(), problem));
            continue;
        }
        // Pictures that are not square are stretched to 128 × 128, which lets the rotation marks
        // be laid over them without scaling.
        m_gobos[name] = QPixmap::fromImage(image.scaled(GoboSize, GoboSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    return true;
}

void SlotManager::tellGoboProblem(const QString& text)
{
    qCWarning(goboLog).noquote() << text;
    m_goboProblems.append(text);
}

void SlotManager::reloadGobos(const QString& extraFolder)
{
    // Clearing also drops the composed rotating gobos, so they are built again from the new
    // pictures. References obtained from getGobo end here. A later folder replaces equal names, so
    // the extra folder has the last word.
    m_gobos.clear();
    m_goboProblems.clear();
    for (const QString& folder : {m_first, m_second, m_third, extraFolder})
        loadGobos(folder);
}

const QPixmap& SlotManager::getGobo(const QString& name) const
{
    const auto found = m_gobos.find(name);
    if (found != m_gobos.end())
        return found->second;
    // An exact name has been tried first; only then is the ending read as a rotation mark.
    int arrow = 0;
    if (name.endsWith(QLatin1String(" <>")))
        arrow = ArrowBoth;
    else if (name.endsWith(QLatin1String(" >>")))
        arrow = ArrowForward;
    else if (name.endsWith(QLatin1String(" <<")))
        arrow = ArrowReverse;
    else
        return nullPixmap();
    // Cutting at the last space removes just the mark: "Red Star >>" looks for "Red Star".
    const auto base = m_gobos.find(name.left(name.lastIndexOf(QLatin1Char(' '))));
    if (base == m_gobos.end())
        return nullPixmap();
    // The arrow goes onto a copy, so the plain gobo keeps its picture.
    QPixmap composed = base->second;
    addRotateArrow(composed, arrow);
    // The result is stored although the method is const, so the next request finds it at once and
    // hasGobo answers true for the composed name from now on. Map entries do not move when others
    // are added, so the reference stays valid until the entry is removed.
    return m_gobos[name] = composed;
}

void SlotManager::addRotateArrow(QPixmap& pixmap, int arrowType) const
{
    const QImage* overlay = arrowType == ArrowForward   ? &m_rotateForward
                            : arrowType == ArrowReverse ? &m_rotateReverse
                            : arrowType == ArrowBoth    ? &m_rotateBoth
                                                        : nullptr;
    // An unknown arrow type or a null pixmap leaves the picture as it was.
    if (!overlay || pixmap.isNull())
        return;
    QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Both pictures must have the same size and 32-bit pixels, because the loop below uses one
    // pair of coordinates for both and reads the rows as QRgb.
    const QImage mark = overlay->size() == picture.size()
                            ? *overlay
                            : overlay->scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* marks = reinterpret_cast<const QRgb*>(mark.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The mark's colour replaces the gobo's instead of being blended with it, and the
            // larger alpha is kept: a mark pixel of alpha 100 over a gobo pixel of alpha 255
            // becomes fully opaque in the mark's colour.
            if (qAlpha(marks[x]) > 0)
                pixels[x] = qRgba(qRed(marks[x]), qGreen(marks[x]), qBlue(marks[x]),
                                  std::max(qAlpha(marks[x]), qAlpha(pixels[x])));
        }
    }
    pixmap = QPixmap::fromImage(picture);
}

QPixmap SlotManager::getTintedBeam(const QColor& colour, bool half) const
{
    // The image shares its data with m_open until scanLine detaches it, so the stored beam is not
    // changed.
    QImage beam = m_open.convertToFormat(QImage::Format_ARGB32);
    const int red = colour.red();
    const int green = colour.green();
    const int blue = colour.blue();
    for (int y = 0; y < beam.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(beam.scanLine(y));
        for (int x = 0; x < beam.width(); ++x) {
            const QRgb p = pixels[x];
            // Each channel is scaled by the colour, so white takes the colour itself: 255 × 128 /
            // 255 is 128. With half set, columns 15 to 29 of the 30 turn black. Alpha is kept in
            // both cases, which preserves the soft rim.
            pixels[x] = half && x >= beam.width() / 2
                            ? qRgba(0, 0, 0, qAlpha(p))
                            : qRgba(qRed(p) * red / 255, qGreen(p) * green / 255, qBlue(p) * blue / 255, qAlpha(p));
        }
    }
    return QPixmap::fromImage(beam);
}

QColor SlotManager::getColour(const QString& text) const
{
    const auto found = m_colours.find(text);
    if (found != m_colours.end())
        return found->second;
    // The loaded names come before Qt's own, so a list can redefine "red". Text that neither knows
    // gives an invalid colour, which callers must test for.
    return QColor::isValidColorName(text) ? QColor::fromString(text) : QColor();
}

QString SlotManager::getColourDescription(const QString& text) const
{
    const QColor colour = getColour(text);
    if (!colour.isValid())
        return text;
    const QString rgb = QCoreApplication::translate("SlotManager", "rgb(%1,%2,%3)")
                            .arg(colour.red())
                            .arg(colour.green())
                            .arg(colour.blue());
    // A text in # form is replaced by the listed name of that colour, if there is one. With "Red,
    // 255, 0, 0" loaded, "#ff0000" becomes "Red - rgb(255,0,0)"; without it, just "rgb(255,0,0)".
    // Other texts are kept in front of the numbers.
    if (text.startsWith(QLatin1Char('#'))) {
        const QString name = getColourLabel(colourKey(colour.red(), colour.green(), colour.blue(), colour.alpha()));
        return name.isEmpty() ? rgb : name + QStringLiteral(" - ") + rgb;
    }
    return text + QStringLiteral(" - ") + rgb;
}

QString SlotManager::getColourLabel(const RGBData& colour) const
{
    const auto found = m_colourNames.find(colour);
    return found == m_colourNames.end() ? QString() : found->second;
}

void SlotManager::exportUsedGobos(FileArchive& archive, const QString& folder, std::uint32_t databaseId) const
{
    // The names from both passes are gathered in a set first, so a gobo used by many elements is
    // written once.
    std::set<QString> used;
    auto elements = Archive::ObjectIterator<FixtureElement>::begin(databaseId);
    while (elements.next()) {
        for (std::uint32_t function : GoboFunctions) {
            for (const auto& [range, name] : elements.get()->getRangeNames(function))
                used.insert(name);
        }
    }
    // These names are left out of the model ranges only, by an exact comparison that minds upper
    // and lower case.
    static const QStringList notGobos{QStringLiteral("open"), QStringLiteral("slow rnd"), QStringLiteral("med rnd"),
                                      QStringLiteral("fast rnd")};
    auto models = Archive::ObjectIterator<FixtureModel>::begin(databaseId);
    while (models.next()) {
        for (const FixtureModelElement& element : models.get()->getElements()) {
            for (std::uint32_t function : GoboFunctions) {
                const auto parameter = element.parameters.find(function);
                if (parameter == element.parameters.end())
                    continue;
                for (const ParamRange& range : parameter->second.ranges) {
                    if (range.mode.bits == 0 && !(range.flags & ParamRange::MarkedName) && !notGobos.contains(range.name))
                        used.insert(range.name);
                }
            }
        }
    }
    for (const QString& name : used) {
        const auto gobo = m_gobos.find(name);
        // Names come from the project and from file names: one that could leave
        // the folder, or hides control characters, is not written.
        if (gobo == m_gobos.end() || !Pellin::isPlainFileName(name))
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is built in memory, and a picture that cannot be encoded adds no entry to the
        // archive.
        if (gobo->second.save(&buffer, "PNG"))
            archive.addData(png, folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}
