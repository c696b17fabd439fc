#pragma once

#include <QRect>

class QWidget;
class WindowSystem;

// A top-level window's outer rectangle in single-precision twips.
struct TwipsRect {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const TwipsRect &) const = default;
};

// A top-level window's outer rectangle (frame and title bar included) in
// twips. What the program writes it reads back unrounded, half twips
// included, for as long as the toolkit keeps the window at the pixel that
// value became; once the window is moved by other means, the toolkit's
// position counts.
class TwipsGeometry
{
public:
    TwipsGeometry(QWidget &window, WindowSystem &windowSystem);

    // All four sides from one look at the window.
    TwipsRect rect() const;
    float left() const { return rect().left; }
    float top() const { return rect().top; }
    float width() const { return rect().width; }
    float height() const { return rect().height; }

    void setLeft(float twips);
    void setTop(float twips);
    void moveTo(float left, float top);
    void setWidth(float twips);
    void setHeight(float twips);

private:
    struct Written {
        float twips = 0.0f;
        int pixels = 0;
        bool valid = false;
    };

    QRect outerPixels() const;
    static float read(int pixels, const Written &written);
    static int write(float twips, Written &written);

    QWidget &window_;
    WindowSystem &windowSystem_;
    Written left_;
    Written top_;
    Written width_;
    Written height_;
};
