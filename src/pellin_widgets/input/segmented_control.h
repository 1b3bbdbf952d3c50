#pragma once

// A row of mutually exclusive segments, each with a text, an icon or both, a
// tool tip, a piece of user data and an enabled flag, optionally mirroring a
// QAction. The control keeps the segments, the selection, the hover state and
// the keyboard and mouse behaviour; sizes, geometry, hit testing and painting
// are asked of a delegate, one shared default unless the owner passes its own.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QPainter;

class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    // What the delegate sees of one segment. The control writes every field;
    // the delegate only reads them.
    struct Segment
    {
        QString text;
        QString toolTip;
        QIcon icon;
        QVariant data;
        QAction* action = nullptr; // mirrored, not owned
        bool enabled = true;
        bool selected = false;
        bool hovered = false;
        double minimumWidth = 0;
        double left = 0;
        double width = 0;
    };
    using Segments = std::vector<Segment>;

    // Measures, lays out, hit-tests and paints a control. Stateless, so one
    // instance can serve many controls.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // One minimum width per segment.
        virtual std::vector<int> minimumSegmentWidths(const SegmentedControl& control,
                                                      const Segments& segments) const = 0;
        // The whole control's minimum size; the segments carry their minimum widths.
        virtual QSize minimumSize(const SegmentedControl& control, const Segments& segments) const = 0;
        // One (left, width) per segment for the control's current width.
        virtual std::vector<std::pair<double, double>> segmentGeometries(const SegmentedControl& control,
                                                                         const Segments& segments) const = 0;
        // The segment containing x, or -1.
        virtual int segmentAt(int x, const SegmentedControl& control, const Segments& segments) const = 0;
        virtual void paint(const SegmentedControl& control, const Segments& segments, QPainter& painter) const = 0;
    };

    explicit SegmentedControl(QWidget* parent = nullptr);
    // A null delegate is a programming error and ends the program.
    SegmentedControl(std::shared_ptr<Delegate> delegate, QWidget* parent = nullptr);
    ~SegmentedControl() override;

    // Null selects the shared default delegate.
    void setDelegate(std::shared_ptr<Delegate> delegate);
    const std::shared_ptr<Delegate>& delegate() const { return m_delegate; }

    int addSegment(const QString& text, const QVariant& data = QVariant());
    int addIconSegment(const QIcon& icon, const QVariant& data = QVariant());
    int insertSegment(int index, const QString& text, const QVariant& data = QVariant());
    int insertIconSegment(int index, const QIcon& icon, const QVariant& data = QVariant());
    // Appends for an index outside the segments; returns the index used.
    int insertSegment(int index, const QIcon& icon, const QString& text, const QVariant& data);
    // The segment takes the action's text, icon and data and follows its
    // changes; the action becomes checkable. -1 for a null action or one that
    // a segment already mirrors.
    int addActionSegment(QAction* action);
    int insertActionSegment(int index, QAction* action);
    void removeSegment(int index);

    int count() const { return static_cast<int>(m_segments.size()); }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    const Segments& segments() const { return m_segments; }

    void setSegmentText(int index, const QString& text);
    void setSegmentIcon(int index, const QIcon& icon);
    void setSegmentToolTip(int index, const QString& text);
    // False for an index beyond the segments.
    bool isSegmentEnabled(int index) const;
    void setSegmentData(int index, const QVariant& data);
    void setSegmentEnabled(int index, bool enabled);
    QVariant segmentData(int index) const;
    int findData(const QVariant& value) const;
    int indexOfAction(const QAction* action) const;

    int currentIndex() const { return m_currentIndex; }
    QVariant currentData() const { return segmentData(m_currentIndex); }
    int hoverIndex() const { return m_hoverIndex; }

    QSize iconSize() const { return m_iconSize; }
    void setIconSize(const QSize& size);

    int segmentAt(int x) const;
    // The nearest enabled segment before / after the current one, or -1.
    int previousEnabledIndex() const;
    int nextEnabledIndex() const;

    // Both return the delegate's minimum size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Selects without regard to the enabled flag; -1 selects nothing. Neither
    // emits clicked nor triggers an action.
    void setCurrentIndex(int index);
    // What a click does: an enabled segment becomes current, then clicked is
    // emitted and a mirrored action triggered, disabled or current alike.
    void clickSegment(int index);

signals:
    void clicked(int index);
    void currentIndexChanged(int index);

protected:
    bool event(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void initialise();
    void invalidateSize();
    void layoutSegments();
    void ensureGeometry();
    void setHoverIndex(int index);
    int insertPrepared(int index, Segment segment);

    QSize m_iconSize;
    std::shared_ptr<Delegate> m_delegate;
    // Mutable: the minimum widths and the size are computed lazily by the
    // const size hints.
    mutable Segments m_segments;
    mutable QSize m_cachedMinimumSize{-1, -1};
    mutable bool m_geometryStale = false;
    int m_currentIndex = -1;
    int m_hoverIndex = -1;
};

// The delegate every segmented control uses unless it is given its own: one
// rounded bar divided into cells by one-pixel separators, the selected cell in
// the highlight colour, icon and text centred together in each cell. It keeps
// no state, so one shared instance serves all controls.
class DefaultSegmentedControlDelegate : public SegmentedControl::Delegate
{
public:
    // The process-wide instance, created on first use and kept to the end.
    static std::shared_ptr<SegmentedControl::Delegate> shared();

    std::vector<int> minimumSegmentWidths(const SegmentedControl& control,
                                          const SegmentedControl::Segments& segments) const override;
    QSize minimumSize(const SegmentedControl& control, const SegmentedControl::Segments& segments) const override;
    std::vector<std::pair<double, double>> segmentGeometries(const SegmentedControl& control,
                                                             const SegmentedControl::Segments& segments) const override;
    int segmentAt(int x, const SegmentedControl& control, const SegmentedControl::Segments& segments) const override;
    void paint(const SegmentedControl& control, const SegmentedControl::Segments& segments,
               QPainter& painter) const override;

    // The segment's icon at the icon size in the mode and state of its flags;
    // a smaller pixmap is scaled up. Null for a segment without icon.
    static QPixmap segmentPixmap(const SegmentedControl& control, const SegmentedControl::Segment& segment);
};
