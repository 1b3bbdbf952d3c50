/*
 * Computes a template's overall size from its builder's values and paints the template as a
 * background. A change arrives through the builder's signal: values that alter the grid's size
 * update the stored width, height and scene rectangle before the repaint, while the other values
 * it handles only ask for a repaint. Painting reads element sizes and layout from the builder
 * afresh, so just the stored size is carried from one paint to the next. The builder is held by
 * reference and must outlive its use here.
 */
#include "plan/fixture_templates/fixture_template_preview_scene.h"

#include "fixture_library/fixture_template_parameters.h"
#include "plan/fixture_templates/fixture_template_draft.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <vector>

namespace {

// A value that does not convert to a number reads as 0.
std::uint32_t templateNumber(const FixtureTemplateDraft& builder, unsigned id)
{
    return builder.value(id).toUInt();
}

} // namespace

FixtureTemplatePreviewScene::FixtureTemplatePreviewScene(FixtureTemplateDraft& builder)
    : PlanScene(nullptr)
    , m_builder(builder)
{
    connect(&builder, &Deprecated::AbstractPropertyModel::valueChanged, this,
            [this](unsigned propertyId, const QVariant&) { handleValueChanged(propertyId); });
}

FixtureTemplatePreviewScene::~FixtureTemplatePreviewScene() = default;

void FixtureTemplatePreviewScene::handleValueChanged(unsigned propertyId)
{
    using B = FixtureTemplateDraft;
    switch (propertyId) {
    case B::StartCorner:
    case B::Direction:
    case B::StartOffset:
    case B::ElementCount:
    case B::Spacing:
    case B::PatchMode:
    case B::ElementsPerPoint:
    case B::PointCount: invalidate(); break;
    case B::Columns:
    case B::Rows:
    case B::LineLength:
    case B::ElementWidth:
    case B::ElementHeight:
    case B::GapHorizontal:
    case B::GapVertical: {
        // n columns have n - 1 gaps between them: 4 columns of 500 with gaps of 20 give 2000 + 60
        // = 2060. The size is stored before the repaint because the outline is drawn from it.
        const std::uint32_t columns = templateNumber(m_builder, B::Columns);
        const std::uint32_t rows = templateNumber(m_builder, B::Rows);
        // Unsigned 32-bit, as the template's sizes are.
        const std::uint32_t width = templateNumber(m_builder, B::ElementWidth) * columns
                                    + templateNumber(m_builder, B::GapHorizontal) * (columns - 1);
        const std::uint32_t height = templateNumber(m_builder, B::ElementHeight) * rows
                                     + templateNumber(m_builder, B::GapVertical) * (rows - 1);
        m_width = width;
        m_height = height;
        setSceneRect(0, 0, m_width, m_height);
        invalidate();
        break;
    }
    default: break;
    }
}

void FixtureTemplatePreviewScene::drawBackground(QPainter* painter, const QRectF& exposed)
{
    using B = FixtureTemplateDraft;
    const QPalette palette = QGuiApplication::palette();
    painter->fillRect(exposed, palette.color(QPalette::AlternateBase));
    const FixtureTemplateParameters& parameters = m_builder.getParameters();
    const ArrayParameters& layout = parameters.layout;
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass for an
    // empty grid. An empty grid shows the background colour alone.
    if (std::uint64_t(layout.getColumns()) * layout.getRows() == 0)
        return;
    const double elementWidth = templateNumber(m_builder, B::ElementWidth);
    const double elementHeight = templateNumber(m_builder, B::ElementHeight);
    // The pitch runs from one element's left edge to the next: 500 wide with a gap of 20 puts
    // column 2 at 1040.
    const double xPitch = elementWidth + templateNumber(m_builder, B::GapHorizontal);
    const double yPitch = elementHeight + templateNumber(m_builder, B::GapVertical);

    std::vector<QRectF> plain;
    std::vector<QRectF> starts;
    std::vector<QLineF> flow;
    ArrayParameters::Walker cells(layout);
    for (std::uint32_t i = 0; cells.next(); ++i) {
        const QRectF box(cells.getColumn() * xPitch, cells.getRow() * yPitch, elementWidth, elementHeight);
        // Each link starts where the last one ended. At i = 1 there is no link yet and exactly one
        // box, in one of the two lists, so its centre is the start. This must run before the
        // current box is pushed.
        if (i > 0)
            flow.emplace_back(flow.empty() ? (starts.empty() ? plain.back() : starts.back()).center() : flow.back().p2(),
                              box.center());
        (m_builder.isElementStartOfPatchPoint(i) ? starts : plain).push_back(box);
    }

    QPen outline(palette.color(QPalette::Mid));
    // A cosmetic pen keeps its width in pixels whatever the zoom.
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(0.5, 0.5, m_width, m_height));

    QPen boxes(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    boxes.setCosmetic(true);
    painter->setPen(boxes);
    const bool round = templateNumber(m_builder, B::ElementShape) == 1;
    const auto draw = [&](const std::vector<QRectF>& list, const QBrush& brush) {
        painter->setBrush(brush);
        for (const QRectF& box : list) {
            if (round)
                painter->drawEllipse(box);
            else
                painter->drawRect(box);
        }
    };
    // Two lists let each kind of box be drawn with one brush; the links come last so that the
    // boxes do not cover them.
    draw(plain, Qt::white);
    draw(starts, QColor(255, 200, 200));

    if (!flow.empty()) {
        QPen link(palette.color(QPalette::Link), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        link.setCosmetic(true);
        painter->setPen(link);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawLines(flow.data(), static_cast<int>(flow.size()));
    }
}
