#pragma once

#include "ExamplePreset.h"
#include "NumberFormat.h"
#include "ParameterFields.h"

class PlotSurface;

// Plot, Clear and the example presets. Plot hands control back to the user after every
// sample, so any command, another Plot included, may run inside it; a running Plot stops
// as soon as the window closes.
class PlotCommands {
public:
    // `closing` is the window's flag, set once its close has been accepted.
    PlotCommands(PlotSurface& surface, ParameterFields fields, NumberFormat format,
                 const bool& closing);

    void plot();
    void clear();
    // Writes the preset's parameters, clears and plots.
    void showExample(const ExamplePreset& preset);

private:
    PlotSurface& surface_;
    ParameterFields fields_;
    NumberFormat format_;
    const bool& closing_;
};
