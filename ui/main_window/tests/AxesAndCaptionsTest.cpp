// The plot's axes and the frames' captions as they reach the screen, at the screen's
// device pixel ratio: CTest runs this at 100 %, 125 %, 150 % and 200 % (QT_SCALE_FACTOR),
// and under Wine at the display's DPI.

#include "MainWindow.h"
#include "MainWindowLayout.h"
#include "PlotSurface.h"
#include "Twips.h"
#include "WindowTestSupport.h"

#include <QApplication>
#include <QBackingStore>
#include <QGroupBox>
#include <QScopeGuard>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace layout = mainWindowLayout;

namespace {

// The window's picture as it was last painted and flushed, in device pixels: the backing
// store of a raster window is an image.
const QImage* backingStoreImage(QWidget& window) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    return device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

// Where a frame's style draws its caption.
QRect captionRect(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                         &frame);
}

int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

class AxesAndCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        window_ = std::make_unique<MainWindow>(commaFormat);
        window_->adjustSize();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        other_.setGeometry(window_->geometry().translated(40, 40));
    }

    void cleanupTestCase() { window_.reset(); }

    // Each axis, wherever no other control lies over it, is at least one logical pixel
    // heavy in whole device pixels, across the device pixel its twip coordinate falls in.
    void axesAreDrawnAtTheScreensRatio_data() {
        QTest::addColumn<QString>("name");
        for (const layout::Line& line : layout::axes())
            QTest::newRow(line.name) << QString::fromUtf8(line.name);
    }
    void axesAreDrawnAtTheScreensRatio() {
        QFETCH(QString, name);
        const auto axes = layout::axes();
        const layout::Line& line = *std::find_if(axes.begin(), axes.end(), [&](const auto& l) {
            return QString::fromUtf8(l.name) == name;
        });
        MainWindow& window = *window_;
        window.repaint();
        const QImage* store = backingStoreImage(window);
        QVERIFY(store);
        const double ratio = store->devicePixelRatio();
        qInfo("device pixel ratio %g", ratio);
        const auto* surface = window.findChild<PlotSurface*>();
        const QWidget* axis = surface->findChild<QWidget*>(name);
        QVERIFY(axis);
        const QPointF origin = QPointF(surface->mapTo(&window, QPoint(0, 0))) * ratio;
        const QRgb text = surface->palette().color(QPalette::WindowText).rgb();

        const bool horizontal = line.y1 == line.y2;
        // Along the line in device pixels, and across it where its coordinate falls.
        const double across = (horizontal ? origin.y() : origin.x()) +
                              twips::pixelsFromEdge(horizontal ? line.y1 : line.x1) * ratio;
        const double alongOrigin = horizontal ? origin.x() : origin.y();
        const int first =
            twips::toPixels(horizontal ? std::min(line.x1, line.x2) : std::min(line.y1, line.y2));
        const int last =
            twips::toPixels(horizontal ? std::max(line.x1, line.x2) : std::max(line.y1, line.y2));
        const int logicalAcross =
            static_cast<int>(std::floor(twips::pixelsFromEdge(horizontal ? line.y1 : line.x1)));
        const int centre = static_cast<int>(std::floor(across));
        const int weight = static_cast<int>(std::ceil(ratio - 1e-9));
        // Where the axes cross, the other one lies over this one in the same colour.
        const auto isAxis = [&](const QWidget* widget) {
            return widget && std::any_of(axes.begin(), axes.end(), [&](const layout::Line& l) {
                       return QString::fromUtf8(l.name) == widget->objectName();
                   });
        };
        int checked = 0;
        for (int device = static_cast<int>(std::ceil(alongOrigin + first * ratio));
             device < alongOrigin + (last + 1) * ratio; ++device) {
            const int logical = static_cast<int>(std::floor((device + 0.5 - alongOrigin) / ratio));
            const QPoint at =
                horizontal ? QPoint(logical, logicalAcross) : QPoint(logicalAcross, logical);
            if (!isAxis(surface->childAt(at)))
                continue;
            int dark = 0;
            bool atCoordinate = false;
            for (int offset = -weight - 1; offset <= weight + 1; ++offset) {
                const int position = centre + offset;
                const QPoint pixel =
                    horizontal ? QPoint(device, position) : QPoint(position, device);
                if (store->valid(pixel) && store->pixel(pixel) == text) {
                    ++dark;
                    atCoordinate = atCoordinate || offset == 0;
                }
            }
            QVERIFY2(dark >= weight && atCoordinate,
                     qPrintable(QString("%1 at device pixel %2 along it: %3 of the window-text "
                                        "colour across it, at its coordinate %4")
                                    .arg(name)
                                    .arg(device)
                                    .arg(dark)
                                    .arg(atCoordinate ? "too" : "none")));
            ++checked;
        }
        QVERIFY2(checked > 150 * ratio, qPrintable(QString::number(checked)));
    }

    // Whether the window is active or not, and whatever the platform's inactive highlight
    // colour, each caption shows in the active selection-highlight colour. Windows' own
    // palette has the dialog face for the inactive highlight, which would hide it.
    void captionsKeepTheHighlightWhenTheWindowIsInactive_data() {
        QTest::addColumn<bool>("windowsInactiveHighlight");
        QTest::newRow("the platform's palette") << false;
        QTest::newRow("inactive highlight as the dialog face") << true;
    }
    void captionsKeepTheHighlightWhenTheWindowIsInactive() {
        QFETCH(bool, windowsInactiveHighlight);
        const QPalette platform = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(platform); });
        if (windowsInactiveHighlight) {
            QPalette palette = platform;
            palette.setColor(QPalette::Inactive, QPalette::Highlight,
                             palette.color(QPalette::Inactive, QPalette::Window));
            QApplication::setPalette(palette);
        }
        MainWindow& window = *window_;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QRgb highlight = window.palette().color(QPalette::Active, QPalette::Highlight).rgb();
        std::vector<QImage> active;
        for (const layout::Frame& frameLayout : layout::frames()) {
            auto* frame = window.findChild<QGroupBox*>(QString::fromUtf8(frameLayout.name));
            QVERIFY(frame);
            active.push_back(frame->grab(captionRect(*frame)).toImage());
            QVERIFY2(pixelsOf(active.back(), highlight) > 0, frameLayout.name);
        }

        other_.show();
        other_.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other_));
        QTRY_VERIFY(!window.isActiveWindow());
        std::size_t index = 0;
        for (const layout::Frame& frameLayout : layout::frames()) {
            auto* frame = window.findChild<QGroupBox*>(QString::fromUtf8(frameLayout.name));
            const QImage inactive = frame->grab(captionRect(*frame)).toImage();
            QVERIFY2(inactive == active[index++], frameLayout.name);
        }
    }

private:
    std::unique_ptr<MainWindow> window_;
    // Another window to take the activation from the main window.
    QWidget other_;
};

QTEST_MAIN(AxesAndCaptionsTest)
#include "AxesAndCaptionsTest.moc"
