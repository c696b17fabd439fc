#pragma once

#include <QString>

class TwipsGeometry;

// A window's outer rectangle in twips, compared exactly: half twips count.
struct TwipsRect
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    bool operator==(const TwipsRect &) const = default;
};

TwipsRect twipsRectOf(const TwipsGeometry &geometry);
QString textOf(const TwipsRect &rect);
char *toString(const TwipsRect &rect);
