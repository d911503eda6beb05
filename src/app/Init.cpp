/*
 * Builds the first-run box: a solid bordered rectangle filling the window, with a transparent
 * white caption centred on it; the rectangle's colours are set at load.
 */
#include "app/Init.h"

#include "platform/screen.h"

void Init::CreateControls()
{
    setCaption(QStringLiteral("请稍候..."));
    // Centred on the screen, 3300 x 900 twips.
    Move((rt::ScreenWidthTwips() - 3300) / 2, (rt::ScreenHeightTwips() - 900) / 2, 3300, 900);

    Shape1 = new rt::Shape(this);
    Shape1->setShape(0);       // rectangle
    Shape1->setFillStyle(0);   // solid
    Shape1->setBorderStyle(1); // solid border
    // 20 twips in from the top left and, at 3255 x 855, 25 twips in from the bottom right.
    Shape1->Move(20, 20, 3255, 855);

    Label1 = new rt::Label(this);
    Label1->setCaption(QStringLiteral("Please wait while initializing"));
    Label1->setForeColor(rt::RGB(255, 255, 255));
    Label1->setAlignment(2);   // centred
    Label1->setBackStyle(0);   // transparent
    Label1->setFontName(QStringLiteral("Sans Serif"));
    Label1->setFontSize(8.25);
    Label1->Move(690, 360, 1920, 195);
    Label1->raise();
}

void Init::Form_Load()
{
    Shape1->setBorderColor(rt::RGB(201, 225, 249));
    Shape1->setFillColor(rt::RGB(9, 62, 154));
}
