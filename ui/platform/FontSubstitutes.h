#pragma once

// Maps the font families named by the layouts (MS Sans Serif, Times New Roman, Arial,
// Symbol) to metric-compatible families the machine has, through Qt's font
// substitution, so that the layouts can keep the names they were designed with.
void installFontSubstitutes();
