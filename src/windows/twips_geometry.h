#pragma once

#include <QRect>

class QWidget;

// A top-level window's outer rectangle (frame and title bar included) in
// single-precision twips. What the program writes it reads back unrounded,
// half twips included, for as long as the toolkit keeps the window at the
// pixel that value became; once the window is moved by other means, the
// toolkit's position counts.
class TwipsGeometry
{
public:
    explicit TwipsGeometry(QWidget &window);

    float left() const;
    float top() const;
    float width() const;
    float height() const;

    void setLeft(float twips);
    void setTop(float twips);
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
    Written left_;
    Written top_;
    Written width_;
    Written height_;
};
