#pragma once

#include <QList>
#include <QString>

namespace kippamoo::platform {

// A picture may be stored at several resolutions: under its own name at its
// natural size, and under "<name>@2x" or "<name>@3x" at twice or three times
// that size, for screens and scales that draw it larger.

// The resource name of a picture at a resolution (1 is the name itself).
QString resolutionName(const QString& name, int resolution);

// The resolutions stored for a picture, lowest first; always 1 first.
QList<int> storedResolutions(const QString& type, const QString& name);

// The resolution to draw from when each natural pixel covers
// `devicePixelsPerPixel` device pixels: the smallest stored one that is at
// least that fine, else the finest stored.
int bestResolution(const QList<int>& stored, double devicePixelsPerPixel);

} // namespace kippamoo::platform
