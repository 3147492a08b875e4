// On a screen of ratio 2 the About window's title "Pasmir v 2.0" is the regular
// scalable face drawn emboldened: clearly bolder than the regular text, and no
// wider than it by more than the thickening.
#include <QApplication>
#include <QAction>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <gtest/gtest.h>

#include "gui/gui_support.h"
#include "ui/about.h"
#include "ui/sheet/app_font.h"

namespace {

// Ink of the text drawn at ratio 2: the dark pixels, counted with their darkness.
double Ink(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(2 * (metrics.horizontalAdvance(text) + 20), 2 * metrics.height(), QImage::Format_RGB32);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(4, metrics.ascent()), text);
    }
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    }
    return ink;
}

TEST(AboutTitle, IsTheRegularFaceEmboldenedOnAScaledScreen) {
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), 2.0) << "run this program with QT_SCALE_FACTOR=2";
    WindowUnderTest w;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Oprogramie1->trigger();
    ASSERT_NE(Form2, nullptr);
    const QString title = Form2->StaticText1->text();
    const QFont bold = Form2->StaticText1->font();
    const QFont regular = Form2->StaticText2->font();
    Form2->close();

    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(QRawFont::fromFont(bold).styleName().toStdString(), QRawFont::fromFont(regular).styleName().toStdString())
        << "drawn from a bold face of its own";
    EXPECT_GT(Ink(bold, title), 1.2 * Ink(regular, title)) << "hardly bold";
    EXPECT_LT(QFontMetricsF(bold).horizontalAdvance(title), 1.08 * QFontMetricsF(regular).horizontalAdvance(title))
        << "letter-spaced";
}

}  // namespace
