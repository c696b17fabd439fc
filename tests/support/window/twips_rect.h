#pragma once

#include "units/twips_geometry.h"

#include <QString>

// Half twips count, so rectangles print with every digit.
QString textOf(const TwipsRect &rect);
char *toString(const TwipsRect &rect);
