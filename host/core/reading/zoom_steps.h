// The page's zoom levels: a fixed ladder from 50 % to 300 %, which the zoom
// keys and Ctrl+wheel climb one rung at a time.
#pragma once

namespace morvel {

inline constexpr double kDefaultZoom = 1.0;
inline constexpr double kSmallestZoom = 0.5;
inline constexpr double kLargestZoom = 3.0;

// The next rung above / below `current`; a level between rungs goes to the
// nearest rung in that direction, and the ends stay where they are.
double zoomedIn(double current);
double zoomedOut(double current);

// Whether two levels are the same rung, give or take the web view's rounding.
bool sameZoom(double a, double b);

}  // namespace morvel
