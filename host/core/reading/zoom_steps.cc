#include "reading/zoom_steps.h"

#include <array>
#include <cmath>

namespace morvel {
namespace {

constexpr std::array kZoomLevels{0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                 1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
// The web view hands back the level it was given, give or take rounding.
constexpr double kSameLevel = 0.001;

}  // namespace

bool sameZoom(double a, double b) { return std::abs(a - b) <= kSameLevel; }

double zoomedIn(double current) {
  for (const double level : kZoomLevels) {
    if (level > current + kSameLevel) return level;
  }
  return kLargestZoom;
}

double zoomedOut(double current) {
  for (auto level = kZoomLevels.rbegin(); level != kZoomLevels.rend(); ++level) {
    if (*level < current - kSameLevel) return *level;
  }
  return kSmallestZoom;
}

}  // namespace morvel
