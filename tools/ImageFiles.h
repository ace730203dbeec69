#pragma once
// A canvas written as an image file through Qt: a sixteen-colour Windows bitmap in the standard
// palette, or a compressed PNG with a real alpha channel; and several canvases as one Windows icon
// file, each size stored as such a PNG. The pixels are the canvas's, one for one.

#include "Raster.h"

#include <QImage>
#include <QString>

#include <vector>

// The canvas as an indexed image of the sixteen standard colours, which Qt writes as a four-bit BMP.
QImage IndexedImage(const TCanvas& canvas);

// The canvas in full colour: pixels of the transparent colour get alpha 0 (and no colour), all others
// are fully opaque.
QImage AlphaImage(const TCanvas& canvas, TColor transparent);

// Answer false when the file could not be written completely.
bool WriteBmp(const TCanvas& canvas, const QString& path);
bool WritePng(const TCanvas& canvas, TColor transparent, const QString& path);
// The canvases, square and at most 256 pixels wide, as the sizes of one icon file.
bool WriteIco(const std::vector<TCanvas>& sizes, TColor transparent, const QString& path);
bool WriteBytes(const QByteArray& bytes, const QString& path);
