#include "PictureResolution.h"

#include "Resources.h"

#include <algorithm>

namespace kippamoo::platform {
namespace {

// The resolutions the picture generator writes besides the natural one.
constexpr int FinerResolutions[] = {2, 3};

// A scale a rounding error above a whole resolution still draws from it.
constexpr double ScaleTolerance = 1e-6;

} // namespace

QString resolutionName(const QString& name, int resolution)
{
    return resolution == 1 ? name : QStringLiteral("%1@%2x").arg(name).arg(resolution);
}

QList<int> storedResolutions(const QString& type, const QString& name)
{
    const QStringList names = resources::names(type);
    QList<int> stored{1};
    for (const int resolution : FinerResolutions) {
        if (names.contains(resolutionName(name, resolution)))
            stored << resolution;
    }
    return stored;
}

int bestResolution(const QList<int>& stored, double devicePixelsPerPixel)
{
    if (stored.isEmpty())
        return 1;
    int best = 0;
    for (const int resolution : stored) {
        if (resolution + ScaleTolerance >= devicePixelsPerPixel && (best == 0 || resolution < best))
            best = resolution;
    }
    return best != 0 ? best : *std::max_element(stored.begin(), stored.end());
}

} // namespace kippamoo::platform
