#pragma once

#include <QFont>
#include <QString>

// The faces drawn for the families the layouts name. The layouts keep the names they were
// made with; each name is drawn in the first face of its row in LayoutFaces.cpp that the
// machine has, smoothly scalable at every display scale and with the metrics of Arial or
// Times New Roman, so that the layouts fit alike on every platform:
//
//   named             Windows 10/11      Linux, and under Wine
//   MS Sans Serif     Arial              Liberation Sans
//   Arial             Arial              Liberation Sans
//   Times New Roman   Times New Roman    Liberation Serif
//   Symbol            Times New Roman    Liberation Serif
//
// Windows' own MS Sans Serif is a bitmap face of a few sizes, which cannot follow the
// display's scale, and its Symbol has no Unicode Greek: the Greek captions are written as
// Unicode letters and want a face that has them.

// The family drawn for `named`; a family the layouts do not name is drawn as named.
QString drawnFamily(const QString& named);

// A font of that family, of the default size.
QFont layoutFont(const QString& named);
