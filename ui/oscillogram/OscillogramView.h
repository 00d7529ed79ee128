#pragma once

#include "OscillogramScene.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

// The picture (or a file's curve) scaled to fit, with the graticule, the trace, the zero
// line and a marker on every maximum and minimum drawn over it. A marker dragged along the
// trace snaps to the extreme there; a double click or the context menu adds one, Delete or
// the context menu removes the selected one; the zero line is dragged up and down. While a
// scale is being picked, a click on the picture gives a point instead.
class OscillogramView : public QWidget {
    Q_OBJECT

public:
    explicit OscillogramView(QWidget* parent = nullptr);

    void setScene(OscillogramScene scene);
    const OscillogramScene& scene() const { return scene_; }
    void setPickingScale(bool picking);

    // Where a point of the trace's units is drawn in the view, and back; a picture without
    // a scale has no units.
    bool hasUnits() const;
    QPointF toView(PlanePoint units) const;
    PlanePoint toUnits(QPointF view) const;
    // Where a pixel of the picture is drawn, and back.
    QPointF pictureToView(PlanePoint pixel) const;
    PlanePoint viewToPicture(QPointF view) const;

    // The index of the selected marker in the scene's extremes; -1 for none.
    int selectedMarker() const { return selected_; }
    // Adds the maximum or minimum of the trace nearest to a point of the view, and selects
    // it; false, and a reason told, where the trace has none there or it is marked already.
    bool addMarker(QPointF view, bool maximum);
    void deleteSelected();

    QSize sizeHint() const override;

signals:
    // The markers or the zero line changed.
    void edited();
    void scalePointPicked(PlanePoint pixel);
    // Why an edit the user asked for was not made.
    void refused(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class Drag { None, Marker, ZeroLine };

    void fit();
    QRectF unitBounds() const;
    int markerAt(QPointF view) const;
    bool nearZeroLine(QPointF view) const;
    // The period by which a marker looks for its extreme: from the maxima marked, else
    // from the extremes, else a quarter of the trace.
    double snapPeriod() const;
    void moveMarker(QPointF view);
    void sortExtremes();

    OscillogramScene scene_;
    bool pickingScale_ = false;
    int selected_ = -1;
    Drag drag_ = Drag::None;
    double dragPeriod_ = 1.0;
    // The picture as drawn, and where; for a file, the plot's rectangle.
    QImage scaled_;
    QRectF target_;
};
