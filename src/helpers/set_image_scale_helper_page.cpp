/*
 * Ties a length in image pixels to a real length by keeping two boxes and the property model in
 * step. An edit in either box is written to the model, whose valueChanged comes back to
 * onValueChanged; that fills the boxes and emits validityChanged, and isComplete answers from the
 * model's scale. Activating the page puts the scene into scale mode.
 */
#include "helpers/set_image_scale_helper_page.h"

#include "helpers/helper_widget.h"
#include "pellin_widgets/input/length_spin_box.h"
#include "pellin_widgets/input/pellin_double_spin_box.h"
#include "pellin_widgets/plan/plan_view.h"
#include "plan/edit_background_element_scene.h"
#include "property_models/background_element_property_model.h"
#include "property_models/canvas_property_model.h"
#include "style/icons.h"
#include "style/vesko_header_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

SetImageScaleHelperPage::SetImageScaleHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                                                 BackgroundElementPropertyModel& properties,
                                                 EditBackgroundElementScene& scene)
    : HelperPage(helper)
    , m_properties(properties)
    , m_scene(scene)
    , m_header(new VeskoHeaderLabel(this))
    , m_zoom(this, &scene, 800, {1, 2, 5, 10, 20, 50, 100, 200, 400, 800}, true)
{
    setObjectName(QStringLiteral("setImageScalePage"));
    view()->setObjectName(QStringLiteral("setImageScaleView"));
    m_toolBar = new QToolBar(this);
    m_zoom.addTo(m_toolBar);
    m_pixels = new PellinDoubleSpinBox(this);
    m_pixels->setObjectName(QStringLiteral("pixelLength"));
    m_pixels->setDecimals(2);
    // Only 0 fits until an image size is known; onValueChanged then raises the maximum.
    m_pixels->setRange(0, 0);
    m_real = new LengthSpinBox(canvas.lengthStrategy(), this);
    m_real->setObjectName(QStringLiteral("realLength"));
    m_real->setRange(0, 1000000);
    m_equals = new QLabel(this);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_pixels);
    row->addWidget(m_equals);
    row->addWidget(m_real);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_toolBar);
    layout->addWidget(view(), 1);
    layout->addLayout(row);
    setTabOrder(m_toolBar, view());
    setTabOrder(view(), m_pixels);
    setTabOrder(m_pixels, m_real);
    setFocusProxy(m_real);

    // The boxes write to the model and nothing else; the page learns of the result through the
    // model's own signal, connected below.
    connect(m_pixels, &PellinDoubleSpinBox::valueChanged, this,
            [this](double value) { m_properties.setValue(BackgroundElementPropertyModel::PixelLength, value); });
    connect(m_real, &LengthSpinBox::valueChanged, this,
            [this](double mm) { m_properties.setValue(BackgroundElementPropertyModel::RealLength, mm); });
    connect(&m_properties, &AbstractPropertyModel::valueChanged, this, &SetImageScaleHelperPage::onValueChanged);
    // The handler also gives the boxes their first contents, and the order matters: the pixel box
    // still runs from 0 to 0, so a pixel length passed before the image size would be cut to 0.
    for (unsigned id : {BackgroundElementPropertyModel::ImageSize, BackgroundElementPropertyModel::PixelLength,
                        BackgroundElementPropertyModel::RealLength})
        onValueChanged(id, m_properties.value(id));
    retranslate();
    styleChanged();
}

void SetImageScaleHelperPage::styleChanged()
{
    m_zoom.updateIcons();
    // The label holds a finished pixmap, which does not follow the style by itself, so it is made
    // again at the style's current toolbar icon size.
    const int size = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_equals->setPixmap(Icons::loadIcon(QStringLiteral("equals")).pixmap(size, size));
}

void SetImageScaleHelperPage::onActivated()
{
    m_scene.setMode(EditBackgroundElementScene::ScaleMode);
}

void SetImageScaleHelperPage::onValueChanged(unsigned id, const QVariant& value)
{
    // Both setMaximum and setValue can make the box report a change. Showing a length of 12.3456
    // with two decimals must not write the rounded number back into the model, nor may a lowered
    // maximum do so.
    const QSignalBlocker blocker(m_pixels);
    switch (id) {
    case BackgroundElementPropertyModel::ImagePath:
        view()->zoomToFit();
        break;
    case BackgroundElementPropertyModel::ImageSize: {
        // An image of 300 by 400 pixels allows lengths up to 500. An invalid size brings the
        // maximum back to 0.
        const QSize size = value.toSize();
        // The longest line on the image is its diagonal.
        m_pixels->setMaximum(size.isValid() ? std::hypot(double(size.width()), double(size.height())) : 0.0);
        break;
    }
    case BackgroundElementPropertyModel::PixelLength:
        m_pixels->setValue(value.toDouble());
        // The scale depends on both lengths, so a change of either one announces that isComplete
        // may have a new answer.
        emit validityChanged();
        break;
    case BackgroundElementPropertyModel::RealLength:
        m_real->setValue(value.toDouble());
        emit validityChanged();
        break;
    default: break;
    }
}

bool SetImageScaleHelperPage::isComplete() const
{
    // The model alone decides whether the two lengths give a scale; the page repeats no rule of
    // its own that could drift from it.
    return m_properties.scale().has_value();
}

void SetImageScaleHelperPage::retranslate()
{
    m_header->setTitle(tr("Set the image scale"));
    m_header->setSubtitle(tr("Draw a line on the image and set its real world length to set the scale."));
    m_pixels->setSuffix(tr("px"));
    m_zoom.retranslate();
}
