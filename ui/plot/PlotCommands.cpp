#include "PlotCommands.h"

#include "PlotSurface.h"

#include <QPointer>
#include <QScopeGuard>

PlotCommands::PlotCommands(PlotSurface& surface, ParameterFields fields, NumberFormat format,
                           const bool& closing)
    : surface_(surface), fields_(fields), texts_(fields), format_(std::move(format)),
      closing_(closing) {}

void PlotCommands::plot() {
    // The surface belongs to the window, and so does this object: while the surface is
    // there, so is everything this loop touches.
    const QPointer<PlotSurface> surfaceAlive(&surface_);
    ++running_;
    const auto finished = qScopeGuard([this] { --running_; });
    // Said by a screen reader as the plot starts and once it is drawn to its end.
    surface_.setAccessibleDescription("Строится график");
    for (double t = grid::firstT; t <= grid::lastT; t += grid::step) {
        const OscillationSample sample = sampleAt(texts_.read(), t, format_, numbers_);
        yield_();
        if (!surfaceAlive || closing_)
            return;
        for (int n = 1; n <= 3; ++n)
            surface_.drawPoint(toPlotPoint(sample, n));
    }
    surface_.setAccessibleDescription("График построен");
}

void PlotCommands::clear() {
    surface_.clear();
}

void PlotCommands::showExample(const ExamplePreset& preset) {
    fields_.setTexts(presetTexts(preset, format_));
    clear();
    plot();
}
