/*
 * Keeps four spin boxes and the property model in step while the scene shows the image being
 * cropped. An edit in a box goes to the model alone; the model's valueChanged comes back through
 * onValueChanged, which sets the ranges and values of the boxes with their signals blocked, so
 * that an update is not taken for another edit. Activating the page puts the scene into clip mode.
 */
#include "helpers/set_image_clip_rect_helper_page.h"

#include "helpers/helper_widget.h"
#include "pellin_widgets/plan/plan_view.h"
#include "plan/edit_background_element_scene.h"
#include "property_models/background_element_property_model.h"
#include "style/vesko_header_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both arrays, m_boxes and m_labels share one order: left, top, width, height. onValueChanged,
// retranslate and the box accessors rely on these positions, so a change of order has to be made
// in all of them.
constexpr unsigned boxProperties[4] = {BackgroundElementPropertyModel::ClipLeft, BackgroundElementPropertyModel::ClipTop,
                                       BackgroundElementPropertyModel::ClipWidth,
                                       BackgroundElementPropertyModel::ClipHeight};
const char* const boxNames[4] = {"clipLeft", "clipTop", "clipWidth", "clipHeight"};

} // namespace

SetImageClipRectHelperPage::SetImageClipRectHelperPage(HelperWidget& helper, BackgroundElementPropertyModel& properties,
                                                       EditBackgroundElementScene& scene)
    : HelperPage(helper)
    , m_properties(properties)
    , m_scene(scene)
    , m_header(new VeskoHeaderLabel(this))
    , m_zoom(this, &scene, 800, {1, 2, 5, 10, 20, 50, 100, 200, 400, 800}, true)
{
    setObjectName(QStringLiteral("setImageClipRectPage"));
    view()->setObjectName(QStringLiteral("setImageClipRectView"));
    m_toolBar = new QToolBar(this);
    m_zoom.addTo(m_toolBar);
    m_toolBar->addSeparator();
    m_toolBar->addAction(m_properties.action(BackgroundElementPropertyModel::ResetAction));

    auto* row = new QHBoxLayout;
    row->addStretch();
    for (int index = 0; index < 4; ++index) {
        m_labels[index] = new QLabel(this);
        m_boxes[index] = new QSpinBox(this);
        m_boxes[index]->setObjectName(QString::fromLatin1(boxNames[index]));
        // Copied into the lambda by value, so each box keeps its own property after the loop has
        // moved on.
        const unsigned id = boxProperties[index];
        connect(m_boxes[index], &QSpinBox::valueChanged, this,
                [this, id](int value) { m_properties.setValue(id, value); });
        row->addWidget(m_labels[index]);
        row->addWidget(m_boxes[index]);
    }
    row->addStretch();
    for (int index = 0; index + 1 < 4; ++index)
        setTabOrder(m_boxes[index], m_boxes[index + 1]);
    setFocusProxy(m_boxes[0]);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(view(), 1);
    layout->addLayout(row);

    connect(&m_properties, &AbstractPropertyModel::valueChanged, this, &SetImageClipRectHelperPage::onValueChanged);
    // The size goes first because it sets the ranges of Left and Top. A new QSpinBox ends at 99,
    // so a left edge of 300 set before the size would be cut to 99.
    onValueChanged(BackgroundElementPropertyModel::ImageSize, m_properties.value(BackgroundElementPropertyModel::ImageSize));
    onValueChanged(BackgroundElementPropertyModel::ClipRect, m_properties.value(BackgroundElementPropertyModel::ClipRect));
    retranslate();
    styleChanged();
}

void SetImageClipRectHelperPage::styleChanged()
{
    m_zoom.updateIcons();
}

void SetImageClipRectHelperPage::onActivated()
{
    m_scene.setMode(EditBackgroundElementScene::ClipMode);
}

void SetImageClipRectHelperPage::onValueChanged(unsigned id, const QVariant& value)
{
    if (id == BackgroundElementPropertyModel::ImagePath) {
        // Another picture can have quite different dimensions, so the old zoom no longer fits it.
        view()->zoomToFit();
        return;
    }
    const QSize image = m_properties.value(BackgroundElementPropertyModel::ImageSize).toSize();
    if (id == BackgroundElementPropertyModel::ImageSize) {
        // Narrowing a range can change the value in the box, and the signal for that would write
        // the cut value into the model.
        const QSignalBlocker left(m_boxes[0]);
        const QSignalBlocker top(m_boxes[1]);
        // The last allowed edge still leaves one pixel to keep: an image 640 wide gives 0 to 639.
        // An invalid size, with a width of -1, gives 0 to 0.
        m_boxes[0]->setRange(0, std::max(0, image.width() - 1));
        m_boxes[1]->setRange(0, std::max(0, image.height() - 1));
        return;
    }
    // The boxes are filled from the whole rectangle at once, so a notice about any other property,
    // a single edge included, ends here.
    if (id != BackgroundElementPropertyModel::ClipRect)
        return;
    const QRect clip = value.toRect();
    const QSignalBlocker blockers[4] = {QSignalBlocker(m_boxes[0]), QSignalBlocker(m_boxes[1]),
                                        QSignalBlocker(m_boxes[2]), QSignalBlocker(m_boxes[3])};
    // The width ends at the image's right edge: with an image 640 wide and a left edge of 100 it
    // runs from 1 to 540, so this range moves with the left edge. The ranges are set before the
    // values, since a width that has grown past the old maximum would otherwise be cut to it.
    m_boxes[2]->setRange(1, std::max(1, image.width() - clip.left()));
    m_boxes[3]->setRange(1, std::max(1, image.height() - clip.top()));
    m_boxes[0]->setValue(clip.left());
    m_boxes[1]->setValue(clip.top());
    m_boxes[2]->setValue(clip.width());
    m_boxes[3]->setValue(clip.height());
}

void SetImageClipRectHelperPage::retranslate()
{
    m_header->setTitle(tr("Crop the image"));
    m_header->setSubtitle(tr("Drag the handles to crop any part of the image that is not needed."));
    const QString labels[4] = {tr("Left"), tr("Top"), tr("Width"), tr("Height")};
    for (int index = 0; index < 4; ++index) {
        m_labels[index]->setText(labels[index]);
        m_boxes[index]->setSuffix(tr("px"));
    }
    m_zoom.retranslate();
}
