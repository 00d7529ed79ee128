#pragma once

#include "EventYield.h"
#include "ExamplePreset.h"
#include "NumberFormat.h"
#include "ParameterFields.h"
#include "ParameterTexts.h"

class PlotSurface;

// Plot, Clear and the example presets. Plot hands control back to the user after every
// sample, so any command, another Plot included, may run inside it; a running Plot stops
// as soon as the window closes.
class PlotCommands {
public:
    // Each running plot holds an event loop on the stack, with the command that runs
    // inside it: about 6 KiB in a debug build, 9 KiB under the sanitizers. A key held down
    // can start a plot at every yield, deeper and deeper, until the stack runs out; up to
    // this many, the nested plots keep well under 1 MiB, the default main-thread stack on
    // Windows (8 MiB on Linux).
    static constexpr int maxRunningPlots = 64;

    // `closing` is the window's flag, set once its close has been accepted.
    PlotCommands(PlotSurface& surface, ParameterFields fields, NumberFormat format,
                 const bool& closing);

    // Whether one more plot may start now.
    bool mayStartAnother() const { return running_ < maxRunningPlots; }

    void plot();
    void clear();
    // Writes the preset's parameters, clears and plots.
    void showExample(const ExamplePreset& preset);

private:
    PlotSurface& surface_;
    ParameterFields fields_;
    // Shared by plots running one inside another: both follow the fields' content.
    ParameterTexts texts_;
    ParameterNumbers numbers_;
    NumberFormat format_;
    const bool& closing_;
    EventYield yield_;
    int running_ = 0;
};
